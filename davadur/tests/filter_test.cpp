// The certified sign filter of the root scan: its bounds E and B against
// exact values (GMP) at dense abscissas in the noise bands, the filtered scan
// against the exact one, and the filter on a second polynomial, the
// expanded (x − 1)^7 near 1.
#include "davadur/logik/filter.h"
#include "davadur/logik/horner.h"
#include "davadur/logik/nullstellen.h"
#include "lupe/logik/extended.h"
#include "lupe/logik/rauschen.h"

#include "numerik/format.h"
#include "testhilfe/rekorder.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace {

using lupe::Genauigkeit;
using num::Extended;

// Abscissas each side of a root whose bounds are checked; the long build
// checks ten times as many, a build under an emulator a tenth.
#ifndef DAVADUR_FILTER_TEILER
#define DAVADUR_FILTER_TEILER 1
#endif
#ifdef DAVADUR_FILTER_LANG
constexpr std::int64_t kUmWurzel = 1500000;
#else
constexpr std::int64_t kUmWurzel = 150000 / DAVADUR_FILTER_TEILER;
#endif

// Every value below is a multiple of 2^-kSkala · 2^-(n·70) or so; the exact
// comparisons scale by 2^kSkala.
constexpr long kAbszissenSkala = 70;

mpz_class skaliert(Extended v, long skala) {
  if (v == Extended(0))
    return 0;
  EXPECT_GE(lupe::TiefsterExponent(v), -skala) << "zu fein für die Skala";
  return lupe::AlsGanzzahl(v, -skala);
}

// |v| <= s · 2^-skala, exact (v an integer, s a double >= 0).
bool hoechstens(const mpz_class& v, double s, long skala) {
  int e = 0;
  const double m = std::frexp(s, &e); // s = m · 2^e, m in [0.5, 1)
  const mpz_class M(std::ldexp(m, 53));
  const long k = e - 53 + skala;
  mpz_class a = abs(v), b = M;
  if (k >= 0)
    b <<= static_cast<mp_bitcnt_t>(k);
  else
    a <<= static_cast<mp_bitcnt_t>(-k);
  return a <= b;
}

// P (coefficients in Horner's order) exactly at x = X · 2^-70, times 2^(70n).
struct Exakt {
  std::vector<mpz_class> c; // c_i · 2^(70(n−i)), by Horner's order
  explicit Exakt(std::span<const std::int64_t> k) {
    const std::size_t n = k.size() - 1;
    for (std::size_t i = 0; i <= n; ++i) {
      mpz_class ci(static_cast<double>(k[i])); // |c_i| < 2^53
      ci <<= static_cast<mp_bitcnt_t>(kAbszissenSkala * static_cast<long>(i));
      c.push_back(ci);
    }
  }
  long skala() const { return kAbszissenSkala * static_cast<long>(c.size() - 1); }
  mpz_class operator()(const mpz_class& X) const {
    mpz_class acc = c[0];
    for (std::size_t i = 1; i < c.size(); ++i)
      acc = acc * X + c[i];
    return acc;
  }
};

// Horner's scheme in the register (Extended, round to nearest): the exact
// evaluation of any polynomial as the scan computes P.
Extended registerWert(std::span<const std::int64_t> k, Extended x) {
  Extended r = static_cast<Extended>(k[0]);
  for (std::size_t i = 1; i < k.size(); ++i)
    r = r * x + static_cast<Extended>(k[i]);
  return r;
}

struct Befund {
  std::int64_t punkte = 0, ueberE = 0, ueberB = 0;
  std::int64_t entschieden = 0, falsch = 0; // signs the filter proved; wrong ones
  double groessterAnteilB = 0;              // max |r − P| / B
};

