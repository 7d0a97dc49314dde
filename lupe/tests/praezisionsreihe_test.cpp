#include "lupe/logik/extended.h"
#include "lupe/logik/praezisionsreihe.h"

#include "numerik/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using lupe::ExaktVon;

// The direct form in the hardware arithmetic of one format: every operation
// rounded to nearest in T (no wider intermediates: FLT_EVAL_METHOD is 0 for
// float and double, long double is the x87 format itself).
template <class T> T DirektInT() {
  const T a = 77617, b = 33096;
  const T t1 = T(333.75) * b * b * b * b * b * b;
  const T a2 = a * a;
  const T q = T(11) * a * a * b * b;
  const T b6 = b * b * b * b * b * b;
  const T r = T(121) * b * b * b * b;
  const T s = ((q - b6) - r) - T(2);
  const T m = a2 * s;
  const T u = T(5.5) * b * b * b * b * b * b * b * b;
  const T v = a / (T(2) * b);
  return ((t1 + m) + u) + v;
}

TEST(Praezisionsreihe, JedeOperationGerundetWieDieHardwareDesFormats) {
  EXPECT_EQ(lupe::DirekteFormGerundet(24), ExaktVon(lupe::Breit(DirektInT<float>())));
  EXPECT_EQ(lupe::DirekteFormGerundet(53), ExaktVon(lupe::Breit(DirektInT<double>())));
  // long double is the x87 format on x86-64 only.
  if constexpr (std::numeric_limits<long double>::digits == 64) {
    EXPECT_EQ(lupe::DirekteFormGerundet(64), ExaktVon(DirektInT<long double>()));
  }
}

TEST(Praezisionsreihe, ExakterWert) {
  // f(a, b) in exact rational arithmetic.
  const mpq_class a = 77617, b = 33096;
  const mpq_class b2 = b * b, b4 = b2 * b2, b6 = b4 * b2, b8 = b4 * b4, a2 = a * a;
  const mpq_class f = mpq_class(1335, 4) * b6 + a2 * (11 * a2 * b2 - b6 - 121 * b4 - 2) +
                      mpq_class(11, 2) * b8 + a / (2 * b);
  EXPECT_EQ(lupe::TestpolynomExakt(), f);
}

TEST(Praezisionsreihe, Zeilen) {
  const auto zeilen = lupe::Praezisionsreihe();
  ASSERT_EQ(zeilen.size(), 177u);
  EXPECT_EQ(zeilen.front().bits, 24);
  EXPECT_EQ(zeilen.back().bits, 200);
  const auto zeile = [&](int bits) { return zeilen[static_cast<std::size_t>(bits - 24)]; };

  // The register result 576460752303423489.1875, rounded once: 2^59 at 24
  // and 53 bits (Davadur's Single and Double), itself from 64 bits on.
  const mpq_class register64(mpz_class("9223372036854775827"), 16);
  const mpq_class zweiHoch59(mpz_class("576460752303423488"));
  EXPECT_EQ(zeile(24).register64, zweiHoch59);
  EXPECT_EQ(zeile(53).register64, zweiHoch59);
  EXPECT_EQ(zeile(64).register64, register64);
  EXPECT_EQ(zeile(200).register64, register64);

  // Wrong at low precision, right at high precision.
  EXPECT_EQ(zeile(24).richtigeZiffern, 0.0);
  EXPECT_EQ(zeile(53).richtigeZiffern, 0.0);
  EXPECT_GT(zeile(200).richtigeZiffern, 15.0);
  EXPECT_LT(std::fabs(zeile(200).fehlerUlp), 1e30); // far from the 10^36 ulps of 24 bits
  EXPECT_GT(std::fabs(zeile(24).fehlerUlp), 1e30);
  // On its way the result jumps to values of magnitude 10^29 and back.
  bool gross = false;
  for (const auto& z : zeilen) gross = gross || std::fabs(z.jedeOperation.get_d()) > 1e28;
  EXPECT_TRUE(gross);
}

// Every operation rounded: no correct digit up to 121 bits, then 38 at once;
// the 64-bit register's result, rounded once, has none at any precision.
TEST(Praezisionsreihe, RichtigeZiffernUeberDieBits) {
  const auto zeilen = lupe::Praezisionsreihe();
  const lupe::Umschlag u = lupe::ErsteRichtigeZiffern(zeilen);
  EXPECT_EQ(u.bisBits, 121);
  EXPECT_EQ(std::floor(u.dannZiffern), 38.0) << u.dannZiffern;
  for (const auto& z : zeilen) {
    EXPECT_EQ(z.registerZiffern, 0.0) << z.bits;
    if (z.bits <= 121) {
      EXPECT_EQ(z.richtigeZiffern, 0.0) << z.bits;
    }
  }
  // A sweep that is right from its first row, and one that never is.
  auto rechts = zeilen;
  for (auto& z : rechts) z.richtigeZiffern = 5;
  EXPECT_EQ(lupe::ErsteRichtigeZiffern(rechts).bisBits, lupe::kReiheVon - 1);
  EXPECT_EQ(lupe::ErsteRichtigeZiffern(rechts).dannZiffern, 5.0);
  for (auto& z : rechts) z.richtigeZiffern = 0;
  EXPECT_EQ(lupe::ErsteRichtigeZiffern(rechts).bisBits, lupe::kReiheBis);
  EXPECT_EQ(lupe::ErsteRichtigeZiffern(rechts).dannZiffern, 0.0);
}

TEST(Praezisionsreihe, TexteImFormatMit18Ziffern) {
  num::SetDecimalSeparator(",");
  // Values of at most 64 bits print as the suite's exponent format does.
  const num::Extended d = lupe::Breit(DirektInT<double>());
  EXPECT_EQ(lupe::WertText(ExaktVon(d)), num::FloatToStrExp18(d));
  EXPECT_EQ(lupe::WertText(lupe::TestpolynomExakt()), "-8,27396059946821368E-1");
  EXPECT_EQ(lupe::ZiffernText(16.04), "16,0");
  EXPECT_NEAR(lupe::Stufenwert(mpq_class(-99)), -2.0, 1e-15);
}

} // namespace
