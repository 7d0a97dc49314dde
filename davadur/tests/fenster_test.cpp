/*
 * Operates the main window the way a user would and compares what its widgets then show with fixed
 * values. A test picks an entry with waehle, presses a button with klicke and reads the memo back
 * with zeilen, with no waiting in between, so the output has to be complete once klicke returns.
 * Layout tests read widget geometry directly and depend on the window being exposed first. Since
 * the expected memo lines are compared character by character, a change in rounding, decimal
 * separator or spacing fails them.
 */
#include "fenster_hilfe.h"
#include "memo_datei.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

using davadur::TFMainDavadur;
using davadur::test::klicke;
using davadur::test::waehle;
using davadur::test::zeilen;
using Zeilen = std::vector<std::string>;

class DavadurFenster : public ::testing::Test {
protected:
  // Runs before each test, so every test starts with a new window at entry 0 and none depends on
  // the order of the others. A QApplication has to exist by then, as for any Qt widget.
  void SetUp() override {
    f = std::make_unique<TFMainDavadur>();
    f->show();
    // A failed ASSERT here keeps the test body from running, so no geometry is judged on a window
    // that never appeared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
  }
  std::unique_ptr<TFMainDavadur> f;
};

TEST_F(DavadurFenster, Startzustand) {
  EXPECT_EQ(f->windowTitle(),
            QString::fromUtf8("NUmerische Beispiele / Lösen von lineares Gleichungsystemen"));
  EXPECT_EQ(f->cbEquation->currentIndex(), 0);
  EXPECT_TRUE(f->Memo1->toPlainText().isEmpty());
  EXPECT_TRUE(f->Bn_bsp1_single->isEnabled());
  EXPECT_FALSE(f->Bn_bsp1_double->isEnabled());
  EXPECT_FALSE(f->Bn_bsp1_extended->isEnabled());
  EXPECT_EQ(f->ProgressBar1->value(), 0);
  EXPECT_EQ(f->ProgressBar1->maximum(), 100);

  const auto eintraege = davadur::test::LiesMemo("eintraege.txt");
  // Both counts are asserted before the loop because it runs to a fixed 6 and reads the expected
  // texts by index.
  ASSERT_EQ(eintraege.text.size(), 6u);
  ASSERT_EQ(f->cbEquation->count(), 6);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(f->cbEquation->itemText(i).toStdString(), eintraege.text.at(static_cast<std::size_t>(i)));
  EXPECT_FALSE(f->cbEquation->isEditable());
}

TEST_F(DavadurFenster, Anordnung) {
  // Without a window frame (offscreen) the outer size is the client size.
  EXPECT_EQ(f->frameGeometry().size(), QSize(951, 610));
  // Three bands fill the window without a gap: 45 pixels of panel on top, 18 of progress bar at
  // the bottom and the memo between them, here 610 - 45 - 18 = 547 high.
  EXPECT_EQ(f->Panel1->geometry(), QRect(0, 0, f->width(), 45));
  EXPECT_EQ(f->ProgressBar1->geometry(), QRect(0, f->height() - 18, f->width(), 18));
  EXPECT_EQ(f->Memo1->geometry(), QRect(0, 45, f->width(), f->height() - 45 - 18));
  // The buttons are 100 wide with 8 between them, so each starts 108 after the one before: 16,
  // 124, 232.
  EXPECT_EQ(f->Bn_bsp1_single->geometry(), QRect(16, 12, 100, 25));
  EXPECT_EQ(f->Bn_bsp1_double->geometry(), QRect(124, 12, 100, 25));
  EXPECT_EQ(f->Bn_bsp1_extended->geometry(), QRect(232, 12, 100, 25));
  // The label holds its whole caption and ends before the list.
  EXPECT_EQ(f->Label1->text(), QStringLiteral("Beispiele"));
  EXPECT_GE(f->Label1->width(), f->Label1->fontMetrics().horizontalAdvance(f->Label1->text()));
  EXPECT_GE(f->Label1->width(), 77);
  EXPECT_EQ(f->Label1->y(), 12);
  EXPECT_EQ(f->Label1->height(), 24);
  // QRect::right() is the last pixel inside the rectangle. With 429 as the limit, pixels 430 to
  // 435 stay free before the list at 436.
  EXPECT_LE(f->Label1->geometry().right(), 436 - 7);
  EXPECT_GT(f->Label1->x(), f->Bn_bsp1_extended->geometry().right());
  EXPECT_EQ(f->cbEquation->pos(), QPoint(436, 6));
  EXPECT_EQ(f->cbEquation->width(), f->Panel1->width() - 436 - 10);
  for (QWidget* w : {static_cast<QWidget*>(f->Label1), static_cast<QWidget*>(f->cbEquation),
                     static_cast<QWidget*>(f->Memo1)})
    EXPECT_EQ(w->font().pixelSize(), 19) << w->metaObject()->className();
  EXPECT_EQ(f->font().pixelSize(), 11);
}

