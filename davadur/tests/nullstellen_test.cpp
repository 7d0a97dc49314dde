#include "davadur/logik/nullstellen.h"

#include "numerik/fehler.h"
#include "numerik/format.h"
#include "numerik/register.h"
#include "testhilfe/rekorder.h"

#include "memo_datei.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Balken = testhilfe::Fortschritt;
using testhilfe::Zeilen;

class DavadurNullstellen : public ::testing::Test {
protected:
  void SetUp() override { num::SetDecimalSeparator(","); }
};

TEST_F(DavadurNullstellen, SingleVierNullstellen) {
  Zeilen memo;
  memo.Add("alt");
  Balken balken;
  const auto e = davadur::polynom_single(memo, balken);
  EXPECT_EQ(e.schritte, 20972);
  EXPECT_EQ(e.gefunden, 4);

  // The file lists every line.
  const auto erwartet = davadur::test::LiesMemo("single.txt");
  EXPECT_EQ(erwartet.text.size(), erwartet.zeilen);
  EXPECT_EQ(memo.z, erwartet.alle());
  EXPECT_EQ(memo.geleert, 1);

  // Position 0 and maximum 100 first, one update every 1001 iterations, 0 at
  // the end. The first update is at x0 + 1000 steps of 2^-20:
  // trunc(1000·2^-20 / (2.656f − 2.636f) · 100) = 4.
  EXPECT_EQ(balken.aufrufe, (std::vector<std::string>{"pos", "max", "pos"}));
  EXPECT_EQ(balken.maximum, 100);
  ASSERT_EQ(balken.positionen.size(), 1u + 20972 / 1001 + 1);
  EXPECT_EQ(balken.positionen.front(), 0);
  EXPECT_EQ(balken.positionen[1], 4);
  EXPECT_EQ(balken.positionen.back(), 0);
  for (std::size_t i = 2; i + 1 < balken.positionen.size(); ++i) {
    EXPECT_LE(balken.positionen[i - 1], balken.positionen[i]);
    EXPECT_LT(balken.positionen[i], 100);
  }
}

// The same scan twice gives the same lines, and so does the same scan on
// four threads. The coarse Single scan always runs in one loop; the fine
// scans over 6.6 million steps (around 82/31 and √7) split into blocks.
TEST_F(DavadurNullstellen, WiederholbarUndUnabhaengigVonFaeden) {
  using Suche = std::function<davadur::Suchergebnis(Zeilen&, Balken&, int)>;
  struct Fall {
    const char* name;
    Suche suche;
    bool geteilt; // with four threads
  } faelle[] = {
      {"Single", [](Zeilen& m, Balken& b, int f) { return davadur::polynom_single(m, b, f); }, false},
      {"Double",
       [](Zeilen& m, Balken& b, int f) { return davadur::TeilsucheDouble(m, b, 2.64512, 2.64578, f); },
       true},
      {"Extended",
       [](Zeilen& m, Balken& b, int f) {
         return davadur::TeilsucheExtended(m, b, 2.64512L, 2.64578L, f);
       },
       true},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    Zeilen a, b, vier;
    Balken ba, bb, bvier;
    const auto ea = fall.suche(a, ba, 1);
    const auto eb = fall.suche(b, bb, 1);
    const auto evier = fall.suche(vier, bvier, 4);
    EXPECT_EQ(ea.bloecke, 0);
    EXPECT_EQ(evier.bloecke > 0, fall.geteilt);
    EXPECT_GT(ea.gefunden, 2);
    for (const auto* l : {&b, &vier}) EXPECT_EQ(l->z, a.z);
    for (const auto* l : {&bb, &bvier}) EXPECT_EQ(l->positionen, ba.positionen);
    for (const auto& e : {eb, evier}) {
      EXPECT_EQ(e.schritte, ea.schritte);
      EXPECT_EQ(e.gefunden, ea.gefunden);
    }
  }
}

