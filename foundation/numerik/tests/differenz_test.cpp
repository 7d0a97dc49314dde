// The software model against the x87 unit, bit for bit: random operands of
// every kind (normal, subnormal, zero, infinity, NaN) and operands built to
// hit the edges (ties at 64, 53 and 24 bits, double rounding at the stores,
// the overflow boundary, subnormal results of all three formats, exact
// cancellation). For each operation the same operands go through long double
// on the x87 and through SoftExtended; every difference is printed in hex.
// The checked register (num::BasicReg) must raise the same errors on both.
#include "numerik/entpackt.h"
#include "numerik/register.h"
#include "numerik/softextended.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <string>

#ifndef DIFFERENZ_ANZAHL
#define DIFFERENZ_ANZAHL 10000000
#endif

namespace {

#ifdef SUITE_X87_LONG_DOUBLE

using num::SoftExtended;
using u64 = std::uint64_t;

constexpr u64 kInt = u64{1} << 63;
constexpr int kBias = 16383;

long double hw(const SoftExtended& x) {
  long double v = 0;
  const u64 m = x.signifikand();
  const std::uint16_t se = static_cast<std::uint16_t>((x.negativ() ? 0x8000u : 0u) | x.exponentFeld());
  std::memcpy(&v, &m, 8);
  std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &se, 2);
  return v;
}

std::string hex(const num::Bits80& b) {
  char t[48];
  std::snprintf(t, sizeof t, "%c%04x:%016" PRIx64, b.negativ ? '-' : '+', b.exponentFeld, b.signifikand);
  return t;
}
std::string hex(SoftExtended x) { return hex(num::bitsVon(x)); }

// Operands of one edge class or of the random mix.
class Operanden {
public:
  explicit Operanden(u64 saat) : g_(saat) {}

  u64 bits() { return g_(); }
  int zahl(int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(g_); }
  bool vz() { return (g_() & 1) != 0; }

  SoftExtended normal(int expVon = 1, int expBis = 0x7FFE) {
    return SoftExtended::ausBits(vz(), static_cast<unsigned>(zahl(expVon, expBis)), kInt | bits());
  }
  SoftExtended subnormal() {
    return SoftExtended::ausBits(vz(), 0, (bits() >> zahl(1, 63)) | 1);
  }
  // Significands with few bits set or long runs, where ties and carries live.
  u64 muster() {
    switch (zahl(0, 3)) {
    case 0: return kInt | (bits() & (bits() | bits()) & ~(bits() & bits()));
    case 1: return kInt | (~u64{0} >> zahl(1, 63));
    case 2: return kInt | (u64{1} << zahl(0, 62));
    default: return kInt | (bits() << zahl(0, 63));
    }
  }
  SoftExtended beliebig() {
    switch (zahl(0, 15)) {
    case 0: return SoftExtended::ausBits(vz(), 0, 0);
    case 1: return SoftExtended::unendlich(vz());
    case 2: return SoftExtended::ausBits(vz(), 0x7FFF, kInt | (u64{1} << 62) | (bits() >> 2));
    case 3: return subnormal();
    case 4: return normal(1, 200);
    case 5: return normal(0x7FFE - 200, 0x7FFE);
    case 6: return SoftExtended::ausBits(vz(), static_cast<unsigned>(zahl(kBias - 70, kBias + 70)), muster());
    default: return normal(kBias - 2000, kBias + 2000);
    }
  }

