// The count field's rule on its own, as every user of a count reads it.
#include "vudari/logik/anzahl.h"

#include "testdaten.h"

#include <gtest/gtest.h>

namespace {

// text -> count (anzahl.txt): not a 32-bit integer counts as 10, an
// integer outside 10..100000 as the nearer limit.
TEST(Anzahl, TexteWieImFeld) {
  for (const auto& f : vudari_test::Anzahlfaelle())
    EXPECT_EQ(vudari::AnzahlAusText(f.text), f.anzahl) << f.text;
  EXPECT_EQ(vudari::GanzzahlAusText("-2147483648"), -2147483647 - 1);
  EXPECT_EQ(vudari::GanzzahlAusText("+"), std::nullopt);
}

} // namespace
