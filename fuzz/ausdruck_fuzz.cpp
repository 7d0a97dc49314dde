// The expression lab: any text must read to an expression or to a German
// message, never both; every expression read must give the whole display
// (four formats, reference, trace, condition) at the input after the first
// line end, or a message for that input, and a short sweep.
#include "ausdruck/logik/labor.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  // Typed expressions are short; long ones only slow the exact arithmetic.
  if (groesse > 300) return 0;
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
  const auto zeile = text.find('\n');
  const std::string_view ausdruck = text.substr(0, zeile);
  const std::string_view x = zeile == std::string_view::npos ? std::string_view("1") : text.substr(zeile + 1);
  std::string meldung;
  const auto a = ausdruck::Lies(ausdruck, meldung);
  if (a.has_value() == !meldung.empty()) __builtin_trap();
  if (!a) return 0;
  if (a->knoten.empty() || a->knoten.back().text.empty()) __builtin_trap();
  const auto z = ausdruck::Zeige(*a, x, meldung);
  if (z.has_value() == !meldung.empty()) __builtin_trap();
  if (z) {
    for (const auto& spur : z->spur)
      if (spur.size() != a->knoten.size()) __builtin_trap();
    const auto t = ausdruck::Taste(*a, {"-2", std::string(x), 3, 1}, meldung);
    if (t && t->x.size() + static_cast<std::size_t>(t->abgebrochen) == 0) __builtin_trap();
  }
  return 0;
}
