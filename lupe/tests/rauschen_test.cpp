#include "davadur/logik/nullstellen.h"
#include "lupe/logik/extended.h"
#include "lupe/logik/rauschen.h"

#include "numerik/ausgabe.h"
#include "numerik/register.h"
#include "testhilfe/rekorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using davadur::Meldung;
using davadur::Raster;
using lupe::Genauigkeit;
using num::Extended;

// P from its factors, not from the expanded coefficients the code uses.
mpq_class PFaktoren(const mpq_class& x) {
  return (17 * x - 45) * (31 * x - 82) * (14 * x - 37) * (x * x - 7);
}

int Vz(const mpq_class& v) { return sgn(v); }
int Vz(Extended v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// x0 + k·d from the grid's two numbers, in rationals.
mpq_class Exakt(const Raster& r, std::int64_t k) {
  return lupe::ExaktVon(r.x0) + mpq_class(static_cast<long>(k)) * lupe::ExaktVon(r.d);
}

// What a brute-force look at every abscissa of a grid gives: the steps at
// which the exact P has opposite signs, and those at which the computed
// values' signs differ (the steps the scan must report).
struct Vollzaehlung {
  std::vector<std::int64_t> exakt, berechnet;
};
template <class T> T AlsTyp(Extended x) {
  if constexpr (std::is_same_v<T, num::Single>) return lupe::ZuSingle(x);
  else if constexpr (std::is_same_v<T, num::Double>) return lupe::ZuDouble(x);
  else return x;
}
template <class T> Vollzaehlung Zaehle(const Raster& r) {
  Vollzaehlung v;
  int vorherExakt = 0, vorherBerechnet = 0;
  for (std::int64_t k = 0; k < r.n; ++k) {
    const mpq_class x = Exakt(r, k);
    const int e = Vz(PFaktoren(x));
    const int b = Vz(lupe::Breit(davadur::PolynomWert<T>(AlsTyp<T>(lupe::RundeZuExtended(x)))));
    if (k > 0 && e * vorherExakt < 0) v.exakt.push_back(k);
    if (k > 0 && b != vorherBerechnet) v.berechnet.push_back(k);
    vorherExakt = e;
    vorherBerechnet = b;
  }
  return v;
}

std::vector<std::int64_t> Schritte(const lupe::Rauschbild& b) {
  std::vector<std::int64_t> k;
  for (const lupe::Wechsel& w : b.wechsel) k.push_back(w.k);
  return k;
}

std::int64_t AnzahlOhne(const std::vector<std::int64_t>& a, const std::vector<std::int64_t>& b) {
  std::vector<std::int64_t> rest;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(rest));
  return static_cast<std::int64_t>(rest.size());
}

// The Double or Extended scan over the steps von … bis−1 of the program's
// grid: its reports and its own grid (step 0 there is step `von` here).
struct Fenster {
  Raster raster;
  std::vector<Meldung> meldungen;
};
Fenster Teilsuche(Genauigkeit g, std::int64_t von, std::int64_t bis) {
  const Raster ganz = lupe::RasterVon(g);
  const Extended x0 = lupe::Abszisse(ganz, von), xe = lupe::Abszisse(ganz, bis);
  testhilfe::Zeilen memo;
  testhilfe::Fortschritt balken;
  Fenster f;
  if (g == Genauigkeit::Double) {
    davadur::TeilsucheDouble(memo, balken, lupe::ZuDouble(x0), lupe::ZuDouble(xe), 1, &f.meldungen);
    f.raster = davadur::RasterDerSuche<num::Double>(lupe::ZuDouble(x0), lupe::ZuDouble(xe));
  } else {
    davadur::TeilsucheExtended(memo, balken, x0, xe, 1, &f.meldungen);
    f.raster = davadur::RasterDerSuche<Extended>(x0, xe);
  }
  return f;
}

