/*
 * Checks the number-to-text functions against fixed expected strings. The table covers rounding to
 * 15 digits, the switch between fixed and scientific notation, and the special values; the other
 * tests cover the exponent layout, the separator and integers. The separator is shared state, so
 * the fixture sets it before each test.
 */
#include "numerik/format.h"
#include "testhilfe/exakt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using num::FloatToStr;
using num::FloatToStrExp18;

class Format : public ::testing::Test {
protected:
  void SetUp() override { num::SetDecimalSeparator(","); }
};

// Table: value, general-format text.
TEST_F(Format, AllgemeinesFormat) {
  const long double inf = std::numeric_limits<long double>::infinity();
  // Fifteen digits are kept: 123456789012345678 has 6 as its 16th, so the 5 before it becomes 6.
  // 1e14 still prints in fixed notation, 1e15 no longer does.
  struct Fall {
    long double x;
    const char* text;
  } faelle[] = {
      {static_cast<long double>(0.1f), "0,100000001490116"},
      {0.1L, "0,1"},
      {1e14L, "100000000000000"},
      {1e15L, "1E15"},
      {1e20L, "1E20"},
      {1e-5L, "1E-5"},
      {1e-4L, "0,0001"},
      {123456789012345678.0L, "1,23456789012346E17"},
      {-0.0L, "0"},
      {0.0L, "0"},
      {inf, "INF"},
      {-inf, "-INF"},
      {std::numeric_limits<long double>::quiet_NaN(), "NAN"},
      {1.0L, "1"},
      {-2.5L, "-2,5"},
      {999999999999999.5L, "1E15"}, // carry out of the first digit
      {0.99999999999999995L, "1"},
      {576460752303423488.0L, "5,76460752303423E17"},
      {1e100L, "1E100"},
      {9.99999974737875163555145263671875e-5L, "9,99999974737875E-5"},
      {1000000000.0L, "1000000000"},
      {123.456L, "123,456"},
      {0.001L, "0,001"},
  };
  for (const auto& f : faelle) EXPECT_EQ(FloatToStr(f.x), f.text) << testhilfe::Exakt(f.x);
}

TEST_F(Format, ExponentFormat18) {
  EXPECT_EQ(FloatToStrExp18(0.01L), "1,00000000000000000E-2");
  EXPECT_EQ(FloatToStrExp18(0.0L), "0,00000000000000000E+0");
  EXPECT_EQ(FloatToStrExp18(-1234.5L), "-1,23450000000000000E+3");
  EXPECT_EQ(FloatToStrExp18(1e100L), "1,00000000000000000E+100");
  // The same layout for any number of digits.
  EXPECT_EQ(num::ExponentText(false, "100", -1), "1,00E-2");
  // The last argument belongs to the form 0.d1d2...: 0.12345 * 10^4 is 1.2345 * 10^3, hence E+3.
  EXPECT_EQ(num::ExponentText(true, "12345", 4), "-1,2345E+3");
  EXPECT_EQ(num::ExponentText(true, "1", 1), "-1E+0");
}

TEST_F(Format, TrennzeichenUndGanzzahl) {
  num::SetDecimalSeparator(".");
  EXPECT_EQ(FloatToStr(2.5L), "2.5");
  num::SetDecimalSeparator(",");
  // 2147483648 does not fit in int, so the smallest int is written as a difference.
  EXPECT_EQ(num::IntToStr(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(num::IntToStr(0), "0");
}

} // namespace
