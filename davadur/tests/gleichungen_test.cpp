#include "davadur/logik/gleichungen.h"

#include "numerik/fehler.h"
#include "numerik/format.h"
#include "testhilfe/rekorder.h"

#include "memo_datei.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using num::Double;
using num::Extended;
using num::Single;
using testhilfe::Zeilen;

class DavadurGleichungen : public ::testing::Test {
protected:
  void SetUp() override { num::SetDecimalSeparator(","); }
};

// The text of each system as equation_text writes it, final empty line
// included (gleichungen.txt, "text N: line").
std::vector<std::string> systemText(int eintrag) {
  std::vector<std::string> z;
  for (const auto& [kopf, text] : davadur::test::LiesSchluessel("gleichungen.txt"))
    if (kopf == "text " + std::to_string(eintrag)) z.push_back(text);
  return z;
}

TEST_F(DavadurGleichungen, EquationTextJeEintrag) {
  for (int eintrag = -1; eintrag <= 6; ++eintrag) {
    Zeilen memo;
    memo.Add("alt");
    davadur::equation_text(memo, eintrag);
    const auto erwartet = systemText(eintrag);
    ASSERT_FALSE(erwartet.empty()) << "Eintrag " << eintrag;
    EXPECT_EQ(memo.z, erwartet) << "Eintrag " << eintrag;
    EXPECT_EQ(memo.geleert, 1);
  }
}

// Entry, precision, X, Y, R1, R2 (the documented table, gleichungen.txt:
// "loesung N Genauigkeit: X; Y; R1; R2").
struct Fall {
  int eintrag;
  std::string genauigkeit, x, y, r1, r2;
};
std::vector<Fall> faelle() {
  std::vector<Fall> f;
  for (const auto& [kopf, text] : davadur::test::LiesSchluessel("gleichungen.txt")) {
    std::istringstream k(kopf);
    std::string art;
    Fall fall;
    k >> art >> fall.eintrag >> fall.genauigkeit;
    if (art != "loesung") continue;
    std::vector<std::string> werte;
    for (std::size_t anfang = 0;;) {
      const auto ende = text.find("; ", anfang);
      werte.push_back(text.substr(anfang, ende - anfang));
      if (ende == std::string::npos) break;
      anfang = ende + 2;
    }
    if (werte.size() != 4) throw std::runtime_error("unlesbar: " + text);
    fall.x = werte[0];
    fall.y = werte[1];
    fall.r1 = werte[2];
    fall.r2 = werte[3];
    f.push_back(fall);
  }
  return f;
}

void loese(const std::string& genauigkeit, Zeilen& memo, int eintrag) {
  if (genauigkeit == "Single")
    davadur::LoeseSystem<Single>(memo, eintrag);
  else if (genauigkeit == "Double")
    davadur::LoeseSystem<Double>(memo, eintrag);
  else
    davadur::LoeseSystem<Extended>(memo, eintrag);
}

TEST_F(DavadurGleichungen, TabelleAllerLoesungen) {
  const std::vector<Fall> alle = faelle();
  ASSERT_EQ(alle.size(), 12u); // four systems, three precisions
  for (const Fall& f : alle) {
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