// The opened list shows its six entries 24 pixels high each, one below the other.
TEST_F(DavadurFenster, ListeZeilenhoehe) {
  f->cbEquation->showPopup();
  QAbstractItemView* liste = f->cbEquation->view();
  // Row rectangles are read only after the popup's own window is exposed, when the view has been
  // laid out.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(liste->window()));
  for (int i = 0; i < 6; ++i) {
    const QRect r = liste->visualRect(liste->model()->index(i, 0));
    EXPECT_EQ(r.height(), 24) << i;
    EXPECT_EQ(liste->sizeHintForRow(i), 24) << i;
    // bottom() is also inclusive: a row from 0 to 23 is 24 high and the next one starts at 24. Row
    // 0 has no predecessor.
    if (i > 0) {
      EXPECT_EQ(r.top(), liste->visualRect(liste->model()->index(i - 1, 0)).bottom() + 1) << i;
    }
  }
  f->cbEquation->hidePopup();
  EXPECT_EQ(f->cbEquation->currentIndex(), 0);
}

// The closed list is narrower than its first entry: its tooltip and each
// entry's give the whole text, and the opened list is wide enough for all.
TEST_F(DavadurFenster, LangeEintraegeGanzLesbar) {
  const QString erster = f->cbEquation->itemText(0);
  EXPECT_GT(f->cbEquation->fontMetrics().horizontalAdvance(erster), f->cbEquation->width());
  EXPECT_EQ(f->cbEquation->toolTip(), erster);
  for (int i = 0; i < f->cbEquation->count(); ++i) {
    EXPECT_EQ(f->cbEquation->itemData(i, Qt::ToolTipRole).toString(), f->cbEquation->itemText(i));
  }
  // The tooltip has to follow a selection made in code too, unlike the buttons, which react only
  // to waehle.
  f->cbEquation->setCurrentIndex(4);
  EXPECT_EQ(f->cbEquation->toolTip(), f->cbEquation->itemText(4));
  f->cbEquation->setCurrentIndex(0);

  f->cbEquation->showPopup();
  QAbstractItemView* liste = f->cbEquation->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(liste->window()));
  EXPECT_GE(liste->viewport()->width(), f->cbEquation->fontMetrics().horizontalAdvance(erster));
  f->cbEquation->hidePopup();
}

// Width rule, also for a window too narrow for the list.
TEST_F(DavadurFenster, ListenbreiteBeimAendernDerGroesse) {
  // The list takes the window width less 436 on its left and 10 on its right, and never less than
  // 0: 951 gives 505, 447 gives 1, 446 gives 0, and 300 gives 0 instead of -146.
  struct Fall {
    int fensterbreite, listenbreite;
  } faelle[] = {{943, 497}, {951, 505}, {447, 1}, {446, 0}, {300, 0}, {1200, 754}};
  for (const Fall& c : faelle) {
    f->resize(c.fensterbreite, 500);
    EXPECT_EQ(f->cbEquation->width(), c.listenbreite) << c.fensterbreite;
  }
}

TEST_F(DavadurFenster, AuswahlSchaltetKnoepfe) {
  for (int i = 1; i <= 5; ++i) {
    // Returning to entry 0 after each entry checks both directions of the switch, for all five
    // systems.
    waehle(*f, i);
    EXPECT_EQ(f->cbEquation->currentIndex(), i);
    EXPECT_TRUE(f->Bn_bsp1_single->isEnabled()) << i;
    EXPECT_TRUE(f->Bn_bsp1_double->isEnabled()) << i;
    EXPECT_TRUE(f->Bn_bsp1_extended->isEnabled()) << i;
    waehle(*f, 0);
    EXPECT_TRUE(f->Bn_bsp1_single->isEnabled()) << i;
    EXPECT_FALSE(f->Bn_bsp1_double->isEnabled()) << i;
    EXPECT_FALSE(f->Bn_bsp1_extended->isEnabled()) << i;
  }
  // Selecting computes nothing.
  EXPECT_TRUE(f->Memo1->toPlainText().isEmpty());
  // A selection made in code raises no change.
  f->cbEquation->setCurrentIndex(3);
  EXPECT_FALSE(f->Bn_bsp1_double->isEnabled());
}

