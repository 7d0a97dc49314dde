// Any equation file the reader accepts must come through the exact
// comparison whole: an exact solution of n values or a reason why there is
// none, at most n pivots per run, and a solution only from a run that ended.
#include "lupe/logik/dezimal.h"
#include "lupe/logik/systeme.h"

#include "numerik/fehler.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse > 8000) return 0;
  const std::string text(reinterpret_cast<const char*>(daten), groesse);
  std::optional<lupe::Gleichungen> g;
  try {
    g = lupe::LiesGleichungenAusText(text, [](const std::string&, const std::string&) {});
  } catch (const num::Fehler&) {
    return 0;
  }
  if (!g) return 0;
  const lupe::Systemvergleich v = lupe::VergleicheSystem(*g);
  const auto n = static_cast<std::size_t>(v.n);
  if (v.exakt.empty() == v.ohneLoesung.empty()) __builtin_trap();
  if (!v.exakt.empty() && v.exakt.size() != n) __builtin_trap();
  for (const mpq_class& x : v.exakt) (void)lupe::DezimalText(x, 20);
  for (const lupe::Variante& var : v.varianten) {
    if (var.pivots.size() > n) __builtin_trap();
    if (var.loesung.empty() == var.abbruch.empty()) __builtin_trap();
    if (!var.loesung.empty() && var.loesung.size() != n) __builtin_trap();
    for (const lupe::Pivot& p : var.pivots)
      if (p.exakt) (void)lupe::DezimalText(*p.exakt, 20);
  }
  return 0;
}
