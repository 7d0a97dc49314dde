// The test polynomial
//   f(a, b) = 333.75·b⁶ + a²·(11·a²·b² − b⁶ − 121·b⁴ − 2) + 5.5·b⁸ + a/(2·b)
// at a = 77617, b = 33096 (exact value in [−0.8273961, −0.8273960]),
// evaluated with 64-bit intermediates: once with Single, once with Double
// and three times with Extended variables in three arrangements.
#pragma once

#include "numerik/ausgabe.h"
#include "numerik/typen.h"

namespace davadur {

struct Testpolynomwerte {
  num::Single fS;    // direct form, stored into a Single
  num::Double fD;    // direct form, stored into a Double
  num::Extended fE1; // direct form, stored into an Extended
  num::Extended fE2; // a², b⁴ stored, rest in the register
  num::Extended fE3; // four summands stored, summed in reverse order
};

// The five evaluations. Expected: fS = fD = 2^59, fE1 = fE2 =
// 576460752303423489.1875, fE3 = 387696458607886336.
Testpolynomwerte BerechneTestpolynom();

// Computes all five results, then replaces the memo's text with the formula,
// the arguments, the exact solution and the five results (thirteen lines).
void testpolynom(num::Zeilenliste& memo);

} // namespace davadur
