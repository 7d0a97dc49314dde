// Decimal texts of exact values (GMP rationals) in the suite's exponent
// layout, with the process-wide decimal separator:
//   DezimalText(-54767/66192, 30) -> "-8,27396059946821368141165095479E-1"
//   DezimalVoll(1/10 as a Single) -> "1,00000001490116119384765625E-1"
#pragma once

#include <gmpxx.h>

#include <string>

namespace lupe {

// The decimal exponent E of x != 0: 10^(E-1) <= |x| < 10^E.
int Dezimalexponent(const mpq_class& x);

// x rounded to `stellen` significant digits (ties to even); "0" for zero.
std::string DezimalText(const mpq_class& x, int stellen);

// Whether x has at most `stellen` significant digits (its DezimalText is x).
bool HatHoechstens(const mpq_class& x, int stellen);

// Every digit of a number whose decimal expansion ends (its denominator has
// no prime factors but 2 and 5, as every binary floating-point value and
// every decimal input), trailing zeros removed; "0" for zero.
std::string DezimalVoll(const mpq_class& x);

// 2^k exactly.
mpq_class ZweiHoch(long k);

// The ulp of a format with `bits` significant bits at the exact value v != 0:
// 2^(e - bits) for 2^(e-1) <= |v| < 2^e, never below the format's smallest
// spacing 2^kleinster.
mpq_class UlpBei(const mpq_class& v, int bits, long kleinster);

// log10 |x| for x != 0, accurate to double precision.
double Log10Betrag(const mpq_class& x);

// The two error figures of a value against its exact value:
// (wert - exakt) in ulps of a format with `bits` significant bits and
// smallest spacing 2^kleinster, taken at exakt (that spacing at 0);
// correct decimal digits -log10(|wert - exakt| / |exakt|), at least 0,
// infinite when wert is exact, 0 when only exakt is 0.
double FehlerInUlp(const mpq_class& wert, const mpq_class& exakt, int bits, long kleinster);
double RichtigeZiffern(const mpq_class& wert, const mpq_class& exakt);

// A short text for an error figure: three significant digits,
//   0.31262 -> "0,313",  -7.0e36 -> "-7,00E36",  0 -> "0"
std::string Kurz(double x);

// Frees what MPFR keeps per thread (its caches of constants such as log 10,
// filled by RichtigeZiffern): a worker thread calls it before it ends, or
// that memory is lost with the thread.
void GibFadenspeicherFrei();

} // namespace lupe
