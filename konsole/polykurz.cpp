// polykurz: the second polynomial in four arrangements, then wait for a line.
#include "konsole/ausgabe.h"

int main() {
  konsole::IgnoriereGeschlosseneAusgabe();
  konsole::SchreibePolykurz(konsole::Standardausgabe());
  konsole::WarteAufZeile(stdin);
  return konsole::Schlussstatus(konsole::Standardausgabe(), "polykurz");
}
