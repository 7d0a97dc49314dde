#include "lupe/logik/bitansicht.h"
#include "lupe/logik/dezimal.h"
#include "lupe/logik/extended.h"

#include "numerik/format.h"
#include "testhilfe/exakt.h"

#include <gmpxx.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using lupe::Ansicht;
using lupe::LiesZahl;

lupe::Eingabe Lies(const std::string& text) {
  std::string meldung;
  const auto e = LiesZahl(text, meldung);
  EXPECT_TRUE(e) << text << ": " << meldung;
  return e.value_or(lupe::Eingabe{});
}

class Bitansicht : public ::testing::Test {
protected:
  void SetUp() override { num::SetDecimalSeparator(","); }
};

// Encodings of well-known values (IEEE 754 and the x87 format).
TEST_F(Bitansicht, Kodierung) {
  struct Fall {
    const char* text;
    const char* single;
    const char* dbl;
    const char* extended;
  };
  const Fall faelle[] = {
      {"0,1", "3DCCCCCD", "3FB999999999999A", "3FFB CCCCCCCCCCCCCCCD"},
      {"0.1", "3DCCCCCD", "3FB999999999999A", "3FFB CCCCCCCCCCCCCCCD"},
      {"1", "3F800000", "3FF0000000000000", "3FFF 8000000000000000"},
      {"-2.5", "C0200000", "C004000000000000", "C000 A000000000000000"},
      {"-0", "80000000", "8000000000000000", "8000 0000000000000000"},
      {"1e39", "7F800000", "48078287F49C4A1D", "4080 BC143FA4E250EB31"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    const auto a = Ansicht(Lies(f.text));
    EXPECT_EQ(a[0].hex, f.single);
    EXPECT_EQ(a[1].hex, f.dbl);
    EXPECT_EQ(a[2].hex, f.extended);
  }
}

TEST_F(Bitansicht, FelderUndNachbarn) {
  const auto a = Ansicht(Lies("1"));
  EXPECT_EQ(a[0].vorzeichen, "0");
  EXPECT_EQ(a[0].exponentBits, "01111111");
  EXPECT_EQ(a[0].exponentWert, "0 (gespeichert 127)");
  EXPECT_EQ(a[0].signifikandBits, std::string(23, '0'));
  EXPECT_EQ(a[0].ganzzahlBit, "(1, nicht gespeichert)");
  EXPECT_EQ(a[0].darunter, "9,99999940395355224609375E-1"); // 1 - 2^-24
  EXPECT_EQ(a[0].darueber, "1,00000011920928955078125E+0"); // 1 + 2^-23
  EXPECT_EQ(a[0].ulp, "2^-23 = 1,19209289550781250E-7");
  EXPECT_EQ(a[1].ulp, "2^-52 ≈ 2,22044604925031308E-16");
  EXPECT_EQ(a[2].ganzzahlBit, "1");
  EXPECT_EQ(a[2].exponentBits, "011111111111111");
  EXPECT_EQ(a[2].signifikandBits, std::string(63, '0'));
  EXPECT_EQ(a[2].richtung, "exakt darstellbar, keine Rundung");
}

// What rounding did: 0.1 rounds up in all three formats; 2^24 + 1 lies
// exactly between two Singles and goes to the even one below.
TEST_F(Bitansicht, Rundung) {
  const auto zehntel = Ansicht(Lies("0,1"));
  EXPECT_EQ(zehntel[0].exakterWert, "1,00000001490116119384765625E-1");
  EXPECT_EQ(zehntel[0].differenz, "1,490116119384765625E-9");
  for (const auto& f : zehntel) {
    EXPECT_EQ(f.richtung, "aufgerundet (gespeicherte Zahl größer)");
    EXPECT_EQ(f.gleichstand, "nein");
  }
  const auto mitte = Ansicht(Lies("16777217"));
  EXPECT_EQ(mitte[0].exakterWert, "1,6777216E+7");
  EXPECT_EQ(mitte[0].differenz, "-1E+0");
  EXPECT_EQ(mitte[0].richtung, "abgerundet (gespeicherte Zahl kleiner)");
  EXPECT_EQ(mitte[0].gleichstand, "ja: genau in der Mitte, zur geraden Zahl gerundet");
  EXPECT_EQ(mitte[1].richtung, "exakt darstellbar, keine Rundung");

  const auto gross = Ansicht(Lies("1e39"));
  EXPECT_EQ(gross[0].exakterWert, "INF");
  EXPECT_EQ(gross[0].richtung.rfind("Überlauf", 0), 0u);
}

TEST_F(Bitansicht, Denormalisiert) {
  const auto a = Ansicht(Lies("1e-45")); // nearest Single: 2^-149
  EXPECT_EQ(a[0].hex, "00000001");
  EXPECT_EQ(a[0].exponentWert, "-126 (gespeichert 0, denormalisiert)");
  EXPECT_EQ(a[0].ganzzahlBit, "(0, nicht gespeichert)");
}

TEST_F(Bitansicht, FalscheEingabe) {
  struct Fall {
    const char* text;
    const char* meldung;
  };
  const Fall faelle[] = {
      {"abc", "„abc“ ist keine Zahl. Beispiele: 0,1   -2,5E-3   1e10"},
      {"1,2,3", "„1,2,3“ ist keine Zahl. Beispiele: 0,1   -2,5E-3   1e10"},
      {"", "„“ ist keine Zahl. Beispiele: 0,1   -2,5E-3   1e10"},
      {"1e5000", "„1e5000“ liegt jenseits der größten Zahl von Extended (etwa 1,19E4932)."},
      {"1e-6000", "„1e-6000“ liegt weit unter der kleinsten Zahl von Extended (etwa 3,65E-4951)."},
  };
  for (const Fall& f : faelle) {
    std::string meldung;
    EXPECT_FALSE(LiesZahl(f.text, meldung)) << f.text;
    EXPECT_EQ(meldung, f.meldung);
  }
}

// The decimal value rounded once to the 80-bit format (64-bit significand,
// subnormals down to 2^-16445) by MPFR, as an exact rational.
mpq_class MpfrGerundet(std::string text) {
  for (char& c : text)
    if (c == ',') c = '.'; // the view's decimal comma
  const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
  mpfr_set_emin(-16444);
  mpfr_set_emax(16384);
  mpfr_t x;
  mpfr_init2(x, 64);
  const int t = mpfr_set_str(x, text.c_str(), 10, MPFR_RNDN);
  mpfr_subnormalize(x, t, MPFR_RNDN);
  mpz_class m;
  const mpfr_exp_t e = mpfr_get_z_2exp(m.get_mpz_t(), x);
  mpfr_clear(x);
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
  mpq_class q(m);
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 2, static_cast<unsigned long>(e < 0 ? -e : e));
  if (e > 0) q *= mpq_class(p);
  if (e < 0) q /= mpq_class(p);
  return q;
}

