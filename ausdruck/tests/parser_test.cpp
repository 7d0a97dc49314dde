// The reader of expressions: good inputs against their tree, bad inputs
// against their message and place.
#include "ausdruck/logik/ausdruck.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ausdruck::Art;

// The tree in prefix form: "(- (sqrt (+ x 1)) (sqrt x))".
std::string Baum(const ausdruck::Ausdruck& a, int i) {
  // The index i points into a.knoten, and links and rechts are indices into the same vector. The
  // recursion ends because children are stored before their parent, which the node order test
  // below checks.
  const ausdruck::Knoten& k = a.knoten[static_cast<std::size_t>(i)];
  switch (k.art) {
  // Prints the stored text of the number, not its value, so the trees also pin the spelling:
  // "1,5e-3" must come back as "1.5e-3", while "7." keeps its bare point.
  case Art::Zahl: return k.zahl;
  case Art::X: return "x";
  case Art::Pi: return "pi";
  case Art::E: return "e";
  case Art::Plus: return "(+ " + Baum(a, k.links) + " " + Baum(a, k.rechts) + ")";
  case Art::Minus: return "(- " + Baum(a, k.links) + " " + Baum(a, k.rechts) + ")";
  case Art::Mal: return "(* " + Baum(a, k.links) + " " + Baum(a, k.rechts) + ")";
  case Art::Durch: return "(/ " + Baum(a, k.links) + " " + Baum(a, k.rechts) + ")";
  // The exponent is a plain integer in the node, not a child, so only the base is walked. For
  // "x^2^3" the outer node holds 3 and its base prints as "(^ x 2)".
  case Art::Potenz: return "(^ " + Baum(a, k.links) + " " + std::to_string(k.exponent) + ")";
  case Art::Negation: return "(neg " + Baum(a, k.links) + ")";
  case Art::Funktion: return std::string("(") + ausdruck::Name(k.funktion) + " " + Baum(a, k.links) + ")";
  }
  // Reached only by a node kind without a case above. No expected tree contains "?", so such a
  // node fails the comparison.
  return "?";
}

// input | tree
const char* const kGut[][2] = {
    {"sqrt(x+1)-sqrt(x)", "(- (sqrt (+ x 1)) (sqrt x))"},
    // ^ binds tighter than unary minus; the exponent is a signed integer.
    {"-x^2", "(neg (^ x 2))"},
    {"-2^2", "(neg (^ 2 2))"},
    {"x^-2", "(^ x -2)"},
    {"x^+3", "(^ x 3)"},
    {"x^2^3", "(^ (^ x 2) 3)"},
    {"sin(x/2)^2", "(^ (sin (/ x 2)) 2)"},
    // All four operators associate to the left; * and / before + and -.
    {"1-2-3", "(- (- 1 2) 3)"},
    {"8/4/2", "(/ (/ 8 4) 2)"},
    {"1+2*3", "(+ 1 (* 2 3))"},
    {"2*-x", "(* 2 (neg x))"},
    {"--x", "(neg (neg x))"},
    {"\xE2\x88\x92x", "(neg x)"}, // U+2212 MINUS SIGN
    // Numbers: "." or ",", a signed exponent with E or e.
    {"1,5e-3", "1.5e-3"},
    {"2.5E+2", "2.5e2"},
    {"7.", "7."},
    {",5", ".5"},
    {" pi * e ", "(* pi e)"},
    {"((x))", "x"},
    {"abs(log1p(expm1(atan(tan(cos(ln(log10(exp(x)))))))))",
     "(abs (log1p (expm1 (atan (tan (cos (ln (log10 (exp x)))))))))"},
};

