// The x87 80-bit extended format in software, bit for bit what the x87 unit
// computes with a 64-bit significand and round to nearest (control word
// 0x1332) with every exception masked: the checks of the windowed programs'
// environment are made by num::Reg on top of it, as on the hardware.
//
// Layout as in memory on the x87: a 64-bit significand with an explicit
// integer bit, then 15 bits of biased exponent (bias 16383) and the sign.
//   exponent field 1..0x7FFE   normal, value = m * 2^(field - 16383 - 63)
//   exponent field 0           zero or subnormal, value = m * 2^-16445
//   exponent field 0x7FFF      infinity (m = 2^63) or NaN
// Pseudo-denormals, unnormals and pseudo-infinities never arise.
//
//   SoftExtended(1) + SoftExtended(0x1p-64)  -> 1 (tie, to even)
//   SoftExtended(1) + SoftExtended(0x1p-63)  -> 1 + 2^-63
//   static_cast<double>(SoftExtended(1) + SoftExtended(0x1p-53))
//                                            -> 1 (tie at the store, to even)
//   SoftExtended(0) / SoftExtended(0)        -> the default NaN, sign set
//
// Add, subtract and multiply are inline: finite non-zero operands take one
// path without further branching on the kind of value.
#pragma once

#include "numerik/kompat.h"

#include <bit>
#include <concepts>
#include <cstdint>
#include <limits>
#include <utility>

namespace num {

class SoftExtended {
public:
  static constexpr int kBias = 16383;
  static constexpr unsigned kExpMax = 0x7FFF;
  static constexpr std::uint64_t kIntBit = std::uint64_t{1} << 63;
  static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

  constexpr SoftExtended() = default;

  // Exact widenings, as the x87 loads a variable. A signalling NaN is quieted.
  constexpr SoftExtended(float v) : SoftExtended(vonIeee<24, 8>(num::BitsAls<std::uint32_t>(v))) {}
  constexpr SoftExtended(double v) : SoftExtended(vonIeee<53, 11>(num::BitsAls<std::uint64_t>(v))) {}
  template <std::integral I> constexpr SoftExtended(I v) {
    if (v == 0) return;
    const bool neg = v < 0;
    std::uint64_t u = static_cast<std::uint64_t>(v);
    if (neg) u = 0 - u;
    const int lz = std::countl_zero(u);
    m_ = u << lz;
    se_ = static_cast<std::uint16_t>((neg ? 0x8000u : 0u) | static_cast<unsigned>(kBias + 63 - lz));
  }
  // The nearest value of a long double (exact where long double is the x87
  // format; rounded to nearest, ties to even, from binary128).
  constexpr SoftExtended(long double v);

  static constexpr SoftExtended ausBits(bool negativ, unsigned exponentFeld, std::uint64_t m) {
    SoftExtended r;
    r.m_ = m;
    r.se_ = static_cast<std::uint16_t>((negativ ? 0x8000u : 0u) | (exponentFeld & kExpMax));
    return r;
  }
  static constexpr SoftExtended unendlich(bool negativ = false) {
    return ausBits(negativ, kExpMax, kIntBit);
  }
  // The x87's default NaN ("real indefinite"), the result of an invalid operation.
  static constexpr SoftExtended standardNaN() { return ausBits(true, kExpMax, kIntBit | kQuietBit); }

  constexpr std::uint64_t signifikand() const { return m_; }
  constexpr unsigned exponentFeld() const { return se_ & kExpMax; }
  constexpr bool negativ() const { return (se_ >> 15) != 0; }
  constexpr bool endlich() const { return exponentFeld() != kExpMax; }
  constexpr bool istNaN() const { return exponentFeld() == kExpMax && m_ != kIntBit; }
  constexpr bool istNull() const { return m_ == 0 && exponentFeld() != kExpMax; }

