// A number as failure messages show it: exact in hexadecimal ("%La") and with
// 21 significant decimal digits, enough to tell any two Extended values apart.
// Single and Double widen exactly; nothing is narrowed on the way.
#pragma once

#include "numerik/typen.h"

#include <string>

namespace testhilfe {

std::string Exakt(long double x);
#ifndef SUITE_HARDWARE_EXTENDED
// The software Extended widens exactly into long double (x87 or binary128).
inline std::string Exakt(num::SoftExtended x) { return Exakt(static_cast<long double>(x)); }
#endif

} // namespace testhilfe
