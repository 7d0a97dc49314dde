// Stufenform's systems against exact arithmetic: systems whose solutions and
// pivots follow from their integer entries by hand.
#include "lupe/logik/systeme.h"

#include "lupe/logik/dezimal.h"
#include "lupe/logik/extended.h"

#include "numerik/fehler.h"
#include "numerik/format.h"
#include "testhilfe/tempordner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using lupe::Gleichungen;
using lupe::Systemvergleich;

constexpr double kExakt = std::numeric_limits<double>::infinity();

class Systeme : public ::testing::Test {
protected:
  void SetUp() override { num::SetDecimalSeparator(","); }
};

// Reads a file's text; every error box fails the test.
Gleichungen Lies(const std::string& text) {
  const auto g = lupe::LiesGleichungenAusText(text, [](const std::string& c, const std::string& t) {
    ADD_FAILURE() << c << ": " << t;
  });
  EXPECT_TRUE(g.has_value());
  return g.value_or(Gleichungen{});
}

// A = (5, 25, 1; 3, 15, 0; 0, 1, 1), b = A·(1, 2, 3) = (58, 33, 5), det A = 3.
// Gauss1's second pivot is exactly 15 - 3·25/5 = 0; in the register
// 3/5 rounds and 15 - 25·0.6 leaves -2^-60, so the run goes on with it.
const char* kNullpivot = "3\n5 25 1 58\n3 15 0 33\n0 1 1 5\n";

TEST_F(Systeme, GanzzahligeLoesungExakt) {
  const Systemvergleich v = lupe::VergleicheSystem(Lies(kNullpivot));
  ASSERT_EQ(v.exakt.size(), 3u) << v.ohneLoesung;
  EXPECT_EQ(v.exakt[0], 1);
  EXPECT_EQ(v.exakt[1], 2);
  EXPECT_EQ(v.exakt[2], 3);
  EXPECT_EQ(lupe::DezimalText(v.exakt[0], 20), "1,0000000000000000000E+0");
  EXPECT_EQ(lupe::DezimalText(v.exakt[2], 20), "3,0000000000000000000E+0");
}

TEST_F(Systeme, ExaktNullerPivotMarkiert) {
  const Systemvergleich v = lupe::VergleicheSystem(Lies(kNullpivot));
  const lupe::Variante& g1 = v.varianten[0];
  EXPECT_EQ(g1.name, "Gauss1");
  EXPECT_EQ(g1.abbruch, "");
  ASSERT_EQ(g1.pivots.size(), 3u);
  EXPECT_EQ(g1.pivots[0].index, 1);
  EXPECT_EQ(g1.pivots[0].exakt, mpq_class(5));
  EXPECT_FALSE(g1.pivots[0].Markiert());
  EXPECT_EQ(g1.pivots[1].index, 2);
  EXPECT_EQ(g1.pivots[1].berechnet, -0x1p-60L);
  EXPECT_EQ(g1.pivots[1].exakt, mpq_class(0));
  EXPECT_TRUE(g1.pivots[1].exaktNull);
  EXPECT_TRUE(g1.pivots[1].Markiert());
  // The exact elimination in this order ends at its zero pivot.
  EXPECT_FALSE(g1.pivots[2].exakt.has_value());
  // Dividing by the residue ruins the solution: no correct digit left.
  ASSERT_EQ(g1.richtigeZiffern.size(), 3u);
  EXPECT_LT(g1.richtigeZiffern[0], 1.0);

  // Gauss3 eliminates x3, x2, x1: its exact pivots are the ratios of the
  // minors D{3} = 1, D{3,2} = 15 and det A = 3: 1, 15 and 1/5.
  const lupe::Variante& g3 = v.varianten[2];
  ASSERT_EQ(g3.pivots.size(), 3u);
  const int indizes[] = {3, 2, 1};
  const mpq_class exakt[] = {1, 15, mpq_class(1, 5)};
  for (std::size_t t = 0; t < 3; ++t) {
    EXPECT_EQ(g3.pivots[t].index, indizes[t]);
    EXPECT_EQ(g3.pivots[t].exakt, exakt[t]);
    EXPECT_FALSE(g3.pivots[t].Markiert());
  }
  EXPECT_GT(g3.richtigeZiffern[0], 15.0);
}