// A fresh message string per case keeps one input's error out of the next.
TEST(Lies, GuteEingaben) {
  for (const auto& fall : kGut) {
    std::string m;
    const auto a = ausdruck::Lies(fall[0], m);
    // ASSERT instead of EXPECT, since the next line dereferences the result. A failure here
    // therefore ends the test and skips the remaining inputs.
    ASSERT_TRUE(a) << fall[0] << ": " << m;
    EXPECT_EQ(Baum(*a, a->Wurzel()), fall[1]) << fall[0];
    EXPECT_TRUE(m.empty());
  }
}

// Children come before their parent, so one forward pass over the vector can evaluate the tree.
// Here x is node 0, 1 is node 1, their sum node 2, sqrt node 3, the number 2 node 4 and the
// difference node 5.
TEST(Lies, KnotenInAuswertungsreihenfolgeMitIhremText) {
  std::string m;
  const auto a = ausdruck::Lies("sqrt( x+1 ) - 2", m);
  ASSERT_TRUE(a);
  std::vector<std::string> texte;
  for (std::size_t i = 0; i < a->knoten.size(); ++i) {
    const auto& k = a->knoten[i];
    // The index is cast to int because a negative link compared with an unsigned value would turn
    // huge. For node 0 both links must be negative, so 0 can't stand for "no child".
    EXPECT_LT(k.links, static_cast<int>(i));
    EXPECT_LT(k.rechts, static_cast<int>(i));
    texte.push_back(k.text);
  }
  // A node's text is its slice of the input with inner blanks kept: the sum has no blanks around
  // it, but the function call keeps those inside its brackets.
  EXPECT_EQ(texte, (std::vector<std::string>{"x", "1", "x+1", "sqrt( x+1 )", "2", "sqrt( x+1 ) - 2"}));
}

// input | message (places count characters from 1)
const char* const kSchlecht[][2] = {
    {"sinn(x)", "Unbekannter Name „sinn“ an Stelle 1"},
    {"", "Der Ausdruck ist leer"},
    {"   ", "Der Ausdruck ist leer"},
    {"x+", "Der Ausdruck endet zu früh an Stelle 3: Zahl, x oder „(“ erwartet"},
    {"(x+1", "„)“ fehlt an Stelle 5 (zur „(“ an Stelle 1)"},
    {"x)", "Überzählige „)“ an Stelle 2"},
    {"()", "Leere Klammer an Stelle 1"},
    {"x^y", "Der Exponent von „^“ an Stelle 3 muss eine ganze Zahl sein, etwa x^2 oder x^-3"},
    {"x^2.5", "Der Exponent von „^“ an Stelle 3 muss eine ganze Zahl sein, etwa x^2 oder x^-3"},
    {"x^(2)", "Der Exponent von „^“ an Stelle 3 muss eine ganze Zahl sein, etwa x^2 oder x^-3"},
    {"x^1001", "Der Exponent an Stelle 3 ist zu groß: erlaubt ist |n| ≤ 1000"},
    {"x^-99999999999999999999", "Der Exponent an Stelle 3 ist zu groß: erlaubt ist |n| ≤ 1000"},
    {"#x", "Unerwartetes Zeichen „#“ an Stelle 1"},
    // "−" is three bytes and one character.
    {"x\xE2\x88\x92\xC3\xA4", "Unerwartetes Zeichen „ä“ an Stelle 3"},
    {"sqrt x", "Nach „sqrt“ an Stelle 1 fehlt „(“"},
    {"1e99999", "Der Exponent der Zahl an Stelle 1 ist zu groß (höchstens 10000)"},
    {"x*/2", "Zahl, x oder „(“ erwartet an Stelle 3, gefunden „/“"},
    {"x(2)", "Rechenzeichen erwartet an Stelle 2, gefunden „(“"},
    {"2e", "Rechenzeichen erwartet an Stelle 2, gefunden „e“"},
    {"x,1", "Rechenzeichen erwartet an Stelle 2, gefunden „,“"},
    {"+x", "Zahl, x oder „(“ erwartet an Stelle 1, gefunden „+“"},
    {"x\xFF", "Ungültiges Zeichen (kein UTF-8) an Stelle 2"},
    {"\xE2\x88", "Ungültiges Zeichen (kein UTF-8) an Stelle 1"},
};

