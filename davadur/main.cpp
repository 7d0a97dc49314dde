/*
 * Runs TFMainDavadur through tk::StarteProgramm, whose result becomes the exit code.
 */
#include "davadur/fenster/MainDavadur.h"
#include "basis/basis.h"
#include "basis/programm.h"

int main(int, char** argv) {
  return tk::StarteProgramm<davadur::TFMainDavadur>(argv[0], "Davadur", [] { basis::Starte(false); });
}
