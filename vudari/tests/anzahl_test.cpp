// The count field's rule on its own, as every user of a count reads it.
#include "vudari/logik/anzahl.h"

#include <gtest/gtest.h>

namespace {

// text -> count: not a 32-bit integer counts as 10, an integer outside
// 10..100000 as the nearer limit.
TEST(Anzahl, TexteWieImFeld) {
  struct Fall {
    const char* text;
    int anzahl;
  };
  for (const Fall& f : {Fall{"200000", 100000}, Fall{"5", 10}, Fall{"", 10}, Fall{"-", 10}, Fall{"+20", 20},
                        Fall{"\t777 ", 777}, Fall{"1,5", 10}, Fall{"1.5", 10}, Fall{"2147483647", 100000},
                        Fall{"2147483648", 10}, Fall{"-2147483648", 10}, Fall{"-2147483649", 10},
                        Fall{"0000000000000000000042", 42}, Fall{"4 2", 10}})
    EXPECT_EQ(vudari::AnzahlAusText(f.text), f.anzahl) << f.text;
  EXPECT_EQ(vudari::GanzzahlAusText("-2147483648"), -2147483647 - 1);
  EXPECT_EQ(vudari::GanzzahlAusText("+"), std::nullopt);
}

} // namespace
