// The lab's display: the table, the exact reference and when it stays
// undecided, the trace with its cancellation, the condition number, the
// sweep and the examples.
#include "ausdruck/logik/labor.h"

#include "ausdruck/logik/ansicht.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using ausdruck::Format;

ausdruck::Anzeige Zeige(const char* ausdruck, const char* x) {
  std::string m;
  const auto a = ausdruck::Lies(ausdruck, m);
  EXPECT_TRUE(a) << m;
  const auto z = ausdruck::Zeige(*a, x, m);
  EXPECT_TRUE(z) << m;
  return *z;
}

constexpr std::size_t kBinary16 = 0, kSingle = 1, kDouble = 2, kExtended = 3;

TEST(Zeige, TabelleDerWurzeldifferenz) {
  const auto z = Zeige("sqrt(x+1)-sqrt(x)", "1e8");
  const auto& d = z.tabelle[kDouble];
  EXPECT_EQ(d.format, "Double");
  EXPECT_EQ(d.ergebnis, "5,000000055588316E-5");
  EXPECT_EQ(d.kodierung, "0x3F0A36E2F0000000");
  EXPECT_EQ(d.referenz, "4,9999999875E-5");
  EXPECT_EQ(d.richtigeZiffern, "7,87");
  // Single: both roots are 10^4, the difference is 0.
  EXPECT_EQ(z.tabelle[kSingle].ergebnis, "0");
  EXPECT_EQ(z.tabelle[kSingle].richtigeZiffern, "0,00");
  // binary16 cannot hold 10^8: x is infinite, inf - inf is NaN, and so is
  // the exact value at that x.
  EXPECT_EQ(z.tabelle[kBinary16].ergebnis, "NAN");
  EXPECT_EQ(z.tabelle[kBinary16].referenz, "NAN");
  EXPECT_EQ(z.tabelle[kBinary16].fehlerbits, "0,00");
  EXPECT_EQ(z.tabelle[kExtended].kodierung.size(), 22u);
}

TEST(Zeige, ExaktUndKorrektGerundet) {
  // 0.5 + 0.25 is exact in every format; 1/3 is not, but its rounding is
  // correct: no bits of error, yet a finite number of correct digits.
  for (const auto& zeile : Zeige("x+0,25", "0,5").tabelle) {
    EXPECT_EQ(zeile.richtigeZiffern, "exakt") << zeile.format;
    EXPECT_EQ(zeile.fehlerUlp, "0");
  }
  const auto d = Zeige("x/3", "1").tabelle[kDouble];
  EXPECT_EQ(d.fehlerbits, "0,00");
  EXPECT_EQ(d.fehlerUlp, "-0,333");
  EXPECT_EQ(d.richtigeZiffern, "16,26");
  // The reference takes x as the format stores it: 0.1 itself has no error.
  EXPECT_EQ(Zeige("x", "0,1").tabelle[kDouble].richtigeZiffern, "exakt");
}

TEST(Zeige, ReferenzAufDerRundungsgrenzeBleibtUnentschieden) {
  // sqrt(2)^2 is 2 exactly, so the value is 1 + 2^-53, the tie between 1 and
  // its Double neighbour; no precision can tell on which side it lies.
  const auto z = Zeige("1+2^-53*sqrt(2)^2/2", "0");
  EXPECT_EQ(z.tabelle[kDouble].referenz, ausdruck::kNichtEntschieden);
  EXPECT_EQ(z.tabelle[kDouble].fehlerbits, "–");
  EXPECT_FALSE(z.tabelle[kDouble].entschieden);
  // In Single the same value is far from a tie.
  EXPECT_EQ(z.tabelle[kSingle].referenz, "1E+0");
  // An exact zero from inexact parts is decided (both ends round to zero).
  EXPECT_EQ(Zeige("sqrt(2)^2-2", "0").tabelle[kDouble].referenz, "0");
}

