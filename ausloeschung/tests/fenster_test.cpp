// The real window on the offscreen platform: layout, clicks, export calls.
#include "ausloeschung/fenster/Main.h"
#include "ausloeschung/fenster/Tabellenkalkulation.h"
#include "aufzeichner.h"
#include "erwartet.h"

#include "basis/toolkit.h"
#include "testhilfe/meldungen.h"

#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using ausl::TFMain;
using ausl::test::Protokoll;

// Drives a real TFMain as a user would and reads the results from its grid. Each test makes its
// own window, clicks the button or calls its handler, and compares the cells with the 21 expected
// rows of a click. Exports run against a recorder or a failing application, which a test installs
// with setzeExcelFabrik before it starts the export. Message boxes are collected by the fixture,
// so a test can check both their content and their absence.
class Fenster : public ::testing::Test {
protected:
  // The installed factory outlives the test, and some capture locals of the test body by
  // reference; resetting it keeps a later test from calling into them.
  void TearDown() override { ausl::setzeExcelFabrik({}); }
  void Klick(TFMain& f) { QTest::mouseClick(f.BnBsp1, Qt::LeftButton); }

  testhilfe::MeldungsRekorder meldungen;
};

TEST_F(Fenster, Startzustand) {
  TFMain f;
  EXPECT_EQ(f.windowTitle(), "FMain");
  EXPECT_EQ(f.font().pixelSize(), 11);
  EXPECT_EQ(f.width(), 783);
  EXPECT_EQ(f.height(), 540);
  EXPECT_EQ(f.Panel1->height(), 41);
  EXPECT_EQ(f.BnBsp1->text(), "Beispiel Ausloeschung");
  EXPECT_EQ(f.BnBsp1->geometry(), QRect(308, 8, 117, 25));
  EXPECT_EQ(f.Grid->font().pixelSize(), 21);
  EXPECT_FALSE(f.Grid->Change());
  // The four empty rows of the start do not count as written; the first click fills from row 1 and
  // does not append after them.
  EXPECT_EQ(f.Zeilenzahl, 0);
  ASSERT_EQ(f.Grid->ColCount(), 4);
  ASSERT_EQ(f.Grid->RowCount(), 5); // header and four empty rows
  EXPECT_EQ(f.Grid->Cells(0, 0), "");
  EXPECT_EQ(f.Grid->Cells(1, 0), "A");
  EXPECT_EQ(f.Grid->Cells(2, 0), "B");
  EXPECT_EQ(f.Grid->Cells(3, 0), "Ergebnis");
  const int breiten[] = {140, 230, 270, 230};
  for (int c = 0; c < 4; ++c) EXPECT_EQ(f.Grid->ColWidths(c), breiten[c]) << c;
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(f.Grid->RowHeights(r), 24) << r;
    // Row 0 is left out because it holds the header texts checked above.
    for (int c = 0; c < 4 && r > 0; ++c) EXPECT_EQ(f.Grid->Cells(c, r), "") << c << "," << r;
  }
}

TEST_F(Fenster, GitterFuelltDenClientbereichUnterDemPanel) {
  TFMain f;
  f.show();
  // The geometry is read only once the window is exposed, when the layout has placed panel and
  // grid.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  EXPECT_EQ(f.Panel1->geometry(), QRect(0, 0, f.width(), 41));
  EXPECT_EQ(f.Grid->geometry(), QRect(0, 41, f.width(), f.height() - 41));
}

// Compares 21 grid rows from row `erste` on with the expected rows of one click, so the same check
// serves the first click (1), the second (22) and later ones.
void PruefeEinenKlick(const ausl::TDidGrid& g, int erste) {
  const auto erwartet = ausl::test::EinKlick();
  for (int k = 0; k < 21; ++k) {
    const int r = erste + k;
    SCOPED_TRACE("Zeile " + std::to_string(r));
    EXPECT_EQ(g.Cells(0, r), erwartet[static_cast<std::size_t>(k)].beschriftung);
    EXPECT_EQ(g.Cells(1, r), erwartet[static_cast<std::size_t>(k)].a);
    EXPECT_EQ(g.Cells(2, r), erwartet[static_cast<std::size_t>(k)].b);
    EXPECT_EQ(g.Cells(3, r), erwartet[static_cast<std::size_t>(k)].ergebnis);
  }
}

