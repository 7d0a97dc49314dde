/*
 * Formats equation and solution lines and drives the three eliminations on one shared system,
 * writing the results to the output lines. A run first reloads the remembered file, because
 * elimination overwrites A and b in place; it therefore starts from the file's current numbers,
 * not from what an earlier run left behind.
 */
#include "stufenform/logik/ablauf.h"

#include "numerik/format.h"

#include <utility>

namespace stufenform {

std::string Gleichungszeile(const TEquationSystem& s, std::int32_t i) {
  std::string z;
  for (std::int32_t j = 1; j <= s.n; ++j) {
    const Extended a = s.A(i, j);
    // The negated test gives negative zero a plus sign too, so -0 prints as "+0"; a negative
    // number brings its own minus.
    if (!(a < 0.0L)) z += "+";
    z += num::FloatToStr(a);
    z += "·x";
    z += num::IntToStr(j);
    z += "   ";
  }
  z += "   =  ";
  z += num::FloatToStr(s.b[i]);
  return z;
}

std::string Loesungszeile(const TEquationSystem& s, std::int32_t i) {
  return "x" + num::IntToStr(i) + "  =  " + num::FloatToStr(s.x[i]);
}

Ablauf::Ablauf(num::Zeilenliste& memo, std::function<void(const std::string&)> titel,
               Meldung errorBox, Meldung warningBox)
    : memo_(memo), titel_(std::move(titel)), errorBox_(std::move(errorBox)),
      warningBox_(std::move(warningBox)) {}

// The caption shows the path first, so also when the file cannot be read.
bool Ablauf::Laden(const std::string& pfad) {
  titel_(pfad);
  return system_.ReadSystem(pfad, errorBox_);
}

void Ablauf::ShowSystem() {
  for (std::int32_t i = 1; i <= system_.n; ++i) memo_.Add(Gleichungszeile(system_, i));
  memo_.Add("");
  memo_.Add("");
}

void Ablauf::ZeigeLoesung(const char* ueberschrift) {
  memo_.Add(ueberschrift);
  for (std::int32_t i = 1; i <= system_.n; ++i) memo_.Add(Loesungszeile(system_, i));
}

bool Ablauf::Oeffnen(const std::string& pfad) {
  memo_.Clear();
  if (!Laden(pfad)) return false;
  ShowSystem();
  // Set only after a successful load, so a rejected file leaves the runs on the previous path.
  systemFile_ = pfad;
  return true;
}

void Ablauf::Gauss1() {
  if (!Laden(systemFile_)) return;
  memo_.Add("");
  system_.EliminateForward();
  ShowSystem();
  system_.SubstituteBackward();
  ZeigeLoesung("Lösungsvektor");
}

void Ablauf::Gauss2() {
  if (!Laden(systemFile_)) return;
  memo_.Add("");
  Indexvektor p;
  // After a Pivotfehler the order p is only partly worked out and x has not been computed, so no
  // solution is printed.
  if (!system_.EliminatePivot(p, warningBox_)) return;
  system_.SubstituteForward(p);
  memo_.Add(" ");
  memo_.Add(" ");
  ZeigeLoesung("Lösungsvektor (Gauss, Pivot-Wahl)");
}

void Ablauf::Gauss3() {
  if (!Laden(systemFile_)) return;
  memo_.Add("");
  system_.EliminateBackward();
  ShowSystem();
  system_.SubstituteForward();
  ZeigeLoesung("Lösungsvektor");
}

} // namespace stufenform