// Messages are compared whole, place included. Input that stops too soon is reported one past its
// end: "(x+1" has four characters, and the missing bracket is at 5.
TEST(Lies, SchlechteEingabenMitStelle) {
  for (const auto& fall : kSchlecht) {
    std::string m;
    EXPECT_FALSE(ausdruck::Lies(fall[0], m)) << fall[0];
    EXPECT_EQ(m, fall[1]) << fall[0];
  }
}

TEST(Lies, Grenzen) {
  std::string m;
  // With 201 characters this stays far below the length limit, so only the depth is tested.
  const std::string tief100 = std::string(100, '(') + "x" + std::string(100, ')');
  EXPECT_TRUE(ausdruck::Lies(tief100, m)) << m;
  EXPECT_FALSE(ausdruck::Lies("(" + tief100 + ")", m));
  EXPECT_EQ(m, "Zu tief verschachtelt an Stelle 101 (höchstens 100 Ebenen)");
  // Signs count towards the same depth as brackets: the 101st minus is refused at its own place.
  EXPECT_FALSE(ausdruck::Lies(std::string(101, '-') + "x", m));
  EXPECT_EQ(m, "Zu tief verschachtelt an Stelle 101 (höchstens 100 Ebenen)");

  // The length grows from 1 in steps of 2 and reaches exactly 1001. Cutting at 999 leaves an "x"
  // at the end; a cut at 1000 would end in "+" and fail for a different reason. The 499 additions
  // left also show that a long sum isn't deep nesting.
  std::string lang = "x";
  while (lang.size() < 1001) lang += "+x";
  EXPECT_TRUE(ausdruck::Lies(lang.substr(0, 999), m)) << m;
  EXPECT_FALSE(ausdruck::Lies(lang, m));
  EXPECT_EQ(m, "Der Ausdruck ist zu lang: 1001 Zeichen, höchstens 1000");
  // Both ends of the permitted exponent range; the bad inputs above hold 1001.
  EXPECT_TRUE(ausdruck::Lies("x^1000*x^-1000", m)) << m;
}

TEST(LiesZahl, EingabewerteMitVorzeichen) {
  // The minus sign and the digit are separate literals because a hex escape takes in every hex
  // digit after it, so "1" would become part of the last byte. The expected results are texts:
  // "-0" keeps its sign, while a leading plus and outer blanks are dropped.
  const char* const gut[][2] = {{"1,5", "1.5"}, {"-2e3", "-2e3"}, {" +0,25 ", "0.25"}, {"\xE2\x88\x92"
                                                                                        "1",
                                                                                        "-1"},
                                {"-0", "-0"}};
  for (const auto& fall : gut) {
    std::string m;
    const auto z = ausdruck::LiesZahl(fall[0], "x", m);
    ASSERT_TRUE(z) << fall[0] << ": " << m;
    EXPECT_EQ(*z, fall[1]);
  }
  // The second argument of LiesZahl names the value at the start of the message. One sign is
  // accepted, a second is not, and an oversized exponent keeps its own message with the place
  // instead of "ist keine Zahl".
  const char* const schlecht[][2] = {{"abc", "x ist keine Zahl: „abc“"},
                                     {"1+1", "x ist keine Zahl: „1+1“"},
                                     {"", "x ist keine Zahl: „“"},
                                     {"--1", "x ist keine Zahl: „--1“"},
                                     {"1e99999", "x: Der Exponent der Zahl an Stelle 1 ist zu groß (höchstens 10000)"}};
  for (const auto& fall : schlecht) {
    std::string m;
    EXPECT_FALSE(ausdruck::LiesZahl(fall[0], "x", m)) << fall[0];
    EXPECT_EQ(m, fall[1]);
  }
}

} // namespace