TEST(Zeige, UeberlaufGegenDieReferenz) {
  // The exact 10^400 lies beyond Double: its rounding is infinity too.
  const auto d = Zeige("x^4", "1e100").tabelle[kDouble];
  EXPECT_EQ(d.ergebnis, "INF");
  EXPECT_EQ(d.referenz, "INF");
  EXPECT_EQ(d.fehlerbits, "0,00");
  // Overflow in between: the exact value is finite, the result infinite.
  const auto u = Zeige("x*x/x", "1e200").tabelle[kDouble];
  EXPECT_EQ(u.ergebnis, "INF");
  EXPECT_EQ(u.referenz, "1E+200");
  EXPECT_EQ(u.fehlerUlp, "–");
}

TEST(Spur, EineZeileJeKnotenMitAusloeschung) {
  const auto z = Zeige("(1+x)-1", "1e-10");
  const auto& spur = z.spur[kDouble];
  ASSERT_EQ(spur.size(), 5u);
  EXPECT_EQ(spur[0].operation, "1");
  EXPECT_EQ(spur[1].operation, "x");
  EXPECT_EQ(spur[1].exakt, "1E-10");
  EXPECT_EQ(spur[2].operation, "(1+x)");
  EXPECT_EQ(spur[2].operanden, "1E+0; 1E-10");
  EXPECT_EQ(spur[2].exakt, "1,0000000001E+0"); // 20 digits, trailing zeros dropped
  EXPECT_EQ(spur[2].ausloeschung, "0,00");
  EXPECT_EQ(spur[4].operation, "(1+x)-1");
  EXPECT_EQ(spur[4].fehlerUlp, "0"); // the subtraction itself is exact
  EXPECT_EQ(spur[4].ausloeschung, "10,00 Auslöschung");
  // Functions have no cancellation column; their local error is below half an ulp.
  const auto s = Zeige("sin(x)", "1").spur[kSingle];
  EXPECT_EQ(s[1].ausloeschung, "");
  EXPECT_EQ(s[1].fehlerUlp, "-0,470");
}

TEST(Kondition, VonDerAbleitung) {
  const struct {
    const char* ausdruck;
    const char* x;
    const char* kappa;
    const char* ziffern;
  } faelle[] = {
      {"x^3", "2", "3,00", "0,48"},
      {"exp(x)", "-20", "20,0", "1,30"},
      {"sqrt(x+1)-sqrt(x)", "1e8", "0,500", "0,00"},
      {"x-1", "1,0000001", "1,00E+7", "7,00"},
      {"(1+x)-1", "1e-30", "1,00", "0,00"}, // needs more than 100 bits to see 1 + x
      {"x-1", "1", "unendlich", "alle"},
      {"x^2", "3", "2,00", "0,30"},
      {"abs(x)", "0", "nicht definiert", ""},
  };
  for (const auto& c : faelle) {
    const auto k = Zeige(c.ausdruck, c.x).kondition;
    EXPECT_EQ(k.kappa, c.kappa) << c.ausdruck;
    EXPECT_EQ(k.verloreneZiffern, c.ziffern) << c.ausdruck;
  }
}

TEST(Proben, GitterUndSplitmix64) {
  EXPECT_EQ(ausdruck::Proben(0, 1, 3, std::nullopt), (std::vector<double>{0, 0.5, 1}));
  EXPECT_EQ(ausdruck::Proben(2, 3, 1, std::nullopt), (std::vector<double>{2}));
  // splitmix64's first outputs from 0 are 0xE220A8397B1DCDAF, 0x6E789E6AA1B965F4.
  const auto p = ausdruck::Proben(0, 1, 2, 0);
  EXPECT_EQ(p[0], static_cast<double>(0xE220A8397B1DCDAFULL >> 11) * 0x1p-53);
  EXPECT_EQ(p[1], static_cast<double>(0x6E789E6AA1B965F4ULL >> 11) * 0x1p-53);
}

