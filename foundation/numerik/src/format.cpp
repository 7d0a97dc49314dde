#include "numerik/format.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace num {

namespace {

std::string& separator() {
  static std::string sep = ",";
  return sep;
}

// 10^0 .. 10^27: all exact in the 64-bit significand.
constexpr std::array<long double, 28> kPot10 = [] {
  std::array<long double, 28> p{};
  long double v = 1.0L;
  for (auto& e : p) {
    e = v;
    v *= 10.0L;
  }
  return p;
}();

constexpr std::uint64_t kE17 = 100000000000000000ULL;
constexpr std::uint64_t kE18 = 1000000000000000000ULL;

// Slow, always right: glibc prints long double correctly rounded.
Dezimal18 zerlegeGenau(long double betrag) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17Le", betrag);
  // "d.ddddddddddddddddde[+-]x"
  std::uint64_t z = static_cast<std::uint64_t>(buf[0] - '0');
  for (int i = 2; i < 19; ++i) z = z * 10 + static_cast<std::uint64_t>(buf[i] - '0');
  const int e10 = std::atoi(buf + 20);
  return {z, e10 + 1};
}

} // namespace

const std::string& DecimalSeparator() { return separator(); }
void SetDecimalSeparator(std::string sep) { separator() = std::move(sep); }

// Fast path: with 10^m exact (|m| <= 27) the scaled value p = |x| * 10^m (or
// / 10^-m) carries one rounding, at most 1/32 for p < 2^60. Unless p lies
// that close to a rounding boundary, rounding p to an integer gives the
// correctly rounded 18 digits; otherwise, and for extreme exponents, ask the
// exact conversion.
Dezimal18 Zerlege18(long double betrag) {
  int k2;
  std::frexp(betrag, &k2);
  int e = (((k2 - 1) * 19728) >> 16) + 1; // estimate of the decimal exponent
  for (int versuch = 0; versuch < 3; ++versuch) {
    const int m = 18 - e;
    if (m < -27 || m > 27) break;
    const long double p = m >= 0 ? betrag * kPot10[static_cast<std::size_t>(m)]
                                  : betrag / kPot10[static_cast<std::size_t>(-m)];
    if (p >= 1e18L - 0.5L) {
      ++e;
      continue;
    }
    if (p < 1e17L) {
      --e;
      continue;
    }
    const long double ganz = std::floor(p);
    const long double rest = p - ganz; // exact: p < 2^60
    if (std::fabs(rest - 0.5L) <= 0.0625L) break;
    std::uint64_t z = static_cast<std::uint64_t>(ganz) + (rest > 0.5L ? 1 : 0);
    if (z == kE18) return {kE17, e + 1};
    return {z, e};
  }
  return zerlegeGenau(betrag);
}

std::string FloatToStr(long double x) {
  if (std::isnan(x)) return std::signbit(x) ? "-NAN" : "NAN";
  if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
  if (x == 0.0L) return "0";

  Dezimal18 d = Zerlege18(std::fabs(x));
  // Round the 18 digits to 15: a 16th digit of 5 or more rounds up.
  std::uint64_t z = d.ziffern / 1000;
  if (d.ziffern % 1000 >= 500) ++z;
  int e = d.exponent;
  if (z == 1000000000000000ULL) {
    z = 100000000000000ULL;
    ++e;
  }
  char ziffern[16];
  int n = 15;
  for (int i = 14; i >= 0; --i) {
    ziffern[i] = static_cast<char>('0' + z % 10);
    z /= 10;
  }
  while (n > 1 && ziffern[n - 1] == '0') --n;

  std::string s;
  s.reserve(24);
  if (x < 0) s += '-';
  const std::string& sep = separator();
  if (e >= -3 && e <= 15) {
    if (e <= 0) {
      s += '0';
      s += sep;
      s.append(static_cast<std::size_t>(-e), '0');
      s.append(ziffern, static_cast<std::size_t>(n));
    } else {
      for (int i = 0; i < e; ++i) s += i < n ? ziffern[i] : '0';
      if (n > e) {
        s += sep;
        s.append(ziffern + e, static_cast<std::size_t>(n - e));
      }
    }
  } else {
    s += ziffern[0];
    if (n > 1) {
      s += sep;
      s.append(ziffern + 1, static_cast<std::size_t>(n - 1));
    }
    s += 'E';
    s += std::to_string(e - 1);
  }
  return s;
}

std::string FloatToStrExp18(long double x) {
  if (std::isnan(x)) return std::signbit(x) ? "-NAN" : "NAN";
  if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
  std::uint64_t z = 0;
  int e = 1;
  if (x != 0.0L) {
    const Dezimal18 d = Zerlege18(std::fabs(x));
    z = d.ziffern;
    e = d.exponent;
  }
  char ziffern[18];
  for (int i = 17; i >= 0; --i) {
    ziffern[i] = static_cast<char>('0' + z % 10);
    z /= 10;
  }
  std::string s;
  s.reserve(28);
  if (x < 0) s += '-';
  s += ziffern[0];
  s += separator();
  s.append(ziffern + 1, 17);
  s += 'E';
  s += e - 1 < 0 ? '-' : '+';
  s += std::to_string(std::abs(e - 1));
  return s;
}

std::string IntToStr(long long i) { return std::to_string(i); }

} // namespace num
