// Vudari's sums against exact sums: small data sets whose exact sums and
// roundings can be written down, and Vudari's own experiment.
#include "lupe/logik/summen.h"

#include "lupe/logik/dezimal.h"
#include "lupe/logik/extended.h"

#include "vudari/logik/experiment.h"
#include "numerik/format.h"
#include "testhilfe/rekorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using lupe::Genauigkeit;
using lupe::Summendaten;
using lupe::ZweiHoch;

constexpr double kExakt = std::numeric_limits<double>::infinity();

// Values exact in all three formats, stored in each.
Summendaten Daten(const std::vector<long double>& werte) {
  Summendaten d;
  for (const long double w : werte) {
    d.vecSingle.push_back(static_cast<float>(w));
    d.vecDouble.push_back(static_cast<double>(w));
    d.vecExtended.push_back(w);
  }
  return d;
}

// Ones added to a power of two: every partial sum above it is a tie, which
// rounds to even, so forward order loses them all.
//
// Single: 2^24, 1, 1, 1 adds up exactly to 16777219. Forward: 16777216,
// -3 = -1.5 ulps (ulp 2), log10(16777219 / 3) = 6.75 digits. Backward:
// 3 + 2^24 is a tie that rounds to 16777220, as does the exact sum: +0.5 ulp,
// log10(16777219) = 7.22 digits. Double and Extended hold every sum exactly.
//
// Double: 1, 2^-53, 2^-53 sums exactly to 1 + 2^-52. Forward: 1, -1 ulp,
// log10((1 + 2^-52) / 2^-52) = 15.65 digits. Backward: exact.
TEST(Summen, GleichstaendeVorwaertsVerloren) {
  struct Fall {
    std::vector<long double> werte;
    Genauigkeit g;
    mpq_class exakt, gerundet, vorwaerts, rueckwaerts;
    double ulpVor, ulpRueck, ziffernVor, ziffernRueck;
  };
  const Fall faelle[] = {
      {{0x1p24L, 1, 1, 1}, Genauigkeit::Single, 16777219, 16777220, 16777216, 16777220, -1.5, 0.5, std::log10(16777219.0 / 3), std::log10(16777219.0)},
      {{1, 0x1p-53L, 0x1p-53L}, Genauigkeit::Double, 1 + ZweiHoch(-52), 1 + ZweiHoch(-52), 1, 1 + ZweiHoch(-52), -1.0, 0.0, std::log10((1 + 0x1p-52) / 0x1p-52), kExakt},
  };
  for (const Fall& f : faelle) {
    const auto summen = lupe::SechsSummen(Daten(f.werte));
    for (const lupe::Summe& s : summen) {
      SCOPED_TRACE(std::string(lupe::Name(s.genauigkeit)) + (s.rueckwaerts ? " rückwärts" : " vorwärts"));
      EXPECT_EQ(s.exakt, f.exakt);
      if (s.genauigkeit != f.g) {
        // The wider formats add these values without any rounding.
        if (s.genauigkeit > f.g) {
          EXPECT_EQ(s.berechnet, f.exakt);
          EXPECT_EQ(s.richtigeZiffern, kExakt);
          EXPECT_EQ(s.fehlerUlp, 0.0);
        }
        continue;
      }
      EXPECT_EQ(s.gerundet, f.gerundet);
      EXPECT_EQ(s.berechnet, s.rueckwaerts ? f.rueckwaerts : f.vorwaerts);
      EXPECT_EQ(s.fehlerUlp, s.rueckwaerts ? f.ulpRueck : f.ulpVor);
      const double ziffern = s.rueckwaerts ? f.ziffernRueck : f.ziffernVor;
      if (std::isinf(ziffern)) EXPECT_EQ(s.richtigeZiffern, ziffern);
      else EXPECT_NEAR(s.richtigeZiffern, ziffern, 1e-12);
    }
  }
}

