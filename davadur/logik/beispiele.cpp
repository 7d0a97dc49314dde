/*
 * Supplies the example list's texts and writes examples 0 to 4 into a memo, the index choosing the
 * example and the precision the solver's template instance.
 */
#include "davadur/logik/beispiele.h"

#include "davadur/logik/gleichungen.h"
#include "davadur/logik/testpolynom.h"

#include "numerik/typen.h"

namespace davadur {

const std::array<const char*, 6>& Beispiele() {
  static const std::array<const char*, 6> eintraege = {
      "f = 333,75b^6 a2·(11a^2b^2 - b^6-121b^4 - 2) + 5,5b^8 + a/(2·b)",
      "2*x + 3*y = -4",
      "0.780*x + 0.563*y = +0.217",
      "64919121.0*x - 159018721.0*y = +1.0",
      "714110331.0*2666532986.0 - 2067243373.0*921129451.0 = 143",
      "Nullstellensuche Polynom 5. Grades",
  };
  return eintraege;
}

void ZeigeBeispiel(num::Zeilenliste& memo, int eintrag, num::Genauigkeit g) {
  if (eintrag == 0) {
    // g plays no part here.
    testpolynom(memo);
    return;
  }
  // Index 5, the root scan, also leaves here with the memo untouched; 1 to 4 go on to LoeseSystem.
  if (eintrag < 1 || eintrag > 4) return;
  switch (g) {
  case num::Genauigkeit::Single: LoeseSystem<num::Single>(memo, eintrag); break;
  case num::Genauigkeit::Double: LoeseSystem<num::Double>(memo, eintrag); break;
  case num::Genauigkeit::Extended: LoeseSystem<num::Extended>(memo, eintrag); break;
  }
}

} // namespace davadur
