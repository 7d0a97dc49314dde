// Vudari: summation of many numbers of falling magnitude in three precisions.
#include "vudari/fenster/MainVudari.h"

#include "basis/basis.h"
#include "basis/programm.h"

int main(int, char** argv) {
  return tk::StarteProgramm<vudari::TFMainVudari>(argv[0], "Vudari", [] { basis::Starte(true); });
}