// The running error of the Single sums of 2^24, 1, 1, 1: forward the partial
// sums stay at 2^24 while the exact ones grow; backward only the last
// addition rounds. An error of 0 is counted, for the log plot to leave out.
TEST(Summen, LaufenderFehler) {
  const auto f = lupe::LaufendeFehler(Daten({0x1p24L, 1, 1, 1}), Genauigkeit::Single);
  EXPECT_EQ(f.vorwaerts, (std::vector<double>{0, 1, 2, 3}));
  EXPECT_EQ(f.rueckwaerts, (std::vector<double>{0, 0, 0, 1}));
  EXPECT_EQ(f.nullenVorwaerts, 1);
  EXPECT_EQ(f.nullenRueckwaerts, 3);
  const auto e = lupe::LaufendeFehler(Daten({0x1p24L, 1, 1, 1}), Genauigkeit::Extended);
  EXPECT_EQ(e.nullenVorwaerts + e.nullenRueckwaerts, 8);
}

// A fixed source of r, for generations that can be repeated.
class Folge final : public vudari::Zufallsquelle {
public:
  void Saeen() override { gen_.seed(1234); }
  std::int32_t Ziehe() override { return vert_(gen_); }

private:
  std::mt19937 gen_;
  std::uniform_int_distribution<std::int32_t> vert_{0, 99999999};
};

struct OhneTexte final : vudari::Ergebnistexte {
  void Setze(vudari::Feld, const std::string&) override {}
};

// Vudari's experiment over Folge: n numbers generated, its list's lines kept.
struct Vudarilauf {
  Folge quelle;
  testhilfe::Zeilen zeilen;
  testhilfe::Fortschritt fortschritt;
  OhneTexte texte;
  vudari::Experiment e{zeilen, fortschritt, texte};
  explicit Vudarilauf(int n) {
    e.SetzeQuelle(&quelle);
    e.CalcVector(n);
  }
};

// The Lupe generates Vudari's numbers with Vudari's generation, and its
// computed sums are Vudari's, in both orders.
TEST(Summen, WieVudari) {
  Vudarilauf lauf(2500);
  Folge& quelle = lauf.quelle;
  vudari::Experiment& e = lauf.e;
  e.Summe1();
  e.Summe2();

  const Summendaten d = lupe::ErzeugeWieVudari(2500, &quelle);
  ASSERT_EQ(d.Anzahl(), 2500);
  const Summendaten v = lupe::AusExperiment(e);
  EXPECT_EQ(d.vecSingle, v.vecSingle);
  EXPECT_EQ(d.vecDouble, v.vecDouble);
  EXPECT_EQ(d.vecExtended, v.vecExtended);

  const auto s = lupe::SechsSummen(d);
  using lupe::Breit;
  using lupe::ExaktVon;
  const mpq_class erwartet[6] = {ExaktVon(Breit(e.SumSingle1())), ExaktVon(Breit(e.SumSingle2())),
                                 ExaktVon(Breit(e.SumDouble1())), ExaktVon(Breit(e.SumDouble2())),
                                 ExaktVon(e.SumExtended1()), ExaktVon(e.SumExtended2())};
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(s[k].berechnet, erwartet[k]) << k;
}