// The step that holds the root a/b: x_(k−1) < a/b < x_k.
std::int64_t SchrittDerWurzel(const Raster& r, long a, long b) {
  const mpq_class t = (mpq_class(a, b) - lupe::ExaktVon(r.x0)) / lupe::ExaktVon(r.d);
  return mpz_class(t.get_num() / t.get_den()).get_si() + 1;
}

// The Single scan is cheap: every one of its 20972 abscissas evaluated
// exactly gives the counts, and the coarse step finds each of the four roots
// in the interval once, with no spurious change.
TEST(Rauschen, SingleGegenJedeAbszisse) {
  testhilfe::Fortschritt balken;
  const auto meldungen = lupe::Suche(Genauigkeit::Single, balken, 1);
  const Raster r = lupe::RasterVon(Genauigkeit::Single);
  ASSERT_EQ(r.n, 20972);
  const Vollzaehlung v = Zaehle<num::Single>(r);
  const lupe::Rauschbild b = lupe::Beurteile(Genauigkeit::Single, r, meldungen);

  EXPECT_EQ(Schritte(b), v.berechnet);
  EXPECT_EQ(b.exakteWechsel, v.exakt);
  EXPECT_EQ(b.echt, static_cast<std::int64_t>(v.berechnet.size()) - AnzahlOhne(v.berechnet, v.exakt));
  EXPECT_EQ(b.verpasst, AnzahlOhne(v.exakt, v.berechnet));
  EXPECT_EQ(lupe::Zaehlzeile(b), "echt: 4   Rundungsrauschen: 0   verpasst: 0");
  for (const lupe::Wechsel& w : b.wechsel) EXPECT_TRUE(w.echt) << w.k;
}

// The page's scan, begun and ended, judges as the window's one loop does
// (the Single scan is too short to split into blocks, so Beende scans it
// whole; the replay of blocks is Blocksuche's, tested with it); begun again,
// it collects its own reports only. Davadur's reports through their bytes
// judge alike, and bytes that are no whole number of reports are refused.
TEST(Rauschen, SeitensucheWieEineSchleife) {
  testhilfe::Fortschritt balken;
  const auto meldungen = lupe::Suche(Genauigkeit::Single, balken, 1);
  const lupe::Rauschbild erwartet = lupe::Beurteile(Genauigkeit::Single, lupe::RasterVon(Genauigkeit::Single), meldungen);
  const auto gleich = [&](const lupe::Rauschbild& b) {
    EXPECT_EQ(Schritte(b), Schritte(erwartet));
    EXPECT_EQ(b.exakteWechsel, erwartet.exakteWechsel);
    EXPECT_EQ(b.verpasst, erwartet.verpasst);
    EXPECT_EQ(lupe::Zaehlzeile(b), lupe::Zaehlzeile(erwartet));
  };

  lupe::Blockwiedergabe seite;
  num::Verworfen verworfen;
  const std::int64_t exakt = davadur::polynom_single(verworfen, verworfen, 1).exakt;
  for (int lauf = 0; lauf < 2; ++lauf) {
    seite.Beginne(Genauigkeit::Single);
    EXPECT_EQ(seite.Gewaehlt(), Genauigkeit::Single);
    gleich(seite.Beende());
    EXPECT_EQ(seite.Exakt(), exakt); // the filter's scan, counted as Davadur counts it
  }

  // Replayed block by block, the bar shows the loop's positions: rising to
  // 99 over the blocks, 0 once the scan has ended.
  const std::size_t bloecke = seite.Beginne(Genauigkeit::Double);
  ASSERT_GT(bloecke, 1u);
  int vorher = seite.Position();
  EXPECT_EQ(vorher, 0);
  for (std::size_t i = 0; i < bloecke; ++i) {
    const bool weiter = seite.Nimm(seite.RechneBlock(Genauigkeit::Double, i));
    EXPECT_GE(seite.Position(), vorher) << i;
    vorher = seite.Position();
    if (!weiter) break;
  }
  EXPECT_EQ(vorher, 99);
  seite.Beende();
  EXPECT_EQ(seite.Position(), 0);

  const std::string bytes(reinterpret_cast<const char*>(meldungen.data()), meldungen.size() * sizeof(Meldung));
  gleich(lupe::Beurteile(Genauigkeit::Single, lupe::RasterVon(Genauigkeit::Single), lupe::MeldungenAusBytes(bytes)));
  EXPECT_TRUE(lupe::MeldungenAusBytes("").empty());
  EXPECT_THROW(lupe::MeldungenAusBytes(std::string_view(bytes).substr(1)), std::invalid_argument);
}

