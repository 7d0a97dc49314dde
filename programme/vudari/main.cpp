// Vudari: summation of many numbers of falling magnitude in three precisions;
// F12 opens the Genauigkeitslupe on their exact sums.
#include "vudari/fenster/MainVudari.h"

#include "basis/basis.h"
#include "basis/programm.h"
#include "programme/vudari/verbinde_lupe.h"

int main(int, char** argv) {
  return tk::StarteProgramm<vudari::TFMainVudari>(
      argv[0], "Vudari", [] { basis::Starte(true); },
      [](vudari::TFMainVudari& f) { lupe::VerbindeLupe(f); });
}