// A split scan must give exactly the lines and positions of one loop:
// 6.6 million fine steps around the roots 82/31 and √7, where the values are noise.
TEST_F(DavadurNullstellen, GeteilteSucheGleichDerEinfachen) {
  struct Lauf {
    Zeilen memo;
    Balken balken;
    davadur::Suchergebnis e;
  };
  auto vergleiche = [](auto suche) {
    Lauf einfach, zwei, drei;
    einfach.e = suche(einfach.memo, einfach.balken, 1);
    zwei.e = suche(zwei.memo, zwei.balken, 2);
    drei.e = suche(drei.memo, drei.balken, 3);
    EXPECT_GT(einfach.e.gefunden, 2); // two roots and spurious changes
    EXPECT_EQ(einfach.e.bloecke, 0);
    for (Lauf* l : {&zwei, &drei}) {
      EXPECT_GT(l->e.bloecke, 1); // the split ran
      EXPECT_EQ(l->memo.z, einfach.memo.z);
      EXPECT_EQ(l->balken.positionen, einfach.balken.positionen);
      EXPECT_EQ(l->e.schritte, einfach.e.schritte);
      EXPECT_EQ(l->e.gefunden, einfach.e.gefunden);
    }
    return einfach.e;
  };
  const auto d = vergleiche([](Zeilen& m, Balken& b, int f) {
    return davadur::TeilsucheDouble(m, b, 2.64512, 2.64578, f);
  });
  EXPECT_NEAR(static_cast<double>(d.schritte), 6.6e6, 1e3);
  vergleiche([](Zeilen& m, Balken& b, int f) {
    return davadur::TeilsucheExtended(m, b, 2.64512L, 2.64578L, f);
  });
}

