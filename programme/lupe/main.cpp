// Genauigkeitslupe on its own, on its first tab, whose numbers are computed
// beside the window's set-up; the four other windows open it with F12
// (programme/<name>/verbinde_lupe.cpp).
#include "basis/basis.h"
#include "basis/programm.h"
#include "lupe/fenster/FLupe.h"
#include "lupe/fenster/TabTestpolynom.h"

int main(int, char** argv) {
  return tk::StarteProgramm<lupe::TFLupe>(argv[0], "Genauigkeitslupe", [] {
    basis::Starte(false);
    lupe::BereiteTestpolynomVor();
  });
}