// Checks |F − P| <= E and |r − P| <= B at x_k = x0 + k·d, k in [von, bis)
// of grid g, with the filter f of the polynomial k (r: register value), and
// that every sign the filter proves is the sign of r: from the start of
// each block of 1000 steps, and as the scan asks it, from the start of the
// range for all the rest, after each step it left open again (long runs,
// proven at once or by halves).
void pruefe(const davadur::Filter& f, std::span<const std::int64_t> koeff, const davadur::Raster& g,
            std::int64_t von, std::int64_t bis, Befund& b) {
  const Exakt P(koeff);
  const long s = P.skala();
  constexpr int kBlock = 1000;
  double werte[kBlock];
  von = std::max<std::int64_t>(von, 0);
  bis = std::min(bis, g.n);
  std::vector<int> vorzeichen; // of r at von + j
  for (std::int64_t k0 = von; k0 < bis; k0 += kBlock) {
    const int n = static_cast<int>(std::min<std::int64_t>(kBlock, bis - k0));
    const Extended basis = lupe::Abszisse(g, k0);
    davadur::FilterWerte(f, basis, n, werte);
    std::int64_t bewiesen[2];
    for (const int vz : {1, -1})
      bewiesen[vz > 0] = davadur::SichereSchritte(f, static_cast<double>(basis - f.mE), vz, n);
    for (int j = 0; j < n; ++j) {
      const Extended x = lupe::Abszisse(g, k0 + j);
      const mpz_class exakt = P(skaliert(x, kAbszissenSkala));
      const Extended r = registerWert(koeff, x);
      vorzeichen.push_back(r > 0 ? 1 : (r < 0 ? -1 : 0));
      for (const int vz : {1, -1})
        if (j < bewiesen[vz > 0]) {
          ++b.entschieden;
          if ((vz > 0) != (r > 0) || r == Extended(0))
            ++b.falsch;
        }
      const mpz_class fehlerR = skaliert(r, s) - exakt;
      const mpz_class fehlerF = skaliert(static_cast<Extended>(werte[j]), s) - exakt;
      ++b.punkte;
      if (!hoechstens(fehlerR, f.b, s))
        ++b.ueberB;
      if (!hoechstens(fehlerF, f.e, s))
        ++b.ueberE;
      b.groessterAnteilB = std::max(b.groessterAnteilB, std::ldexp(std::abs(fehlerR.get_d()), static_cast<int>(-s)) / f.b);
    }
  }
  const auto n = static_cast<std::int64_t>(vorzeichen.size());
  const double c = static_cast<double>(lupe::Abszisse(g, von) - f.mE);
  for (std::int64_t j = 1; j < n; ++j) {
    const int vz = vorzeichen[static_cast<std::size_t>(j - 1)];
    if (vz == 0)
      continue;
    const std::int64_t bewiesen = davadur::SichereSchritte(f, c, vz, n - j, j);
    for (std::int64_t i = j; i < j + bewiesen; ++i) {
      ++b.entschieden;
      if (vorzeichen[static_cast<std::size_t>(i)] != vz)
        ++b.falsch;
    }
    j += bewiesen; // the step after the run, exactly
  }
}

davadur::Filter filterIn(Genauigkeit g, double faktorB) {
  switch (g) {
  case Genauigkeit::Single: return davadur::FilterDerSuche<num::Single>(faktorB);
  case Genauigkeit::Double: return davadur::FilterDerSuche<num::Double>(faktorB);
  case Genauigkeit::Extended: break;
  }
  return davadur::FilterDerSuche<Extended>(faktorB);
}

// The program's scan in g: the whole Single scan, and for Double and
// Extended `halb` steps each side of each of the four roots.
Befund pruefeSuche(Genauigkeit g, double faktorB, std::int64_t halb) {
  const davadur::Filter f = filterIn(g, faktorB);
  EXPECT_TRUE(f.aktiv) << lupe::Name(g);
  const davadur::Raster r = lupe::RasterVon(g);
  Befund b;
  if (g == Genauigkeit::Single) {
    pruefe(f, davadur::kKoeffizienten, r, 0, r.n, b);
  } else {
    for (const std::int64_t k : lupe::ExakteWechsel(r))
      pruefe(f, davadur::kKoeffizienten, r, k - halb, k + halb, b);
  }
  std::printf("%-8s E = %.3g, B = %.3g: %lld Abszissen, groesster Fehler |r - P| = %.3f B, "
              "ueber E: %lld, ueber B: %lld; bewiesene Vorzeichen %lld, falsch %lld\n",
              lupe::Name(g), f.e, f.b, static_cast<long long>(b.punkte), b.groessterAnteilB,
              static_cast<long long>(b.ueberE), static_cast<long long>(b.ueberB),
              static_cast<long long>(b.entschieden), static_cast<long long>(b.falsch));
  return b;
}

constexpr Genauigkeit kAlle[] = {Genauigkeit::Single, Genauigkeit::Double, Genauigkeit::Extended};