  // A pair (a, b) for the operation of the given kind, often at an edge.
  std::pair<SoftExtended, SoftExtended> paar(char op) {
    switch (zahl(0, 9)) {
    case 0: return {beliebig(), beliebig()};
    case 1: { // b within 0..70 binades of a: cancellation, alignment, ties at 64
      const SoftExtended a = normal(200, 0x7FFE - 200);
      const int d = zahl(0, 70);
      return {a, SoftExtended::ausBits(vz(), a.exponentFeld() - static_cast<unsigned>(d), muster())};
    }
    case 2: { // b = c/2 units in the last place of a, c odd: an exact tie of a + b
      const SoftExtended a = SoftExtended::ausBits(vz(), static_cast<unsigned>(zahl(200, 0x7FFE)), muster());
      const u64 c = (bits() >> zahl(40, 63)) | 1;
      const int lz = std::countl_zero(c);
      const int e = static_cast<int>(a.exponentFeld()) - 64 + (63 - lz);
      return {a, SoftExtended::ausBits(vz(), static_cast<unsigned>(e), c << lz)};
    }
    case 3: { // results at the subnormal boundary of the 80-bit format
      if (op == '*') {
        const int ea = zahl(1, 16383);
        return {normal(ea, ea), normal(std::max(1, kBias - ea - 70), std::max(1, kBias - ea + 3))};
      }
      if (op == '/') {
        const int ea = zahl(1, 300);
        return {normal(ea, ea), normal(std::max(1, kBias + ea - 3), kBias + ea + 70)};
      }
      return {vz() ? subnormal() : normal(1, 3), vz() ? subnormal() : normal(1, 3)};
    }
    case 4: { // results at the overflow boundary
      if (op == '*') {
        const int ea = zahl(kBias, 0x7FFE);
        return {normal(ea, ea), normal(std::max(1, 0x7FFE + kBias - ea - 2), std::min(0x7FFE, 0x7FFE + kBias - ea + 1))};
      }
      if (op == '/') {
        const int ea = zahl(0x7FFE - 100, 0x7FFE);
        return {normal(ea, ea), normal(std::max(1, kBias - (0x7FFE - ea) - 2), kBias - (0x7FFE - ea) + 1)};
      }
      return {normal(0x7FFD, 0x7FFE), normal(0x7FFD - zahl(0, 65), 0x7FFE)};
    }
    case 5: { // exact cancellation and signed zeros
      const SoftExtended a = beliebig();
      switch (zahl(0, 2)) {
      case 0: return {a, -a};
      case 1: return {a, a};
      default: return {SoftExtended::ausBits(vz(), 0, 0), a};
      }
    }
    default: {
      const SoftExtended a = normal(kBias - 300, kBias + 300), b = normal(kBias - 300, kBias + 300);
      return {a, b};
    }
    }
  }

  // A value near a tie or a double-rounding case of the store to a format
  // with `stellen` significand bits, in its normal or subnormal range.
  SoftExtended speicherFall(int stellen, int minExp, int maxExp) {
    const int weg = 64 - stellen;
    int e = zahl(minExp - stellen - 2, maxExp + 1); // unbiased
    u64 m = kInt | bits();
    const u64 halb = u64{1} << (weg - 1);
    switch (zahl(0, 3)) {
    case 0: m = (m & ~((halb << 1) - 1)) | halb; break; // exact tie at 64 bits
    case 1:
      m = (m & ~((halb << 1) - 1)) | halb | (bits() & 1); // just above a tie
      break;
    case 2: m = (m & ~((halb << 1) - 1)) | (halb - 1); break; // just below
    default: break;
    }
    if (zahl(0, 3) == 0) e = maxExp; // the top binade: rounding up overflows
    return SoftExtended::ausBits(vz(), static_cast<unsigned>(e + kBias), m);
  }

private:
  std::mt19937_64 g_;
};

template <class F> std::optional<num::FpArt> fehlerVon(F f) {
  try {
    f();
  } catch (const num::GleitkommaFehler& e) {
    return e.art();
  }
  return std::nullopt;
}

struct Zaehler {
  const char* name;
  long long gesamt = 0, falsch = 0;
  void fehler(const std::string& text) {
    if (++falsch <= 20) ADD_FAILURE() << name << ": " << text;
  }
  ~Zaehler() { std::printf("%-22s %11lld Operationen, %lld Abweichungen\n", name, gesamt, falsch); }
};

constexpr long long kAnzahl = DIFFERENZ_ANZAHL;

long double hwOp(char op, long double a, long double b) {
  switch (op) {
  case '+': return a + b;
  case '-': return a - b;
  case '*': return a * b;
  default: return a / b;
  }
}
SoftExtended swOp(char op, SoftExtended a, SoftExtended b) {
  switch (op) {
  case '+': return a + b;
  case '-': return a - b;
  case '*': return a * b;
  default: return a / b;
  }
}
template <class E> num::BasicReg<E> regOp(char op, num::BasicReg<E> a, num::BasicReg<E> b) {
  switch (op) {
  case '+': return a + b;
  case '-': return a - b;
  case '*': return a * b;
  default: return a / b;
  }
}

