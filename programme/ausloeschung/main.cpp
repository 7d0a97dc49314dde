// Ausloeschung: cancellation in Single, Double and Extended; F12 opens the
// Genauigkeitslupe on the current cell's steps.
#include "ausloeschung/fenster/Main.h"

#include "basis/basis.h"
#include "basis/programm.h"
#include "programme/ausloeschung/verbinde_lupe.h"

int main(int argc, char** argv) {
  static char name[] = "ausloeschung";
  return tk::StarteProgramm<ausl::TFMain>(
      argc > 0 && argv[0] ? argv[0] : name, "Ausloeschung", [] { basis::Starte(false); },
      [](ausl::TFMain& f) { lupe::VerbindeLupe(f); });
}