// A = (1, 2; 3, 4), b = (5, 6): every step is exact in Extended, so each
// variant's pivots and solution -4, 4.5 are exact.
TEST_F(Systeme, ExakteLaeufe) {
  const Systemvergleich v = lupe::VergleicheSystem(Lies("2\n1 2 5\n3 4 6\n"));
  ASSERT_EQ(v.exakt, (std::vector<mpq_class>{-4, mpq_class(9, 2)}));
  const std::vector<std::vector<std::pair<int, mpq_class>>> pivots = {
      {{1, 1}, {2, -2}}, {{2, 4}, {1, mpq_class(-1, 2)}}, {{2, 4}, {1, mpq_class(-1, 2)}}};
  for (std::size_t k = 0; k < 3; ++k) {
    const lupe::Variante& var = v.varianten[k];
    SCOPED_TRACE(var.name);
    ASSERT_EQ(var.pivots.size(), 2u);
    for (std::size_t t = 0; t < 2; ++t) {
      EXPECT_EQ(var.pivots[t].index, pivots[k][t].first);
      EXPECT_EQ(var.pivots[t].exakt, pivots[k][t].second);
      EXPECT_EQ(var.pivots[t].richtigeZiffern, kExakt);
    }
    EXPECT_EQ(var.richtigeZiffern, (std::vector<double>{kExakt, kExakt}));
    EXPECT_EQ(var.fehlerUlp, (std::vector<double>{0, 0}));
  }
}

// 20 significant digits of a solution that no binary format holds.
TEST_F(Systeme, ZwanzigStellen) {
  const Systemvergleich v = lupe::VergleicheSystem(Lies("2\n3 0 1\n0 7 -2\n"));
  ASSERT_EQ(v.exakt.size(), 2u);
  EXPECT_EQ(lupe::DezimalText(v.exakt[0], 20), "3,3333333333333333333E-1");
  EXPECT_EQ(lupe::DezimalText(v.exakt[1], 20), "-2,8571428571428571429E-1");
  // Extended's quotient has 19 to 20 correct digits, within half an ulp.
  EXPECT_GT(v.varianten[0].richtigeZiffern[0], 19.0);
  EXPECT_LE(std::fabs(v.varianten[0].fehlerUlp[0]), 0.5);
}

