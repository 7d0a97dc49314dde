// Davadur: ill-conditioned examples; F12 opens the Genauigkeitslupe on the
// test polynomial or the root scan.
#include "davadur/fenster/MainDavadur.h"

#include "basis/basis.h"
#include "basis/programm.h"
#include "programme/davadur/verbinde_lupe.h"

int main(int, char** argv) {
  return tk::StarteProgramm<davadur::TFMainDavadur>(
      argv[0], "Davadur", [] { basis::Starte(false); },
      [](davadur::TFMainDavadur& f) { lupe::VerbindeLupe(f); });
}