bool gleich(long double h, SoftExtended s) {
  const num::Bits80 a = num::bitsVon(h), b = num::bitsVon(s);
  return a.negativ == b.negativ && a.exponentFeld == b.exponentFeld && a.signifikand == b.signifikand;
}

class Differenz : public ::testing::TestWithParam<char> {};

// + - * /: results, and the errors of the checked register.
TEST_P(Differenz, Grundrechenarten) {
  const char op = GetParam();
  const std::string name = std::string("Extended ") + op;
  Zaehler z{name.c_str()};
  Operanden g(20261214u + static_cast<unsigned>(op));
  for (long long i = 0; i < kAnzahl; ++i) {
    const auto paar = g.paar(op);
    const SoftExtended a = paar.first, b = paar.second;
    const long double h = hwOp(op, hw(a), hw(b));
    const SoftExtended s = swOp(op, a, b);
    ++z.gesamt;
    if (!gleich(h, s))
      z.fehler(hex(a) + " " + op + " " + hex(b) + " = " + hex(num::bitsVon(h)) + ", Modell " + hex(s));
    if (!s.endlich() || !std::isfinite(h)) {
      const auto fh = fehlerVon([&] { (void)regOp<long double>(op, hw(a), hw(b)); });
      const auto fs = fehlerVon([&] { (void)regOp<SoftExtended>(op, num::BasicReg<SoftExtended>(a), num::BasicReg<SoftExtended>(b)); });
      if (fh != fs) z.fehler(hex(a) + " " + op + " " + hex(b) + ": die Prüfung meldet verschieden");
    }
  }
  EXPECT_EQ(z.falsch, 0);
}

INSTANTIATE_TEST_SUITE_P(Operationen, Differenz, ::testing::Values('+', '-', '*', '/'),
                         [](const auto& fall) {
                           switch (fall.param) {
                           case '+': return std::string("Plus");
                           case '-': return std::string("Minus");
                           case '*': return std::string("Mal");
                           default: return std::string("Durch");
                           }
                         });

// Add and multiply of the unpacked form (num::Entpackt) against the x87, for
// operands whose results stay in the normal range: random, within 0..70
// binades of each other (beyond 63 the sum goes through SoftExtended), exact
// ties at 64 bits, deep cancellation down to exactly 0, and zeros.
class DifferenzEntpackt : public ::testing::TestWithParam<char> {};

TEST_P(DifferenzEntpackt, GleichDemX87) {
  const char op = GetParam();
  Zaehler z{op == '+' ? "Entpackt +" : "Entpackt *"};
  Operanden g(77u + static_cast<unsigned>(op));
  auto mitte = [&] { return g.normal(kBias - 8000, kBias + 8000); };
  for (long long i = 0; i < kAnzahl; ++i) {
    SoftExtended a = mitte(), b;
    const unsigned ea = a.exponentFeld();
    switch (g.zahl(0, 5)) {
    case 0: b = mitte(); break;
    case 1: // within 70 binades, either side
      b = SoftExtended::ausBits(g.vz(), static_cast<unsigned>(static_cast<int>(ea) + g.zahl(-70, 70)), g.muster());
      break;
    case 2: { // b = c/2 units in the last place of a, c odd: an exact tie of a + b
      const u64 c = (g.bits() >> g.zahl(40, 63)) | 1;
      const int lz = std::countl_zero(c);
      b = SoftExtended::ausBits(g.vz(), static_cast<unsigned>(static_cast<int>(ea) - 64 + (63 - lz)), c << lz);
      break;
    }
    case 3: // -a changed in its low bits, or one binade lower: deep cancellation
      b = SoftExtended::ausBits(!a.negativ(), ea - static_cast<unsigned>(g.zahl(0, 1)),
                                g.zahl(0, 3) == 0 ? a.signifikand() : a.signifikand() ^ (g.bits() >> g.zahl(1, 63)));
      break;
    case 4: // a zero on either side, or both
      b = SoftExtended::ausBits(g.vz(), 0, 0);
      if (g.zahl(0, 2) == 0) a = SoftExtended::ausBits(g.vz(), 0, 0);
      if (g.vz()) std::swap(a, b);
      break;
    default: b = SoftExtended::ausBits(g.vz(), ea, g.muster()); break;
    }
    const long double h = hwOp(op, hw(a), hw(b));
    const num::Entpackt ua = num::entpacke(a), ub = num::entpacke(b);
    const SoftExtended s = num::packe(op == '+' ? ua + ub : ua * ub);
    ++z.gesamt;
    if (!gleich(h, s))
      z.fehler(hex(a) + " " + op + " " + hex(b) + " = " + hex(num::bitsVon(h)) + ", entpackt " + hex(s));
  }
  EXPECT_EQ(z.falsch, 0);
}

