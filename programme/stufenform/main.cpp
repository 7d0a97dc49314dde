// Stufenform: solves a linear system from an equation file with three
// variants of Gaussian elimination; F12 opens the Genauigkeitslupe on the
// file.
#include "stufenform/fenster/MainRadud4.h"

#include "basis/basis.h"
#include "basis/programm.h"
#include "programme/stufenform/verbinde_lupe.h"

int main(int, char** argv) {
  return tk::StarteProgramm<stufenform::TFMainRadud4>(
      argv[0], "Stufenform", [] { basis::Starte(false); },
      [](stufenform::TFMainRadud4& f) { lupe::VerbindeLupe(f); });
}
