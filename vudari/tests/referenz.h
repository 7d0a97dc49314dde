// An independent model of the summation experiment on MPFR: every operation
// is rounded exactly (to 64 bits as the x87 register does, then to 53 or 24
// bits, subnormals included, where a value is stored), and the texts are
// built from MPFR's correctly rounded decimal digits.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace referenz {

struct Ergebnis {
  std::vector<long double> ext; // copies, index i-1
  std::vector<double> dbl;
  std::vector<float> sgl;
  std::vector<std::string> zeilen;
  // Sums: generation order (1) and reverse order (2).
  float s1 = 0, s2 = 0;
  double d1 = 0, d2 = 0;
  long double e1 = 0, e2 = 0;
  // Additions in the Double sums whose 64-then-53 rounding differs from a
  // single rounding of the exact sum to 53 bits.
  int doppelrundungen = 0;
};

// The experiment on the numbers r(1..n); mitZeilen: also build the lines.
Ergebnis Rechne(const std::vector<std::int32_t>& r, bool mitZeilen = true);

// x rounded to Single (nearest, ties to even, subnormal grid below 2^-126).
float AufSingle(long double x);

// Deviation S - R rounded once to 64 bits.
long double Differenz(long double s, long double r);

// General format (15 digits) and exponent format (18 digits), separator ",".
std::string Allgemein(long double x);
std::string Exp18(long double x);

// The texts of the twelve labels after Summe1, Summe2, Abweichung, in the
// order LSingle1, LSingle2, LDouble1, LDouble2, LExtended1, LExtended2,
// LSingleDiff1, LSingleDiff2, LDoubleDiff1, LDoubleDiff2, LExtendedDiff1,
// LExtendedDiff2.
std::array<std::string, 12> Texte(const Ergebnis& e);

// A fixed data set: a few chosen values (0, 99999999, the Single halfway
// case 2^24 + 1, ...), then a fixed pseudo-random sequence.
std::vector<std::int32_t> Daten(int n);

} // namespace referenz