INSTANTIATE_TEST_SUITE_P(Operationen, DifferenzEntpackt, ::testing::Values('+', '*'),
                         [](const auto& fall) { return std::string(fall.param == '+' ? "Plus" : "Mal"); });

// The stores into Double and Single: one more rounding of the 64-bit value,
// and the overflow check of num::store.
template <class T> void pruefeSpeichern(const char* name, int stellen, int minExp, int maxExp) {
  Zaehler z{name};
  Operanden g(stellen * 7919u);
  for (long long i = 0; i < kAnzahl; ++i) {
    SoftExtended x;
    switch (g.zahl(0, 3)) {
    case 0: x = g.beliebig(); break;
    case 1: { // a sum whose 64-bit rounding lands on a tie of T: double rounding
      const SoftExtended a = g.speicherFall(stellen, minExp, maxExp);
      const int e = static_cast<int>(a.exponentFeld()) - 64 - g.zahl(1, 3);
      x = a + SoftExtended::ausBits(g.vz(), static_cast<unsigned>(std::max(e, 1)), kInt | g.bits());
      break;
    }
    default: x = g.speicherFall(stellen, minExp, maxExp); break;
    }
    const T h = static_cast<T>(hw(x));
    const T s = static_cast<T>(x);
    ++z.gesamt;
    if (std::memcmp(&h, &s, sizeof(T)) != 0) {
      char t[96];
      std::snprintf(t, sizeof t, " -> %a, Modell %a", static_cast<double>(h), static_cast<double>(s));
      z.fehler(hex(x) + t);
    }
    if (!std::isfinite(s) || !std::isfinite(h)) {
      T vh = 1, vs = 1;
      const auto fh = fehlerVon([&] { num::store(vh, num::BasicReg<long double>(hw(x))); });
      const auto fs = fehlerVon([&] { num::store(vs, num::BasicReg<SoftExtended>(x)); });
      if (fh != fs || std::memcmp(&vh, &vs, sizeof(T)) != 0) z.fehler(hex(x) + ": store verschieden");
    }
  }
  EXPECT_EQ(z.falsch, 0);
}

TEST(DifferenzSpeichern, Double) { pruefeSpeichern<double>("Speichern Double", 53, -1022, 1023); }
TEST(DifferenzSpeichern, Single) { pruefeSpeichern<float>("Speichern Single", 24, -126, 127); }

// Loading Single, Double and integers: exact widenings.
TEST(DifferenzLaden, SingleDoubleGanzzahl) {
  Zaehler zf{"Laden Single"}, zd{"Laden Double"}, zi{"Laden Ganzzahl"};
  std::mt19937_64 g(4711);
  auto pruefe = [](Zaehler& z, long double h, SoftExtended s, u64 bits) {
    ++z.gesamt;
    if (!gleich(h, s)) {
      char t[32];
      std::snprintf(t, sizeof t, "%016" PRIx64, bits);
      z.fehler(std::string(t) + " -> " + hex(num::bitsVon(h)) + ", Modell " + hex(s));
    }
  };
  for (long long i = 0; i < kAnzahl; ++i) {
    // Bit patterns of every kind; every tenth a subnormal, zero or special.
    u64 b = g();
    if (i % 10 == 0) b &= 0x800FFFFFFFFFFFFFULL >> (g() % 52);
    if (i % 10 == 1) b |= 0x7FF0000000000000ULL;
    double d;
    std::memcpy(&d, &b, 8);
    pruefe(zd, static_cast<long double>(d), SoftExtended(d), b);

    std::uint32_t b32 = static_cast<std::uint32_t>(g());
    if (i % 10 == 0) b32 &= 0x807FFFFFu >> (g() % 23);
    if (i % 10 == 1) b32 |= 0x7F800000u;
    float f;
    std::memcpy(&f, &b32, 4);
    pruefe(zf, static_cast<long double>(f), SoftExtended(f), b32);

    const auto n = static_cast<std::int64_t>(g() >> (g() % 64));
    const std::int64_t v = (i & 1) ? n : -n;
    pruefe(zi, static_cast<long double>(v), SoftExtended(v), static_cast<u64>(v));
    const auto k = static_cast<std::int32_t>(g());
    pruefe(zi, static_cast<long double>(k), SoftExtended(k), static_cast<u64>(static_cast<std::int64_t>(k)));
  }
  for (const std::int64_t v : {INT64_MIN, INT64_MAX, std::int64_t{0}, std::int64_t{-1}})
    pruefe(zi, static_cast<long double>(v), SoftExtended(v), static_cast<u64>(v));
  EXPECT_EQ(zf.falsch + zd.falsch + zi.falsch, 0);
}