  // Stores: the 64-bit value rounded once more to the target's precision,
  // to nearest, ties to even, subnormal results included; beyond the range
  // an infinity (the caller checks for overflow). As the x87's FST.
  explicit operator float() const {
    return num::BitsAls<float>(static_cast<std::uint32_t>(zuIeee<24, 8>()));
  }
  explicit operator double() const { return num::BitsAls<double>(zuIeee<53, 11>()); }
  // Exact where long double is the x87 format or binary128.
  explicit operator long double() const;
  // Truncation toward zero, for values within I's range.
  template <std::integral I> explicit constexpr operator I() const {
    const int p = static_cast<int>(exponentFeld()) - kBias;
    if (m_ == 0 || p < 0) return 0;
    if (p > 62) return std::numeric_limits<I>::min();
    const std::uint64_t t = m_ >> (63 - p);
    return static_cast<I>(negativ() ? 0 - t : t);
  }

  friend SoftExtended operator+(SoftExtended a, SoftExtended b) { return addiere(a, b, b.negativ()); }
  friend SoftExtended operator-(SoftExtended a, SoftExtended b) { return addiere(a, b, !b.negativ()); }
  friend SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend SoftExtended operator/(SoftExtended a, SoftExtended b) { return dividiere(a, b); }
  friend constexpr SoftExtended operator-(SoftExtended a) {
    a.se_ ^= 0x8000;
    return a;
  }
  SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
  SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
  SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
  SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

  // Comparisons as on the x87: NaN is unordered, -0 equals +0.
  friend constexpr bool operator==(SoftExtended a, SoftExtended b) {
    if (a.istNaN() || b.istNaN()) return false;
    if (a.m_ == 0 && b.m_ == 0) return true;
    return a.m_ == b.m_ && a.se_ == b.se_;
  }
  friend constexpr bool operator<(SoftExtended a, SoftExtended b) {
    if (a.istNaN() || b.istNaN()) return false;
    return a.ordnung() < b.ordnung();
  }
  friend constexpr bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
  friend constexpr bool operator<=(SoftExtended a, SoftExtended b) { return a < b || a == b; }
  friend constexpr bool operator>=(SoftExtended a, SoftExtended b) { return b < a || a == b; }

  // The exact value rounded to 64 bits: value = S * 2^(p - 127), S with its
  // top bit set (or zero sticky bits below); +-0, subnormals, infinities.
  static constexpr SoftExtended runde(bool neg, int p, unsigned __int128 S);

private:
  using u128 = unsigned __int128;

  // A signed integer with the order of the values (not NaN): magnitude keys
  // (exponent field, significand) are ordered like the values.
  constexpr __int128 ordnung() const {
    if (m_ == 0) return 0;
    const __int128 betrag =
        static_cast<__int128>((static_cast<u128>(exponentFeld()) << 64) | m_);
    return negativ() ? -betrag : betrag;
  }

  template <int Stellen, int ExpBits> static constexpr SoftExtended vonIeee(std::uint64_t bits);
  template <int Stellen, int ExpBits> constexpr std::uint64_t zuIeee() const;

  static SoftExtended addiere(SoftExtended a, SoftExtended b, bool bneg);
  [[gnu::cold, gnu::noinline]] static SoftExtended addiereSonderfall(SoftExtended a, SoftExtended b,
                                                                     bool bneg);
  [[gnu::cold, gnu::noinline]] static SoftExtended multipliziereSonderfall(SoftExtended a,
                                                                           SoftExtended b);
  static SoftExtended dividiere(SoftExtended a, SoftExtended b);

