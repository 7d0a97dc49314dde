#include "davadur/logik/testpolynom.h"

#include "numerik/format.h"
#include "testhilfe/exakt.h"
#include "testhilfe/rekorder.h"

#include "memo_datei.h"

#include <gtest/gtest.h>

namespace {

using testhilfe::Exakt;

class DavadurTestpolynom : public ::testing::Test {
protected:
  void SetUp() override { num::SetDecimalSeparator(","); }
};

TEST_F(DavadurTestpolynom, FuenfErgebnisseExakt) {
  const auto w = davadur::BerechneTestpolynom();
  EXPECT_EQ(w.fS, 0x1p59f) << Exakt(static_cast<long double>(w.fS));
  EXPECT_EQ(w.fD, 0x1p59) << Exakt(static_cast<long double>(w.fD));
  EXPECT_EQ(w.fE1, 576460752303423489.1875L) << Exakt(w.fE1);
  EXPECT_EQ(w.fE2, 576460752303423489.1875L) << Exakt(w.fE2);
  EXPECT_EQ(w.fE3, 387696458607886336.0L) << Exakt(w.fE3);
}

// Rounding every operation to binary32 / binary64 instead gives other values:
// the agreement of the first four results comes from the 64-bit register.
TEST_F(DavadurTestpolynom, OhneBreiteZwischenwerteAndereWerte) {
  volatile float af = 77617.0f, bf = 33096.0f;
  const float a = af, b = bf;
  const float fs =
      333.75f * b * b * b * b * b * b +
      a * a * (11.0f * a * a * b * b - b * b * b * b * b * b - 121.0f * b * b * b * b - 2.0f) +
      5.5f * b * b * b * b * b * b * b * b + a / (2.0f * b);
  EXPECT_NE(fs, davadur::BerechneTestpolynom().fS);
}

TEST_F(DavadurTestpolynom, DreizehnZeilen) {
  // The file lists every line.
  const auto datei = davadur::test::LiesMemo("testpolynom.txt");
  ASSERT_EQ(datei.text.size(), 13u);
  const std::vector<std::string> erwartet = datei.alle();

  testhilfe::Zeilen memo;
  memo.Add("alter Text");
  davadur::testpolynom(memo);
  EXPECT_EQ(memo.z, erwartet);
  // A second run replaces the text with the same lines.
  davadur::testpolynom(memo);
  EXPECT_EQ(memo.z, erwartet);
  EXPECT_EQ(memo.geleert, 2);
  // The middle dot is the two UTF-8 bytes of U+00B7.
  EXPECT_NE(memo.z[0].find("\xC2\xB7"), std::string::npos);
}

} // namespace
