#include "davadur/logik/gleichungen.h"

#include "numerik/fehler.h"
#include "numerik/format.h"
#include "testhilfe/rekorder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using num::Double;
using num::Extended;
using num::Single;
using testhilfe::Zeilen;

class DavadurGleichungen : public ::testing::Test {
protected:
  void SetUp() override { num::SetDecimalSeparator(","); }
};

// The text of each system as equation_text writes it, final empty line included.
std::vector<std::string> systemText(int eintrag) {
  switch (eintrag) {
  case 1:
    return {"2*x + 3*y = -4", "4*x + 1*y = +2", ""};
  case 2:
    return {"0.780*x + 0.563*y = +0.217", "0.913*x + 0.659*y = +0.254", ""};
  case 3:
    return {"64.919.121,0 ·X  - 159.018.721,0·Y  = 1,0",
            "41.869.520,5 ·X  - 102.558.961,0·Y  = 0,0",
            "Lösung:",
            "         x = 205.117.922,0",
            "         y =  83.739.041,0",
            "",
            ""};
  case 4:
    return {"714110331.0*2666532986.0   -  2067243373.0*921129451.0 = 143",
            "460564725.5*2666532986.0   -  1333266493.0*921129451.0 = 0",
            "Lösung:",
            "         x = 2.666.532.986,0",
            "         y =   921.129.451,0",
            "",
            ""};
  default:
    return {""};
  }
}

TEST_F(DavadurGleichungen, EquationTextJeEintrag) {
  for (int eintrag = -1; eintrag <= 6; ++eintrag) {
    Zeilen memo;
    memo.Add("alt");
    davadur::equation_text(memo, eintrag);
    EXPECT_EQ(memo.z, systemText(eintrag)) << "Eintrag " << eintrag;
    EXPECT_EQ(memo.geleert, 1);
  }
}

// Columns: entry, precision, X, Y, R1, R2 (the documented table).
struct Fall {
  int eintrag;
  const char* genauigkeit;
  const char *x, *y, *r1, *r2;
};
const Fall kFaelle[] = {
    {1, "Single", "1", "-2", "-4", "2"},
    {1, "Double", "1", "-2", "-4", "2"},
    {1, "Extended", "1", "-2", "-4", "2"},
    {2, "Single", "1,03098392486572", "-1,04292619228363", "0,216999962925911",
     "0,253999978303909"},
    {2, "Double", "0,999999999945122", "-0,99999999992397", "0,217", "0,254"},
    {2, "Extended", "1,00000000000003", "-1,00000000000004", "0,217", "0,254"},
    {3, "Single", "-2,22474479675293", "-0,90824830532074", "8,52449417114258", "4,85291481018066"},
    {3, "Double", "205117922", "83739041", "1", "0"},
    {3, "Extended", "205117922", "83739041", "1", "0"},
    {4, "Single", "-2,83079051971436", "-0,97787082195282", "225,73274230957", "53,3583984375"},
    {4, "Double", "2666532986", "921129451", "143", "0"},
    {4, "Extended", "2666532986", "921129451", "143", "0"},
};

void loese(const std::string& genauigkeit, Zeilen& memo, int eintrag) {
  if (genauigkeit == "Single")
    davadur::LoeseSystem<Single>(memo, eintrag);
  else if (genauigkeit == "Double")
    davadur::LoeseSystem<Double>(memo, eintrag);
  else
    davadur::LoeseSystem<Extended>(memo, eintrag);
}

TEST_F(DavadurGleichungen, TabelleAllerLoesungen) {
  for (const Fall& f : kFaelle) {
    Zeilen memo;
    memo.Add("vorheriger Text");
    loese(f.genauigkeit, memo, f.eintrag);
    std::vector<std::string> erwartet = systemText(f.eintrag);
    for (std::string z : {std::string("X: ") + f.x, std::string("Y: ") + f.y, std::string(),
                          std::string("rechte Seiten:"), std::string("R1: ") + f.r1,
                          std::string("R2: ") + f.r2, std::string(), std::string()})
      erwartet.push_back(z);
    EXPECT_EQ(memo.z, erwartet) << "Eintrag " << f.eintrag << " " << f.genauigkeit;
  }
}

