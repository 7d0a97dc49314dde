// Ausloeschung: cancellation in Single, Double and Extended.
#include "ausloeschung/fenster/Main.h"

#include "basis/basis.h"
#include "basis/programm.h"

// Hands TFMain to the toolkit's start routine, with a static program name for when argv holds no
// first entry.
int main(int argc, char** argv) {
  static char name[] = "ausloeschung";
  return tk::StarteProgramm<ausl::TFMain>(argc > 0 && argv[0] ? argv[0] : name, "Ausloeschung",
                                          [] { basis::Starte(false); });
}
