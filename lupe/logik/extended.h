// Everything the Lupe needs to know about the inside of an Extended value:
// its 80 bits, its exact value, its neighbours and its rounding from an
// exact number. Kept in one place so that the representation of Extended is
// read nowhere else in the Lupe.
#pragma once

#include "numerik/typen.h"

#include <gmpxx.h>

#include <cstdint>

namespace lupe {

// The 80-bit encoding: sign and 15-bit biased exponent in 16 bits, then the
// 64-bit significand with its explicit integer bit.
struct ExtendedBits {
  std::uint16_t vorzeichenUndExponent;
  std::uint64_t signifikand;
};
ExtendedBits BitsVon(num::Extended x);

// Widening a Single or Double into an Extended (exact), and storing an
// Extended that is exact in the narrower type (or an infinity or NaN) there.
num::Extended Breit(num::Single x);
num::Extended Breit(num::Double x);
inline num::Extended Breit(num::Extended x) { return x; }
num::Single ZuSingle(num::Extended x);
num::Double ZuDouble(num::Extended x);

bool IstEndlich(num::Extended x);
bool IstNaN(num::Extended x);
bool Negativ(num::Extended x); // the sign bit, also of -0 and -INF
num::Extended Negiert(num::Extended x);
num::Extended Betrag(num::Extended x);

// The exact value of a finite Extended (and so of every widened Single and
// Double).
mpq_class ExaktVon(num::Extended x);

// A finite x != 0 is a multiple of 2^TiefsterExponent(x): the weight of the
// lowest bit of its 64-bit significand.
long TiefsterExponent(num::Extended x);
// x / 2^k as an integer, for a finite x that is a multiple of 2^k.
mpz_class AlsGanzzahl(num::Extended x, long k);

// The neighbours of x in the Extended format (towards -inf and +inf).
num::Extended ExtendedDarunter(num::Extended x);
num::Extended ExtendedDarueber(num::Extended x);

// The Extended nearest to an exact value (ties to even); denormals below
// the normal range, an infinity beyond the largest finite value.
num::Extended RundeZuExtended(const mpq_class& x);
// The same at `bits` significant bits with the exponent range of a format:
// the smallest positive value is 2^kleinsterExponent, values of magnitude
// 2^groessterExponent and beyond round to infinity. Exact in an Extended.
num::Extended Runde(const mpq_class& x, int bits, int kleinsterExponent, int groessterExponent);

} // namespace lupe