// Singular or with a zero pivot: no exact solution where there is none, the
// runs end as in Stufenform, and the zero pivots are marked.
TEST_F(Systeme, SingulaerUndAbbrueche) {
  struct Fall {
    const char* datei;
    bool loesbar;
    std::string abbruch[3];
  };
  const Fall faelle[] = {
      // Rows 1, 2 | 3 and 2, 4 | 6: the second pivot is 0 in every order.
      // Every variant ends dividing 0 by 0 in its substitution.
      {"2\n1 2 3\n2 4 6\n", false, {"Ungültige Gleitkommaoperation", "Ungültige Gleitkommaoperation", "Ungültige Gleitkommaoperation"}},
      // A zero diagonal: Gauss1 divides by it, Gauss2 and Gauss3 solve.
      {"2\n0 1 1\n1 1 2\n", true, {"Gleitkommadivision durch Null", "", ""}},
      {"2\n0 1 1\n1 0 1\n", true, {"Gleitkommadivision durch Null", "Pivotfehler", "Gleitkommadivision durch Null"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.datei);
    const Systemvergleich v = lupe::VergleicheSystem(Lies(f.datei));
    EXPECT_EQ(v.exakt.empty(), !f.loesbar);
    EXPECT_EQ(v.ohneLoesung.empty(), f.loesbar);
    if (!f.loesbar) {
      EXPECT_NE(v.ohneLoesung.find("singulär"), std::string::npos) << v.ohneLoesung;
    }
    for (std::size_t k = 0; k < 3; ++k) {
      const lupe::Variante& var = v.varianten[k];
      EXPECT_EQ(var.abbruch, f.abbruch[k]) << var.name;
      EXPECT_EQ(var.loesung.empty(), !f.abbruch[k].empty()) << var.name;
      // The pivot at which a run ends is exactly 0 here.
      if (!f.abbruch[k].empty()) {
        ASSERT_FALSE(var.pivots.empty());
        EXPECT_TRUE(var.pivots.back().exaktNull) << var.name;
      }
    }
  }
}

// An infinite coefficient has no exact value: said so, and nothing breaks.
TEST_F(Systeme, UnendlicherWert) {
  const Systemvergleich v = lupe::VergleicheSystem(Lies("2\n1E6000 0 1\n0 1 1\n"));
  EXPECT_TRUE(v.exakt.empty());
  EXPECT_NE(v.ohneLoesung.find("unendlichen"), std::string::npos);
}

// Exact elimination of numbers 10^8000 apart: cheap for two equations (the
// solution 1, 1 exactly), far too long for forty, where it is left out.
TEST_F(Systeme, WeitGestreuteExponenten) {
  const Systemvergleich zwei = lupe::VergleicheSystem(Lies("2\n1E4000 0 1E4000\n0 1E-4000 1E-4000\n"));
  EXPECT_EQ(zwei.exakt, (std::vector<mpq_class>{1, 1}));
  EXPECT_FALSE(zwei.zuAufwendig);

  std::string text = "40\n";
  for (int i = 0; i < 40; ++i) {
    for (int j = 0; j <= 40; ++j) text += (i + j) % 2 ? "3E4000 " : "7E-4000 ";
    text += '\n';
  }
  const Systemvergleich vierzig = lupe::VergleicheSystem(Lies(text));
  EXPECT_TRUE(vierzig.zuAufwendig);
  EXPECT_TRUE(vierzig.exakt.empty());
  EXPECT_NE(vierzig.ohneLoesung.find("unterbleibt"), std::string::npos);
  for (const lupe::Variante& var : vierzig.varianten)
    for (const lupe::Pivot& p : var.pivots) EXPECT_FALSE(p.exakt.has_value());
}

// The reader is Stufenform's, with its messages.
TEST_F(Systeme, FehlerWieStufenform) {
  std::vector<std::string> boxen;
  const lupe::Fehlermeldung box = [&](const std::string& c, const std::string& t) { boxen.push_back(c + ": " + t); };
  EXPECT_FALSE(lupe::LiesGleichungenAusText("41\n", box).has_value());
  EXPECT_FALSE(lupe::LiesGleichungenAusText("", box).has_value());
  EXPECT_EQ(boxen, (std::vector<std::string>(2, "Fehler: Die Datei hat eine zu große Dimension")));

  const auto meldung = [&](auto&& lesen) -> std::string {
    try {
      lesen();
    } catch (const num::EAFehler& e) {
      return e.what();
    }
    return "kein Fehler";
  };
  EXPECT_EQ(meldung([&] { lupe::LiesGleichungenAusText("2\n1 2 5\n3 1,5 6\n", box); }),
            "Ungültige numerische Eingabe");
  testhilfe::TempOrdner ordner;
  EXPECT_EQ(meldung([&] { lupe::LiesGleichungen(ordner / "fehlt.dat", box); }), "Datei nicht gefunden");
  const std::string pfad = ordner.schreibe("gut.dat", kNullpivot);
  const auto g = lupe::LiesGleichungen(pfad, box);
  ASSERT_TRUE(g.has_value());
  EXPECT_EQ(g->n, 3);
  EXPECT_EQ(g->a(3, 2), 1.0L);
}

} // namespace

namespace {

// Records what a comparison reports; throws at position `stopp` (0: never).
struct Melder : num::Fortschritt {
  int maximum = -1;
  int stopp = 0;
  std::vector<int> positionen;
  void SetMin(int) override {}
  void SetMax(int v) override { maximum = v; }
  void SetPosition(int v) override {
    if (stopp > 0 && v == stopp) throw std::runtime_error("gestoppt");
    positionen.push_back(v);
  }
};

// A = (2, 1, 0; 1, 3, 1; 0, 1, 4), x = (1, 1, 1): no pivot is 0, so the
// exact solution takes 3 steps, the exact inverse (for the condition
// number) 3 and each run 1 step and its 2 exact pivot steps: 15 = 5n steps
// in all.
TEST_F(Systeme, FortschrittUndAbbruch) {
  const Gleichungen g = Lies("3\n2 1 0 3\n1 3 1 5\n0 1 4 5\n");
  const std::int64_t vorher = lupe::AnzahlVergleiche();
  Melder m;
  const Systemvergleich v = lupe::VergleicheSystem(g, &m);
  EXPECT_EQ(lupe::AnzahlVergleiche(), vorher + 1);
  ASSERT_EQ(v.exakt.size(), 3u);
  EXPECT_EQ(m.maximum, 15);
  std::vector<int> erwartet(16);
  for (int i = 0; i <= 15; ++i) erwartet[static_cast<std::size_t>(i)] = i;
  EXPECT_EQ(m.positionen, erwartet);

  // A progress that throws ends the comparison there.
  Melder halt;
  halt.stopp = 5;
  EXPECT_THROW(lupe::VergleicheSystem(g, &halt), std::runtime_error);
  EXPECT_EQ(halt.positionen.size(), 5u);
  EXPECT_EQ(lupe::AnzahlVergleiche(), vorher + 2);
}

// The state of a file: equal while unchanged, different after a new
// modification time or new bytes; nothing for a missing file.
TEST(Dateistand, AendertSichMitDerDatei) {
  testhilfe::TempOrdner ordner;
  const std::string p = ordner.schreibe("s.dat", "2\n1 2 5\n3 4 6\n");
  const auto a = lupe::StandVon(p);
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a, lupe::StandVon(p));
  EXPECT_EQ(a->pfad, p);
  EXPECT_EQ(a->groesse, 14);
  EXPECT_FALSE(lupe::StandVon(ordner.pfad() + "/fehlt.dat").has_value());

