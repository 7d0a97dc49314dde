// The tab "Testpolynom": Davadur's test polynomial at every precision.
#pragma once

#include "lupe/ansicht/ansicht.h"

namespace lupe {

// Texts "exakt" (the exact value) and "warum"; table "tabelle" (one row per
// precision); the plot of correct digits over the precision.
Anzeige TestpolynomAnzeige();

} // namespace lupe