TEST_F(Fenster, EinKlickZeigtDieDreiTabellen) {
  TFMain f;
  f.show();
  Klick(f);
  const ausl::TDidGrid& g = *f.Grid;
  // The header and 3 tables of 7 rows make 22; the tables therefore start at rows 1, 8 and 15.
  ASSERT_EQ(g.RowCount(), 22);
  EXPECT_EQ(f.Zeilenzahl, 21);
  EXPECT_EQ(g.Cells(0, 1), "SINGLE");
  EXPECT_EQ(g.Cells(0, 8), "DOUBLE");
  EXPECT_EQ(g.Cells(0, 15), "EXTENDED");
  EXPECT_EQ(g.Cells(1, 3), "INF");
  EXPECT_EQ(g.Cells(2, 3), "9,99999974737875E-5");
  EXPECT_EQ(g.Cells(3, 3), "Absturz");
  PruefeEinenKlick(g, 1);
  // The click raises all rows from 24 to 30, the header row included.
  for (int r = 0; r < 22; ++r) EXPECT_EQ(g.RowHeights(r), 30) << r;
  EXPECT_EQ(g.Cells(1, 0), "A"); // header untouched
  EXPECT_TRUE(meldungen.boxen.empty());
}

// The grid grows to 1 + 2 * 21 = 43 rows. The second block starts at row 22 and repeats the
// labels, while the rows of the first click stay as they were.
TEST_F(Fenster, ZweiterKlickHaengtDieZeilenAn) {
  TFMain f;
  Klick(f);
  Klick(f);
  const ausl::TDidGrid& g = *f.Grid;
  ASSERT_EQ(g.RowCount(), 43);
  EXPECT_EQ(f.Zeilenzahl, 42);
  PruefeEinenKlick(g, 1);
  PruefeEinenKlick(g, 22);
  EXPECT_EQ(g.Cells(0, 22), "SINGLE");
  EXPECT_EQ(g.Cells(0, 29), "DOUBLE");
  EXPECT_EQ(g.Cells(0, 36), "EXTENDED");
  for (int r = 0; r < 43; ++r) EXPECT_EQ(g.RowHeights(r), 30) << r;
}

TEST_F(Fenster, ExportNachEinemKlick) {
  TFMain f;
  Klick(f);
  auto p = std::make_shared<Protokoll>();
  // Installed after the window was built and still used, so the factory is looked up when the
  // export runs.
  ausl::setzeExcelFabrik(ausl::test::AufzeichnendeFabrik(p));
  f.Grid->LkExportNachExcel(nullptr);

  Protokoll erwartet{"Workbooks()", "Add()"};
  const auto zeilen = ausl::test::EinKlick();
  for (int k = 0; k < 21; ++k) {
    const auto& z = zeilen[static_cast<std::size_t>(k)];
    // Entry k stands in grid row k + 1 and goes to sheet row k + 2: the first to row 2, the last
    // to row 22.
    const std::string nr = std::to_string(k + 2);
    erwartet.push_back("Range(A" + nr + ",D" + nr + ")");
    erwartet.push_back("Value[" + z.beschriftung + "|" + z.a + "|" + z.b + "|" + z.ergebnis + "]");
  }
  const Protokoll rest = ausl::test::KopfUndSchluss({"", "A", "B", "Ergebnis"});
  erwartet.insert(erwartet.end(), rest.begin(), rest.end());
  EXPECT_EQ(*p, erwartet);
  EXPECT_TRUE(meldungen.boxen.empty());
  EXPECT_EQ(f.Grid->RowCount(), 22);
}