// Texts with more digits than the register can take in: "1." and 5000 ones,
// and every digit of stored values, as the view shows them and a user pastes
// them back (1E-4000 as stored, the largest Extended). The value is read
// exactly: it rounds as MPFR rounds the text and round-trips to the same
// stored number; the exact value is the text's.
TEST_F(Bitansicht, LangeExakteWerte) {
  const std::string einsen = "1." + std::string(5000, '1');
  const num::Extended klein = Lies("1E-4000").wert;
  const num::Extended groesste = std::numeric_limits<num::Extended>::max();
  const std::string kleinText = lupe::DezimalVoll(lupe::ExaktVon(klein));
  const std::string groessteText = lupe::DezimalVoll(lupe::ExaktVon(groesste));
  ASSERT_GT(kleinText.size(), 4000u);
  ASSERT_GT(groessteText.size(), 4900u);
  mpz_class neunmal;
  mpz_ui_pow_ui(neunmal.get_mpz_t(), 10, 5001);
  mpz_class nenner;
  mpz_ui_pow_ui(nenner.get_mpz_t(), 10, 5000);
  mpq_class einsenExakt(neunmal - 1, 9 * nenner);
  einsenExakt.canonicalize();
  struct Fall {
    std::string name, text;
    mpq_class exakt;
  };
  const Fall faelle[] = {
      {"1. and 5000 ones", einsen, einsenExakt},
      {"-1. and 5000 ones E-10", "-" + einsen + "E-10", -einsenExakt / mpq_class(mpz_class("10000000000"))},
      {"1E-4000 with all its digits", kleinText, lupe::ExaktVon(klein)},
      {"largest Extended with all its digits", groessteText, lupe::ExaktVon(groesste)},
  };
  for (const Fall& f : faelle) {
    std::string meldung;
    const auto e = LiesZahl(f.text, meldung);
    ASSERT_TRUE(e) << f.name << ": " << meldung;
    ASSERT_TRUE(e->exakt) << f.name;
    EXPECT_TRUE(*e->exakt == f.exakt) << f.name;
    EXPECT_TRUE(lupe::ExaktVon(e->wert) == MpfrGerundet(f.text))
        << f.name << ": " << testhilfe::Exakt(e->wert);
  }
  EXPECT_TRUE(lupe::ExaktVon(Lies(kleinText).wert) == lupe::ExaktVon(klein));
  EXPECT_TRUE(lupe::ExaktVon(Lies(groessteText).wert) == lupe::ExaktVon(groesste));
  // 10^4933, one digit more than the largest value: beyond Extended.
  std::string meldung;
  EXPECT_FALSE(LiesZahl("1" + std::string(4933, '0'), meldung));
  EXPECT_NE(meldung.find("liegt jenseits der größten Zahl von Extended"), std::string::npos);
  EXPECT_FALSE(LiesZahl("0." + std::string(6000, '0') + "1", meldung));
  EXPECT_NE(meldung.find("liegt weit unter der kleinsten Zahl von Extended"), std::string::npos);
}