  std::uint64_t m_ = 0;
  std::uint16_t se_ = 0;
};

// The NaN an operation with NaN operands gives, as the x87 chooses it: the
// quieted NaN operand, of two the one with the larger significand.
SoftExtended NaNErgebnis(SoftExtended a, SoftExtended b);

constexpr SoftExtended SoftExtended::runde(bool neg, int p, u128 S) {
  int E = p + kBias;
  if (E >= 1) [[likely]] {
    std::uint64_t hi = static_cast<std::uint64_t>(S >> 64);
    const std::uint64_t lo = static_cast<std::uint64_t>(S);
    hi += (lo > kIntBit || (lo == kIntBit && (hi & 1))) ? 1 : 0;
    if (hi == 0) {
      hi = kIntBit;
      ++E;
    }
    if (E >= static_cast<int>(kExpMax)) return unendlich(neg);
    return ausBits(neg, static_cast<unsigned>(E), hi);
  }
  // Subnormal: the grid is 2^-16445 = one unit of the exponent field 1.
  const int s = 1 - E;
  u128 t = 0;
  if (s < 128) {
    t = S >> s;
    if ((S << (128 - s)) != 0) t |= 1;
  } else if (S != 0) {
    t = 1;
  }
  std::uint64_t hi = static_cast<std::uint64_t>(t >> 64);
  const std::uint64_t lo = static_cast<std::uint64_t>(t);
  hi += (lo > kIntBit || (lo == kIntBit && (hi & 1))) ? 1 : 0;
  return ausBits(neg, (hi & kIntBit) ? 1u : 0u, hi);
}

template <int Stellen, int ExpBits>
constexpr SoftExtended SoftExtended::vonIeee(std::uint64_t bits) {
  constexpr int kBreite = Stellen + ExpBits; // 32 or 64
  constexpr std::uint64_t kFrac = (std::uint64_t{1} << (Stellen - 1)) - 1;
  constexpr unsigned kEMax = (1u << ExpBits) - 1;
  constexpr int kIeeeBias = static_cast<int>(kEMax >> 1);
  const bool neg = (bits >> (kBreite - 1)) & 1;
  const unsigned e = static_cast<unsigned>(bits >> (Stellen - 1)) & kEMax;
  const std::uint64_t f = bits & kFrac;
  if (e == kEMax) {
    if (f == 0) return unendlich(neg);
    return ausBits(neg, kExpMax, kIntBit | kQuietBit | (f << (64 - Stellen)));
  }
  if (e == 0) {
    if (f == 0) return ausBits(neg, 0, 0);
    const int lz = std::countl_zero(f);
    // value = f * 2^(1 - bias - (Stellen - 1)); top bit of f at 63 - lz.
    const int p = 63 - lz + 1 - kIeeeBias - (Stellen - 1);
    return ausBits(neg, static_cast<unsigned>(p + kBias), f << lz);
  }
  return ausBits(neg, static_cast<unsigned>(static_cast<int>(e) - kIeeeBias + kBias),
                 kIntBit | (f << (64 - Stellen)));
}

template <int Stellen, int ExpBits> constexpr std::uint64_t SoftExtended::zuIeee() const {
  constexpr int kBreite = Stellen + ExpBits;
  constexpr std::uint64_t kFrac = (std::uint64_t{1} << (Stellen - 1)) - 1;
  constexpr std::uint64_t kEMax = (std::uint64_t{1} << ExpBits) - 1;
  constexpr int kIeeeBias = static_cast<int>(kEMax >> 1);
  const std::uint64_t vz = static_cast<std::uint64_t>(negativ()) << (kBreite - 1);
  const unsigned ef = exponentFeld();
  if (ef == kExpMax) {
    if (m_ == kIntBit) return vz | (kEMax << (Stellen - 1));
    return vz | (kEMax << (Stellen - 1)) | ((m_ << 1) >> (65 - Stellen));
  }
  // Subnormals of the 80-bit format lie far below every target's range.
  if (m_ == 0 || ef == 0) return vz;
  int e = static_cast<int>(ef) - kBias + kIeeeBias; // biased target exponent
  // Bits to drop below the target's last place: 64 - Stellen, more when the
  // result is subnormal in the target.
  const int weg = 64 - Stellen + (e < 1 ? 1 - e : 0);
  if (weg > 64) return vz; // below half the smallest subnormal
  const std::uint64_t halb = std::uint64_t{1} << (weg - 1);
  std::uint64_t q = weg == 64 ? 0 : m_ >> weg;
  const std::uint64_t rest = weg == 64 ? m_ : m_ & ((halb << 1) - 1);
  q += (rest > halb || (rest == halb && (q & 1))) ? 1 : 0;
  if (e < 1) return vz | q; // q reaching 2^(Stellen-1) is the smallest normal
  if (q >> Stellen) {       // carry out of the significand
    q >>= 1;
    ++e;
  }
  if (e >= static_cast<int>(kEMax)) return vz | (kEMax << (Stellen - 1));
  return vz | (static_cast<std::uint64_t>(e) << (Stellen - 1)) | (q & kFrac);
}

constexpr SoftExtended::SoftExtended(long double v) {
  using L = std::numeric_limits<long double>;
  if (v != v) { // a literal NaN: the positive quiet NaN
    *this = ausBits(false, kExpMax, kIntBit | kQuietBit);
    return;
  }
  const bool neg = __builtin_copysignl(1.0L, v) < 0;
  if (neg) v = -v;
  if (v > L::max()) {
    *this = unendlich(neg);
    return;
  }
  if (v == 0) {
    *this = ausBits(neg, 0, 0);
    return;
  }
  // Scale by powers of two (exact) into [2^63, 2^64), or onto the grid of
  // the 80-bit subnormals (value = t * 2^e, e >= -16445), then round t to
  // an integer.
  long double t = v;
  int e = 0;
  for (int k = 8192; k >= 1; k /= 2) {
    long double f = 2.0L;
    for (int i = 1; i < k; i *= 2) f = f * f;
    while (t >= 0x1p63L * f) {
      t = t / f;
      e += k;
    }
  }
  for (int k = 8192; k >= 1; k /= 2) {
    long double f = 2.0L;
    for (int i = 1; i < k; i *= 2) f = f * f;
    while (t * f < 0x1p64L && e - k >= -16445) {
      t = t * f;
      e -= k;
    }
  }
  std::uint64_t m = static_cast<std::uint64_t>(t);
  const long double rest = t - static_cast<long double>(m);
  if (rest > 0.5L || (rest == 0.5L && (m & 1))) {
    ++m;
    if (m == 0) {
      m = kIntBit;
      ++e;
    }
  }
  if (!(m & kIntBit))
    *this = ausBits(neg, 0, m); // subnormal
  else if (e + 63 + kBias >= static_cast<int>(kExpMax))
    *this = unendlich(neg);
  else
    *this = ausBits(neg, static_cast<unsigned>(e + 63 + kBias), m);
}

inline SoftExtended SoftExtended::addiere(SoftExtended a, SoftExtended b, bool bneg) {
  unsigned ea = a.exponentFeld(), eb = b.exponentFeld();
  if (ea == kExpMax || eb == kExpMax || a.m_ == 0 || b.m_ == 0) [[unlikely]]
    return addiereSonderfall(a, b, bneg);
  bool aneg = a.negativ();
  // Subnormals have the scale of the exponent field 1.
  ea += ea == 0;
  eb += eb == 0;
  std::uint64_t ma = a.m_, mb = b.m_;
  if (ea < eb || (ea == eb && ma < mb)) {
    std::swap(ea, eb);
    std::swap(ma, mb);
    std::swap(aneg, bneg);
  }
  // 63 bits below the significand: guard and round bits, and a sticky bit
  // for whatever of the smaller operand is shifted out beyond them.
  const unsigned d = ea - eb;
  u128 B = static_cast<u128>(mb) << 63;
  if (d >= 128) {
    B = 1;
  } else if (d > 0) {
    const bool sticky = (B << (128 - d)) != 0;
    B = (B >> d) | static_cast<u128>(sticky);
  }
  const u128 A = static_cast<u128>(ma) << 63;
  const u128 S = aneg == bneg ? A + B : A - B;
  if (S == 0) return SoftExtended(); // exact cancellation: +0
  const std::uint64_t hi = static_cast<std::uint64_t>(S >> 64);
  const int lz = hi ? std::countl_zero(hi) : 64 + std::countl_zero(static_cast<std::uint64_t>(S));
  return runde(aneg, static_cast<int>(ea) - 16382 - lz, S << lz);
}

inline SoftExtended operator*(SoftExtended a, SoftExtended b) {
  unsigned ea = a.exponentFeld(), eb = b.exponentFeld();
  if (ea == SoftExtended::kExpMax || eb == SoftExtended::kExpMax || a.m_ == 0 || b.m_ == 0)
      [[unlikely]]
    return SoftExtended::multipliziereSonderfall(a, b);
  int pa = static_cast<int>(ea), pb = static_cast<int>(eb);
  std::uint64_t ma = a.m_, mb = b.m_;
  if (ea == 0) [[unlikely]] {
    const int lz = std::countl_zero(ma);
    ma <<= lz;
    pa = 1 - lz;
  }
  if (eb == 0) [[unlikely]] {
    const int lz = std::countl_zero(mb);
    mb <<= lz;
    pb = 1 - lz;
  }
  const SoftExtended::u128 P = static_cast<SoftExtended::u128>(ma) * mb; // in [2^126, 2^128)
  const int lz = static_cast<int>(1 - (P >> 127));
  return SoftExtended::runde(a.negativ() != b.negativ(), pa + pb - 32765 - lz, P << lz);
}

// Functions on the values, named as their <cmath> counterparts.
inline constexpr SoftExtended abs(SoftExtended x) {
  return SoftExtended::ausBits(false, x.exponentFeld(), x.signifikand());
}
inline constexpr bool isfinite(SoftExtended x) { return x.endlich(); }
inline constexpr bool isnan(SoftExtended x) { return x.istNaN(); }
inline constexpr bool isinf(SoftExtended x) { return !x.endlich() && !x.istNaN(); }
inline constexpr bool signbit(SoftExtended x) { return x.negativ(); }
SoftExtended trunc(SoftExtended x);
SoftExtended floor(SoftExtended x);
SoftExtended ceil(SoftExtended x);
SoftExtended rint(SoftExtended x); // to nearest integer, ties to even
int ilogb(SoftExtended x);         // finite non-zero x
SoftExtended ldexp(SoftExtended x, int n);

} // namespace num

