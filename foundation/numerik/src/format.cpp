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

// a * b = p + e exactly (Dekker's product with Veltkamp's split into 32 + 32
// bits), provided nothing overflows or underflows. x87 arithmetic has no
// fused multiply-add to contract into.
void zweiProdukt(long double a, long double b, long double& p, long double& e) {
  constexpr long double kSpalt = 4294967297.0L; // 2^32 + 1
  p = a * b;
  long double t = kSpalt * a;
  const long double ah = t - (t - a), al = a - ah;
  t = kSpalt * b;
  const long double bh = t - (t - b), bl = b - bh;
  e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

// 10^m as an unevaluated sum hi + lo, m = 0 .. kMaxPot: exact up to 10^27,
// beyond that with a relative error far below 2^-120.
constexpr int kMaxPot = 4900;
struct Pot10 {
  long double hi, lo;
};
const std::array<Pot10, kMaxPot + 1>& pot10() {
  static const auto tabelle = [] {
    std::array<Pot10, kMaxPot + 1> t{};
    t[0] = {1.0L, 0.0L};
    for (std::size_t m = 1; m < t.size(); ++m) {
      long double p, e;
      zweiProdukt(t[m - 1].hi, 10.0L, p, e);
      e += t[m - 1].lo * 10.0L;
      const long double hi = p + e;
      t[m] = {hi, e - (hi - p)};
    }
    return t;
  }();
  return tabelle;
}

// 10^1 .. 10^27 for the division of large values: exact.
constexpr int kMaxExakt = 27;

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

// Fast path: the scaled value |x| * 10^m is formed as p + e, exactly while
// 10^m is exact (m <= 27) and with an error far below 10^-20 beyond; its
// integer part and the fraction then give the correctly rounded 18 digits,
// ties to even. Only a fraction within 10^-9 of one half with an inexact
// power, large values beyond 10^45 and the extremes of the exponent range go
// to the exact conversion of the C library. Division for large values: one
// rounding of at most 1/32, so a margin of 1/16 around one half.
Dezimal18 Zerlege18(long double betrag) {
  int k2;
  std::frexp(betrag, &k2);
  int e = (((k2 - 1) * 19728) >> 16) + 1; // estimate of the decimal exponent
  for (int versuch = 0; versuch < 3; ++versuch) {
    const int m = 18 - e;
    if (m < -kMaxExakt || m > kMaxPot) break;
    long double p, fehler = 0.0L;
    if (m >= 0) {
      const Pot10& z = pot10()[static_cast<std::size_t>(m)];
      zweiProdukt(betrag, z.hi, p, fehler);
      fehler += betrag * z.lo;
    } else {
      p = betrag / pot10()[static_cast<std::size_t>(-m)].hi;
    }
    if (p >= 1e18L - 0.5L) {
      ++e;
      continue;
    }
    if (p < 1e17L) {
      --e;
      continue;
    }
    // The true value is ganz + f + fehler with f = p - ganz exact (p < 2^60)
    // and |fehler| < 1/32. Its nearest integer is ganz + 1 exactly when
    // d = f - 1/2 + fehler > 0; f - 1/2 is exact, and the rounded sum keeps
    // the sign of the exact one and is zero only for a true tie.
    const long double ganz = std::floor(p);
    const long double d = ((p - ganz) - 0.5L) + fehler;
    bool aufrunden;
    if (m < 0) {
      if (std::fabs(d) <= 0.0625L) break; // one rounding of up to 1/32 in p
      aufrunden = d > 0.0L;
    } else if (m <= kMaxExakt) {
      aufrunden = d > 0.0L || (d == 0.0L && (static_cast<std::uint64_t>(ganz) & 1) != 0);
    } else {
      if (std::fabs(d) <= 1e-9L) break; // inexact power: too close to call
      aufrunden = d > 0.0L;
    }
    const std::uint64_t z = static_cast<std::uint64_t>(ganz) + (aufrunden ? 1 : 0);
    if (z >= kE18) return {kE17, e + 1};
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
  return ExponentText(x < 0, std::string_view(ziffern, 18), e);
}

std::string ExponentText(bool negativ, std::string_view ziffern, int exponent) {
  std::string s;
  s.reserve(ziffern.size() + 10);
  if (negativ) s += '-';
  if (!ziffern.empty()) s += ziffern[0];
  if (ziffern.size() > 1) {
    s += separator();
    s.append(ziffern.substr(1));
  }
  s += 'E';
  s += exponent - 1 < 0 ? '-' : '+';
  s += std::to_string(std::abs(exponent - 1));
  return s;
}

std::string IntToStr(long long i) { return std::to_string(i); }

} // namespace num