TEST_F(Bitansicht, WertAusEinemAnderenTab) {
  const auto e = lupe::AusWert(lupe::Breit(std::numeric_limits<float>::infinity()));
  const auto a = Ansicht(e);
  EXPECT_EQ(a[0].hex, "7F800000");
  EXPECT_EQ(a[0].exponentWert, "(gespeichert 255: INF oder NAN)");
  EXPECT_EQ(a[2].darunter, "—");
}

#ifdef SUITE_X87_LONG_DOUBLE
// The neighbours of the 80-bit format at its edges, against the hardware's
// nextafterl: zeros, subnormals, the smallest normal, powers of two (half the
// step below), the largest finite value and the infinities.
TEST(ExtendedNachbarn, WieDieHardware) {
  const long double werte[] = {0.0L, -0.0L, 0x1p-16445L, 0x3p-16445L, 0x1p-16382L,
                               0x1p-16381L, 1.0L, -1.0L, 3.0L, 0x1p63L,
                               0x1.fffffffffffffffep16383L, -0x1.fffffffffffffffep16383L,
                               HUGE_VALL, -HUGE_VALL};
  for (const long double w : werte) {
    SCOPED_TRACE(testing::Message() << std::hexfloat << w);
    const num::Extended x = static_cast<num::Extended>(w);
    const auto bits = [](num::Extended v) { return lupe::BitsVon(v); };
    const auto gleich = [&](num::Extended a, long double b) {
      const auto p = bits(a), q = bits(static_cast<num::Extended>(b));
      return p.signifikand == q.signifikand && p.vorzeichenUndExponent == q.vorzeichenUndExponent;
    };
    EXPECT_TRUE(gleich(lupe::ExtendedDarueber(x), std::nextafter(w, HUGE_VALL)));
    EXPECT_TRUE(gleich(lupe::ExtendedDarunter(x), std::nextafter(w, -HUGE_VALL)));
  }
}
#endif

} // namespace
