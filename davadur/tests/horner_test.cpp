// Horner's scheme with the value held apart (HornerEntpackt, the scan's
// evaluation with Extended in software) against the x87 unit, bit for bit,
// for abscissae of all three types in and around the scan interval: spread
// over it, in the four roots' neighbourhoods where the last sum cancels down
// to rounding noise or to exactly 0, and where the fourth step
// (c5·x + c4)·x + c3 cancels to exactly 0. Every difference is printed in hex.
#include "davadur/logik/horner.h"

#include "numerik/typen.h"

#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <type_traits>

namespace {

#ifdef SUITE_X87_LONG_DOUBLE

using num::SoftExtended;

// The scheme on the x87 unit: every step rounded at 64 bits, the result
// stored into T. `viertel` receives the value after the fourth step.
template <class T> T aufX87(long double x, long double* viertel = nullptr) {
  using K = davadur::Koeff<long double>;
  long double r = K::c5 * x;
  r = r + K::c4;
  r = r * x;
  r = r + K::c3;
  if (viertel) *viertel = r;
  r = r * x;
  r = r + K::c2;
  r = r * x;
  r = r + K::c1;
  r = r * x;
  r = r + K::c0;
  return static_cast<T>(r);
}

// The software model's result type for T.
template <class T> using Modell = std::conditional_t<std::is_same_v<T, long double>, SoftExtended, T>;

std::string hex(long double v) {
  const num::Bits80 b = num::bitsVon(v);
  char t[48];
  std::snprintf(t, sizeof t, "%c%04x:%016" PRIx64, b.negativ ? '-' : '+', b.exponentFeld, b.signifikand);
  return t;
}
std::string hex(SoftExtended v) { return hex(static_cast<long double>(v)); }
std::string hex(double v) {
  char t[32];
  std::snprintf(t, sizeof t, "%a", v);
  return t;
}
std::string hex(float v) { return hex(static_cast<double>(v)); }

template <class T> bool gleich(T h, Modell<T> s) {
  if constexpr (std::is_same_v<T, long double>) {
    const num::Bits80 a = num::bitsVon(h), b = num::bitsVon(s);
    return a.negativ == b.negativ && a.exponentFeld == b.exponentFeld && a.signifikand == b.signifikand;
  } else {
    return std::memcmp(&h, &s, sizeof(T)) == 0;
  }
}

// Compares one abscissa and counts the edges met: a result of exactly 0 and
// a fourth step of exactly 0.
template <class T> struct Vergleich {
  long long gesamt = 0, falsch = 0, nullErgebnis = 0, nullViertel = 0;

  void operator()(T x) {
    long double viertel;
    const T h = aufX87<T>(static_cast<long double>(x), &viertel);
    const Modell<T> s = davadur::HornerEntpackt<Modell<T>>(SoftExtended(x));
    ++gesamt;
    nullErgebnis += h == 0;
    nullViertel += viertel == 0;
    if (!gleich(h, s) && ++falsch <= 20) {
      char t[64];
      std::snprintf(t, sizeof t, "P(%La)", static_cast<long double>(x));
      ADD_FAILURE() << t << " = " << hex(h) << ", entpackt " << hex(s);
    }
  }
};

// Random values of T in [von, bis], evenly spread over the values of T.
template <class T> class Abszissen {
public:
  explicit Abszissen(std::uint64_t saat) : g_(saat) {}
  T zwischen(long double von, long double bis) {
    const long double u = std::uniform_real_distribution<long double>(0, 1)(g_);
    T x = static_cast<T>(von + (bis - von) * u);
    // The lowest bits of an Extended at random too.
    if constexpr (std::is_same_v<T, long double>) x = std::nextafter(x, (g_() & 1) ? bis : von);
    return x;
  }

private:
  std::mt19937_64 g_;
};

constexpr long double kWurzeln[] = {37.0L / 14, 82.0L / 31, 2.6457513110645905905L, 45.0L / 17};

// The abscissa near 2.6436 where (c5·x + c4)·x + c3 changes sign on the
// x87, by bisection (the value falls there).
long double viertesNullstelle() {
  long double a = 2.64L, b = 2.65L, v;
  for (int i = 0; i < 200; ++i) {
    const long double m = (a + b) / 2;
    aufX87<long double>(m, &v);
    (v > 0 ? a : b) = m;
  }
  return a;
}

template <class T> class HornerEntpackt : public ::testing::Test {};
using Typen = ::testing::Types<float, double, long double>;
TYPED_TEST_SUITE(HornerEntpackt, Typen);

TYPED_TEST(HornerEntpackt, GleichDemX87) {
  using T = TypeParam;
  Vergleich<T> v;
  Abszissen<T> g(20261214 + sizeof(T));
  // Spread over the scan interval and beyond it.
  for (int i = 0; i < 1000000; ++i) v(g.zwischen(2.62L, 2.67L));
  // Each root's neighbourhood: the last sum cancels to noise (the Extended
  // scan's noise reaches about 1e-10 from a root), and runs of neighbours.
  for (const long double w : kWurzeln) {
    for (int i = 0; i < 200000; ++i) v(g.zwischen(w - 3e-10L, w + 3e-10L));
    T x = static_cast<T>(w);
    for (int i = 0; i < 20000; ++i) x = std::nextafter(x, T(0));
    for (int i = 0; i < 40000; ++i, x = std::nextafter(x, T(3))) v(x);
  }
  // Around the fourth step's sign change, value by value.
  T x = static_cast<T>(viertesNullstelle());
  for (int i = 0; i < 20000; ++i) x = std::nextafter(x, T(0));
  for (int i = 0; i < 40000; ++i, x = std::nextafter(x, T(3))) v(x);

  std::printf("%-12s %lld Abszissen, %lld Abweichungen, %lld mal P = 0, %lld mal 4. Schritt = 0\n",
              sizeof(T) == 4 ? "Single" : sizeof(T) == 8 ? "Double"
                                                         : "Extended",
              v.gesamt,
              v.falsch, v.nullErgebnis, v.nullViertel);
  EXPECT_EQ(v.falsch, 0);
  // The edges were met: exact zeros of the result, and with Extended
  // abscissae (dense enough) an exact zero after the fourth step.
  if constexpr (!std::is_same_v<T, float>) {
    EXPECT_GT(v.nullErgebnis, 0);
  }
  if constexpr (std::is_same_v<T, long double>) {
    EXPECT_GT(v.nullViertel, 0);
  }
}

#else

TEST(HornerEntpackt, NurMitX87) { GTEST_SKIP() << "long double ist hier nicht das x87-Format"; }

#endif

} // namespace
