// Davadur's Double and Extended scans over the whole interval, judged:
// two hundred million evaluations each.
#include "logik/extended.h"
#include "logik/rauschen.h"

#include "testhilfe/rekorder.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using lupe::Genauigkeit;

// The reports, the four roots in the interval and the bound at each report,
// whatever the split between real and missed changes.
TEST(RauschenLang, DoubleUndExtended) {
  struct Fall {
    Genauigkeit g;
    std::size_t meldungen; // as many as the memo lists
  } faelle[] = {{Genauigkeit::Double, 60}, {Genauigkeit::Extended, 27}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(lupe::Name(f.g));
    testhilfe::Fortschritt balken;
    const auto meldungen = lupe::Suche(f.g, balken);
    ASSERT_EQ(meldungen.size(), f.meldungen);
    const davadur::Raster r = lupe::RasterVon(f.g);
    const lupe::Rauschbild b = lupe::Beurteile(f.g, r, meldungen);
    std::printf("%s: %s\n", lupe::Name(f.g), lupe::Zaehlzeile(b).c_str());

    // Each exact change straddles one of 37/14 < 82/31 < √7 < 45/17.
    ASSERT_EQ(b.exakteWechsel.size(), 4u);
    const auto unter = [](const mpq_class& x, int i) {
      switch (i) {
      case 0: return 14 * x < 37;
      case 1: return 31 * x < 82;
      case 2: return x * x < 7;
      default: return 17 * x < 45;
      }
    };
    for (int i = 0; i < 4; ++i) {
      const std::int64_t k = b.exakteWechsel[static_cast<std::size_t>(i)];
      EXPECT_TRUE(unter(lupe::AbszisseExakt(r, k - 1), i));
      EXPECT_FALSE(unter(lupe::AbszisseExakt(r, k), i));
    }
    EXPECT_EQ(b.echt + b.verpasst, 4);
    EXPECT_EQ(static_cast<std::size_t>(b.echt + b.rauschen), f.meldungen);
    for (const lupe::Wechsel& w : b.wechsel) {
      EXPECT_LE(abs(lupe::ExaktVon(w.bei.p) - w.bei.exakt), w.bei.schranke) << w.k;
      EXPECT_LE(abs(lupe::ExaktVon(w.vorher.p) - w.vorher.exakt), w.vorher.schranke) << w.k;
    }
  }
}

} // namespace
