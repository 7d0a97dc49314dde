#include "logik/extended.h"

#include "logik/dezimal.h"

#include <mpfr.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace lupe {

using num::Extended;

namespace {
// The value as long double, for the <cmath> functions: the type itself where
// Extended is long double; the software model widens into it exactly.
long double L(Extended x) { return static_cast<long double>(x); }
Extended E(long double v) { return static_cast<Extended>(v); }
} // namespace

ExtendedBits BitsVon(Extended x) {
  // x87 layout in memory (little endian): 8 bytes significand, then 2 bytes
  // sign and exponent; the rest of the 16-byte object is padding.
  unsigned char bytes[sizeof(Extended)];
  std::memcpy(bytes, &x, sizeof x);
  ExtendedBits b{};
  std::memcpy(&b.signifikand, bytes, 8);
  std::memcpy(&b.vorzeichenUndExponent, bytes + 8, 2);
  return b;
}

Extended Breit(num::Single x) { return static_cast<Extended>(x); }
Extended Breit(num::Double x) { return static_cast<Extended>(x); }
num::Single ZuSingle(Extended x) { return static_cast<num::Single>(x); }
num::Double ZuDouble(Extended x) { return static_cast<num::Double>(x); }

bool IstEndlich(Extended x) { return std::isfinite(L(x)); }
bool IstNaN(Extended x) { return std::isnan(L(x)); }
bool Negativ(Extended x) { return std::signbit(L(x)); }
Extended Negiert(Extended x) { return -x; }
Extended Betrag(Extended x) { return E(std::fabs(L(x))); }

mpq_class ExaktVon(Extended x) {
  const long double lx = L(x);
  if (lx == 0.0L) return 0;
  int e2;
  const long double m = std::frexp(std::fabs(lx), &e2); // |x| = m * 2^e2, m in [0.5, 1)
  // m * 2^64 is an integer below 2^64: exact.
  const auto ganz = static_cast<std::uint64_t>(std::ldexp(m, 64));
  const mpq_class q = mpq_class(mpz_class(static_cast<unsigned long>(ganz))) * ZweiHoch(e2 - 64);
  return lx < 0 ? mpq_class(-q) : q;
}

Extended ExtendedDarunter(Extended x) {
  return E(std::nextafter(L(x), -HUGE_VALL));
}
Extended ExtendedDarueber(Extended x) {
  return E(std::nextafter(L(x), HUGE_VALL));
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