// The grid the scan walks by x := x + h (rounded to Single) is x0 + k·d.
TEST(Rauschen, SingleRasterIstDasDerSchleife) {
  const Raster r = lupe::RasterVon(Genauigkeit::Single);
  num::Single x = 2.636f;
  for (std::int64_t k = 0; k < r.n; ++k) {
    ASSERT_EQ(lupe::Breit(x), lupe::Abszisse(r, k)) << k;
    num::store(x, num::Reg(x) + 0.000001f);
  }
  EXPECT_FALSE(x < 2.656f); // the loop ends after n steps
}

// Labels whose answer the roots give: the step that holds 37/14 or 45/17
// is a real sign change whatever the computed values; a step far from
// every root cannot be one. The report's value must be the scan's.
TEST(Rauschen, EchtNurWoEineWurzelLiegt) {
  struct Fall {
    Genauigkeit g;
    long a, b;       // a root a/b, or 0/1 for a step far from every root
    std::int64_t k0; // that step when a == 0
    bool echt;
  } faelle[] = {
      {Genauigkeit::Single, 37, 14, 0, true},
      {Genauigkeit::Double, 45, 17, 0, true},
      {Genauigkeit::Extended, 37, 14, 0, true},
      {Genauigkeit::Single, 0, 1, 100, false},          // x ≈ 2.6361
      {Genauigkeit::Double, 0, 1, 5000000, false},      // x ≈ 2.6365
      {Genauigkeit::Extended, 0, 1, 199999999, false}}; // the last step, x ≈ 2.656
  for (const Fall& f : faelle) {
    const Raster r = lupe::RasterVon(f.g);
    const std::int64_t k = f.a ? SchrittDerWurzel(r, f.a, f.b) : f.k0;
    const Extended x = lupe::Abszisse(r, k);
    const Meldung m{x, lupe::Werte(f.g, x).p};
    const lupe::Rauschbild b = lupe::Beurteile(f.g, r, {m});
    ASSERT_EQ(b.wechsel.size(), 1u);
    EXPECT_EQ(b.wechsel[0].k, k);
    EXPECT_EQ(b.wechsel[0].echt, f.echt) << lupe::Name(f.g) << " " << k;
    EXPECT_EQ(b.echt + b.verpasst, 4) << lupe::Name(f.g);
  }
}

// Reports that do not belong to the scan are refused, not judged.
TEST(Rauschen, FremdeMeldungen) {
  const Raster r = lupe::RasterVon(Genauigkeit::Double);
  const Extended x = lupe::Abszisse(r, 1000);
  const Extended p = lupe::Werte(Genauigkeit::Double, x).p;
  const Meldung faelle[] = {
      {x + r.d / 2, p},               // between two abscissas
      {lupe::Abszisse(r, 0), p},      // x0 is never reported
      {lupe::Abszisse(r, r.n), p},    // beyond the end
      {x, lupe::ExtendedDarueber(p)}, // not the scan's value there
  };
  for (const Meldung& m : faelle)
    EXPECT_THROW(lupe::Beurteile(Genauigkeit::Double, r, {m}), std::invalid_argument);
}

