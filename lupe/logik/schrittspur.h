// The expression of the cancellation tables,
//   ((A + B)·(A + B) − A·A − 2·A·B) / (B·B),
// step by step for one precision and one operand pair: what the register
// holds before and after each operation, the exact result of the operation
// on those register operands, the rounding error of the step and, for each
// addition and subtraction, the decimal digits lost to cancellation. Beside
// the local view, each step's exact value from the start (the expression up
// to that step evaluated exactly on the stored A and B) shows how far the
// register has drifted since the first step.
#pragma once

#include "lupe/logik/genauigkeit.h"
#include "numerik/typen.h"

#include <gmpxx.h>

#include <optional>
#include <string>
#include <vector>

namespace lupe {

struct Schritt {
  std::string nummer;                    // "1" … "5", "6a", "6b", "7" … "10"
  std::string operation;                 // "s1 = A + B", …, "Speichern als Single"
  num::Extended x = 0;                   // first operand in the register
  std::optional<num::Extended> y;        // second operand (none for the store)
  std::optional<mpq_class> exakt;        // exact result on x and y (finite operands only)
  std::optional<num::Extended> ergebnis; // register result, or the stored value
  std::string fehler;                    // the error the operation raised, else ""
  // Rounding error (ergebnis - exakt) in ulps: of the 64-bit register for an
  // operation, of the chosen type for the store.
  std::optional<double> fehlerUlp;
  // Correct decimal digits of ergebnis, -log10(|ergebnis - exakt| / |exakt|);
  // infinite when the step is exact.
  std::optional<double> richtigeZiffern;
  // The step's value computed exactly from the stored A and B (every step
  // before it exact as well); step 10 holds the expression's exact value 1.
  mpq_class exaktVomStart;
  // Correct decimal digits of ergebnis against exaktVomStart, at least 0;
  // 0 for an infinite or NaN result, infinite when they agree.
  std::optional<double> richtigeZiffernVomStart;
  // Additions and subtractions: log10(max(|x|, |y|) / |x ± y|), at least 0
  // (a same-sign addition loses nothing), infinite for an exact result 0.
  std::optional<double> ausgeloeschteZiffern;
  bool meisteAusloeschung = false; // the addition/subtraction that loses most
};

struct Schrittspur {
  Genauigkeit genauigkeit;
  int paar;                      // 1..7
  num::Extended a, b;            // the operands as the chosen type holds them
  std::vector<Schritt> schritte; // ten operations, then the store (step 10)
  bool abgestuerzt = false;      // an operation raised: no store

  // Correct digits of the stored result against the exact 1; nothing after
  // a crash.
  std::optional<double> EndZiffern() const;
};

// Steps 1 to 9 in their order, step 6 as its two operations 2·A (6a) and
// (2·A)·B (6b), then the store into the chosen type (10). Operands from the
// tables' own constants.
Schrittspur VerfolgeAusdruck(Genauigkeit g, int paar);

} // namespace lupe