// The format's limits, as std::numeric_limits<long double> gives them for the x87.
template <> struct std::numeric_limits<num::SoftExtended> {
  using X = num::SoftExtended;

public:
  static constexpr bool is_specialized = true;
  static constexpr bool is_signed = true;
  static constexpr bool is_integer = false;
  static constexpr bool is_exact = false;
  static constexpr bool has_infinity = true;
  static constexpr bool has_quiet_NaN = true;
  static constexpr bool is_iec559 = true;
  static constexpr int radix = 2;
  static constexpr int digits = 64;
  static constexpr int digits10 = 18;
  static constexpr int max_digits10 = 21;
  static constexpr int min_exponent = -16381;
  static constexpr int max_exponent = 16384;
  static constexpr int min_exponent10 = -4931;
  static constexpr int max_exponent10 = 4932;
  static constexpr std::float_round_style round_style = std::round_to_nearest;
  static constexpr X min() noexcept { return X::ausBits(false, 1, X::kIntBit); }
  static constexpr X max() noexcept { return X::ausBits(false, X::kExpMax - 1, ~std::uint64_t{0}); }
  static constexpr X lowest() noexcept { return X::ausBits(true, X::kExpMax - 1, ~std::uint64_t{0}); }
  static constexpr X epsilon() noexcept { return X::ausBits(false, X::kBias - 63, X::kIntBit); }
  static constexpr X infinity() noexcept { return X::unendlich(); }
  static constexpr X quiet_NaN() noexcept { return X::ausBits(false, X::kExpMax, X::kIntBit | X::kQuietBit); }
  static constexpr X denorm_min() noexcept { return X::ausBits(false, 0, 1); }
};
