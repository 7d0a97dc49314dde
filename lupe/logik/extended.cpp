#include "lupe/logik/extended.h"

#include "lupe/logik/dezimal.h"

#include <mpfr.h>

#include <algorithm>
#include <limits>
#include <string>

namespace lupe {

using num::Extended;

ExtendedBits BitsVon(Extended x) {
  const num::Bits80 b = num::bitsVon(x);
  return {static_cast<std::uint16_t>((b.negativ ? 0x8000u : 0u) | b.exponentFeld), b.signifikand};
}

Extended Breit(num::Single x) { return static_cast<Extended>(x); }
Extended Breit(num::Double x) { return static_cast<Extended>(x); }
num::Single ZuSingle(Extended x) { return static_cast<num::Single>(x); }
num::Double ZuDouble(Extended x) { return static_cast<num::Double>(x); }

bool IstEndlich(Extended x) { return num::isfinite(x); }
bool IstNaN(Extended x) { return num::isnan(x); }
bool Negativ(Extended x) { return num::signbit(x); }
Extended Negiert(Extended x) { return -x; }
Extended Betrag(Extended x) { return num::abs(x); }

mpq_class ExaktVon(Extended x) {
  // significand * 2^(e - 16383 - 63); the exponent field 0 (subnormals and
  // zero) stands for the same scale as 1.
  const num::Bits80 b = num::bitsVon(x);
  const long e = static_cast<long>(b.exponentFeld == 0 ? 1 : b.exponentFeld) - 16383 - 63;
  const mpz_class m(std::to_string(b.signifikand));
  const mpq_class q = mpq_class(m) * ZweiHoch(e);
  return b.negativ ? mpq_class(-q) : q;
}

long TiefsterExponent(Extended x) {
  // The exponent field 0 (subnormals and zero) stands for the same scale as 1.
  const num::Bits80 b = num::bitsVon(x);
  return static_cast<long>(b.exponentFeld == 0 ? 1 : b.exponentFeld) - 16383 - 63;
}

mpz_class AlsGanzzahl(Extended x, long k) {
  const num::Bits80 b = num::bitsVon(x);
  mpz_class g;
  if (b.signifikand == 0) return g;
  // The 64-bit significand as one word (unsigned long has 32 bits in
  // WebAssembly, so not through mpz_set_ui).
  mpz_import(g.get_mpz_t(), 1, -1, sizeof b.signifikand, 0, 0, &b.signifikand);
  mpz_mul_2exp(g.get_mpz_t(), g.get_mpz_t(), static_cast<mp_bitcnt_t>(TiefsterExponent(x) - k));
  if (b.negativ) g = -g;
  return g;
}

namespace {
// Distance from a finite x >= 0 to the next Extended above it; that sum is
// exact (or the overflow to infinity above the largest value).
Extended abstandDarueber(Extended x) {
  const int e = x == Extended(0) ? -16382 : std::max(num::ilogb(x), -16382);
  return num::ldexp(Extended(1), e - 63);
}
// Distance from a finite x > 0 to the next Extended below it: half as far
// below a normal power of two.
Extended abstandDarunter(Extended x) {
  const num::Bits80 b = num::bitsVon(x);
  const bool zweierpotenz = b.signifikand == (std::uint64_t{1} << 63) && b.exponentFeld > 1;
  const Extended u = abstandDarueber(x);
  return zweierpotenz ? u / Extended(2) : u;
}
} // namespace

Extended ExtendedDarueber(Extended x) {
  if (num::isnan(x)) return x;
  if (num::isinf(x)) return num::signbit(x) ? -std::numeric_limits<Extended>::max() : x;
  if (x == Extended(0)) return std::numeric_limits<Extended>::denorm_min();
  if (num::signbit(x)) return -ExtendedDarunter(-x);
  return x + abstandDarueber(x);
}

Extended ExtendedDarunter(Extended x) {
  if (num::isnan(x)) return x;
  if (num::isinf(x)) return num::signbit(x) ? x : std::numeric_limits<Extended>::max();
  if (x == Extended(0)) return -std::numeric_limits<Extended>::denorm_min();
  if (num::signbit(x)) return -ExtendedDarueber(-x);
  return x - abstandDarunter(x);
}

Extended Runde(const mpq_class& x, int bits, int kleinsterExponent, int groessterExponent) {
  // MPFR numbers are 0.1b...b * 2^e: the smallest positive value 2^k has
  // e = k + 1 and the first value beyond the range has e = emax + 1.
  const mpfr_exp_t altMin = mpfr_get_emin(), altMax = mpfr_get_emax();
  mpfr_set_emin(kleinsterExponent + 1);
  mpfr_set_emax(groessterExponent);
  mpfr_t r;
  mpfr_init2(r, bits);
  const int inex = mpfr_set_q(r, x.get_mpq_t(), MPFR_RNDN);
  mpfr_subnormalize(r, inex, MPFR_RNDN);
  mpfr_set_emin(altMin);
  mpfr_set_emax(altMax);
  const Extended e = mpfr_get_ld(r, MPFR_RNDN); // exact: at most 64 bits
  mpfr_clear(r);
  return e;
}

Extended RundeZuExtended(const mpq_class& x) {
  return Runde(x, std::numeric_limits<Extended>::digits, -16445, 16384);
}

} // namespace lupe