// Comparisons, including NaN (unordered) and the two zeros.
TEST(DifferenzVergleich, AlleRelationen) {
  Zaehler z{"Vergleiche"};
  Operanden g(99);
  for (long long i = 0; i < kAnzahl / 4; ++i) {
    auto [a, b] = g.paar('+');
    if (i % 3 == 0) b = a;
    const long double x = hw(a), y = hw(b);
    const int h = (x < y) | (x <= y) << 1 | (x == y) << 2 | (x >= y) << 3 | (x > y) << 4;
    const int s = (a < b) | (a <= b) << 1 | (a == b) << 2 | (a >= b) << 3 | (a > b) << 4;
    ++z.gesamt;
    if (h != s) z.fehler(hex(a) + " ? " + hex(b));
  }
  EXPECT_EQ(z.falsch, 0);
}

// The edge classes by name, so that a fault shows which class it is in.
TEST(DifferenzGrenzen, Benannt) {
  const SoftExtended eins(1), min = std::numeric_limits<SoftExtended>::min(),
                              max = std::numeric_limits<SoftExtended>::max(),
                              dmin = std::numeric_limits<SoftExtended>::denorm_min();
  struct Fall {
    const char* name;
    SoftExtended a, b;
    char op;
  } faelle[] = {
      {"Tie bei 64 Bit, gerade", eins, SoftExtended(0x1p-64), '+'},
      {"Tie bei 64 Bit, ungerade", eins + SoftExtended(0x1p-63), SoftExtended(0x1p-64), '+'},
      {"kleinste Normale / 2", min, SoftExtended(2), '/'},
      {"kleinste Subnormale / 2 (Tie zu 0)", dmin, SoftExtended(2), '/'},
      {"3 * kleinste Subnormale / 2 (Tie zu 2)", dmin * SoftExtended(3), SoftExtended(2), '/'},
      {"Subnormale + Subnormale = Normale", min - dmin, dmin, '+'},
      {"max + max", max, max, '+'},
      {"max * (1 + 2^-64)", max, eins + SoftExtended(0x1p-63), '*'},
      {"max + halbe Einheit (Tie, zu unendlich)", max, SoftExtended::ausBits(false, 0x7FFE - 64, kInt), '+'},
      {"x - x = +0", SoftExtended(3.5), SoftExtended(3.5), '-'},
      {"-0 + -0", -SoftExtended(0), -SoftExtended(0), '+'},
      {"-0 - +0", -SoftExtended(0), SoftExtended(0), '-'},
      {"0 * -inf", SoftExtended(0), -std::numeric_limits<SoftExtended>::infinity(), '*'},
      {"inf - inf", std::numeric_limits<SoftExtended>::infinity(), std::numeric_limits<SoftExtended>::infinity(), '-'},
      {"-1 / 0", -eins, SoftExtended(0), '/'},
      {"NaN + 1", std::numeric_limits<SoftExtended>::quiet_NaN(), eins, '+'},
  };
  for (const Fall& f : faelle) {
    const long double h = hwOp(f.op, hw(f.a), hw(f.b));
    const SoftExtended s = swOp(f.op, f.a, f.b);
    EXPECT_TRUE(gleich(h, s)) << f.name << ": " << hex(num::bitsVon(h)) << ", Modell " << hex(s);
  }
}

#else

TEST(Differenz, NurMitX87) { GTEST_SKIP() << "long double ist hier nicht das x87-Format"; }

#endif

} // namespace
