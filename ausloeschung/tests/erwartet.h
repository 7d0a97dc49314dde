// The three tables the button writes (A text, B text, result text; decimal
// comma), pair by pair.
#pragma once

#include "ausloeschung/logik/tabellen.h"

#include <array>

namespace ausl::test {

using Tabelle = std::array<Tabellenzeile, 7>;

inline const Tabelle kSingle{{{"1", "1", "1"},
                              {"100", "1", "1"},
                              {"INF", "9,99999974737875E-5", "Absturz"},
                              {"10000", "9,99999974737875E-5", "0,999716639518738"},
                              {"1000000000", "1", "1"},
                              {"1000", "0,00100000004749745", "1"},
                              {"1234567", "0,000123456775327213", "-0,845909714698792"}}};
inline const Tabelle kDouble{{{"1", "1", "1"},
                              {"100", "1", "1"},
                              {"1E100", "0,0001", "-2E104"},
                              {"10000", "0,0001", "0,999716566604455"},
                              {"1000000000", "1", "1"},
                              {"1000", "0,001", "0,999999997433609"},
                              {"1234567", "0,00012345678", "0,831350180757126"}}};
inline const Tabelle kExtended{{{"1", "1", "1"},
                                {"100", "1", "1"},
                                {"1E100", "0,0001", "-2E104"},
                                {"10000", "0,0001", "0,999716576188803"},
                                {"1000000000", "1", "1"},
                                {"1000", "0,001", "0,999999997475351"},
                                {"1234567", "0,00012345678", "0,831351078531628"}}};

// The 21 result rows of one click: label (or ""), A, B, result.
struct Gitterzeile {
  std::string beschriftung, a, b, ergebnis;
};
inline std::array<Gitterzeile, 21> EinKlick() {
  std::array<Gitterzeile, 21> z;
  const Tabelle* tabellen[] = {&kSingle, &kDouble, &kExtended};
  const char* namen[] = {"SINGLE", "DOUBLE", "EXTENDED"};
  for (std::size_t t = 0; t < 3; ++t)
    for (std::size_t k = 0; k < 7; ++k) {
      const Tabellenzeile& q = (*tabellen[t])[k];
      z[t * 7 + k] = {k == 0 ? namen[t] : "", q.a, q.b, q.ergebnis};
    }
  return z;
}

} // namespace ausl::test
