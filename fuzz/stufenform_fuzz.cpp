// Equation files: any bytes must read to a system or to a German error, never
// past an array or the input; the eliminations on what was read may only end
// with the number model's errors.
#include "stufenform/logik/gleichungssystem.h"

#include "numerik/fehler.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view inhalt(reinterpret_cast<const char*>(data), size);
  const auto still = [](const std::string&, const std::string&) {};
  stufenform::TEquationSystem s;
  bool brauchbar = false;
  try {
    brauchbar = s.ReadSystemAusText(inhalt, still);
  } catch (const num::Fehler&) {
    return 0;
  }
  if (!brauchbar) {
    if (s.n >= 2 && s.n <= stufenform::kMaxDimension) __builtin_trap();
    return 0;
  }
  const stufenform::TEquationSystem gelesen = s;
  for (int variante = 1; variante <= 3; ++variante) {
    s = gelesen;
    try {
      stufenform::Indexvektor p;
      if (variante == 1) {
        s.EliminateForward();
        s.SubstituteBackward();
      } else if (variante == 2) {
        if (s.EliminatePivot(p, still)) s.SubstituteForward(p);
      } else {
        s.EliminateBackward();
        s.SubstituteForward();
      }
    } catch (const num::GleitkommaFehler&) {
    }
  }
  return 0;
}
