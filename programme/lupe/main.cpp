// Genauigkeitslupe on its own, on its first tab; the four other windows open
// it with F12 (programme/<name>/verbinde_lupe.cpp).
#include "basis/basis.h"
#include "basis/programm.h"
#include "lupe/fenster/FLupe.h"

int main(int, char** argv) {
  return tk::StarteProgramm<lupe::TFLupe>(argv[0], "Genauigkeitslupe", [] { basis::Starte(false); });
}
