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
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(zehntel[k].richtung, "aufgerundet (gespeicherte Zahl größer)");
    EXPECT_EQ(zehntel[k].gleichstand, "nein");
  }
  // binary16: 0x2E66 = 0,0999755859375 lies below.
  EXPECT_EQ(zehntel[3].richtung, "abgerundet (gespeicherte Zahl kleiner)");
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
      {"abc", "„abc“ ist keine Zahl. Beispiele: 0,1   -2,5E-3   1/3   inf   0x3DCCCCCD"},
      {"1,2,3", "„1,2,3“ ist keine Zahl. Beispiele: 0,1   -2,5E-3   1/3   inf   0x3DCCCCCD"},
      {"", "„“ ist keine Zahl. Beispiele: 0,1   -2,5E-3   1/3   inf   0x3DCCCCCD"},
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

// A megabyte of blanks and tabs around a number, as pasted into the field:
// read in linear time (taking blanks off one at a time took minutes), the
// value and the text as without them; inside a fraction likewise.
TEST_F(Bitansicht, VielLeerraumAmRand) {
  const std::string rand(1 << 20, ' ');
  const std::string tabs(1 << 20, '\t');
  EXPECT_EQ(Lies(rand + "0,1" + tabs).text, "0,1");
  EXPECT_TRUE(lupe::ExaktVon(Lies(tabs + "0,1" + rand).wert) == lupe::ExaktVon(Lies("0,1").wert));
  const auto bruch = Lies("1" + rand + "/" + rand + "3");
  ASSERT_TRUE(bruch.exakt);
  EXPECT_TRUE(*bruch.exakt == mpq_class(1, 3));
  std::string meldung;
  EXPECT_FALSE(LiesZahl(rand + tabs, meldung));
  EXPECT_EQ(meldung, "„“ ist keine Zahl. Beispiele: 0,1   -2,5E-3   1/3   inf   0x3DCCCCCD");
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

// The hex text of an encoding's bits, four at a time.
std::string Hex(const std::string& bits) {
  std::string h;
  for (std::size_t i = 0; i < bits.size(); i += 4) h += "0123456789ABCDEF"[std::stoi(bits.substr(i, 4), nullptr, 2)];
  return h;
}

// Inputs of every kind in all four formats: binary16's encodings from the
// IEEE 754 layout (1 sign, 5 exponent bits with bias 15, 10 fraction bits):
// 1/3 = 1,0101010101|01… · 2^-2 rounds up to 0x3555; 65520 lies midway
// between 65504 (0x7BFF, odd) and 2^16, rounds to even, so to infinity.
TEST_F(Bitansicht, EingabenInVierFormaten) {
  struct Fall {
    const char* text;
    const char* single;
    const char* dbl;
    const char* extended;
    const char* half;
  };
  const Fall faelle[] = {
      {"0,1", "3DCCCCCD", "3FB999999999999A", "3FFB CCCCCCCCCCCCCCCD", "2E66"},
      {"1/3", "3EAAAAAB", "3FD5555555555555", "3FFD AAAAAAAAAAAAAAAB", "3555"},
      {"-2/8", "BE800000", "BFD0000000000000", "BFFD 8000000000000000", "B400"},
      {"inf", "7F800000", "7FF0000000000000", "7FFF 8000000000000000", "7C00"},
      {"-INF", "FF800000", "FFF0000000000000", "FFFF 8000000000000000", "FC00"},
      {"nan", "7FC00000", "7FF8000000000000", "7FFF C000000000000000", "7E00"},
      {"65504", "477FE000", "40EFFC0000000000", "400E FFE0000000000000", "7BFF"},
      {"65520", "477FF000", "40EFFE0000000000", "400E FFF0000000000000", "7C00"},
      {"5,9604644775390625E-8", "33800000", "3E70000000000000", "3FE7 8000000000000000", "0001"}, // 2^-24
      {"0x3DCCCCCD", "3DCCCCCD", "3FB99999A0000000", "3FFB CCCCCD0000000000", "2E66"},
      {"0x3ffb cccccccccccccccd", "3DCCCCCD", "3FB999999999999A", "3FFB CCCCCCCCCCCCCCCD", "2E66"},
      {"0x3555", "3EAAA000", "3FD5540000000000", "3FFD AAA0000000000000", "3555"},
      {"0x7FF0000000000000", "7F800000", "7FF0000000000000", "7FFF 8000000000000000", "7C00"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    const lupe::Eingabe e = Lies(f.text);
    const auto a = Ansicht(e);
    EXPECT_EQ(a[0].hex, f.single);
    EXPECT_EQ(a[1].hex, f.dbl);
    EXPECT_EQ(a[2].hex, f.extended);
    EXPECT_EQ(a[3].hex, f.half);
    // The rules behind flipping and neighbours encode alike.
    EXPECT_EQ(Hex(lupe::Kodierung(lupe::Bitformat::Single, e)), f.single);
    EXPECT_EQ(Hex(lupe::Kodierung(lupe::Bitformat::Double, e)), f.dbl);
    std::string ext = f.extended;
    ext.erase(4, 1);
    EXPECT_EQ(Hex(lupe::Kodierung(lupe::Bitformat::Extended, e)), ext);
    EXPECT_EQ(Hex(lupe::Kodierung(lupe::Bitformat::Half, e)), f.half);
  }
  EXPECT_EQ(Lies("0x3555").kodiert, lupe::Bitformat::Half);
  EXPECT_TRUE(Lies("0x3555").hinweis.empty());
  // An Extended encoding without its integer bit: refused, read as NaN.
  const lupe::Eingabe unnormal = Lies("0x3FFF 0000000000000000");
  EXPECT_TRUE(lupe::IstNaN(unnormal.wert));
  EXPECT_NE(unnormal.hinweis.find("Unnormal"), std::string::npos);
  EXPECT_EQ(Lies("0X3DCCCCCD").kodiert, lupe::Bitformat::Single);
  const auto h = Ansicht(Lies("1/3"))[3];
  EXPECT_EQ(h.exponentBits, "01101"); // -2 + 15
  EXPECT_EQ(h.signifikandBits, "0101010101");
  EXPECT_EQ(h.exakterWert, "3,33251953125E-1");
  EXPECT_EQ(h.richtung, "abgerundet (gespeicherte Zahl kleiner)");
  EXPECT_EQ(Ansicht(Lies("65520"))[3].richtung.rfind("Überlauf", 0), 0u);
  EXPECT_EQ(Ansicht(Lies("65520"))[3].darunter, "—");

  std::string meldung;
  for (const auto& [text, anfang] : {std::pair{"1/0", "„1/0“: Division durch 0."},
                                     std::pair{"1/x", "„1/x“ ist keine Zahl."},
                                     std::pair{"0x123", "„0x123“ ist keine Kodierung"},
                                     std::pair{"0x3DCCCCCG", "„0x3DCCCCCG“ ist keine Kodierung"},
                                     std::pair{"1E4000/1E-4000", "„1E4000/1E-4000“ liegt jenseits"},
                                     std::pair{"infinity", "„infinity“ ist keine Zahl."}}) {
    EXPECT_FALSE(LiesZahl(text, meldung)) << text;
    EXPECT_EQ(meldung.rfind(anfang, 0), 0u) << meldung;
  }
}

// The next value up and down against the hardware's nextafter, through the
// subnormal range, across 0 and at the largest finite value (up: infinity);
// binary16 by its layout.
TEST_F(Bitansicht, NaechsteNachbarn) {
  const float fmax = std::numeric_limits<float>::max();
  for (const float x : {1.0f, 0.1f, -0.1f, 0.0f, -0.0f, 0x1p-149f, -0x1p-149f, 0x1p-126f, 0x1p-125f, fmax, -fmax, 3.0f}) {
    for (const bool auf : {true, false}) {
      SCOPED_TRACE(std::to_string(x) + (auf ? " auf" : " ab"));
      const auto n = lupe::Nachbar(lupe::Bitformat::Single, lupe::AusWert(lupe::Breit(x)), auf);
      ASSERT_TRUE(n);
      const float erwartet = std::nextafter(x, auf ? INFINITY : -INFINITY);
      EXPECT_EQ(n->wert, lupe::Breit(erwartet));
      EXPECT_EQ(lupe::Negativ(n->wert), std::signbit(erwartet));
    }
  }
  for (const double x : {1.0, 0.1, 0x1p-1074, 0x1p-1022, std::numeric_limits<double>::max(), -2.0}) {
    for (const bool auf : {true, false}) {
      const auto n = lupe::Nachbar(lupe::Bitformat::Double, lupe::AusWert(lupe::Breit(x)), auf);
      ASSERT_TRUE(n);
      EXPECT_EQ(n->wert, lupe::Breit(std::nextafter(x, auf ? INFINITY : -INFINITY))) << x;
    }
  }
  const num::Extended eins = 1;
  EXPECT_EQ(lupe::Nachbar(lupe::Bitformat::Extended, lupe::AusWert(eins), true)->wert, lupe::ExtendedDarueber(eins));
  EXPECT_EQ(lupe::Nachbar(lupe::Bitformat::Extended, lupe::AusWert(eins), false)->wert, lupe::ExtendedDarunter(eins));

  struct HalbFall {
    const char* von;
    bool auf;
    const char* nach;
  };
  for (const HalbFall& f : {HalbFall{"1", true, "3C01"}, HalbFall{"1", false, "3BFF"}, HalbFall{"0", true, "0001"},
                            HalbFall{"0", false, "8001"}, HalbFall{"6,103515625E-5", false, "03FF"}, // 2^-14
                            HalbFall{"65504", true, "7C00"}, HalbFall{"-65504", false, "FC00"},
                            HalbFall{"inf", false, "7BFF"}, HalbFall{"0x8001", true, "8000"}}) {
    SCOPED_TRACE(std::string(f.von) + (f.auf ? " auf" : " ab"));
    const auto n = lupe::Nachbar(lupe::Bitformat::Half, Lies(f.von), f.auf);
    ASSERT_TRUE(n);
    EXPECT_EQ(Hex(lupe::Kodierung(lupe::Bitformat::Half, *n)), f.nach);
  }
  EXPECT_FALSE(lupe::Nachbar(lupe::Bitformat::Single, Lies("inf"), true));
  EXPECT_FALSE(lupe::Nachbar(lupe::Bitformat::Single, Lies("-inf"), false));
  EXPECT_FALSE(lupe::Nachbar(lupe::Bitformat::Double, Lies("nan"), true));
}

// A flipped bit: the sign, an exponent bit, the last fraction bit; the
// integer bit of Extended makes an encoding the processor refuses.
TEST_F(Bitansicht, BitKippen) {
  struct Fall {
    lupe::Bitformat f;
    const char* von;
    int bit;
    const char* nach;
  };
  for (const Fall& f : {Fall{lupe::Bitformat::Single, "1", 0, "BF800000"}, Fall{lupe::Bitformat::Single, "1", 1, "7F800000"},
                        Fall{lupe::Bitformat::Single, "1", 31, "3F800001"}, Fall{lupe::Bitformat::Half, "1/3", 15, "3554"},
                        Fall{lupe::Bitformat::Double, "0", 63, "0000000000000001"},
                        Fall{lupe::Bitformat::Half, "inf", 15, "7C01"}}) {
    std::string hinweis;
    const lupe::Eingabe e = lupe::KippeBit(f.f, Lies(f.von), f.bit, hinweis);
    EXPECT_EQ(Hex(lupe::Kodierung(f.f, e)), std::string(f.nach) == "7C01" ? "7E00" : f.nach) << f.von << " " << f.bit;
    EXPECT_TRUE(hinweis.empty());
  }
  // 1 + 2^-23 and 2^-1074 exactly.
  std::string hinweis;
  EXPECT_EQ(*lupe::KippeBit(lupe::Bitformat::Single, Lies("1"), 31, hinweis).exakt, 1 + lupe::ZweiHoch(-23));
  EXPECT_EQ(*lupe::KippeBit(lupe::Bitformat::Double, Lies("0"), 63, hinweis).exakt, lupe::ZweiHoch(-1074));
  EXPECT_TRUE(lupe::IstNaN(lupe::KippeBit(lupe::Bitformat::Half, Lies("inf"), 15, hinweis).wert));
  // Extended 1: bit 16 is the integer bit (after sign and 15 exponent bits).
  const lupe::Eingabe un = lupe::KippeBit(lupe::Bitformat::Extended, Lies("1"), 16, hinweis);
  EXPECT_TRUE(lupe::IstNaN(un.wert));
  EXPECT_NE(hinweis.find("Unnormal"), std::string::npos) << hinweis;
  EXPECT_EQ(lupe::Felder(lupe::Bitformat::Extended).Gesamt(), 80);
  EXPECT_EQ(lupe::Felder(lupe::Bitformat::Half).Gesamt(), 16);
}

// The number line of 1 in Single: neighbours 1 − 2^-24 and 1 + 2^-23, the
// midpoints halfway; 0,1 lies between its Single and the midpoint above it.
TEST_F(Bitansicht, Zahlenstrahl) {
  const auto z = lupe::StrahlVon(lupe::Bitformat::Single, Lies("1"));
  ASSERT_TRUE(z);
  EXPECT_EQ(z->darunter, 1 - lupe::ZweiHoch(-24));
  EXPECT_EQ(z->mitteUnten, 1 - lupe::ZweiHoch(-25));
  EXPECT_EQ(z->wert, 1);
  EXPECT_EQ(z->mitteOben, 1 + lupe::ZweiHoch(-24));
  EXPECT_EQ(z->darueber, 1 + lupe::ZweiHoch(-23));
  const auto zehntel = lupe::StrahlVon(lupe::Bitformat::Single, Lies("0,1"));
  ASSERT_TRUE(zehntel);
  EXPECT_EQ(zehntel->wert, lupe::ExaktVon(lupe::Breit(0.1f)));
  EXPECT_EQ(*zehntel->eingabe, mpq_class(1, 10));
  EXPECT_LT(cmp(*zehntel->eingabe, zehntel->wert), 0); // 0,1f rounds up
  EXPECT_GT(cmp(*zehntel->eingabe, zehntel->mitteUnten), 0);
  EXPECT_FALSE(lupe::StrahlVon(lupe::Bitformat::Half, Lies("65504"))); // infinite neighbour
  EXPECT_FALSE(lupe::StrahlVon(lupe::Bitformat::Double, Lies("nan")));
}

} // namespace
