// The Lupe's number field: any text must read to a number or to a German
// message, and every number read must show in all four formats; a number
// and a message never come together.
#include "lupe/logik/bitansicht.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  // Typed text is short; long inputs only slow the exact arithmetic down.
  if (groesse > 400) return 0;
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
  std::string meldung;
  const auto e = lupe::LiesZahl(text, meldung);
  if (e.has_value() == !meldung.empty()) __builtin_trap();
  if (e) (void)lupe::Ansicht(*e);
  return 0;
}