// The fine scans on windows around the roots, against every abscissa of the
// window: the reported steps, the exact sign changes and the missed ones.
TEST(Rauschen, FeineSuchenAufKleinenIntervallen) {
  struct Fall {
    Genauigkeit g;
    long a, b; // the root in the middle of the window
  } faelle[] = {
      {Genauigkeit::Double, 37, 14}, {Genauigkeit::Double, 82, 31}, {Genauigkeit::Double, 45, 17}, {Genauigkeit::Extended, 37, 14}, {Genauigkeit::Extended, 82, 31}, {Genauigkeit::Extended, 45, 17}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(lupe::Name(f.g)) + " " + std::to_string(f.a) + "/" + std::to_string(f.b));
    const std::int64_t mitte = SchrittDerWurzel(lupe::RasterVon(f.g), f.a, f.b);
    const Fenster w = Teilsuche(f.g, mitte - 3000, mitte + 3000);
    ASSERT_EQ(w.raster.n, 6000);
    const Vollzaehlung v = f.g == Genauigkeit::Double ? Zaehle<num::Double>(w.raster)
                                                      : Zaehle<Extended>(w.raster);
    ASSERT_EQ(v.exakt, std::vector<std::int64_t>{3000});
    const lupe::Rauschbild b = lupe::Beurteile(f.g, w.raster, w.meldungen);
    EXPECT_EQ(Schritte(b), v.berechnet);
    EXPECT_EQ(b.exakteWechsel, v.exakt);
    EXPECT_EQ(b.verpasst, AnzahlOhne(v.exakt, v.berechnet));
    EXPECT_EQ(b.echt, 1 - b.verpasst);
    EXPECT_EQ(b.rauschen, static_cast<int>(v.berechnet.size()) - b.echt);
  }
}

// The running error bound holds at every plotted abscissa: the computed
// value lies in the band around the exact one. Where the scan reports noise,
// the band holds 0 at one of the two abscissas (else the signs would agree
// with the exact ones).
TEST(Rauschen, BandEnthaeltDenBerechnetenWert) {
  struct Fall {
    Genauigkeit g;
    std::vector<std::int64_t> schritte; // the middles of the neighbourhoods
  };
  const Raster single = lupe::RasterVon(Genauigkeit::Single);
  const Raster dbl = lupe::RasterVon(Genauigkeit::Double);
  const Raster ext = lupe::RasterVon(Genauigkeit::Extended);
  const Fall faelle[] = {
      {Genauigkeit::Single, {0, SchrittDerWurzel(single, 37, 14), SchrittDerWurzel(single, 45, 17), single.n - 1}},
      {Genauigkeit::Double, {SchrittDerWurzel(dbl, 82, 31), SchrittDerWurzel(dbl, 37, 14)}},
      {Genauigkeit::Extended, {SchrittDerWurzel(ext, 45, 17), 68571429, 110588236}},
  };
  int imBand = 0;
  for (const Fall& f : faelle)
    for (const std::int64_t mitte : f.schritte) {
      const Raster r = lupe::RasterVon(f.g);
      const auto punkte = lupe::Umgebung(f.g, r, mitte);
      EXPECT_EQ(punkte.size(), static_cast<std::size_t>(std::min(mitte + 50, r.n - 1) - std::max<std::int64_t>(mitte - 50, 0) + 1));
      for (const lupe::Umgebungspunkt& u : punkte) {
        const mpq_class exakt = PFaktoren(lupe::ExaktVon(u.x));
        ASSERT_EQ(u.a.exakt, exakt);
        ASSERT_LE(abs(lupe::ExaktVon(u.a.p) - exakt), u.a.schranke) << lupe::Name(f.g) << " k = " << u.k;
        ASSERT_GT(u.a.schranke, 0);
        if (abs(exakt) <= u.a.schranke) ++imBand;
      }
    }
  EXPECT_GT(imBand, 0); // some abscissas where the sign is undetermined

  for (const Fall& f : faelle) {
    if (f.g == Genauigkeit::Single) continue;
    const std::int64_t mitte = f.schritte[0];
    const Fenster w = Teilsuche(f.g, mitte - 200, mitte + 200);
    for (const lupe::Wechsel& ws : lupe::Beurteile(f.g, w.raster, w.meldungen).wechsel) {
      if (!ws.echt) {
        EXPECT_TRUE(abs(ws.vorher.exakt) <= ws.vorher.schranke || abs(ws.bei.exakt) <= ws.bei.schranke)
            << ws.k;
      }
    }
  }
}

