// TDidGrid: cells as a string grid, column fitting, moved rows.
#include "ausloeschung/fenster/DidGrid.h"

#include "basis/toolkit.h"
#include "numerik/fehler.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using ausl::TDidGrid;

// Widths as the measuring label sees them: in the program's 11-pixel form font.
int Breite(const QString& t) { return QFontMetrics(tk::Schrift(11)).horizontalAdvance(t); }

// Four columns; column 0 fixed, column 1 the first data column.
//        col 0     col 1           col 2              col 3
// row 0  ""        "A"             "kurz"             ""
// row 1  "L"       "sehr sehr lang" "mittel lang"     ""
// row 2  ""        ""              "ein langer Text"  ""
struct Optimieren : ::testing::Test {
  TDidGrid g;
  void SetUp() override {
    g.SetColCount(4);
    g.SetRowCount(3);
    for (int c = 0; c < 4; ++c) g.SetColWidths(c, 100 + c);
    g.SetCells(1, 0, "A");
    g.SetCells(2, 0, "kurz");
    g.SetCells(0, 1, "L");
    g.SetCells(1, 1, "sehr sehr lang");
    g.SetCells(2, 1, "mittel lang");
    g.SetCells(2, 2, "ein langer Text");
  }
};

TEST_F(Optimieren, OhneGrenzeEntscheidetDerBreitesteText) {
  g.OptimiereSpalten(g.Messlabel(), 0);
  const int breiteste =
      std::max({Breite("kurz"), Breite("mittel lang"), Breite("ein langer Text")});
  EXPECT_EQ(g.ColWidths(2), breiteste + 5);
  EXPECT_EQ(g.ColWidths(3), Breite(" ") + 5); // all empty: one blank
  EXPECT_EQ(g.ColWidths(0), 100);             // fixed column
  EXPECT_EQ(g.ColWidths(1), 101);             // first data column keeps its width
}

TEST_F(Optimieren, GrenzeKapptNurBreitereSpalten) {
  ASSERT_GT(Breite("ein langer Text"), 50);
  ASSERT_LT(Breite(" "), 50);
  g.OptimiereSpalten(g.Messlabel(), 50);
  EXPECT_EQ(g.ColWidths(2), 55);
  EXPECT_EQ(g.ColWidths(3), Breite(" ") + 5);
  EXPECT_EQ(g.ColWidths(1), 101);
}

TEST_F(Optimieren, AenderungNurAnDenBreiten) {
  g.SetRowHeights(1, 33);
  g.OptimiereSpalten(g.Messlabel(), 0);
  EXPECT_EQ(g.RowHeights(1), 33);
  EXPECT_EQ(g.Cells(2, 2), "ein langer Text");
  EXPECT_EQ(g.RowCount(), 3);
  EXPECT_EQ(g.ColCount(), 4);
}

// The label measures in the form font, neither in the grid's nor in Qt's
// application font (made very large here, so that a wrong font shows).
TEST(Messlabel, EigeneSchriftNichtDieDesGitters) {
  const QFont anwendung = QApplication::font();
  QFont riesig(QStringLiteral("Sans"));
  riesig.setPixelSize(40);
  QApplication::setFont(riesig);
  TDidGrid g;
  g.setFont(QFont("Sans", 40));
  QApplication::setFont(anwendung);
  EXPECT_EQ(g.Messlabel()->font().pixelSize(), 11);
  EXPECT_EQ(g.Messlabel()->font().family(), tk::Schrift(11).family());
  EXPECT_FALSE(g.Messlabel()->font().bold());
  EXPECT_EQ(g.Messlabel()->parentWidget(), nullptr);
  EXPECT_FALSE(g.Messlabel()->isVisible());
  g.Messlabel()->setText("<b>nicht fett</b>"); // plain text, measured as written
  g.Messlabel()->resize(g.Messlabel()->sizeHint());
  EXPECT_EQ(g.Messlabel()->width(), Breite("<b>nicht fett</b>"));
}

TEST(Gitter, Grundeinstellungen) {
  TDidGrid g;
  EXPECT_EQ(g.ColCount(), 5);
  EXPECT_EQ(g.RowCount(), 5);
  EXPECT_EQ(g.FixedCols(), 1);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.DefaultRowHeight(), 24);
  EXPECT_FALSE(g.Change());
  g.SetChange(true);
  EXPECT_TRUE(g.Change());
  EXPECT_EQ(g.selectionMode(), QAbstractItemView::ContiguousSelection);
  EXPECT_TRUE(g.tabKeyNavigation());
  EXPECT_TRUE(g.verticalHeader()->sectionsMovable());
  EXPECT_FALSE(g.horizontalHeader()->sectionsMovable());
}

TEST(Gitter, ZellenJenseitsDerZeilenzahlErscheinenBeimWachsen) {
  TDidGrid g;
  g.SetRowCount(2);
  g.SetCells(0, 2, "SINGLE"); // the label of the next row, written first
  g.SetCells(3, 1, "x");
  EXPECT_EQ(g.Cells(0, 2), "SINGLE");
  EXPECT_EQ(g.verticalHeaderItem(0)->text(), "");
  g.SetRowCount(3);
  EXPECT_EQ(g.verticalHeaderItem(1)->text(), "SINGLE");
  // Shrinking keeps the texts for when the grid grows again.
  g.SetRowCount(1);
  EXPECT_EQ(g.Cells(3, 1), "x");
  g.SetRowCount(3);
  EXPECT_EQ(g.item(0, 2)->text(), "x");
}