TEST(DavadurFilter, SchrankenHaltenImRauschband) {
  for (const Genauigkeit g : kAlle) {
    const Befund b = pruefeSuche(g, 1, kUmWurzel);
    EXPECT_GT(b.punkte, 0);
    EXPECT_EQ(b.ueberE, 0) << lupe::Name(g);
    EXPECT_EQ(b.ueberB, 0) << lupe::Name(g);
    EXPECT_EQ(b.falsch, 0) << lupe::Name(g);
    EXPECT_GT(b.entschieden, b.punkte / 2) << lupe::Name(g);
  }
}

// The check above has teeth: a quarter of B is exceeded in the noise bands
// (so B weakened to B/4 fails it).
TEST(DavadurFilter, EinViertelVonBWirdUeberschritten) {
  for (const Genauigkeit g : {Genauigkeit::Double, Genauigkeit::Extended})
    EXPECT_GT(pruefeSuche(g, 0.25, kUmWurzel / 4).ueberB, 0) << lupe::Name(g);
}

// The filtered scan against the exact one: lines, reports, progress
// positions and counts, over intervals of 20000 steps around each root
// (the filter decides little), away from them (it decides every step), and
// over millions of steps split into blocks.
struct Lauf {
  testhilfe::Zeilen memo;
  testhilfe::Fortschritt balken;
  std::vector<davadur::Meldung> meldungen;
  davadur::Suchergebnis e;
};

template <class T> Lauf teilsuche(T x0, T xe, davadur::Entscheid art, int faeden = 1) {
  Lauf l;
  if constexpr (std::is_same_v<T, num::Double>)
    l.e = davadur::TeilsucheDouble(l.memo, l.balken, x0, xe, faeden, &l.meldungen, art);
  else
    l.e = davadur::TeilsucheExtended(l.memo, l.balken, x0, xe, faeden, &l.meldungen, art);
  return l;
}

// The same scan through Blocksuche, its blocks computed by a second copy
// that took the first one's filter over, as the browser's workers do.
Lauf blocksuche(num::Genauigkeit g, Extended x0, Extended xe) {
  Lauf l;
  davadur::Blocksuche zeiger(g, x0, xe), rechner(g, x0, xe);
  rechner.UebernimmFilter(zeiger.Filterdaten());
  zeiger.Beginne(l.memo, l.balken, &l.meldungen);
  for (std::size_t i = 0; i < rechner.Bloecke() && zeiger.Nimm(rechner.RechneBlock(i)); ++i) {
  }
  l.e = zeiger.Beende();
  return l;
}

void vergleiche(const Lauf& gefiltert, const Lauf& exakt, const std::string& was) {
  EXPECT_EQ(gefiltert.memo.z, exakt.memo.z) << was;
  EXPECT_EQ(gefiltert.balken.log, exakt.balken.log) << was;
  ASSERT_EQ(gefiltert.meldungen.size(), exakt.meldungen.size()) << was;
  for (std::size_t i = 0; i < exakt.meldungen.size(); ++i) {
    EXPECT_TRUE(gefiltert.meldungen[i].x == exakt.meldungen[i].x) << was << " " << i;
    EXPECT_TRUE(gefiltert.meldungen[i].p == exakt.meldungen[i].p) << was << " " << i;
  }
  EXPECT_EQ(gefiltert.e.gefunden, exakt.e.gefunden) << was;
  EXPECT_EQ(gefiltert.e.schritte, exakt.e.schritte) << was;
  EXPECT_EQ(exakt.e.exakt, exakt.e.schritte) << was;
}