TEST_F(DavadurFenster, BspSingleNachDemStartZeigtTestpolynom) {
  klicke(f->Bn_bsp1_single);
  const Zeilen z = zeilen(*f);
  // Asserted first, since the lines below index up to z[12].
  ASSERT_EQ(z.size(), 13u);
  EXPECT_EQ(z[0], "f = 333,75b^6 a2·(11a^2b^2 - b^6-121b^4 - 2) + 5,5b^8 + a/(2·b)");
  EXPECT_EQ(z[5], "Single  : 5,76460752303423E17");
  EXPECT_EQ(z[7], "Double  : 5,76460752303423E17");
  EXPECT_EQ(z[9], "Extended: 5,76460752303423E17");
  EXPECT_EQ(z[10], "Extended: 5,76460752303423E17");
  EXPECT_EQ(z[11], "Extended: 3,87696458607886E17");
  EXPECT_EQ(z[12], " ");
  // Clicking again replaces the text with the same lines.
  klicke(f->Bn_bsp1_single);
  EXPECT_EQ(zeilen(*f), z);
}

TEST_F(DavadurFenster, Eintrag3InDreiGenauigkeiten) {
  waehle(*f, 3);
  // The part of the output that doesn't depend on the precision; the eight lines added in the loop
  // make it 15.
  const Zeilen text = {"64.919.121,0 ·X  - 159.018.721,0·Y  = 1,0",
                       "41.869.520,5 ·X  - 102.558.961,0·Y  = 0,0",
                       "Lösung:",
                       "         x = 205.117.922,0",
                       "         y =  83.739.041,0",
                       "",
                       ""};
  // Double and Extended return the right sides 1 and 0 exactly. Single misses them widely (8,52
  // and 4,85) because it can't hold these coefficients, and that result is expected too.
  struct Fall {
    QPushButton* knopf;
    const char *x, *y, *r1, *r2;
  } faelle[] = {
      {f->Bn_bsp1_single, "-2,22474479675293", "-0,90824830532074", "8,52449417114258",
       "4,85291481018066"},
      {f->Bn_bsp1_double, "205117922", "83739041", "1", "0"},
      {f->Bn_bsp1_extended, "205117922", "83739041", "1", "0"},
  };
  // The memo isn't cleared between clicks, so the comparison also shows that each result replaces
  // the previous one.
  for (const Fall& c : faelle) {
    klicke(c.knopf);
    Zeilen erwartet = text;
    for (std::string s : {std::string("X: ") + c.x, std::string("Y: ") + c.y, std::string(),
                          std::string("rechte Seiten:"), std::string("R1: ") + c.r1,
                          std::string("R2: ") + c.r2, std::string(), std::string()})
      erwartet.push_back(s);
    EXPECT_EQ(zeilen(*f), erwartet) << c.knopf->text().toStdString();
  }
}

TEST_F(DavadurFenster, Eintrag0MitJedemKnopfTestpolynom) {
  // Entry 0 is already current at the start. The detour over entry 2 enables the Double button, so
  // the click below meets one that has been disabled again.
  waehle(*f, 2);
  waehle(*f, 0);
  // The disabled buttons do not react to a click.
  klicke(f->Bn_bsp1_double);
  EXPECT_TRUE(f->Memo1->toPlainText().isEmpty());
  klicke(f->Bn_bsp1_single);
  EXPECT_EQ(zeilen(*f).size(), 13u);
}

TEST_F(DavadurFenster, NullstellensucheSingle) {
  waehle(*f, 5);
  // Created before the click so that it is in place while the search moves the bar.
  davadur::test::Malzaehler maler(f->ProgressBar1);
  klicke(f->Bn_bsp1_single);
  const Zeilen z = zeilen(*f);
  // 11 lines of heading, one for each of the 4 roots, then 2 closing lines, the last of them z[16]
  // with the count.
  ASSERT_EQ(z.size(), 11u + 4 + 2);
  EXPECT_EQ(z[0], "Lösungen:");
  EXPECT_EQ(z[9], "Schrittweite: 0.000001");
  EXPECT_EQ(z[11], "2,64285778999329       -7,06904756953008E-10");
  EXPECT_EQ(z[12], "2,64516186714172       5,8037130656885E-11");
  EXPECT_EQ(z[13], "2,64575219154358       -7,68523022998124E-11");
  EXPECT_EQ(z[14], "2,64705967903137       3,48791218129918E-10");
  EXPECT_EQ(z[16], "Gefundene Nullstellen: 4");
  EXPECT_EQ(f->letzteSuche().schritte, 20972);
  // The bar moved (20 new positions, each painted at once) and is back at 0.
  EXPECT_GE(maler.anzahl, 20);
  EXPECT_EQ(f->ProgressBar1->value(), 0);
}

} // namespace
