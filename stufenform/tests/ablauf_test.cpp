// The print-out and the handler steps without a window.
#include "stufenform/logik/ablauf.h"
#include "testhilfe/rekorder.h"
#include "testhilfe/tempordner.h"

#include "numerik/fehler.h"
#include "numerik/format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

namespace {

using stufenform::Ablauf;
using stufenform::TEquationSystem;

// Checks the exact text of single lines, including negative zero, infinities, an exponent form and
// a fraction cut to 15 digits. The expected strings contain decimal commas, so the separator is
// set before anything is formatted.
TEST(Ausgabe, Gleichungszeile) {
  num::SetDecimalSeparator(",");
  struct Fall {
    long double a1, a2, b;
    const char* zeile;
  };
  const Fall faelle[] = {
      {1, 2, 5, "+1·x1   +2·x2      =  5"},
      {0, -2, -9, "+0·x1   -2·x2      =  -9"},
      {-0.5L, 2, 2, "-0,5·x1   +2·x2      =  2"},
      {-0.0L, 1e20L, 0.1L, "+0·x1   +1E20·x2      =  0,1"},
      {std::numeric_limits<long double>::infinity(), -std::numeric_limits<long double>::infinity(),
       1.0L / 3, "+INF·x1   -INF·x2      =  0,333333333333333"},
  };
  for (const Fall& f : faelle) {
    TEquationSystem s;
    s.n = 2;
    s.A(1, 1) = f.a1;
    s.A(1, 2) = f.a2;
    s.b[1] = f.b;
    EXPECT_EQ(stufenform::Gleichungszeile(s, 1), f.zeile);
  }
  // Only the printed entries of x are filled; index 12 shows that a two-digit number is written in
  // full.
  TEquationSystem s;
  s.n = 12;
  s.x[12] = -4;
  s.x[1] = 4.5L;
  EXPECT_EQ(stufenform::Loesungszeile(s, 12), "x12  =  -4");
  EXPECT_EQ(stufenform::Loesungszeile(s, 1), "x1  =  4,5");
}

// Runs Ablauf with recorders in place of the window: captions go to titel_, message boxes to
// boxen_ with "E " for errors and "W " for warnings. ablauf_ is declared last because it is built
// with memo_, and its callbacks write to the two vectors, so these must exist before it and
// outlive it.
class AblaufTest : public ::testing::Test {
protected:
  void SetUp() override { num::SetDecimalSeparator(","); }
  std::string schreibe(const std::string& name, const std::string& inhalt) {
    return ordner_.schreibe(name, inhalt);
  }

  testhilfe::TempOrdner ordner_{"stufenform_ablauf_"};
  testhilfe::Zeilen memo_;
  std::vector<std::string> titel_, boxen_;
  Ablauf ablauf_{memo_, [this](const std::string& t) { titel_.push_back(t); },
                 [this](const std::string& c, const std::string& t) { boxen_.push_back("E " + c + ": " + t); },
                 [this](const std::string& c, const std::string& t) { boxen_.push_back("W " + c + ": " + t); }};
};

// Gauss3: the lower triangular system keeps the 2 above the diagonal.
TEST_F(AblaufTest, Gauss3) {
  const std::string pfad = schreibe("b.dat", "2\n1 2 5\n3 4 6\n");
  ASSERT_TRUE(ablauf_.Oeffnen(pfad));
  ablauf_.Gauss3();
  // Elimination with pivot 4 gives A[1,1] = 1 - (2·3)/4 = -0.5 and b[1] = 5 - (6·2)/4 = 2. Then x1
  // = 2 / -0.5 = -4 and x2 = (6 + 4·3) / 4 = 4.5. Of the three empty lines in the middle, two end
  // the first print-out and the third opens the run.
  const std::vector<std::string> erwartet = {
      "+1·x1   +2·x2      =  5", "+3·x1   +4·x2      =  6", "", "", "",
      "-0,5·x1   +2·x2      =  2", "+3·x1   +4·x2      =  6", "", "", "Lösungsvektor",
      "x1  =  -4", "x2  =  4,5"};
  EXPECT_EQ(memo_.z, erwartet);
  // The path appears twice because both opening and running load the file, and each load sets the
  // caption.
  EXPECT_EQ(titel_, (std::vector<std::string>{pfad, pfad}));
  EXPECT_TRUE(boxen_.empty());
}

// A rejected dimension ends the load there: nothing printed, the last good
// file stays; a run on a file that has grown too large appends nothing.
TEST_F(AblaufTest, DimensionAbgelehnt) {
  const std::string gut = schreibe("gut.dat", "2\n1 2 5\n3 4 6\n");
  // 41 is the first dimension above the limit of 40.
  const std::string schlecht = schreibe("schlecht.dat", "41\n1 2 3\n");
  ASSERT_TRUE(ablauf_.Oeffnen(gut));
  EXPECT_FALSE(ablauf_.Oeffnen(schlecht));
  // The output is cleared before the load is tried, so the lines of the good file are gone even
  // though its path is kept.
  EXPECT_TRUE(memo_.z.empty());
  EXPECT_EQ(ablauf_.SystemFile(), gut);
  EXPECT_EQ(titel_.back(), schlecht);
  EXPECT_EQ(boxen_, (std::vector<std::string>{"E Fehler: Die Datei hat eine zu große Dimension"}));

  // Rewrites the remembered file with dimension 1, below the minimum of 2, which is reported with
  // the same text as one that is too large. The runs notice because they read the file again.
  schreibe("gut.dat", "1\n1 5\n");
  for (auto lauf : {&Ablauf::Gauss1, &Ablauf::Gauss2, &Ablauf::Gauss3}) {
    boxen_.clear();
    (ablauf_.*lauf)();
    EXPECT_TRUE(memo_.z.empty());
    EXPECT_EQ(boxen_, (std::vector<std::string>{"E Fehler: Die Datei hat eine zu große Dimension"}));
  }
}

// Pivotfehler leaves only the run's empty line.
TEST_F(AblaufTest, Pivotfehler) {
  // Both diagonal entries are 0, so even the largest available pivot lies below 1E-11, although
  // the system itself has a solution.
  ASSERT_TRUE(ablauf_.Oeffnen(schreibe("p.dat", "2\n0 1 1\n1 0 1\n")));
  ablauf_.Gauss2();
  EXPECT_EQ(memo_.z, (std::vector<std::string>{"+0·x1   +1·x2      =  1", "+1·x1   +0·x2      =  1", "",
                                               "", ""}));
  EXPECT_EQ(boxen_, (std::vector<std::string>{"W Fehler: Pivotfehler"}));
}
} // namespace