// Away from the roots the band is narrow against |P|: the sign is certain.
TEST(Rauschen, BandFernDerWurzelnSchmal) {
  for (const Genauigkeit g : {Genauigkeit::Single, Genauigkeit::Double, Genauigkeit::Extended}) {
    const Raster r = lupe::RasterVon(g);
    for (const std::int64_t k : {std::int64_t{0}, r.n - 1}) {
      const lupe::Auswertung a = lupe::Werte(g, lupe::Abszisse(r, k));
      EXPECT_LT(a.schranke * 1000, abs(a.exakt)) << lupe::Name(g);
      EXPECT_EQ(Vz(a.p), Vz(a.exakt));
    }
  }
}

TEST(Rauschen, Fehlerzahlen) {
  // Against the exact value 1: ulps of the type above 1, digits of 2^-10.
  const mpq_class eins = 1;
  const Extended e1 = 1;
  EXPECT_EQ(lupe::FehlerUlp(Genauigkeit::Double, e1 + Extended(2) * num::ldexp(e1, -52), eins), 2.0);
  EXPECT_EQ(lupe::FehlerUlp(Genauigkeit::Single, e1 - num::ldexp(e1, -24), eins), -0.5);
  EXPECT_EQ(lupe::FehlerUlp(Genauigkeit::Extended, e1 + num::ldexp(e1, -63), eins), 1.0);
  EXPECT_NEAR(lupe::RichtigeZiffern(e1 + num::ldexp(e1, -10), eins), 3.0103, 1e-4);
  EXPECT_EQ(lupe::RichtigeZiffern(-e1, eins), 0.0); // the wrong sign: no digit
}

// The polynomial as the tab writes it: its factors multiplied out here give
// the coefficients of the text, and P at a few points agrees with them.
TEST(Rauschen, PolynomText) {
  // (17x − 45)(31x − 82)(14x − 37)(x² − 7), highest power first.
  std::vector<long long> p{1};
  const std::vector<std::vector<long long>> faktoren{{17, -45}, {31, -82}, {14, -37}, {1, 0, -7}};
  for (const auto& f : faktoren) {
    std::vector<long long> neu(p.size() + f.size() - 1, 0);
    for (std::size_t i = 0; i < p.size(); ++i)
      for (std::size_t j = 0; j < f.size(); ++j) neu[i + j] += p[i] * f[j];
    p = neu;
  }
  ASSERT_EQ(p.size(), 6u);
  const char* potenz[6] = {"x⁵", "x⁴", "x³", "x²", "x", ""};
  std::string erwartet = "P(x) = ";
  for (std::size_t i = 0; i < 6; ++i) {
    if (i > 0) erwartet += p[i] < 0 ? " − " : " + ";
    erwartet += std::to_string(p[i] < 0 ? -p[i] : p[i]) + potenz[i];
  }
  erwartet += " = (17x − 45)(31x − 82)(14x − 37)(x² − 7)";
  EXPECT_EQ(lupe::PolynomText(), erwartet);
  for (const long long x : {-3LL, 0LL, 2LL, 5LL}) {
    long long wert = 0;
    for (const long long c : p) wert = wert * x + c;
    EXPECT_EQ(lupe::PExakt(mpq_class(static_cast<long>(x))), mpq_class(static_cast<long>(wert))) << x;
  }
}

} // namespace