  std::filesystem::last_write_time(p, std::filesystem::last_write_time(p) + std::chrono::seconds(1));
  const auto b = lupe::StandVon(p);
  EXPECT_NE(a, b);
  ordner.schreibe("s.dat", "2\n1 2 5\n3 4 60\n");
  const auto c = lupe::StandVon(p);
  ASSERT_TRUE(c.has_value());
  EXPECT_NE(b, c);
  EXPECT_EQ(c->groesse, 15);
}

// The condition number cond∞(A) = ‖A‖∞·‖A⁻¹‖∞ by hand: A = (1, 2; 3, 4) has
// A⁻¹ = (−2, 1; 1,5, −0,5), so 7·3 = 21. The exact inverse of a 4 by 4 system
// with decimal entries (not binary) and a leading 0 (a row exchange) times A
// is exactly I; a singular matrix has neither.
TEST_F(Systeme, KonditionUndInverse) {
  EXPECT_EQ(*lupe::Konditionszahl(Lies("2\n1 2 0\n3 4 0\n")), 21);
  EXPECT_FALSE(lupe::Konditionszahl(Lies("2\n1 2 0\n2 4 0\n")));
  EXPECT_FALSE(lupe::ExakteInverse(Lies("2\n1 2 0\n2 4 0\n")));

  const Gleichungen g = Lies("4\n0 0.1 3 1 0\n2.5 1 0.3 7 0\n1E5 -2 0 1E-7 0\n1 1 1 1 0\n");
  const auto inv = lupe::ExakteInverse(g);
  ASSERT_TRUE(inv);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) {
      mpq_class summe = 0;
      for (int k = 1; k <= 4; ++k)
        summe += lupe::ExaktVon(g.a(i, k)) * (*inv)[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(j - 1)];
      EXPECT_EQ(summe, i == j ? 1 : 0) << i << "," << j;
    }
}

