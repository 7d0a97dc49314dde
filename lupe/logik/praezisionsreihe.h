// Davadur's test polynomial at every precision from 24 to 200 bits.
//
// Two ways per precision p: the direct form with every operation rounded to
// nearest at p bits (a, b and the constants exact), and the result of the
// 64-bit register, rounded once to p bits. The first jumps between about
// ±1e29 and 1.17 before it settles on the exact value -54767/66192; the
// second is 2^59 at 24 and 53 bits, which is why Davadur shows the same
// 5,76460752303423E17 for Single, Double and Extended.
#pragma once

#include <gmpxx.h>

#include <string>
#include <vector>

namespace lupe {

inline constexpr int kReiheVon = 24;
inline constexpr int kReiheBis = 200;

// The exact value f(77617, 33096) = -54767/66192.
mpq_class TestpolynomExakt();

// The direct form, steps 1 to 10 in their order, every operation rounded to
// nearest at `bits` significant bits (2 <= bits). Exact as a rational.
mpq_class DirekteFormGerundet(int bits);

struct Reihenzeile {
  int bits;
  mpq_class jedeOperation; // every operation rounded to `bits`
  mpq_class register64;    // the 64-bit register result rounded once to `bits`
  double richtigeZiffern;  // of jedeOperation: -log10(|f - exact| / |exact|), at least 0
  double fehlerUlp;        // of jedeOperation, in ulps of `bits` at the exact value
  double registerZiffern;  // correct digits of register64, the same way
};

// One row per precision, kReiheVon..kReiheBis.
std::vector<Reihenzeile> Praezisionsreihe();

// Where every operation rounded first gets digits right: the largest
// precision with 0 correct digits (kReiheVon - 1 when there is none) and the
// correct digits one bit later (0 when the sweep has no such row).
struct Umschlag {
  int bisBits;
  double dannZiffern;
};
Umschlag ErsteRichtigeZiffern(const std::vector<Reihenzeile>& zeilen);

// The plotted value sign(f)·log10(1 + |f|).
double Stufenwert(const mpq_class& f);

// Texts of a row: 18-digit exponent format, digits with one decimal, ulps.
std::string WertText(const mpq_class& f);
std::string ZiffernText(double ziffern);

// One sentence on why Davadur shows the same value for Single, Double and
// Extended.
std::string WarumGleich();

} // namespace lupe