TEST(Taste, MittelUndHoechstJeFormat) {
  std::string m;
  const auto a = ausdruck::Lies("(1+x)-1", m);
  ausdruck::Bereich b{"1", "2", 50, std::nullopt};
  // For x in [1, 2] every node is exact or correctly rounded: the sum's
  // rounding is the only error, at most one ulp of the result.
  const auto t = ausdruck::Taste(*a, b, m);
  ASSERT_TRUE(t) << m;
  EXPECT_EQ(t->x.size(), 50u);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(t->bits[k].size(), 50u);
    EXPECT_LE(t->hoechst[k], 1.0);
    EXPECT_EQ(t->nichtEntschieden[k], 0);
  }
  const auto r = ausdruck::Taste(*ausdruck::Lies("exp(x)-1", m), {"1e-10", "1e-5", 200, 7}, m);
  ASSERT_TRUE(r);
  EXPECT_GT(r->mittel[kDouble], 10.0);
  EXPECT_GE(r->hoechst[kDouble], r->mittel[kDouble]);
}

// Each decided sample carries the display's bits of error at that x: the
// sweep keeps its numbers from sample to sample and reuses the nodes
// without x (literals, pi, e and what follows from them alone), so a stale
// or mixed-up value shows here. A constant node that stays undecided keeps
// every sample undecided.
TEST(Taste, JedeProbeWieDieAnzeige) {
  const struct {
    const char *ausdruck, *a, *b;
  } faelle[] = {
      {"77617^2*x-(pi+e)/3+2^-3", "0,5", "3"},
      {"x^2-2*x+1", "0,999", "1,001"},
      {"exp(x)*1e-300*1e-300", "700", "12000"},
      {"sqrt(x+1)-sqrt(x)", "1e6", "1e10"},
  };
  for (const auto& fall : faelle) {
    std::string m;
    const auto a = ausdruck::Lies(fall.ausdruck, m);
    ASSERT_TRUE(a) << m;
    const auto t = ausdruck::Taste(*a, {fall.a, fall.b, 12, 5}, m);
    ASSERT_TRUE(t) << m;
    for (std::size_t i = 0; i < t->x.size(); ++i) {
      char x[128];
      std::snprintf(x, sizeof x, "%.80e", t->x[i]); // exact: the samples have few binary digits after the point
      const auto z = ausdruck::Zeige(*a, x, m);
      ASSERT_TRUE(z) << m;
      for (std::size_t k = 0; k < 4; ++k) {
        if (std::isnan(t->bits[k][i])) continue;
        ASSERT_TRUE(z->tabelle[k].entschieden) << fall.ausdruck << " bei " << x;
        EXPECT_EQ(t->bits[k][i], z->tabelle[k].bits) << fall.ausdruck << " bei " << x << " in " << z->tabelle[k].format;
      }
    }
  }
  std::string m;
  const auto t = ausdruck::Taste(*ausdruck::Lies("sqrt(-pi)+x", m), {"0", "1", 5, std::nullopt}, m);
  ASSERT_TRUE(t) << m;
  for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(t->nichtEntschieden[k], 5);
}

TEST(Taste, AbbrechenUndSchlechteBereiche) {
  std::string m;
  const auto a = ausdruck::Lies("x", m);
  long gefragt = 0;
  const auto t = ausdruck::Taste(*a, {"0", "1", 1000, std::nullopt}, m, [&](long fertig, long gesamt) {
    EXPECT_EQ(gesamt, 1000);
    ++gefragt;
    return fertig < 32;
  });
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->abgebrochen);
  EXPECT_EQ(t->x.size(), 32u);
  EXPECT_EQ(gefragt, 3);

  const struct {
    ausdruck::Bereich b;
    const char* meldung;
  } schlecht[] = {
      {{"2", "1", 10, std::nullopt}, "Der Bereich ist leer: a muss höchstens b sein"},
      {{"0", "1", 0, std::nullopt}, "Die Zahl der Proben muss zwischen 1 und 100000 liegen"},
      {{"0", "1", 100001, std::nullopt}, "Die Zahl der Proben muss zwischen 1 und 100000 liegen"},
      {{"-1e308", "1e308", 10, std::nullopt}, "Der Bereich muss zwischen den größten endlichen Double-Werten liegen"},
      {{"0", "1e400", 10, std::nullopt}, "Der Bereich muss zwischen den größten endlichen Double-Werten liegen"},
      {{"a", "1", 10, std::nullopt}, "a ist keine Zahl: „a“"},
  };
  for (const auto& s : schlecht) {
    EXPECT_FALSE(ausdruck::Taste(*a, s.b, m)) << s.meldung;
    EXPECT_EQ(m, s.meldung);
  }
}