// The scan step by step, its blocks computed by another Blocksuche (as the
// browser's workers do) and handed over as bytes, with the filter the
// replaying one built: the lines, positions and reports of one loop. Entered
// as the Single scan, it is not split.
TEST_F(DavadurNullstellen, BlocksucheGleichDerEinfachen) {
  struct Fall {
    num::Genauigkeit g;
    num::Extended x0, xe;
    bool geteilt;
  } faelle[] = {
      {num::Genauigkeit::Double, 2.64512L, 2.64578L, true},
      {num::Genauigkeit::Extended, 2.64512L, 2.64578L, true},
      {num::Genauigkeit::Single, 2.636L, 2.656L, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(num::Name(f.g));
    Zeilen einfach;
    Balken be;
    std::vector<davadur::Meldung> me;
    davadur::Suchergebnis e;
    switch (f.g) {
    case num::Genauigkeit::Single: e = davadur::polynom_single(einfach, be, 1, &me); break;
    case num::Genauigkeit::Double:
      e = davadur::TeilsucheDouble(einfach, be, static_cast<double>(f.x0), static_cast<double>(f.xe), 1, &me);
      break;
    case num::Genauigkeit::Extended: e = davadur::TeilsucheExtended(einfach, be, f.x0, f.xe, 1, &me); break;
    }

    // The program's Single scan; the others over the sub-interval.
    const auto baue = [&f] {
      return f.g == num::Genauigkeit::Single ? std::make_unique<davadur::Blocksuche>(f.g)
                                             : std::make_unique<davadur::Blocksuche>(f.g, f.x0, f.xe);
    };
    const auto rechnerZeiger = baue();
    const auto zeigerZeiger = baue();
    davadur::Blocksuche& zeiger = *zeigerZeiger;
    rechnerZeiger->UebernimmFilter(zeiger.Filterdaten());
    const davadur::Blocksuche& rechner = *rechnerZeiger;
    ASSERT_EQ(rechner.Bloecke(), zeiger.Bloecke());
    EXPECT_EQ(zeiger.Bloecke() > 0, f.geteilt);
    Zeilen memo;
    memo.Add("alt");
    Balken balken;
    std::vector<davadur::Meldung> m;
    zeiger.Beginne(memo, balken, &m);
    std::size_t i = 0;
    while (i < rechner.Bloecke() && zeiger.Nimm(rechner.RechneBlock(i))) ++i;
    const davadur::Suchergebnis b = zeiger.Beende();
    EXPECT_EQ(memo.z, einfach.z);
    EXPECT_EQ(balken.positionen, be.positionen);
    EXPECT_EQ(b.schritte, e.schritte);
    EXPECT_EQ(b.gefunden, e.gefunden);
    EXPECT_EQ(m.size(), me.size());
    if (f.geteilt) {
      EXPECT_GT(b.bloecke, 1); // the blocks were replayed, not the rest in one loop
    }
  }
  // A block that is not one: cut short.
  const davadur::Blocksuche d(num::Genauigkeit::Double, 2.64512L, 2.64578L);
  davadur::Blocksuche z(num::Genauigkeit::Double, 2.64512L, 2.64578L);
  Zeilen memo;
  Balken balken;
  z.Beginne(memo, balken);
  const std::string block = d.RechneBlock(0);
  EXPECT_THROW(z.Nimm(std::string_view(block).substr(0, block.size() - 1)), std::invalid_argument);
  EXPECT_THROW((void)d.RechneBlock(d.Bloecke()), std::out_of_range);
  // A filter cut short, or one of another scan (Extended's step) or for a
  // scan that evaluates every step exactly.
  const std::string filter = d.Filterdaten();
  EXPECT_THROW(z.UebernimmFilter(std::string_view(filter).substr(1)), std::invalid_argument);
  const davadur::Blocksuche x(num::Genauigkeit::Extended, 2.64512L, 2.64578L);
  EXPECT_THROW(z.UebernimmFilter(x.Filterdaten()), std::invalid_argument);
  davadur::Blocksuche exakt(num::Genauigkeit::Double, 2.64512L, 2.64578L, davadur::Entscheid::Exakt);
  EXPECT_THROW(exakt.UebernimmFilter(filter), std::invalid_argument);
}

// Windows of the Extended scan around its first and its last report. Their
// ends lie on the scan's grid x0 + k*d (d = 461168602 * 2^-62, what x + h
// adds between 2 and 4), so they report what the whole scan reports there:
// its lines in little time, in every build of the number model.
TEST_F(DavadurNullstellen, ExtendedFensterUmErsteUndLetzteMeldung) {
  const num::Extended d = num::ldexp(num::Extended(1), -62) * num::Extended(461168602);
  auto abszisse = [&](std::int64_t k) {
    num::Extended x;
    num::store(x, num::Reg(2.636L) + num::Reg(num::Extended(k)) * num::Reg(d));
    return x;
  };
  struct Fenster {
    std::int64_t von, bis; // k of the first abscissa and of the end
    std::vector<std::string> meldungen;
  } faelle[] = {
      // The whole scan's first two reports: an exact zero, then the change.
      {68571429 - 1500, 68571430 + 1, {"2,64285714290234       0", "2,64285714300234       -5,6843418860808E-14"}},
      // Its last report.
      {110588236 - 1, 110588236 + 1500, {"2,64705882360377       1,13686837721616E-13"}},
  };
  for (const Fenster& f : faelle) {
    Zeilen memo;
    Balken balken;
    const auto e = davadur::TeilsucheExtended(memo, balken, abszisse(f.von), abszisse(f.bis), 1);
    EXPECT_EQ(e.schritte, f.bis - f.von);
    ASSERT_EQ(memo.z.size(), 11u + f.meldungen.size() + 2) << f.von;
    for (std::size_t i = 0; i < f.meldungen.size(); ++i) EXPECT_EQ(memo.z[11 + i], f.meldungen[i]);
  }
}

// Intervals on which a step can fail run every step checked: the error is
// raised with the header already in the memo.
TEST_F(DavadurNullstellen, UeberlaufWirdGemeldet) {
  struct Fall {
    const char* name;
    std::function<void(Zeilen&, Balken&)> suche;
  } faelle[] = {
      // 7378·(1e300)^5 fits the register but not a Double: overflow at the store.
      {"Double, Speichern",
       [](Zeilen& m, Balken& b) { davadur::TeilsucheDouble(m, b, 1e300, 2e300, 1); }},
      // (1e1000)^5 exceeds the register itself.
      {"Extended, Register",
       [](Zeilen& m, Balken& b) { davadur::TeilsucheExtended(m, b, 1e1000L, 2e1000L, 1); }},
  };
  for (const Fall& f : faelle) {
    Zeilen memo;
    Balken balken;
    try {
      f.suche(memo, balken);
      ADD_FAILURE() << f.name << ": kein Fehler";
    } catch (const num::GleitkommaFehler& e) {
      EXPECT_EQ(e.art(), num::FpArt::Ueberlauf) << f.name;
      EXPECT_STREQ(e.what(), "Gleitkommaüberlauf") << f.name;
    }
    EXPECT_EQ(memo.z.size(), 11u) << f.name;
  }
}

// A step that no longer changes x would never end the scan.
TEST_F(DavadurNullstellen, SchrittUnterDerAufloesungEndetNicht) {
  Zeilen memo;
  Balken balken;
  EXPECT_THROW(davadur::TeilsucheDouble(memo, balken, 1e10, 2e10, 1), std::invalid_argument);
}

// The grid a scan walks is x0 + k·d with the step and the iteration count of
// each program's scan; across a power of two the steps differ and there is
// no such grid.
TEST_F(DavadurNullstellen, RasterDerSuchen) {
  using num::Extended;
  struct Fall {
    const char* name;
    davadur::Raster r;
    Extended x0;
    std::int64_t einheiten; // d in units of 2^exponent
    int exponent;
    std::int64_t n;
  } faelle[] = {
      {"Single", davadur::RasterDerSuche<num::Single>(), static_cast<Extended>(2.636f), 4, -22, 20972},
      {"Double", davadur::RasterDerSuche<num::Double>(), static_cast<Extended>(2.636), 225180, -51,
       199999984},
      {"Extended", davadur::RasterDerSuche<Extended>(), Extended(2.636L), 461168602, -62, 200000000},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(f.r.x0, f.x0) << f.name;
    EXPECT_EQ(f.r.d, num::ldexp(Extended(1), f.exponent) * static_cast<Extended>(f.einheiten)) << f.name;
    EXPECT_EQ(f.r.n, f.n) << f.name;
  }
  EXPECT_EQ(davadur::RasterDerSuche<num::Double>(2.6, 2.6 + 1e-9).n, 10);
  EXPECT_THROW(davadur::RasterDerSuche<num::Double>(1.9, 2.1), std::invalid_argument);
}

// The reports handed out are those of the memo's lines, in order, and each
// value is P at its abscissa as PolynomWert computes it; a split scan hands
// out the same as one loop.
TEST_F(DavadurNullstellen, MeldungenWieImMemo) {
  Zeilen memo;
  Balken balken;
  std::vector<davadur::Meldung> m;
  davadur::polynom_single(memo, balken, 1, &m);
  ASSERT_EQ(m.size(), 4u);
  for (std::size_t i = 0; i < m.size(); ++i) {
    EXPECT_EQ(memo.z[11 + i], num::FloatToStr(m[i].x) + "       " + num::FloatToStr(m[i].p));
    EXPECT_EQ(davadur::PolynomWert(static_cast<num::Single>(m[i].x)), static_cast<num::Single>(m[i].p));
  }

  std::vector<davadur::Meldung> eins, drei;
  davadur::TeilsucheExtended(memo, balken, 2.64512L, 2.64578L, 1, &eins);
  const auto e = davadur::TeilsucheExtended(memo, balken, 2.64512L, 2.64578L, 3, &drei);
  EXPECT_GT(e.bloecke, 1);
  ASSERT_EQ(drei.size(), eins.size());
  EXPECT_EQ(static_cast<std::int32_t>(eins.size()), e.gefunden);
  for (std::size_t i = 0; i < eins.size(); ++i) {
    EXPECT_EQ(drei[i].x, eins[i].x);
    EXPECT_EQ(drei[i].p, eins[i].p);
    EXPECT_EQ(davadur::PolynomWert(drei[i].x), drei[i].p);
  }
}

} // namespace
