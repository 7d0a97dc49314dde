/*
 * Covers special operands of add and multiply, the whole of division, conversion to long double,
 * rounding to whole numbers and scaling. Division and ldexp pass finite non-zero operands through
 * normiere, which gives subnormals a set top bit, and finish in SoftExtended::runde with a sign,
 * an unbiased exponent and a 128-bit significand. The arithmetic paths test for NaN first, because
 * their later branches sort operands only into infinite, zero and finite.
 */
#include "numerik/softextended.h"

#include <cmath>
#include <cstring>

namespace num {

namespace {

using u128 = unsigned __int128;

SoftExtended leise(SoftExtended x) {
  return SoftExtended::ausBits(x.negativ(), x.exponentFeld(),
                               x.signifikand() | SoftExtended::kQuietBit);
}

// Quotient and remainder of (hi * 2^64 + lo) / d for hi < d: one hardware
// division where there is one for 128 by 64 bits.
inline std::uint64_t teile(std::uint64_t hi, std::uint64_t lo, std::uint64_t d, std::uint64_t& rest) {
#if defined(__x86_64__)
  std::uint64_t q;
  // divq traps if the quotient needs more than 64 bits; hi < d rules that out.
  __asm__("divq %4"
          : "=a"(q), "=d"(rest)
          : "a"(lo), "d"(hi), "rm"(d));
  return q;
#else
  const u128 n = (static_cast<u128>(hi) << 64) | lo;
  const auto q = static_cast<std::uint64_t>(n / d);
  rest = static_cast<std::uint64_t>(n - static_cast<u128>(q) * d);
  return q;
#endif
}

// A finite non-zero value as m * 2^(e - 16383 - 63) with m's top bit set.
inline void normiere(SoftExtended x, std::uint64_t& m, int& e) {
  m = x.signifikand();
  e = static_cast<int>(x.exponentFeld());
  if (e == 0) {
    // Field 0 has the scale of field 1, hence 1 - lz: m = 1 gives lz = 63 and e = -62. Zero must
    // be excluded beforehand, since shifting by 64 is undefined.
    const int lz = std::countl_zero(m);
    m <<= lz;
    e = 1 - lz;
  }
}

} // namespace

SoftExtended NaNErgebnis(SoftExtended a, SoftExtended b) {
  if (a.istNaN() && b.istNaN()) {
    const std::uint64_t ma = a.signifikand() | SoftExtended::kQuietBit;
    const std::uint64_t mb = b.signifikand() | SoftExtended::kQuietBit;
    // Of two NaNs the larger significand wins, compared with the quiet bit set in both; on
    // equality a positive one is preferred.
    if (ma != mb) return leise(ma > mb ? a : b);
    return leise(a.negativ() ? b : a);
  }
  return leise(a.istNaN() ? a : b);
}

// bneg replaces b's own sign everywhere except in the NaN path.
SoftExtended SoftExtended::addiereSonderfall(SoftExtended a, SoftExtended b, bool bneg) {
  if (a.istNaN() || b.istNaN()) return NaNErgebnis(a, b);
  const bool aneg = a.negativ();
  if (!a.endlich()) {
    if (!b.endlich() && aneg != bneg) return standardNaN(); // inf - inf
    return a;
  }
  if (!b.endlich()) return unendlich(bneg);
  if (b.m_ == 0) {
    if (a.m_ == 0) return ausBits(aneg && bneg, 0, 0); // -0 only from -0 + -0
    return a;
  }
  return ausBits(bneg, b.exponentFeld(), b.m_); // a is a zero
}

SoftExtended SoftExtended::multipliziereSonderfall(SoftExtended a, SoftExtended b) {
  if (a.istNaN() || b.istNaN()) return NaNErgebnis(a, b);
  const bool neg = a.negativ() != b.negativ();
  if (!a.endlich() || !b.endlich()) {
    if (a.istNull() || b.istNull()) return standardNaN(); // 0 * inf
    return unendlich(neg);
  }
  // Correct only if one operand is zero, so ordinary finite pairs must not be passed in.
  return ausBits(neg, 0, 0);
}

SoftExtended SoftExtended::dividiere(SoftExtended a, SoftExtended b) {
  const bool neg = a.negativ() != b.negativ();
  if (!a.endlich() || !b.endlich() || a.m_ == 0 || b.m_ == 0) [[unlikely]] {
    if (a.istNaN() || b.istNaN()) return NaNErgebnis(a, b);
    if (!a.endlich()) return b.endlich() ? unendlich(neg) : standardNaN();
    if (!b.endlich()) return ausBits(neg, 0, 0);
    if (b.m_ == 0) return a.m_ == 0 ? standardNaN() : unendlich(neg);
    return ausBits(neg, 0, 0);
  }
  std::uint64_t ma, mb;
  int pa, pb;
  normiere(a, ma, pa);
  normiere(b, mb, pb);
  // ma * 2^64 / mb lies in (2^63, 2^65): split off the leading 1 when
  // ma >= mb, so that the division's quotient fits 64 bits.
  std::uint64_t rest;
  // Both top bits are set, so ma - mb < mb and teile's precondition holds. For 1 / 1, q is 0 and Q
  // is exactly 2^64.
  if (ma >= mb) {
    const std::uint64_t q = teile(ma - mb, 0, mb, rest);
    // Q = 2^64 + q: 65 bits, the last one the rounding bit.
    const u128 Q = (u128{1} << 64) | q;
    // The shift puts Q's leading 1 at bit 127; bit 0 records a non-zero remainder, so an inexact
    // quotient can't pass for a tie.
    return runde(neg, pa - pb, (Q << 63) | u128{rest != 0});
  }
  const std::uint64_t q = teile(ma, 0, mb, rest);
  // One more bit of the quotient from the remainder.
  const u128 r2 = static_cast<u128>(rest) << 1;
  const bool bit = r2 >= mb;
  const u128 uebrig = bit ? r2 - mb : r2;
  const u128 Q = (static_cast<u128>(q) << 1) | u128{bit};
  // Here ma / mb is below 1, which costs one binade: 1 / 3 has exponents 0 and 1, giving 4/3 *
  // 2^-2.
  return runde(neg, pa - pb - 1, (Q << 63) | u128{uebrig != 0});
}

SoftExtended::operator long double() const {
  if constexpr (std::numeric_limits<long double>::digits == 64) {
    long double v = 0;
    std::memcpy(&v, &m_, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &se_, 2);
    return v;
  } else {
    const long double vz = negativ() ? -1.0L : 1.0L;
    if (istNaN()) return vz * std::numeric_limits<long double>::quiet_NaN();
    if (!endlich()) return vz * std::numeric_limits<long double>::infinity();
    const int e = exponentFeld() == 0 ? 1 : static_cast<int>(exponentFeld());
    return vz * std::ldexp(static_cast<long double>(m_), e - kBias - 63);
  }
}

SoftExtended trunc(SoftExtended x) {
  if (!x.endlich() || x.istNull()) return x;
  const int p = static_cast<int>(x.exponentFeld()) - SoftExtended::kBias;
  if (p >= 63) return x;
  if (p < 0) return SoftExtended::ausBits(x.negativ(), 0, 0);
  // Keeps the leading bit and the p integer bits below it: 2.5 has p = 1, so the top two bits stay
  // and give 2.
  const std::uint64_t maske = ~std::uint64_t{0} << (63 - p);
  return SoftExtended::ausBits(x.negativ(), x.exponentFeld(), x.signifikand() & maske);
}

SoftExtended floor(SoftExtended x) {
  const SoftExtended t = trunc(x);
  // trunc moves towards zero, so only negative non-integers need a step down: -2.5 becomes -2,
  // then -3.
  return x.negativ() && t != x ? t - SoftExtended(1) : t;
}

SoftExtended ceil(SoftExtended x) {
  const SoftExtended t = trunc(x);
  return !x.negativ() && t != x ? t + SoftExtended(1) : t;
}

SoftExtended rint(SoftExtended x) {
  if (!x.endlich() || x.istNull()) return x;
  const int p = static_cast<int>(x.exponentFeld()) - SoftExtended::kBias;
  if (p >= 63) return x;
  if (p < -1) return SoftExtended::ausBits(x.negativ(), 0, 0); // |x| < 1/2
  const int weg = 63 - p;                                      // 1 .. 64
  const std::uint64_t m = x.signifikand();
  const std::uint64_t halb = std::uint64_t{1} << (weg - 1);
  // For p = -1 the integer part is 0, and a shift by 64 would be undefined.
  std::uint64_t q = weg == 64 ? 0 : m >> weg;
  const std::uint64_t rest = weg == 64 ? m : m & ((halb << 1) - 1);
  // Ties go to even: 2.5 stays at 2, 3.5 becomes 4, 0.5 becomes 0.
  q += (rest > halb || (rest == halb && (q & 1))) ? 1 : 0;
  if (q == 0) return SoftExtended::ausBits(x.negativ(), 0, 0);
  const SoftExtended r(q);
  return x.negativ() ? -r : r;
}

int ilogb(SoftExtended x) {
  std::uint64_t m;
  int e;
  normiere(x, m, e);
  return e - SoftExtended::kBias;
}

SoftExtended ldexp(SoftExtended x, int n) {
  if (!x.endlich() || x.istNull()) return x;
  std::uint64_t m;
  int e;
  normiere(x, m, e);
  // The clamp keeps the exponent sum within int, yet 70000 exceeds the format's whole exponent
  // span, so results beyond the range stay beyond it.
  n = n < -70000 ? -70000 : (n > 70000 ? 70000 : n);
  return SoftExtended::runde(x.negativ(), e - SoftExtended::kBias + n, static_cast<u128>(m) << 64);
}

} // namespace num