TEST_F(Fenster, ExportNurKopfzeileUndMarkiert) {
  TFMain f;
  auto p = std::make_shared<Protokoll>();
  ausl::setzeExcelFabrik(ausl::test::AufzeichnendeFabrik(p));
  // Only the header row is left, so the export makes no "Range" call.
  f.Grid->SetRowCount(1);
  f.Grid->LkExportNachExcel(nullptr);
  Protokoll erwartet{"Workbooks()", "Add()"};
  const Protokoll rest = ausl::test::KopfUndSchluss({"", "A", "B", "Ergebnis"});
  erwartet.insert(erwartet.end(), rest.begin(), rest.end());
  EXPECT_EQ(*p, erwartet);

  // After one click, the rows whose result reads "Absturz": only Single pair 3.
  f.Grid->SetRowCount(5);
  Klick(f);
  // The installed factory still writes to this vector; without clearing, the header-only export
  // would stand before the marked one.
  p->clear();
  // Column 3 holds the results. The match comes from grid row 3 but is written to sheet row 2, as
  // the first chosen row.
  f.Grid->ExportNachExcelMarkiert(3, "Absturz");
  erwartet = {"Workbooks()", "Add()", "Range(A2,D2)", "Value[|INF|9,99999974737875E-5|Absturz]"};
  erwartet.insert(erwartet.end(), rest.begin(), rest.end());
  EXPECT_EQ(*p, erwartet);
}

TEST_F(Fenster, OhneTabellenkalkulationNurDieWarnung) {
  TFMain f;
  Klick(f);
  // Shows that the factory was really called, so the warning comes from its exception and not from
  // a missing factory.
  bool erzeugt = false;
  ausl::setzeExcelFabrik([&]() -> std::shared_ptr<ausl::excel::Anwendung> {
    erzeugt = true;
    throw std::runtime_error("nicht registriert");
  });
  f.Grid->LkExportNachExcel(nullptr);
  EXPECT_TRUE(erzeugt);
  // A factory that fails gives one fixed warning, and its own message "nicht registriert" does not
  // appear. Errors after the start are shown with their own text, as the menu test checks.
  ASSERT_EQ(meldungen.boxen.size(), 1u);
  EXPECT_EQ(meldungen.boxen[0].symbol, tk::Symbol::Warnung);
  EXPECT_EQ(meldungen.boxen[0].titel, "Error");
  EXPECT_EQ(meldungen.boxen[0].text, "Can't start Excel");
  EXPECT_EQ(f.Grid->RowCount(), 22);
}

TEST_F(Fenster, Kontextmenue) {
  TFMain f;
  const QList<QAction*> a = f.Grid->PopupMenu()->actions();
  ASSERT_EQ(a.size(), 3);
  EXPECT_EQ(a[0]->text(), "Spaltenbreite optimieren");
  EXPECT_TRUE(a[1]->isSeparator());
  EXPECT_EQ(a[2]->text(), "Export nach Excel");
  EXPECT_EQ(f.Grid->contextMenuPolicy(), Qt::CustomContextMenu);

  // "Spaltenbreite optimieren" fits columns 2 and 3; 0 and 1 keep theirs.
  Klick(f);
  a[0]->trigger();
  EXPECT_EQ(f.Grid->ColWidths(0), 140);
  EXPECT_EQ(f.Grid->ColWidths(1), 230);
  const QFontMetrics fm(tk::Schrift(11)); // the form's font
  // The header texts count in the fitted width as well, so both maxima start with them.
  int b = fm.horizontalAdvance("B"), e = fm.horizontalAdvance("Ergebnis");
  for (const auto& z : ausl::test::EinKlick()) {
    b = std::max(b, fm.horizontalAdvance(QString::fromStdString(z.b)));
    e = std::max(e, fm.horizontalAdvance(QString::fromStdString(z.ergebnis)));
  }
  EXPECT_EQ(f.Grid->ColWidths(2), b + 5);
  EXPECT_EQ(f.Grid->ColWidths(3), e + 5);

  // An error in a later automation call ends the export with an error box.
  struct Kaputt : ausl::excel::Anwendung {
    // Creating this application succeeds and the first call of an export throws, so the empty
    // pointers returned below are never used.
    std::shared_ptr<ausl::excel::Mappen> Workbooks() override { throw std::runtime_error("weg"); }
    std::shared_ptr<ausl::excel::Bereich> Range(const std::string&, const std::string&) override { return {}; }
    std::shared_ptr<ausl::excel::Zelle> cells(int, int) override { return {}; }
    std::shared_ptr<ausl::excel::Auswahl> Selection() override { return {}; }
    std::shared_ptr<ausl::excel::Anwendung> Application() override { return {}; }
    void visible(bool) override {}
  };
  ausl::setzeExcelFabrik([] { return std::make_shared<Kaputt>(); });
  a[2]->trigger();
  ASSERT_EQ(meldungen.boxen.size(), 1u);
  EXPECT_EQ(meldungen.boxen[0].symbol, tk::Symbol::Fehler);
  EXPECT_EQ(meldungen.boxen[0].text, "weg");
}

