// The summation experiment against the exact MPFR model, and its documented
// properties.
#include "vudari/logik/experiment.h"

#include "aufzeichner.h"
#include "referenz.h"

#include "numerik/format.h"
#include "testhilfe/exakt.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>

namespace {

using vudari::Feld;
using namespace vudari_test;
using testhilfe::Exakt;
using testhilfe::Fortschritt;
using testhilfe::Zeilen;

// Bits of a value, for exact comparison with a readable failure.
template <class T> std::string bits(T v) {
  unsigned char b[sizeof(T)] = {};
  std::memcpy(b, &v, std::numeric_limits<T>::digits == 64 ? 10 : sizeof(T));
  std::string s;
  char h[4];
  for (std::size_t i = 0; i < (std::numeric_limits<T>::digits == 64 ? 10 : sizeof(T)); ++i) {
    std::snprintf(h, sizeof h, "%02x", b[i]);
    s += h;
  }
  return s;
}

const Feld kLabels[12] = {Feld::LSingle1, Feld::LSingle2, Feld::LDouble1,
                          Feld::LDouble2, Feld::LExtended1, Feld::LExtended2,
                          Feld::LSingleDiff1, Feld::LSingleDiff2, Feld::LDoubleDiff1,
                          Feld::LDoubleDiff2, Feld::LExtendedDiff1, Feld::LExtendedDiff2};

struct Aufbau {
  Zeilen zeilen;
  Fortschritt fortschritt;
  Texte texte;
  vudari::Experiment ex{zeilen, fortschritt, texte};
};

#if SUITE_MIT_MPFR // (not in WebAssembly, which has no MPFR yet)
class GegenReferenz : public ::testing::TestWithParam<int> {};

// Copies, lines, sums and all twelve texts equal the exact model, for data
// sets covering 3, 10 and all 100 magnitudes (Single subnormals included).
TEST_P(GegenReferenz, AllesWieExaktGerundet) {
  const int n = GetParam();
  const auto daten = referenz::Daten(n);
  const referenz::Ergebnis soll = referenz::Rechne(daten);
  Aufbau a;
  Folge folge(daten);
  a.ex.SetzeQuelle(&folge);
  a.ex.CalcVector(n);
  ASSERT_EQ(a.ex.Anzahl(), n);
  ASSERT_EQ(a.zeilen.z.size(), static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    ASSERT_EQ(bits(a.ex.VecExtended(i)), bits(num::Extended(soll.ext[k]))) << "Zahl " << i;
    ASSERT_EQ(bits(a.ex.VecDouble(i)), bits(soll.dbl[k])) << "Zahl " << i;
    ASSERT_EQ(bits(a.ex.VecSingle(i)), bits(soll.sgl[k])) << "Zahl " << i;
    ASSERT_EQ(a.zeilen.z[k], soll.zeilen[k]) << "Zeile " << i;
  }
  a.ex.Summe1();
  a.ex.Summe2();
  a.ex.Abweichung();
  EXPECT_EQ(bits(a.ex.SumSingle1()), bits(soll.s1));
  EXPECT_EQ(bits(a.ex.SumSingle2()), bits(soll.s2));
  EXPECT_EQ(bits(a.ex.SumDouble1()), bits(soll.d1));
  EXPECT_EQ(bits(a.ex.SumDouble2()), bits(soll.d2));
  EXPECT_EQ(bits(a.ex.SumExtended1()), bits(num::Extended(soll.e1)));
  EXPECT_EQ(bits(a.ex.SumExtended2()), bits(num::Extended(soll.e2)));
  const auto texte = referenz::Texte(soll);
  for (std::size_t k = 0; k < 12; ++k) EXPECT_EQ(a.texte[kLabels[k]], texte[k]) << "Label " << k;
  EXPECT_EQ(a.texte[Feld::LDifferenz], "Differenz");
}

INSTANTIATE_TEST_SUITE_P(Datensaetze, GegenReferenz, ::testing::Values(3000, 10000, 100000));

// The full data set holds additions where rounding the Double sum first to
// 64 and then to 53 bits differs from rounding once: a kernel that rounded
// once would fail the comparison above.
TEST(Referenz, DatensatzEnthaeltDoppelrundungen) {
  const referenz::Ergebnis e = referenz::Rechne(referenz::Daten(100000), false);
  EXPECT_GT(e.doppelrundungen, 0);
}
#endif

// Up to 1000 numbers are integers below 10^8: Double and Extended sums are
// exact, so their deviations are zero; Single's are not, here.
TEST(Eigenschaften, BisTausendSindDoubleUndExtendedExakt) {
  for (int n : {10, 500, 1000}) {
    Aufbau a;
    Folge folge(referenz::Daten(n));
    a.ex.SetzeQuelle(&folge);
    a.ex.CalcVector(n);
    a.ex.Summe1();
    a.ex.Summe2();
    a.ex.Abweichung();
    EXPECT_EQ(a.texte[Feld::LDoubleDiff1], kNull18) << n;
    EXPECT_EQ(a.texte[Feld::LDoubleDiff2], kNull18) << n;
    EXPECT_EQ(a.texte[Feld::LExtendedDiff1], kNull18) << n;
    EXPECT_EQ(a.texte[Feld::LExtendedDiff2], kNull18) << n;
    if (n >= 500) {
      EXPECT_NE(a.texte[Feld::LSingleDiff1], kNull18) << n;
      EXPECT_NE(a.texte[Feld::LSingleDiff2], kNull18) << n;
    }
  }
}

// Summing the same data twice gives identical texts; a new generation
// leaves the sums alone, so the deviation still shows the old data's.
TEST(Eigenschaften, WiederholungUndNeueDaten) {
  Aufbau a;
  Folge folge(referenz::Daten(3000));
  a.ex.SetzeQuelle(&folge);
  a.ex.CalcVector(3000);
  a.ex.Summe1();
  a.ex.Summe2();
  a.ex.Abweichung();
  const auto erst = a.texte.t;
  a.ex.Summe1();
  a.ex.Summe2();
  a.ex.Abweichung();
  EXPECT_EQ(a.texte.t, erst);

  Folge andere(referenz::Daten(20));
  a.ex.SetzeQuelle(&andere);
  a.ex.CalcVector(20);
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(a.texte[kLabels[k]], "-");
  a.ex.Abweichung();
  for (std::size_t k = 6; k < 12; ++k) EXPECT_EQ(a.texte[kLabels[k]], erst[static_cast<std::size_t>(kLabels[k])]);
}

// From number 46001 on every Single copy is subnormal or zero, from 54001 on
// zero; Double and Extended copies are normal (or zero for r = 0) throughout.
TEST(Eigenschaften, SingleUnterlaufDoubleExtendedNormal) {
  Aufbau a;
  std::vector<std::int32_t> gross(100000, 99999999); // largest r: latest underflow
  gross[0] = 7;
  Folge folge(gross);
  a.ex.SetzeQuelle(&folge);
  a.ex.CalcVector(100000);
  for (int i = 46001; i <= 100000; ++i) {
    const int k = std::fpclassify(a.ex.VecSingle(i));
    ASSERT_TRUE(k == FP_SUBNORMAL || k == FP_ZERO) << i;
    if (i >= 54001) {
      ASSERT_EQ(a.ex.VecSingle(i), 0.0f) << i;
    }
  }
  EXPECT_EQ(std::fpclassify(a.ex.VecSingle(46000)), FP_NORMAL);
  EXPECT_NE(a.ex.VecSingle(54000), 0.0f); // 99999999e-53: the last non-zero block
  for (int i = 1; i <= 100000; ++i) {
    ASSERT_EQ(std::fpclassify(a.ex.VecDouble(i)), FP_NORMAL) << i;
    ASSERT_EQ(std::fpclassify(static_cast<long double>(a.ex.VecExtended(i))), FP_NORMAL) << i;
  }
  // The smallest r of the last block is still a normal Double.
  Folge eins(std::vector<std::int32_t>(100000, 1));
  a.ex.SetzeQuelle(&eins);
  a.ex.CalcVector(100000);
  EXPECT_EQ(std::fpclassify(a.ex.VecDouble(100000)), FP_NORMAL);
  EXPECT_EQ(a.ex.VecSingle(46001), 0.0f); // 1e-46: below half the smallest subnormal
}

#if SUITE_MIT_MPFR // (not in WebAssembly, which has no MPFR yet)
// Before any sum the deviation compares six zeros; after "Summe 1" alone the
// generation-order rows show the sums themselves.
TEST(Eigenschaften, AbweichungOhneUndMitHalbenSummen) {
  Aufbau a;
  Folge folge(referenz::Daten(3000));
  a.ex.SetzeQuelle(&folge);
  a.ex.CalcVector(3000);
  a.ex.Abweichung();
  EXPECT_EQ(a.texte[Feld::LDifferenz], "Differenz");
  for (std::size_t k = 6; k < 12; ++k) EXPECT_EQ(a.texte[kLabels[k]], kNull18) << k;

  a.ex.Summe1();
  a.ex.Abweichung();
  const referenz::Ergebnis soll = referenz::Rechne(referenz::Daten(3000), false);
  EXPECT_EQ(a.texte[Feld::LSingleDiff1], referenz::Exp18(static_cast<long double>(soll.s1)));
  EXPECT_EQ(a.texte[Feld::LDoubleDiff1], referenz::Exp18(static_cast<long double>(soll.d1)));
  EXPECT_EQ(a.texte[Feld::LExtendedDiff1], referenz::Exp18(soll.e1));
  EXPECT_EQ(a.texte[Feld::LSingleDiff2], kNull18);
  EXPECT_EQ(a.texte[Feld::LDoubleDiff2], kNull18);
  EXPECT_EQ(a.texte[Feld::LExtendedDiff2], kNull18);
}
#endif

// The order of a generation: progress range and positions, memo cleared
// before the n lines, results reset afterwards; r = 0 reads "0".
TEST(Generierung, AblaufUndZeilen) {
  Aufbau a;
  a.texte.Setze(Feld::LSingle1, "alt");
  a.zeilen.Add("alt");
  Folge folge({0, 12345678, 99999999});
  a.ex.SetzeQuelle(&folge);
  a.ex.CalcVector(1001);
  EXPECT_EQ(folge.saaten, 1);
  ASSERT_EQ(a.zeilen.z.size(), 1001u);
  EXPECT_EQ(a.zeilen.geleert, 1);
  EXPECT_EQ(a.zeilen.z[0], "0");
  EXPECT_EQ(a.zeilen.z[1], "12345678");
  EXPECT_EQ(a.zeilen.z[2], "99999999");
  EXPECT_EQ(a.zeilen.z[999], "0");          // number 1000, still divided by 1
  EXPECT_EQ(a.zeilen.z[1000], "1234567,8"); // number 1001, divided by 10
  const auto& log = a.fortschritt.log;
  ASSERT_EQ(log.size(), 3u + 1001u + 1u);
  EXPECT_EQ(log[0], std::make_pair('m', 1));
  EXPECT_EQ(log[1], std::make_pair('M', 1001));
  EXPECT_EQ(log[2], std::make_pair('p', 1));
  for (int i = 1; i <= 1001; ++i) ASSERT_EQ(log[static_cast<std::size_t>(2 + i)], std::make_pair('p', i));
  EXPECT_EQ(log.back(), std::make_pair('p', 1));
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(a.texte[kLabels[k]], "-");
  for (std::size_t k = 6; k < 12; ++k) EXPECT_EQ(a.texte[kLabels[k]], "");
  EXPECT_EQ(a.texte[Feld::LDifferenz], "");
}

// A count outside 10..100000 never reaches the arrays: the nearer limit is used.
TEST(Generierung, AnzahlWirdBegrenzt) {
  struct Fall {
    int n, erwartet;
  };
  for (const Fall f : {Fall{INT_MIN, 10}, Fall{-5, 10}, Fall{0, 10}, Fall{9, 10}, Fall{10, 10},
                       Fall{100000, 100000}, Fall{100001, 100000}, Fall{INT_MAX, 100000}}) {
    Aufbau a;
    Folge folge({1});
    a.ex.SetzeQuelle(&folge);
    a.ex.CalcVector(f.n);
    EXPECT_EQ(a.ex.Anzahl(), f.erwartet) << f.n;
    EXPECT_EQ(a.zeilen.z.size(), static_cast<std::size_t>(f.erwartet)) << f.n;
  }
}

// A source that breaks its contract cannot push a number out of range.
TEST(Generierung, QuelleAusserhalbDesBereichs) {
  Aufbau a;
  Folge folge({-1, 100000000, INT_MAX, INT_MIN});
  a.ex.SetzeQuelle(&folge);
  a.ex.CalcVector(10);
  for (const auto& z : a.zeilen.z) EXPECT_EQ(z, "0");
}

// The production generator: r in range, a new data set on every generation.
TEST(Generierung, ZeitZufall) {
  vudari::ZeitZufall z;
  z.Saeen();
  std::int32_t kleinstes = INT_MAX, groesstes = INT_MIN;
  for (int i = 0; i < 200000; ++i) {
    const std::int32_t r = z.Ziehe();
    kleinstes = std::min(kleinstes, r);
    groesstes = std::max(groesstes, r);
  }
  EXPECT_GE(kleinstes, 0);
  EXPECT_LE(groesstes, 99999999);
  EXPECT_LT(kleinstes, 1000000); // both ends of the range are reached
  EXPECT_GT(groesstes, 99000000);

  Aufbau a;
  a.ex.CalcVector(1000);
  const auto erste = a.zeilen.z;
  a.ex.CalcVector(1000);
  EXPECT_NE(a.zeilen.z, erste);
}

#if SUITE_MIT_MPFR // (not in WebAssembly, which has no MPFR yet)
// The Single rounding of the copies around and below the normal range:
// halfway cases tie to even, 2^-150 and less give zero, the largest
// subnormal rounds up into the smallest normal.
TEST(AlsSingle, GrenzenUndHalbwege) {
  const long double s = 0x1p-149L; // the smallest subnormal
  struct Fall {
    long double x;
    float soll;
  };
  const Fall faelle[] = {
      {0.0L, 0.0f},
      {0x1p-150L, 0.0f},
      {0x1.0000000000000002p-150L, 0x1p-149f},
      {1.5L * s, 0x1p-148f},
      {2.5L * s, 0x1p-148f},
      {3.5L * s, 4 * 0x1p-149f},
      {0x1p-126L - 0x1p-150L, 0x1p-126f},
      {0x1p-126L - 0x1p-149L, 0x1.fffffcp-127f},
      {0x1p-126L, 0x1p-126f},
      {-1.5L * s, -0x1p-148f},
      {1e-40L, 1e-40f},
      {0.1L, 0.1f},
      {16777217.0L, 16777216.0f},
      {1e-46L, 0.0f},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(bits(vudari::AlsSingle(f.x)), bits(f.soll)) << Exakt(f.x);
    EXPECT_EQ(bits(vudari::AlsSingle(f.x)), bits(referenz::AufSingle(f.x)))
        << Exakt(f.x);
  }
  EXPECT_TRUE(std::signbit(vudari::AlsSingle(-0.0L)));
  // Random significands across 2^-160 .. 2^-120 against MPFR.
  std::uint64_t z = 88172645463325252ULL;
  for (int i = 0; i < 200000; ++i) {
    z ^= z << 13;
    z ^= z >> 7;
    z ^= z << 17;
    const long double x =
        std::ldexp(static_cast<long double>(z | (1ULL << 63)), -160 - 63 + static_cast<int>(z % 41));
    ASSERT_EQ(bits(vudari::AlsSingle(x)), bits(referenz::AufSingle(x))) << Exakt(x);
  }
}
#endif

TEST(DiffToText, Beispiele) {
  struct Fall {
    long double x;
    const char* text;
  };
  for (const Fall f : {Fall{0.0L, "0,00000000000000000E+0"}, Fall{-0.0L, "0,00000000000000000E+0"},
                       Fall{0.01L, "1,00000000000000000E-2"},
                       Fall{-0.125L, "-1,25000000000000000E-1"},
                       Fall{123456789012.0L, "1,23456789012000000E+11"}})
    EXPECT_EQ(vudari::DiffToText(f.x), f.text) << Exakt(f.x);
}

} // namespace