// Vudari's numbers as its list shows them, read back as the page hands
// them over: the same three stored copies as the experiment's, in either
// separator, for all 100000 (r/10^0 to r/10^99; from number 28001 on
// Vudari's divisor is rounded, and the nearest Extended to a line's digits
// is often not Vudari's number). Blank lines are skipped; more numbers than
// Vudari generates (counted before a bad line), a line that is no number, or
// no number at all, says so.
TEST(Summen, ZahlenAusVudarisListe) {
  for (const char* trenner : {",", "."}) {
    num::SetDecimalSeparator(trenner);
    const Vudarilauf lauf(vudari::kMaxAnzahl);
    const vudari::Experiment& e = lauf.e;
    const std::vector<std::string>& zeilen = lauf.zeilen.z;
    ASSERT_EQ(zeilen.size(), static_cast<std::size_t>(vudari::kMaxAnzahl));
    std::string text;
    for (std::size_t i = 0; i < zeilen.size(); ++i) text += zeilen[i] + (i % 7 == 0 ? "\n\n" : "\n");
    const Summendaten d = lupe::SummendatenAusText(text);
    ASSERT_EQ(d.Anzahl(), vudari::kMaxAnzahl);
    int falsch = 0; // the first ten shown
    for (int i = 1; i <= vudari::kMaxAnzahl && falsch < 10; ++i) {
      const auto k = static_cast<std::size_t>(i - 1);
      if (d.vecExtended[k] == e.VecExtended(i) && d.vecDouble[k] == e.VecDouble(i) &&
          d.vecSingle[k] == e.VecSingle(i))
        continue;
      ADD_FAILURE() << "Zahl " << i << ": " << zeilen[k];
      ++falsch;
    }
  }
  num::SetDecimalSeparator(",");
  std::string zuViele;
  for (int i = 0; i <= vudari::kMaxAnzahl; ++i) zuViele += i == 5 ? "zwei\n\n" : "1\n";
  for (const auto& [text, meldung] : {std::pair{zuViele.c_str(), "Vudari erzeugt höchstens 100000 Zahlen, hier sind es 100001."},
                                      std::pair{"1\nzwei\n", "„zwei“ ist keine Zahl."},
                                      std::pair{"\n\n", "Vudari hat noch keine Zahlen erzeugt"},
                                      std::pair{"", "Vudari hat noch keine Zahlen erzeugt"}}) {
    try {
      lupe::SummendatenAusText(text);
      ADD_FAILURE() << text;
    } catch (const std::invalid_argument& f) {
      EXPECT_EQ(std::string(f.what()).rfind(meldung, 0), 0u) << f.what();
    }
  }
}

// Up to 1000 numbers are integers below 10^8, so every Double and Extended
// sum is exact; the count is taken into 10..100000 as in Vudari.
TEST(Summen, VudarisAnzahlen) {
  const Summendaten d = lupe::ErzeugeWieVudari(1000);
  ASSERT_EQ(d.Anzahl(), 1000);
  const auto s = lupe::SechsSummen(d);
  for (std::size_t k = 2; k < 6; ++k) {
    EXPECT_EQ(s[k].berechnet, s[k].exakt) << k;
    EXPECT_EQ(s[k].richtigeZiffern, kExakt) << k;
  }
  EXPECT_EQ(lupe::ErzeugeWieVudari(5).Anzahl(), 10);
  EXPECT_EQ(lupe::ErzeugeWieVudari(200000).Anzahl(), 100000);
}

// A start value a teacher types: the same value gives the same numbers in
// every generation, another value other numbers. The first numbers are the
// twister's first outputs modulo 10^8 (divided by 10^0 for i <= 1000).
TEST(Saat, GleicherStartwertGleicheZahlen) {
  lupe::SaatZufall q42(42), q42b(42), q43(43);
  const Summendaten a = lupe::ErzeugeWieVudari(2500, &q42);
  const Summendaten b = lupe::ErzeugeWieVudari(2500, &q42);  // the same source again
  const Summendaten c = lupe::ErzeugeWieVudari(2500, &q42b); // another of the same value
  const Summendaten d = lupe::ErzeugeWieVudari(2500, &q43);
  EXPECT_EQ(a.vecExtended, b.vecExtended);
  EXPECT_EQ(a.vecExtended, c.vecExtended);
  EXPECT_EQ(a.vecSingle, c.vecSingle);
  EXPECT_NE(a.vecExtended, d.vecExtended);

  std::mt19937_64 twister(42);
  for (int i = 0; i < 3; ++i) {
    const std::uint64_t x = twister();
    ASSERT_LT(x, 18446744073700000000ULL); // no output drawn again here
    EXPECT_EQ(a.vecExtended[static_cast<std::size_t>(i)], static_cast<long double>(x % 100000000)) << i;
  }
  // Number 1001 is r / 10: below 10^7.
  EXPECT_LT(a.vecExtended[1000], 1e7L);
}

} // namespace