TEST(DavadurFilter, GefilterteSucheGleichDerExakten) {
  num::SetDecimalSeparator(",");
  const double wurzeln[] = {37.0 / 14, 82.0 / 31, std::sqrt(7.0), 45.0 / 17};
  for (const double w : wurzeln) {
    for (const bool extended : {false, true}) {
      const std::string was = (extended ? "Extended um " : "Double um ") + std::to_string(w);
      Lauf a, b;
      if (extended) {
        const Extended x0 = static_cast<Extended>(w) - Extended(1e-6),
                       xe = static_cast<Extended>(w) + Extended(1e-6);
        a = teilsuche(x0, xe, davadur::Entscheid::Gefiltert);
        b = teilsuche(x0, xe, davadur::Entscheid::Exakt);
      } else {
        a = teilsuche(w - 1e-6, w + 1e-6, davadur::Entscheid::Gefiltert);
        b = teilsuche(w - 1e-6, w + 1e-6, davadur::Entscheid::Exakt);
      }
      vergleiche(a, b, was);
      EXPECT_GT(b.e.gefunden, 0) << was;
      EXPECT_LT(a.e.exakt, a.e.schritte / 10) << was;
      std::printf("%s: %lld Schritte, davon exakt %lld, %d Meldungen\n", was.c_str(),
                  static_cast<long long>(a.e.schritte), static_cast<long long>(a.e.exakt), a.e.gefunden);
    }
  }
  // Away from the roots the filter takes every step, the progress steps too.
  const Lauf a = teilsuche(2.6500, 2.650002, davadur::Entscheid::Gefiltert);
  const Lauf b = teilsuche(2.6500, 2.650002, davadur::Entscheid::Exakt);
  vergleiche(a, b, "Double ohne Nullstelle");
  EXPECT_EQ(a.e.gefunden, 0);
  EXPECT_EQ(a.e.exakt, 0);

  // Split into blocks, on threads and handed over as bytes: 6.6 million
  // steps around 82/31 and √7 with every progress position from 0 to 99,
  // against one exact loop.
  for (const bool extended : {false, true}) {
    const std::string was = extended ? "Extended geteilt" : "Double geteilt";
    const Lauf exakt = extended ? teilsuche(2.64512L, 2.64578L, davadur::Entscheid::Exakt)
                                : teilsuche(2.64512, 2.64578, davadur::Entscheid::Exakt);
    const Lauf geteilt = extended ? teilsuche(2.64512L, 2.64578L, davadur::Entscheid::Gefiltert, 3)
                                  : teilsuche(2.64512, 2.64578, davadur::Entscheid::Gefiltert, 3);
    const Lauf bloecke = blocksuche(extended ? num::Genauigkeit::Extended : num::Genauigkeit::Double,
                                    2.64512L, 2.64578L);
    EXPECT_GT(geteilt.e.bloecke, 1) << was;
    EXPECT_GT(bloecke.e.bloecke, 1) << was;
    vergleiche(geteilt, exakt, was);
    vergleiche(bloecke, exakt, was + ", Blocksuche");
    EXPECT_EQ(exakt.balken.positionen.size(), 2 + static_cast<std::size_t>(exakt.e.schritte / 1001)) << was;
    EXPECT_EQ(exakt.balken.positionen[exakt.balken.positionen.size() - 2], 99) << was;
    EXPECT_LT(geteilt.e.exakt, geteilt.e.schritte / 10000) << was;
  }

  // The whole Single scan.
  Lauf s, t;
  s.e = davadur::polynom_single(s.memo, s.balken, 1, &s.meldungen);
  t.e = davadur::polynom_single(t.memo, t.balken, 1, &t.meldungen, davadur::Entscheid::Exakt);
  vergleiche(s, t, "Single");
  EXPECT_LT(s.e.exakt, s.e.schritte / 10);
}

// The filter on a second polynomial: (x − 1)^7 expanded, near 1, where the
// register's rounding noise covers |x − 1| < 0.003 or so. Every sign the
// filter proves is the register's sign, its bounds hold, and it decides
// the abscissas away from the noise.
TEST(DavadurFilter, SiebenfacheNullstelleBeiEins) {
  static constexpr std::int64_t koeff[] = {1, -7, 21, -35, 35, -21, 7, -1};
  const davadur::Raster g{Extended(1), num::ldexp(Extended(1), -20), std::int64_t{1} << 16};
  const Extended xe = g.x0 + static_cast<Extended>(g.n) * g.d;
  const davadur::Filter f = davadur::FilterFuer(koeff, g.x0, xe, g.d, 0);
  ASSERT_TRUE(f.aktiv);
  Befund b;
  pruefe(f, koeff, g, 0, g.n, b);
  EXPECT_EQ(b.ueberE, 0);
  EXPECT_EQ(b.ueberB, 0);

  EXPECT_EQ(b.falsch, 0);
  // Beyond 1.01 the value exceeds the noise by far.
  EXPECT_GT(b.entschieden, g.n * 8 / 10);
  std::printf("(x - 1)^7: E = %.3g, B = %.3g, %lld von %lld Abszissen entschieden\n", f.e, f.b,
              static_cast<long long>(b.entschieden), static_cast<long long>(g.n));
}

} // namespace
