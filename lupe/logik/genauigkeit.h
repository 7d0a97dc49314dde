// The three precisions by the names the programs show: the suite's own, so
// that a window can name a precision without knowing the Lupe.
#pragma once

#include "numerik/genauigkeit.h"

namespace lupe {

using num::Genauigkeit;
using num::Name;

} // namespace lupe