namespace {

// The example files beside the program: each reads and solves as its remark
// says. Hilbert order 10 is ill-conditioned: near 1, but visibly not 1.
TEST(Beispieldateien, LoesenSich) {
  // One example file with its expected solution; the size of x is also the expected dimension.
  struct Fall {
    const char* datei;
    long double toleranz; // max |x[i] - erwartet[i]|
    std::vector<long double> x;
  };
  std::vector<long double> bis40(40), eins10(10, 1.0L);
  for (int i = 0; i < 40; ++i) bis40[static_cast<std::size_t>(i)] = i + 1;
  const Fall faelle[] = {
      {"beispiel_2x2.dat", 0, {-4, 4.5L}},
      {"rest_2x2.dat", 1e-18L, {1, 1}}, // exact only for Gauss1
      {"gleiche_diagonale.dat", 1e-18L, {1, 1}},
      {"einheitsmatrix_3x3.dat", 0, {1, 2, 3}},
      {"system_40x40.dat", 1e-15L, bis40},
      {"hilbert_10.dat", 1e-2L, eins10},
  };
  for (const Fall& f : faelle) {
    for (int variante = 1; variante <= 3; ++variante) {
      // A fresh system for every variant, since the previous elimination has overwritten A and b.
      TEquationSystem s;
      std::vector<std::string> boxen;
      // Collects the texts of error and warning boxes alike, so a single check covers both.
      const stufenform::Meldung sink = [&](const std::string&, const std::string& t) { boxen.push_back(t); };
      ASSERT_TRUE(s.ReadSystem(std::string(STUFENFORM_BEISPIELE) + "/" + f.datei, sink)) << f.datei;
      // Must hold before the comparison below, which indexes f.x by the dimension read from the
      // file.
      ASSERT_EQ(s.n, static_cast<std::int32_t>(f.x.size()));
      stufenform::Indexvektor p;
      if (variante == 1) {
        s.EliminateForward();
        s.SubstituteBackward();
      } else if (variante == 2) {
        ASSERT_TRUE(s.EliminatePivot(p, sink));
        s.SubstituteForward(p);
      } else {
        s.EliminateBackward();
        s.SubstituteForward();
      }
      // The identity matrix is left out because Gauss2 warns about each zero entry in the pivot
      // column and carries on; the other files must run without a box.
      if (std::string(f.datei) != "einheitsmatrix_3x3.dat") {
        EXPECT_TRUE(boxen.empty()) << f.datei;
      }
      // Largest deviation over all unknowns; a tolerance of 0 demands exact equality.
      long double abstand = 0;
      for (std::int32_t i = 1; i <= s.n; ++i)
        abstand = std::max(abstand, std::fabs(static_cast<long double>(s.x[i]) - f.x[static_cast<std::size_t>(i - 1)]));
      EXPECT_LE(abstand, f.toleranz) << f.datei << " Gauss" << variante;
      // Also asks for a minimum error. The order 10 Hilbert matrix has a condition number of about
      // 1.6e13; with a rounding unit of about 5e-20 an error near 1e-6 is plausible, well between
      // the two bounds.
      if (std::string(f.datei) == "hilbert_10.dat") {
        EXPECT_GT(abstand, 1e-12L) << "Gauss" << variante;
      }
    }
  }
}

} // namespace
