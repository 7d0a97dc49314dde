// An 80-bit value taken apart for a run of arithmetic in registers: sign,
// exponent and 64-bit significand, value = m * 2^(e - 63) with m's top bit
// set, or m = 0 for zero (whose e then means nothing). Add and multiply round
// as SoftExtended does, to nearest, ties to even, at 64 bits, and give its
// bits, but they know no infinity, NaN, subnormal or overflow and pack
// nothing in between. For hot loops whose caller has proven that every
// result, and every exact intermediate, stays within the normal range.
//
//   Entpackt r = entpacke(x);          // x normal or zero
//   r = r * r + Entpackt(3);           // as (x * x) + 3 with SoftExtended
//   SoftExtended y = packe(r);
//
// An exact cancellation gives +0, as in SoftExtended; -0 + -0 gives -0.
#pragma once

#include "numerik/softextended.h"

#include <bit>
#include <cstdint>

namespace num {

struct Entpackt {
  std::uint64_t m = 0;
  int e = 0;
  bool neg = false;

  constexpr Entpackt() = default;
  constexpr Entpackt(std::uint64_t m_, int e_, bool neg_) : m(m_), e(e_), neg(neg_) {}
  // An integer, exactly.
  explicit constexpr Entpackt(std::int64_t v) : neg(v < 0) {
    if (v == 0) return;
    const std::uint64_t u = neg ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    const int lz = std::countl_zero(u);
    m = u << lz;
    e = 63 - lz;
  }
};

// A normal value or a zero of the 80-bit format.
constexpr Entpackt entpacke(SoftExtended x) {
  if (x.signifikand() == 0) return {0, 0, x.negativ()};
  return {x.signifikand(), static_cast<int>(x.exponentFeld()) - SoftExtended::kBias, x.negativ()};
}

// Back into the 80-bit format; the value must lie in its normal range.
constexpr SoftExtended packe(Entpackt r) {
  if (r.m == 0) return SoftExtended::ausBits(r.neg, 0, 0);
  return SoftExtended::ausBits(r.neg, static_cast<unsigned>(r.e + SoftExtended::kBias), r.m);
}

namespace entpackt_detail {

// hi·2^64 + lo (hi's top bit set, or both 0) rounded to hi's 64 bits, to
// nearest, ties to even: lo plus 2^63 - 1, plus one more when hi is odd,
// carries exactly when hi must round up.
[[gnu::always_inline]] inline Entpackt gerundet(std::uint64_t hi, std::uint64_t lo, int e, bool neg) {
  std::uint64_t rest;
  const bool auf = __builtin_add_overflow(lo, (std::uint64_t{1} << 63) - 1 + (hi & 1), &rest);
  std::uint64_t m;
  if (__builtin_add_overflow(hi, std::uint64_t{auf}, &m)) [[unlikely]] {
    m = SoftExtended::kIntBit; // all ones rounded up: the next power of two
    ++e;
  }
  return {m, e, neg};
}

// Operands whose exponents lie more than 63 apart: through SoftExtended.
// Takes and gives the parts one by one (exponent and sign of the sum through
// e and neg): a value passed or returned whole would live in memory also on
// the hot path where structures travel by address (WebAssembly).
[[gnu::cold, gnu::noinline]] inline std::uint64_t plusWeit(std::uint64_t am, int ae, bool an, std::uint64_t bm,
                                                           int be, bool bn, int& e, bool& neg) {
  const Entpackt r = entpacke(packe({am, ae, an}) + packe({bm, be, bn}));
  e = r.e;
  neg = r.neg;
  return r.m;
}

// The 128-bit product x·y as hi·2^64 + lo. WebAssembly multiplies at most
// 64 by 64 bits to 64; its 128-bit multiply is a library call, so there the
// product is put together from four 32-bit partial products inline.
[[gnu::always_inline]] inline void produkt(std::uint64_t x, std::uint64_t y, std::uint64_t& hi, std::uint64_t& lo) {
#if defined(__wasm__)
  const std::uint64_t x0 = x & 0xFFFFFFFFu, x1 = x >> 32, y0 = y & 0xFFFFFFFFu, y1 = y >> 32;
  const std::uint64_t p00 = x0 * y0, p01 = x0 * y1, p10 = x1 * y0, p11 = x1 * y1;
  // The middle column: at most 3·(2^32 - 1) in all, no overflow.
  const std::uint64_t mitte = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
  lo = (mitte << 32) | (p00 & 0xFFFFFFFFu);
  hi = p11 + (p01 >> 32) + (p10 >> 32) + (mitte >> 32);
#else
  const unsigned __int128 p = static_cast<unsigned __int128>(x) * y;
  hi = static_cast<std::uint64_t>(p >> 64);
  lo = static_cast<std::uint64_t>(p);
#endif
}

} // namespace entpackt_detail

[[gnu::always_inline]] inline Entpackt operator*(Entpackt a, Entpackt b) {
  // The product lies in [2^126, 2^128) (or is 0): its top bit to bit 127.
  std::uint64_t hi, lo;
  entpackt_detail::produkt(a.m, b.m, hi, lo);
  const int oben = static_cast<int>(hi >> 63);
  if (!oben) {
    hi = (hi << 1) | (lo >> 63);
    lo <<= 1;
  }
  return entpackt_detail::gerundet(hi, lo, a.e + b.e + oben, a.neg != b.neg);
}

[[gnu::always_inline]] inline Entpackt operator+(Entpackt a, Entpackt b) {
  // g: the operand with the larger exponent, k: the other; chosen part by
  // part, so that both stay in registers.
  const bool tausch = a.e < b.e;
  const std::uint64_t gm = tausch ? b.m : a.m, km = tausch ? a.m : b.m;
  const int ge = tausch ? b.e : a.e, ke = tausch ? a.e : b.e;
  const bool gneg = tausch ? b.neg : a.neg, kneg = tausch ? a.neg : b.neg;
  const auto k = static_cast<unsigned>(ge - ke);
  if (k > 63) [[unlikely]] {
    int e;
    bool neg;
    const std::uint64_t m = entpackt_detail::plusWeit(a.m, a.e, a.neg, b.m, b.e, b.neg, e, neg);
    return {m, e, neg};
  }
  // The exact sum hi·2^64 + lo as a multiple of k's last place: g's
  // significand shifted up by k, so at most 127 bits, plus or minus k's.
  std::uint64_t hi = gm >> 1 >> (63 - k), lo = gm << k;
  bool neg = gneg;
  if (gneg == kneg) {
    lo += km;
    hi += lo < km;
  } else if (hi == 0 && lo < km) { // only with equal exponents, or a zero
    lo = km - lo;
    neg = kneg;
  } else {
    hi -= lo < km;
    lo -= km;
  }
  // Top bit to bit 127; value = (hi·2^64 + lo) · 2^(ke - 63).
  if (hi != 0) {
    const int lz = std::countl_zero(hi);
    return entpackt_detail::gerundet((hi << lz) | (lo >> 1 >> (63 - lz)), lo << lz, ke + 64 - lz, neg);
  }
  if (lo == 0) [[unlikely]] // exact cancellation, or two zeros
    return {0, ke, gneg && kneg && gm == 0 && km == 0};
  // Below 2^64: exact, no rounding.
  const int lz = std::countl_zero(lo);
  return {lo << lz, ke - lz, neg};
}

} // namespace num
