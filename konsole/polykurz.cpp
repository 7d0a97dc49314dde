// polykurz: the second polynomial in four arrangements, then wait for a line.
#include "konsole/ausgabe.h"

int main() {
  konsole::IgnoriereGeschlosseneAusgabe();
  konsole::SchreibePolykurz(stdout);
  konsole::WarteAufZeile(stdin);
  return konsole::Schlussstatus(stdout, "polykurz");
}