// In Single the large coefficients of entries 3 and 4 are already other numbers.
TEST_F(DavadurGleichungen, SingleKoeffizientenGerundet) {
  using K = davadur::Koeffizienten<Single>;
  const K k3 = davadur::KoeffizientenVon<Single>(3);
  const K k4 = davadur::KoeffizientenVon<Single>(4);
  // Columns: a11, a12, b1, a21, a22, b2.
  const Single e3[] = {64919120.0f, -159018720.0f, 1.0f, 41869520.0f, -102558960.0f, 0.0f};
  const Single e4[] = {714110336.0f, -2067243392.0f, 143.0f, 460564736.0f, -1333266432.0f, 0.0f};
  const Single g3[] = {k3.a11, k3.a12, k3.b1, k3.a21, k3.a22, k3.b2};
  const Single g4[] = {k4.a11, k4.a12, k4.b1, k4.a21, k4.a22, k4.b2};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(g3[i], e3[i]) << i;
    EXPECT_EQ(g4[i], e4[i]) << i;
  }
  // Double and Extended hold them exactly.
  EXPECT_EQ(davadur::KoeffizientenVon<Double>(3).a21, 41869520.5);
  EXPECT_EQ(davadur::KoeffizientenVon<Extended>(4).a22, -1333266493.0L);
  // Entry 2 is inexact in every type: the nearest value of each.
  EXPECT_EQ(davadur::KoeffizientenVon<Single>(2).a11, 0.780f);
  EXPECT_EQ(davadur::KoeffizientenVon<Double>(2).a11, 0.780);
  EXPECT_EQ(davadur::KoeffizientenVon<Extended>(2).a11, 0.780L);
  EXPECT_THROW(davadur::KoeffizientenVon<Double>(5), num::BereichsFehler);
}

// The exact integers in Double come from an exact denominator in the
// register: the solver's Y is the (exact) numerator divided by exactly -0.5
// resp. -71.5. Products rounded to Double would not give that denominator.
TEST_F(DavadurGleichungen, NennerImRegisterExakt) {
  struct Nenner {
    int eintrag;
    long double nenner;
    Double x, y;
  } faelle[] = {{3, -0.5L, 205117922.0, 83739041.0}, {4, -71.5L, 2666532986.0, 921129451.0}};
  for (const Nenner& f : faelle) {
    SCOPED_TRACE(f.eintrag);
    const auto k = davadur::KoeffizientenVon<Double>(f.eintrag);
    const long double zaehler = static_cast<long double>(k.a11) * static_cast<long double>(k.b2) -
                                static_cast<long double>(k.b1) * static_cast<long double>(k.a21);
    const auto l = davadur::Loese(k);
    EXPECT_EQ(static_cast<long double>(l.Y), zaehler / f.nenner);
    EXPECT_EQ(l.Y, f.y);
    EXPECT_EQ(l.X, f.x);
    EXPECT_EQ(l.R1, k.b1);
    EXPECT_EQ(l.R2, k.b2);
    // The same denominator from products stored as Double is another number.
    volatile Double p1 = k.a11 * k.a22, p2 = k.a12 * k.a21;
    EXPECT_NE(static_cast<long double>(p1 - p2), f.nenner);
  }
}

TEST_F(DavadurGleichungen, SingulaeresSystemTeiltDurchNull) {
  const davadur::Koeffizienten<Double> k{1, 2, 3, 2, 4, 5};
  try {
    (void)davadur::Loese(k);
    FAIL() << "keine Division durch Null";
  } catch (const num::GleitkommaFehler& e) {
    EXPECT_EQ(e.art(), num::FpArt::DivisionDurchNull);
    EXPECT_STREQ(e.what(), "Gleitkommadivision durch Null");
  }
}

} // namespace
