// The example list of Davadur's window, and its examples apart from the root
// scan, by list index:
//   0     the test polynomial (every precision shows all five results)
//   1 … 4 the two-by-two systems in the precision chosen
//   5     the root scan (polynom_single … polynom_extended, or Blocksuche)
#pragma once

#include "numerik/ausgabe.h"
#include "numerik/genauigkeit.h"

#include <array>

namespace davadur {

inline constexpr int kNullstellensuche = 5;

// The six entries' texts (UTF-8), in index order.
const std::array<const char*, 6>& Beispiele();

// Replaces the memo's text with example `eintrag` (0 … 4) in precision g;
// another index writes nothing.
void ZeigeBeispiel(num::Zeilenliste& memo, int eintrag, num::Genauigkeit g);

} // namespace davadur