TEST(Gitter, UngueltigeIndizes) {
  TDidGrid g;
  EXPECT_THROW(g.Cells(-1, 0), num::BereichsFehler);
  EXPECT_THROW(g.SetCells(0, -1, "x"), num::BereichsFehler);
  EXPECT_THROW(g.SetColWidths(5, 10), num::BereichsFehler);
  EXPECT_THROW(g.RowHeights(-1), num::BereichsFehler);
  EXPECT_EQ(g.Cells(1000, 1000), "");
  g.SetRowCount(0); // at least the header row stays
  EXPECT_EQ(g.RowCount(), 1);
}

TEST(Gitter, VerschobeneZeileNimmtIhreTexteMit) {
  TDidGrid g;
  g.SetColCount(3);
  g.SetRowCount(4);
  for (int r = 1; r < 4; ++r) {
    g.SetCells(0, r, "L" + std::to_string(r));
    g.SetCells(1, r, "a" + std::to_string(r));
  }
  g.SetRowHeights(1, 40);
  g.verticalHeader()->moveSection(0, 2); // drag row 1 below row 3
  EXPECT_EQ(g.verticalHeader()->visualIndex(0), 0);
  EXPECT_EQ(g.Cells(0, 1), "L2");
  EXPECT_EQ(g.Cells(1, 1), "a2");
  EXPECT_EQ(g.Cells(0, 3), "L1");
  EXPECT_EQ(g.Cells(1, 3), "a1");
  EXPECT_EQ(g.RowHeights(3), 40);
}

} // namespace

#include <QLineEdit>
#include <QTest>

namespace {

TEST(Gitter, FesteSpalteUndZeileLassenSichZiehen) {
  TDidGrid g;
  g.resize(600, 400);
  g.SetColWidths(0, 100);
  g.SetRowHeights(0, 24);
  g.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
  QWidget* links = g.verticalHeader()->viewport();
  const QPoint rand(links->width() - 2, 10);
  QTest::mousePress(links, Qt::LeftButton, {}, rand);
  QTest::mouseMove(links, rand + QPoint(30, 0));
  QTest::mouseRelease(links, Qt::LeftButton, {}, rand + QPoint(30, 0));
  EXPECT_EQ(g.ColWidths(0), 130);

  QWidget* oben = g.horizontalHeader()->viewport();
  const QPoint unten(20, oben->height() - 1);
  QTest::mousePress(oben, Qt::LeftButton, {}, unten);
  QTest::mouseMove(oben, unten + QPoint(0, 10));
  QTest::mouseRelease(oben, Qt::LeftButton, {}, unten + QPoint(0, 10));
  EXPECT_EQ(g.RowHeights(0), 34);
}

// Text still being typed in a cell moves with its row, as the cell's text.
TEST(Gitter, GetippterTextWandertMitDerZeile) {
  TDidGrid g;
  g.SetColCount(3);
  g.SetRowCount(4);
  g.resize(600, 400);
  g.show();
  QApplication::setActiveWindow(&g);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
  g.setFocus();
  g.setCurrentCell(0, 0); // cell (1, 1)
  for (const char c : std::string("neu")) QTest::keyClick(QApplication::focusWidget(), c);
  ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
  g.verticalHeader()->moveSection(0, 2); // drag row 1 below row 3
  QApplication::processEvents();
  EXPECT_EQ(g.Cells(1, 3), "neu");
  EXPECT_EQ(g.Cells(1, 1), "");
}

// A right click only opens the grid's menu: the current cell stays and no
// editor opens on the clicked cell. On a cell being edited the grid's menu
// comes too, not the editor's own.
TEST(Gitter, RechtsklickZeigtNurDasMenue) {
  TDidGrid g;
  g.SetColCount(3);
  g.SetRowCount(3);
  g.SetCells(2, 2, "1,0000");
  g.resize(600, 400);
  g.show();
  QApplication::setActiveWindow(&g);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
  g.setFocus();
  g.setCurrentCell(0, 0);
  const QPoint zelle = g.visualRect(g.model()->index(1, 1)).center();
  QTest::mousePress(g.viewport(), Qt::RightButton, {}, zelle);
  QContextMenuEvent menue(QContextMenuEvent::Mouse, zelle, g.viewport()->mapToGlobal(zelle));
  QApplication::sendEvent(g.viewport(), &menue);
  QTest::mouseRelease(g.viewport(), Qt::RightButton, {}, zelle);
  EXPECT_EQ(g.currentRow(), 0);
  EXPECT_EQ(g.currentColumn(), 0);
  EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr); // no editor
  EXPECT_TRUE(g.PopupMenu()->isVisible());
  g.PopupMenu()->hide();

  g.editItem(g.item(1, 1));
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  QContextMenuEvent imEditor(QContextMenuEvent::Mouse, {2, 2}, editor->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(editor, &imEditor);
  EXPECT_TRUE(g.PopupMenu()->isVisible());
  EXPECT_EQ(QApplication::activePopupWidget(), g.PopupMenu());
  g.PopupMenu()->hide();
  EXPECT_EQ(g.Cells(2, 2), "1,0000");
}

} // namespace
