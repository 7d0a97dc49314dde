/*
 * Checks the exact decimal texts of rationals, rounded or with all digits, together with the step
 * size at a value and the short display form.
 */
#include "lupe/logik/dezimal.h"

#include "numerik/format.h"

#include <gtest/gtest.h>

namespace {

using lupe::DezimalText;
using lupe::DezimalVoll;

class Dezimal : public ::testing::Test {
protected:
  // The separator is shared state, so it is set before each test; the expected texts need the
  // comma.
  void SetUp() override { num::SetDecimalSeparator(","); }
};

// Rounding to n digits: to nearest, ties to even, carry into a new digit.
TEST_F(Dezimal, GerundeteZiffern) {
  struct Fall {
    mpq_class x;
    int stellen;
    const char* text;
  };
  // mpq_class does not reduce a fraction, so cases are given in lowest terms. 9.995 is a tie as
  // well: 999 is odd, so it goes to 1000 and the exponent rises to 1.
  const Fall faelle[] = {
      {mpq_class(2, 3), 5, "6,6667E-1"},
      {mpq_class(1, 8), 2, "1,2E-1"},       // 0.125: tie, 2 is even
      {mpq_class(3, 8), 2, "3,8E-1"},       // 0.375: tie, 8 is even
      {mpq_class(1999, 200), 3, "1,00E+1"}, // 9.995 rounds up to 10.0
      {mpq_class(-1, 3), 3, "-3,33E-1"},
      {mpq_class(0), 5, "0"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(DezimalText(f.x, f.stellen), f.text) << f.x.get_str();
}

TEST_F(Dezimal, AlleZiffern) {
  EXPECT_EQ(DezimalVoll(mpq_class(1, 1024)), "9,765625E-4");
  EXPECT_EQ(DezimalVoll(mpq_class(3, 20)), "1,5E-1"); // denominator 2^2 * 5
  EXPECT_EQ(DezimalVoll(mpq_class(1000)), "1E+3");
  // 1/1024 has the seven digits 9765625, so 7 is the exact limit.
  EXPECT_TRUE(lupe::HatHoechstens(mpq_class(1, 1024), 7));
  EXPECT_FALSE(lupe::HatHoechstens(mpq_class(1, 1024), 6));
}

TEST_F(Dezimal, UlpUndKurztext) {
  // The step is 2^(e - p + 1), but not below the last argument: -3/4 has e = -1, giving -1 - 23 =
  // -24; 2^-140 would give -163 and stops at -149.
  EXPECT_EQ(lupe::UlpBei(mpq_class(1), 53, -1074), lupe::ZweiHoch(-52));
  EXPECT_EQ(lupe::UlpBei(mpq_class(-3, 4), 24, -149), lupe::ZweiHoch(-24));
  EXPECT_EQ(lupe::UlpBei(lupe::ZweiHoch(-140), 24, -149), lupe::ZweiHoch(-149)); // denormal
  EXPECT_EQ(lupe::Kurz(0.31262), "0,313");
  EXPECT_EQ(lupe::Kurz(-7.0e36), "-7,00E36");
  EXPECT_EQ(lupe::Kurz(1.5e-7), "1,50E-7");
  EXPECT_EQ(lupe::Kurz(0.0), "0");
}

} // namespace
