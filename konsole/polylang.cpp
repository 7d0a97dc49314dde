// polylang: the test polynomial in four arrangements, then wait for a word.
#include "konsole/ausgabe.h"

int main() {
  konsole::IgnoriereGeschlosseneAusgabe();
  konsole::SchreibePolylang(konsole::Standardausgabe());
  konsole::WarteAufWort(stdin);
  return konsole::Schlussstatus(konsole::Standardausgabe(), "polylang");
}
