#include "numerik/format.h"

#include <array>
#include <bit>
#include <cstdlib>
#include <vector>

namespace num {

namespace {

std::string& separator() {
  static std::string sep = ",";
  return sep;
}

using u128 = unsigned __int128;

constexpr std::uint64_t kE17 = 100000000000000000ULL;
constexpr std::uint64_t kE18 = 1000000000000000000ULL;
constexpr std::uint64_t k5hoch27 = 7450580596923828125ULL;

// A natural number in 64-bit limbs, least significant first: just what the
// exact comparison and the table of powers need.
struct Gross {
  std::vector<std::uint64_t> w;

  explicit Gross(std::uint64_t v) : w{v} {}
  void mal(std::uint64_t f) {
    std::uint64_t uebertrag = 0;
    for (std::uint64_t& x : w) {
      const u128 t = static_cast<u128>(x) * f + uebertrag;
      x = static_cast<std::uint64_t>(t);
      uebertrag = static_cast<std::uint64_t>(t >> 64);
    }
    if (uebertrag) w.push_back(uebertrag);
  }
  // floor(this / d)
  void durch(std::uint64_t d) {
    u128 rest = 0;
    for (std::size_t i = w.size(); i-- > 0;) {
      const u128 t = (rest << 64) | w[i];
      w[i] = static_cast<std::uint64_t>(t / d);
      rest = t % d;
    }
    while (w.size() > 1 && w.back() == 0) w.pop_back();
  }
  void links(int n) {
    const int limbs = n / 64, bits = n % 64;
    if (bits) {
      std::uint64_t ueber = 0;
      for (std::uint64_t& x : w) {
        const std::uint64_t neu = (x << bits) | ueber;
        ueber = x >> (64 - bits);
        x = neu;
      }
      if (ueber) w.push_back(ueber);
    }
    w.insert(w.begin(), static_cast<std::size_t>(limbs), 0);
  }
  int bitlaenge() const {
    return static_cast<int>(64 * w.size()) - std::countl_zero(w.back());
  }
  // The 128 bits from the top (truncated), for bitlaenge() >= 128.
  u128 oben128() const {
    const int L = bitlaenge(), unten = L - 128;
    u128 r = 0;
    for (int i = 127; i >= 0; --i) {
      const int pos = unten + i;
      const std::uint64_t bit = (w[static_cast<std::size_t>(pos / 64)] >> (pos % 64)) & 1;
      r = (r << 1) | bit;
    }
    return r;
  }
  friend int vergleiche(const Gross& a, const Gross& b) {
    if (a.w.size() != b.w.size()) return a.w.size() < b.w.size() ? -1 : 1;
    for (std::size_t i = a.w.size(); i-- > 0;)
      if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
    return 0;
  }
};

// 5^(27 j) ~ p * 2^b, p with its top bit set, rounded down (relative error
// below 2^-127), for the decimal scale factors 10^q, q = 27 j + r, that the
// 80-bit range needs: q from -4941 to 4995.
constexpr int kJMin = -183, kJMax = 185;
struct Potenz {
  u128 p;
  int b;
};
const std::array<Potenz, kJMax - kJMin + 1>& potenzen() {
  static const auto tabelle = [] {
    std::array<Potenz, kJMax - kJMin + 1> t{};
    Gross x(1);
    for (int j = 0; j <= kJMax; ++j) {
      if (j > 0) x.mal(k5hoch27);
      const int L = x.bitlaenge();
      Gross y = x;
      if (L < 128) y.links(128 - L);
      t[static_cast<std::size_t>(j - kJMin)] = {y.oben128(), L - 128};
    }
    // floor(2^K / 5^n) by repeated division (floor of floor is the floor of
    // the whole quotient); K leaves at least 200 bits at n = 27 * 183.
    constexpr int K = 11700;
    Gross y(1);
    y.links(K);
    for (int j = -1; j >= kJMin; --j) {
      y.durch(k5hoch27);
      t[static_cast<std::size_t>(j - kJMin)] = {y.oben128(), y.bitlaenge() - 128 - K};
    }
    return t;
  }();
  return tabelle;
}

constexpr std::uint64_t fuenfHoch(int r) {
  std::uint64_t v = 1;
  for (int i = 0; i < r; ++i) v *= 5;
  return v;
}

// Whether m * 2^e2 * 10^q > I + 1/2 (1), < (-1) or = (0), exactly.
int vergleicheMitHalb(std::uint64_t m, int e2, int q, std::uint64_t I) {
  Gross links(m), rechts(2 * I + 1);
  for (int i = 0; i < (q > 0 ? q : -q); ++i) (q > 0 ? links : rechts).mal(5);
  const int sh = e2 + 1 + q;
  if (sh >= 0) links.links(sh);
  else rechts.links(-sh);
  return vergleiche(links, rechts);
}

} // namespace

const std::string& DecimalSeparator() { return separator(); }
void SetDecimalSeparator(std::string sep) { separator() = std::move(sep); }

// The scaled value X = m * 2^e2 * 10^q is formed from the table as a 192-bit
// product that is at most 2^-125 relative below X: its integer part and
// fraction give the correctly rounded 18 digits. For 0 <= q <= 26 the power
// is exact and so is the rounding, ties to even; otherwise a fraction within
// 2^-60 of one half is decided by the exact comparison in big integers.
static Dezimal18 zerlege(const Bits80& bits) {
  std::uint64_t m = bits.signifikand;
  int e2 = static_cast<int>(bits.exponentFeld == 0 ? 1 : bits.exponentFeld) - 16383 - 63;
  const int lz = std::countl_zero(m);
  m <<= lz;
  e2 -= lz;
  const int k2 = e2 + 63;           // unbiased binary exponent
  int e = ((k2 * 19728) >> 16) + 1; // estimate of the decimal exponent
  for (;;) {
    const int q = 18 - e;
    const int j = (q >= 0 ? q : q - 26) / 27;
    const int r = q - 27 * j;
    const Potenz& pot = potenzen()[static_cast<std::size_t>(j - kJMin)];
    // Z = p * 5^r (192 bits), then its top 128 bits.
    const std::uint64_t f = fuenfHoch(r);
    const u128 zlo = static_cast<u128>(static_cast<std::uint64_t>(pot.p)) * f;
    const u128 zhi = static_cast<u128>(static_cast<std::uint64_t>(pot.p >> 64)) * f + (zlo >> 64);
    const int zl = std::countl_zero(static_cast<std::uint64_t>(zhi >> 64)); // 0..63
    const u128 z = zl == 0 ? zhi : (zhi << zl) | (static_cast<u128>(static_cast<std::uint64_t>(zlo)) >> (64 - zl));
    const int s = 64 - zl; // 10^q ~ z * 2^(s + b + q)
    // W = m * z (192 bits: w2 w1 w0), X ~ W * 2^-sh.
    const u128 wlo = static_cast<u128>(static_cast<std::uint64_t>(z)) * m;
    const u128 wmi = static_cast<u128>(static_cast<std::uint64_t>(z >> 64)) * m + (wlo >> 64);
    const std::uint64_t w2 = static_cast<std::uint64_t>(wmi >> 64);
    const u128 U = (wmi << 64) | static_cast<std::uint64_t>(wlo); // w1 w0
    const int sh = -(e2 + s + pot.b + q);
    // 2^62 <= w2: the integer part lies in w2 when sh is 128..191.
    const int fb = sh - 128;
    if (fb < 0) { // X >= 2^63
      ++e;
      continue;
    }
    if (fb >= 64) { // X < 1
      --e;
      continue;
    }
    const std::uint64_t I = w2 >> fb;
    // The fraction's top 128 bits (half = 2^127) and whether more follow.
    u128 F;
    bool sticky;
    if (fb == 0) {
      F = U;
      sticky = false;
    } else {
      const std::uint64_t oben = w2 & ((std::uint64_t{1} << fb) - 1);
      F = (static_cast<u128>(oben) << (128 - fb)) | (U >> fb);
      sticky = (U & ((static_cast<u128>(1) << fb) - 1)) != 0;
    }
    constexpr u128 kHalb = static_cast<u128>(1) << 127;
    bool aufrunden;
    if (j == 0) {
      aufrunden = F > kHalb || (F == kHalb && (sticky || (I & 1)));
    } else {
      const u128 abstand = F > kHalb ? F - kHalb : kHalb - F;
      if (abstand <= (static_cast<u128>(1) << 68)) {
        const int c = vergleicheMitHalb(m, e2, q, I);
        aufrunden = c > 0 || (c == 0 && (I & 1));
      } else {
        aufrunden = F > kHalb;
      }
    }
    // The estimate of e may be one off either way; decided on the rounded
    // value, so that an approximation just below a power of ten cannot
    // send the search back and forth.
    const std::uint64_t zahl = I + (aufrunden ? 1 : 0);
    if (zahl < kE17) {
      --e;
      continue;
    }
    if (zahl > kE18) {
      ++e;
      continue;
    }
    if (zahl == kE18) return {kE17, e + 1};
    return {zahl, e};
  }
}

// The special values' texts, or nullptr for a finite value.
static const char* sonderText(const Bits80& b) {
  if (b.exponentFeld != 0x7FFF) return nullptr;
  if (b.signifikand != 0x8000000000000000ULL) return b.negativ ? "-NAN" : "NAN";
  return b.negativ ? "-INF" : "INF";
}

static std::string allgemein(const Bits80& b) {
  if (const char* t = sonderText(b)) return t;
  if (b.signifikand == 0) return "0";

  Dezimal18 d = zerlege(b);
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
  if (b.negativ) s += '-';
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

static std::string exp18(const Bits80& b) {
  if (const char* t = sonderText(b)) return t;
  std::uint64_t z = 0;
  int e = 1;
  if (b.signifikand != 0) {
    const Dezimal18 d = zerlege(b);
    z = d.ziffern;
    e = d.exponent;
  }
  char ziffern[18];
  for (int i = 17; i >= 0; --i) {
    ziffern[i] = static_cast<char>('0' + z % 10);
    z /= 10;
  }
  // -0 is written as 0.
  return ExponentText(b.negativ && b.signifikand != 0, std::string_view(ziffern, 18), e);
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

Dezimal18 Zerlege18(Extended betrag) { return zerlege(bitsVon(betrag)); }
std::string FloatToStr(Extended x) { return allgemein(bitsVon(x)); }
std::string FloatToStrExp18(Extended x) { return exp18(bitsVon(x)); }
#ifdef SUITE_HARDWARE_EXTENDED
Dezimal18 Zerlege18(SoftExtended betrag) { return zerlege(bitsVon(betrag)); }
std::string FloatToStr(SoftExtended x) { return allgemein(bitsVon(x)); }
std::string FloatToStrExp18(SoftExtended x) { return exp18(bitsVon(x)); }
#endif

std::string IntToStr(long long i) { return std::to_string(i); }

} // namespace num
