/*
 * Checks that integer arithmetic and array access throw at the first value outside their range and
 * still work at the last one inside it.
 */
#include "numerik/ganzzahl.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(Ganzzahl, UeberlaufWirdGemeldet) {
  EXPECT_EQ(num::iadd(INT_MAX - 1, 1), INT_MAX);
  EXPECT_THROW(num::iadd(INT_MAX, 1), num::IntegerUeberlauf);
  EXPECT_THROW(num::isub(INT_MIN, 1), num::IntegerUeberlauf);
  // 65536 * 32768 is 2^31, one above INT_MAX; the negated product is exactly INT_MIN and passes.
  EXPECT_THROW(num::imul(65536, 32768), num::IntegerUeberlauf);
  EXPECT_EQ(num::imul(-65536, 32768), INT_MIN);
  EXPECT_STREQ(num::IntegerUeberlauf().what(), "Integerüberlauf");
}

TEST(Feld, PrueftJedenIndex) {
  num::Feld<int, 1, 40> f;
  f[1] = 3;
  f[40] = 4;
  EXPECT_EQ(f[1] + f[40], 7);
  EXPECT_THROW(f[0], num::BereichsFehler);
  EXPECT_THROW(f[41], num::BereichsFehler);
  num::Feld2<double, 1, 40, 1, 40> a;
  a(40, 1) = 2;
  EXPECT_EQ(a(40, 1), 2);
  // Each dimension has its own check.
  EXPECT_THROW(a(1, 41), num::BereichsFehler);
  EXPECT_THROW(a(0, 1), num::BereichsFehler);
  EXPECT_STREQ(num::BereichsFehler().what(), "Fehler bei Bereichsprüfung");
}

} // namespace
