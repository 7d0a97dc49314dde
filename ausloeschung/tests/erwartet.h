// The three tables the button writes (A text, B text, result text; decimal
// comma), pair by pair, as ein_klick.erwartet beside this file gives them;
// the web page's tests read the same file.
#pragma once

#include "ausloeschung/logik/tabellen.h"

#include <array>
#include <fstream>
#include <stdexcept>
#include <string>

#ifndef AUSL_TESTDATEN
#error "AUSL_TESTDATEN: the folder of ein_klick.erwartet"
#endif

namespace ausl::test {

using Tabelle = std::array<Tabellenzeile, 7>;

// The 21 result rows of one click: label (or ""), A, B, result.
struct Gitterzeile {
  std::string beschriftung, a, b, ergebnis;
};

// Read once; a missing or malformed file is an error of the test using it.
inline const std::array<Gitterzeile, 21>& EinKlick() {
  static const std::array<Gitterzeile, 21> zeilen = [] {
    const std::string datei = std::string(AUSL_TESTDATEN) + "/ein_klick.erwartet";
    std::ifstream ein(datei, std::ios::binary);
    if (!ein) throw std::runtime_error(datei + " fehlt");
    std::array<Gitterzeile, 21> z;
    std::size_t n = 0;
    for (std::string zeile; std::getline(ein, zeile);) {
      if (zeile.empty() || zeile[0] == '#') continue;
      std::array<std::string, 4> feld;
      std::size_t f = 0;
      for (const char c : zeile) {
        if (c != '\t') feld[f] += c;
        else if (++f == feld.size()) break;
      }
      if (f != 3 || n == z.size()) throw std::runtime_error(datei + ": Zeile \"" + zeile + "\" passt nicht");
      z[n++] = {feld[0], feld[1], feld[2], feld[3]};
    }
    if (n != z.size()) throw std::runtime_error(datei + ": nicht 21 Zeilen");
    return z;
  }();
  return zeilen;
}

// Table t (0 Single, 1 Double, 2 Extended): grid rows 7t+1 .. 7t+7.
inline Tabelle TabelleNr(std::size_t t) {
  Tabelle tab;
  for (std::size_t k = 0; k < 7; ++k) {
    const Gitterzeile& g = EinKlick()[t * 7 + k];
    tab[k] = {g.a, g.b, g.ergebnis};
  }
  return tab;
}
inline Tabelle ErwartetSingle() { return TabelleNr(0); }
inline Tabelle ErwartetDouble() { return TabelleNr(1); }
inline Tabelle ErwartetExtended() { return TabelleNr(2); }

} // namespace ausl::test