TEST(Beispiele, AlleLesbarUndEntschieden) {
  const auto& liste = ausdruck::Beispiele();
  EXPECT_GE(liste.size(), 8u);
  for (const auto& b : liste) {
    std::string m;
    const auto a = ausdruck::Lies(b.ausdruck, m);
    ASSERT_TRUE(a) << b.ausdruck << ": " << m;
    if (*b.umformung) {
      EXPECT_TRUE(ausdruck::Lies(b.umformung, m)) << b.umformung << ": " << m;
    }
    EXPECT_TRUE(ausdruck::LiesZahl(b.von, "a", m) && ausdruck::LiesZahl(b.bis, "b", m)) << b.ausdruck;
    const auto z = ausdruck::Zeige(*a, b.x, m);
    ASSERT_TRUE(z) << b.ausdruck << ": " << m;
    EXPECT_TRUE(z->tabelle[kDouble].entschieden) << b.ausdruck;
    EXPECT_NE(std::string(b.satz), "");
  }
}

TEST(Beispiele, TestpolynomExakt) {
  // f(77617, 33096) = -54767/66192 = -0.827396059946821368…
  const auto& tp = ausdruck::Beispiele()[7];
  const auto z = Zeige(tp.ausdruck, tp.x);
  EXPECT_EQ(z.tabelle[kDouble].referenz, "-8,273960599468214E-1");
  EXPECT_EQ(z.tabelle[kExtended].referenz, "-8,273960599468213681E-1");
  EXPECT_EQ(z.tabelle[kDouble].richtigeZiffern, "0,00");
}

// The tab's fields "Proben" and "Startwert": the limits, the largest
// start value, and texts that are no whole number.
TEST(Labor, ProbenUndStartwertDesReiters) {
  const struct {
    const char* text;
    long proben; // 0: refused
  } proben[] = {{"1", 1}, {" 2000 ", 2000}, {"100000", 100000}, {"0", 0}, {"100001", 0}, {"-5", 0}, {"1e3", 0}, {"", 0}, {"99999999999999999999999", 0}};
  for (const auto& f : proben) {
    long n = -1;
    std::string m;
    EXPECT_EQ(ausdruck::LiesProben(f.text, n, m), f.proben > 0) << f.text;
    if (f.proben > 0) {
      EXPECT_EQ(n, f.proben) << f.text;
    } else {
      EXPECT_NE(m.find("Proben"), std::string::npos) << f.text;
    }
  }
  const struct {
    const char* text;
    bool gut;
    std::optional<std::uint64_t> wert;
  } startwerte[] = {{"", true, std::nullopt},
                    {"  ", true, std::nullopt},
                    {"0", true, 0},
                    {"18446744073709551615", true, UINT64_MAX},
                    {"18446744073709551616", false, std::nullopt},
                    {"-3", false, std::nullopt},
                    {"1,5", false, std::nullopt}};
  for (const auto& f : startwerte) {
    std::optional<std::uint64_t> w = 7;
    std::string m;
    EXPECT_EQ(ausdruck::LiesStartwert(f.text, w, m), f.gut) << f.text;
    EXPECT_EQ(w, f.wert) << f.text;
    if (!f.gut) {
      EXPECT_NE(m.find("Startwert"), std::string::npos) << f.text;
    }
  }
}

} // namespace
