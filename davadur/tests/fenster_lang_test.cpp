// The Extended root scan through the window: two hundred million evaluations;
// F12 then shows its reports judged in the Genauigkeitslupe.
#include "lupe/fenster/FLupe.h"
#include "lupe/fenster/TabNullstellen.h"
#include "programme/davadur/verbinde_lupe.h"
#include "fenster_hilfe.h"
#include "memo_datei.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

using davadur::TFMainDavadur;
using davadur::test::klicke;
using davadur::test::waehle;
using davadur::test::zeilen;

TEST(DavadurFensterLang, NullstellensucheExtended) {
  TFMainDavadur f;
  lupe::VerbindeLupe(f);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  waehle(f, 5);
  // Must be watching before the click: afterwards the bar is back at 0, and only the counted
  // paints show that it moved.
  davadur::test::Malzaehler maler(f.ProgressBar1);
  klicke(f.Bn_bsp1_extended);

  // Read straight after the click without waiting, so the scan has to finish inside the button's
  // handler.
  const auto z = zeilen(f);
  ASSERT_EQ(z.size(), 11u + 27 + 2);
  davadur::test::PruefeMemo(z, "extended.txt");
  EXPECT_EQ(f.letzteSuche().schritte, 200000000);
  EXPECT_EQ(f.letzteSuche().gefunden, 27);
  EXPECT_GE(maler.anzahl, 99);
  EXPECT_EQ(f.ProgressBar1->value(), 0);

  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  QTest::keyClick(&f, Qt::Key_F12);
  lupe::TFLupe* l = nullptr;
  // F12 hands back no pointer, so the visible Lupe is looked up among the top-level windows.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* k = dynamic_cast<lupe::TFLupe*>(w); k && k->isVisible()) l = k;
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->Tabs->currentWidget(), l->SeiteNullstellen);
  // The 27 reports split into 3 + 24; 3 found and 1 missed make up the four roots.
  EXPECT_EQ(l->SeiteNullstellen->LZaehlung->text(), QStringLiteral("echt: 3   Rundungsrauschen: 24   verpasst: 1"));
  l->close();
}

} // namespace