// Text typed into a cell counts at once: the menu's commands read it although
// the cell's editor is still open, and the editor stays as the user left it.
TEST_F(Fenster, GetippterTextZaehltFuerDieBefehle) {
  TFMain f;
  f.show();
  QApplication::setActiveWindow(&f);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  Klick(f);
  f.Grid->setFocus();
  // Qt counts the data cells from 0, row first, without the fixed row and column: (0, 1) is
  // therefore Cells(2, 1).
  f.Grid->setCurrentCell(0, 1); // cell (2, 1): B of Single pair 1
  const QString getippt = QStringLiteral("ein sehr viel breiterer Text als jede Zahl");
  // Each key to whatever has the focus: the grid, then the cell's editor.
  for (const QChar c : getippt) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
  // The first key opens the cell's editor, which takes the focus and receives the remaining keys.
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->text().toStdString(), getippt.toStdString());

  auto p = std::make_shared<Protokoll>();
  ausl::setzeExcelFabrik(ausl::test::AufzeichnendeFabrik(p));
  const QList<QAction*> a = f.Grid->PopupMenu()->actions();
  a[2]->trigger(); // "Export nach Excel"
  ASSERT_GE(p->size(), 4u);
  // Entry 3 is the "Value" line of the first data row, after "Workbooks()", "Add()" and
  // "Range(A2,D2)". It holds the typed text although nothing has been committed yet.
  EXPECT_EQ((*p)[3], "Value[SINGLE|1|" + getippt.toStdString() + "|1]");

  // The caret goes to the start so that a later key shows whether the command moved it.
  QTest::keyClick(editor, Qt::Key_Home);
  a[0]->trigger(); // "Spaltenbreite optimieren"
  EXPECT_EQ(f.Grid->ColWidths(2), QFontMetrics(tk::Schrift(11)).horizontalAdvance(getippt) + 5);
  EXPECT_EQ(f.Grid->item(0, 1)->text(), getippt); // what the cell shows once the editor closes

  // The editor is still open, its caret where the user put it.
  ASSERT_EQ(QApplication::focusWidget(), editor);
  // The X lands before the text only if fitting the columns left the caret at the start; an editor
  // filled anew would put it elsewhere.
  QTest::keyClicks(editor, "X");
  EXPECT_EQ(editor->text().toStdString(), "X" + getippt.toStdString());
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents(); // the editor commits through the event loop
  EXPECT_EQ(f.Grid->Cells(2, 1), "X" + getippt.toStdString());
  EXPECT_TRUE(meldungen.boxen.empty());
}

} // namespace

namespace {

// Many clicks stay quick and keep appending: 100 clicks, 2100 rows.
TEST_F(Fenster, HundertKlicks) {
  TFMain f;
  // Calls the handler directly, without mouse events and without showing the window.
  for (int i = 0; i < 100; ++i) f.BnBsp1Click();
  ASSERT_EQ(f.Grid->RowCount(), 2101);
  // The last of the 100 clicks starts at row 99 * 21 + 1 = 2080 and ends at row 2100.
  PruefeEinenKlick(*f.Grid, 2080);
  EXPECT_EQ(f.Grid->RowHeights(2100), 30);
  EXPECT_EQ(f.Grid->RowHeights(1), 30);
}

} // namespace