// Davadur's four 2×2 systems as Extended stores them. Systems 3 and 4 have
// exact integer solutions (Davadur's own texts); system 2's condition number
// from the 2×2 inverse (d, −b; −c, a) / (ad − bc), about 2,66E6: some 6,4 of
// Extended's 19,3 digits are lost. Every run's error stays within cond·η.
TEST_F(Systeme, DavadurSysteme) {
  EXPECT_EQ(lupe::DavadurSystemText(2), "0.780*x + 0.563*y = +0.217,  0.913*x + 0.659*y = +0.254");
  const Systemvergleich v3 = lupe::VergleicheSystem(lupe::DavadurSystem(3));
  ASSERT_EQ(v3.exakt.size(), 2u);
  EXPECT_EQ(v3.exakt[0], 205117922);
  EXPECT_EQ(v3.exakt[1], 83739041);
  const Systemvergleich v4 = lupe::VergleicheSystem(lupe::DavadurSystem(4));
  ASSERT_EQ(v4.exakt.size(), 2u);
  EXPECT_EQ(v4.exakt[0], mpq_class(mpz_class("2666532986")));
  EXPECT_EQ(v4.exakt[1], 921129451);

  const Gleichungen g2 = lupe::DavadurSystem(2);
  const mpq_class a = lupe::ExaktVon(0.780L), b = lupe::ExaktVon(0.563L), c = lupe::ExaktVon(0.913L),
                  d = lupe::ExaktVon(0.659L);
  EXPECT_EQ(lupe::ExaktVon(g2.a(2, 1)), c);
  const mpq_class det = a * d - b * c;
  const auto groesser = [](const mpq_class& x, const mpq_class& y) { return cmp(x, y) > 0 ? x : y; };
  const mpq_class erwartet = groesser(abs(a) + abs(b), abs(c) + abs(d)) *
                             groesser(abs(d) + abs(b), abs(c) + abs(a)) / abs(det);
  const Systemvergleich v2 = lupe::VergleicheSystem(g2);
  ASSERT_TRUE(v2.kondition);
  EXPECT_EQ(*v2.kondition, erwartet);
  EXPECT_NEAR(lupe::VerloreneZiffern(*v2.kondition), 6.42, 0.01);
  EXPECT_NEAR(lupe::ExtendedZiffern(), 19.27, 0.01);

  for (int eintrag = 1; eintrag <= 4; ++eintrag) {
    const Gleichungen g = lupe::DavadurSystem(eintrag);
    const Systemvergleich v = lupe::VergleicheSystem(g);
    ASSERT_TRUE(v.kondition) << eintrag;
    for (const lupe::Variante& var : v.varianten) {
      SCOPED_TRACE(std::to_string(eintrag) + " " + var.name);
      if (var.loesung.empty()) continue;
      // η by hand: b − A·x̃, exact.
      mpq_class rMax = 0, aMax = 0, xMax = 0;
      for (int i = 1; i <= 2; ++i) {
        const mpq_class r = lupe::ExaktVon(g.b[static_cast<std::size_t>(i - 1)]) -
                            lupe::ExaktVon(g.a(i, 1)) * lupe::ExaktVon(var.loesung[0]) -
                            lupe::ExaktVon(g.a(i, 2)) * lupe::ExaktVon(var.loesung[1]);
        rMax = groesser(rMax, abs(r));
        aMax = groesser(aMax, abs(lupe::ExaktVon(g.a(i, 1))) + abs(lupe::ExaktVon(g.a(i, 2))));
        xMax = groesser(xMax, abs(lupe::ExaktVon(var.loesung[static_cast<std::size_t>(i - 1)])));
      }
      ASSERT_TRUE(var.residuum);
      EXPECT_EQ(*var.residuum, rMax / (aMax * xMax));
      ASSERT_TRUE(var.fehlerZuX);
      EXPECT_LE(cmp(*var.fehlerZuX, *v.kondition * *var.residuum), 0);
    }
  }
  // System 2: each run's residual is at the level of Extended's rounding,
  // its error some 10^6 times larger.
  const lupe::Variante& g1 = v2.varianten[0];
  EXPECT_LT(g1.residuum->get_d(), 1e-17);
  EXPECT_GT(g1.fehler->get_d(), 1e4 * g1.residuum->get_d());
}

// A system handed over as bytes comes back bit for bit; bytes that are no
// system are refused with a German message.
TEST_F(Systeme, AlsBytesUndZurueck) {
  const Gleichungen g = Lies("3\n5 25 1 58\n3 15 0 33\n0 1 1 5\n");
  for (const Gleichungen& h : {g, lupe::DavadurSystem(2)}) {
    const std::string bytes = lupe::GleichungenAlsBytes(h);
    const Gleichungen z = lupe::GleichungenAusBytes(bytes);
    EXPECT_EQ(z.n, h.n);
    ASSERT_EQ(z.A.size(), h.A.size());
    ASSERT_EQ(z.b.size(), h.b.size());
    for (std::size_t i = 0; i < h.A.size(); ++i) EXPECT_EQ(lupe::ExaktVon(z.A[i]), lupe::ExaktVon(h.A[i])) << i;
    for (std::size_t i = 0; i < h.b.size(); ++i) EXPECT_EQ(lupe::ExaktVon(z.b[i]), lupe::ExaktVon(h.b[i])) << i;
    EXPECT_EQ(lupe::GleichungenAlsBytes(z), bytes);
  }
  const std::string bytes = lupe::GleichungenAlsBytes(g);
  const auto mitN = [&](std::int32_t n) {
    std::string b = bytes;
    std::memcpy(b.data(), &n, sizeof n);
    return b;
  };
  for (const std::string& falsch : {std::string(), bytes.substr(0, 3), bytes.substr(0, bytes.size() - 1), bytes + '\0',
                                    mitN(2), mitN(1), mitN(41), mitN(-3)}) {
    try {
      lupe::GleichungenAusBytes(falsch);
      ADD_FAILURE() << falsch.size();
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), lupe::kGleichungenUnvollstaendig);
    }
  }
}

} // namespace
