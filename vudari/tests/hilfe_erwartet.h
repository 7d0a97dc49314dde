// The help file as it must be on disk, byte for byte (vudari/tests/hilfe.txt,
// lines ended by CR LF, which the web page's test reads as well).
#pragma once

#include "testdaten.h"

#include <string>

namespace vudari_test {

inline std::string erwarteteDatei() { return LiesTestdatei("hilfe.txt"); }

} // namespace vudari_test
