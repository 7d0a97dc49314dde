// The Double scan over the whole interval: two hundred million evaluations,
// its memo and, judged by the Genauigkeitslupe against exact values, its
// reports. (The Extended scan runs once in the window's long test.)
#include "davadur/logik/nullstellen.h"
#include "lupe/logik/extended.h"
#include "lupe/logik/rauschen.h"

#include "numerik/format.h"
#include "testhilfe/rekorder.h"

#include "memo_datei.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using Balken = testhilfe::Fortschritt;
using testhilfe::Zeilen;

TEST(DavadurNullstellenLang, Double60Meldungen) {
  num::SetDecimalSeparator(",");
  Zeilen memo;
  Balken balken;
  std::vector<davadur::Meldung> meldungen;
  const auto e = davadur::polynom_double(memo, balken, davadur::kAlleKerne, &meldungen);
  EXPECT_EQ(e.schritte, 199999984);
  EXPECT_EQ(e.gefunden, 60);

  // 11 header lines, 60 reports, an empty line, the count line.
  ASSERT_EQ(memo.z.size(), 11u + 60 + 2);
  davadur::test::PruefeMemo(memo.z, "double.txt");

  // Every abscissa near one of the four roots; several values exactly 0.
  const long double wurzeln[] = {37.0L / 14, 82.0L / 31, std::sqrt(7.0L), 45.0L / 17};
  int nullen = 0;
  for (std::size_t i = 11; i < 71; ++i) {
    const std::string& z = memo.z[i];
    const auto trenner = z.find("       ");
    ASSERT_NE(trenner, std::string::npos) << z;
    std::string xs = z.substr(0, trenner);
    xs[xs.find(',')] = '.';
    const long double x = std::strtold(xs.c_str(), nullptr);
    long double abstand = 1;
    for (long double w : wurzeln)
      abstand = std::min(abstand, std::fabs(x - w));
    EXPECT_LT(abstand, 3e-6L) << z;
    if (z.substr(trenner + 7) == "0")
      ++nullen;
  }
  EXPECT_GE(nullen, 2);

  EXPECT_EQ(balken.positionen.front(), 0);
  EXPECT_EQ(balken.positionen.back(), 0);
  EXPECT_EQ(balken.positionen.size(), 1u + 199999984 / 1001 + 1);
  EXPECT_EQ(balken.positionen[balken.positionen.size() - 2], 99);

  // Judged exactly: each exact sign change straddles one of
  // 37/14 < 82/31 < √7 < 45/17; real and missed changes make four.
  ASSERT_EQ(meldungen.size(), 60u);
  const davadur::Raster r = lupe::RasterVon(lupe::Genauigkeit::Double);
  const lupe::Rauschbild b = lupe::Beurteile(lupe::Genauigkeit::Double, r, meldungen);
  std::printf("Double: %s\n", lupe::Zaehlzeile(b).c_str());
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
  EXPECT_EQ(b.echt + b.rauschen, 60);
  for (const lupe::Wechsel& w : b.wechsel) {
    EXPECT_LE(abs(lupe::ExaktVon(w.bei.p) - w.bei.exakt), w.bei.schranke) << w.k;
    EXPECT_LE(abs(lupe::ExaktVon(w.vorher.p) - w.vorher.exakt), w.vorher.schranke) << w.k;
  }
}

} // namespace
