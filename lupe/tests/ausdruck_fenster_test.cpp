// The Lupe's tab "Ausdruck": the cells against the console's expected
// output, the examples, bad input, the sweep's plot and the bit view.
#include "lupe/fenster/FLupe.h"

#include "ausdruck/logik/labor.h"

#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using lupe::TFLupe;

// The name is appended to AUSDRUCK_TESTS with no separator, so that macro has to end in one.
// Binary mode keeps the bytes as stored. A file that can't be opened fails the expectation but
// still gives back an empty text, since EXPECT does not stop the test.
std::string Datei(const std::string& name) {
  std::ifstream ein(std::string(AUSDRUCK_TESTS) + name, std::ios::binary);
  std::stringstream s;
  s << ein.rdbuf();
  EXPECT_TRUE(ein.good() || ein.eof()) << name;
  return s.str();
}

// getline drops the newline, so a closing newline adds no empty entry; blank lines inside the text
// stay as empty strings and keep the indices right.
std::vector<std::string> Zeilen(const std::string& text) {
  std::vector<std::string> z;
  std::istringstream s(text);
  for (std::string zeile; std::getline(s, zeile);) z.push_back(zeile);
  return z;
}

// A table's row as the console writes it: cells joined by tabs.
std::string Zeile(const QTableWidget* t, int r, int ab = 0) {
  // A cell without an item adds an empty text but still its tab, so later columns stay aligned.
  // The row starts at column ab without a leading tab: ab = 1 leaves out the trace's format
  // column.
  std::string s;
  for (int c = ab; c < t->columnCount(); ++c)
    s += (c > ab ? "\t" : "") + (t->item(r, c) ? t->item(r, c)->text().toStdString() : std::string());
  return s;
}
std::string Kopf(const QTableWidget* t, int ab = 0) {
  std::string s;
  for (int c = ab; c < t->columnCount(); ++c)
    s += (c > ab ? "\t" : "") + t->horizontalHeaderItem(c)->text().toStdString();
  return s;
}

class LupeAusdruck : public ::testing::Test {
protected:
  // Each test gets a fresh window. It must be exposed and on this tab before the body runs, as the
  // tests send it keys and ask isVisible; a failed ASSERT here keeps the body from running.
  void SetUp() override {
    f = std::make_unique<TFLupe>();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    f->ZeigeThema(lupe::Thema::Ausdruck);
    t = f->SeiteAusdruck;
  }
  // Goes through real key events, unlike setText. The field is cleared first because keyClicks
  // inserts into the text already there.
  void Tippe(QLineEdit* feld, const QString& text) {
    feld->clear();
    QTest::keyClicks(feld, text);
  }
  std::unique_ptr<TFLupe> f;
  // Borrowed from the window that f owns; valid only while f lives.
  lupe::TabAusdruck* t = nullptr;
};

// Typed and computed with Enter: the table and the Double trace read as the
// console writes them; κ with its rule.
TEST_F(LupeAusdruck, TabelleWieDieKonsole) {
  EXPECT_EQ(f->Tabs->tabText(6), QStringLiteral("Ausdruck"));
  EXPECT_EQ(f->Tabs->currentIndex(), 6);
  Tippe(t->EdAusdruck, QStringLiteral("sqrt(x+1)-sqrt(x)"));
  Tippe(t->EdX, QStringLiteral("1e8"));
  // Enter in the x field alone has to start the computation; the button is not touched in this
  // test.
  QTest::keyClick(t->EdX, Qt::Key_Return);
  EXPECT_TRUE(t->LMeldung->text().isEmpty()) << t->LMeldung->text().toStdString();

  const std::vector<std::string> erwartet = Zeilen(Datei("wurzeldifferenz.expected"));
  const QTableWidget* g = t->Erster.GridFormate;
  ASSERT_EQ(g->rowCount(), 4);
  EXPECT_EQ(Kopf(g), erwartet[0]);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(Zeile(g, r), erwartet[static_cast<std::size_t>(r + 1)]);

  // The trace: the rows of "Spur Double" are the table's rows of Double,
  // after the format column.
  const QTableWidget* s = t->Erster.GridSpur;
  // Finds the trace's heading: line k + 1 is its header and its rows start at k + 2.
  std::size_t k = 0;
  while (k < erwartet.size() && erwartet[k] != "Spur Double") ++k;
  ASSERT_LT(k + 1, erwartet.size());
  EXPECT_EQ(Kopf(s, 1), erwartet[k + 1]);
  std::vector<std::string> double_;
  for (int r = 0; r < s->rowCount(); ++r)
    if (s->item(r, 0)->text() == QStringLiteral("Double")) double_.push_back(Zeile(s, r, 1));
  ASSERT_EQ(double_.size(), 7u);
  for (std::size_t i = 0; i < double_.size(); ++i) EXPECT_EQ(double_[i], erwartet[k + 2 + i]);
  // Four formats with seven steps each: 4 · 7 = 28.
  EXPECT_EQ(s->rowCount(), 28);
  // log10 0,5 is about -0,30, yet the label shows 0,00: a κ below 1 counts as no lost digits.
  EXPECT_EQ(t->Erster.LKondition->text(), QString::fromUtf8("Kondition κ = 0,500; verlorene Ziffern ≈ log10 κ = 0,00"));
  // No Umformung was entered, so the second result stays hidden.
  EXPECT_FALSE(t->Zweiter.GridFormate->isVisible());
}

// Bad input: the logic's message in the tab, the window still usable.
TEST_F(LupeAusdruck, FalscheEingabe) {
  std::string unbekannt = Datei("unbekannt.stderr");
  // The console puts its program name before the message and a newline after it; the tab shows
  // neither.
  unbekannt = unbekannt.substr(std::string("ausdruck: ").size());
  while (!unbekannt.empty() && unbekannt.back() == '\n') unbekannt.pop_back();
  struct Fall {
    QString ausdruck, x, umformung, von, bis;
    std::string meldung; // empty: any message
    // Last and with a default, so that cases which don't test the start value can leave it out.
    QString startwert = {};
  };
  // The case with "zwei" must stay last: the check after the loop reads the message it leaves
  // behind.
  const Fall faelle[] = {
      {QStringLiteral("sinn(x)"), QStringLiteral("1"), {}, {}, {}, unbekannt},
      {QStringLiteral("x+1"), QStringLiteral("abc"), {}, {}, {}, {}},
      {QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("(x"), {}, {}, {}},
      {QStringLiteral("x"), QStringLiteral("1"), {}, QStringLiteral("1"), QStringLiteral("2"), "Der Startwert muss leer oder eine ganze Zahl zwischen 0 und 18446744073709551615 sein", QStringLiteral("-3")},
      {QStringLiteral("x"), QStringLiteral("1"), {}, QStringLiteral("5"), QStringLiteral("zwei"), {}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.ausdruck.toStdString() + " " + fall.x.toStdString());
    // All six fields are set in each round, because the window is shared and a bad value left from
    // the case before would bring its own message.
    t->EdAusdruck->setText(fall.ausdruck);
    t->EdX->setText(fall.x);
    t->EdUmformung->setText(fall.umformung);
    t->EdVon->setText(fall.von);
    t->EdBis->setText(fall.bis);
    t->EdStartwert->setText(fall.startwert);
    QTest::mouseClick(t->BnRechnen, Qt::LeftButton);
    // Waits for a sweep that may be running, then lets queued events through, before the message
    // is read.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !t->TasteLaeuft(); }, 60000));
    QCoreApplication::processEvents();
    if (!fall.meldung.empty()) EXPECT_EQ(t->LMeldung->text().toStdString(), fall.meldung);
    else EXPECT_FALSE(t->LMeldung->text().isEmpty());
  }
  EXPECT_TRUE(t->LMeldung->text().contains(QStringLiteral("zwei"))) << t->LMeldung->text().toStdString();
}

// An example fills the fields, shows both expressions and sweeps the range:
// one series per format and expression.
TEST_F(LupeAusdruck, BeispielMitUmformung) {
  const auto& beispiele = ausdruck::Beispiele();
  int n = 0;
  while (n < static_cast<int>(beispiele.size()) && !*beispiele[static_cast<std::size_t>(n)].umformung) ++n;
  ASSERT_LT(n, static_cast<int>(beispiele.size()));
  const ausdruck::Beispiel& b = beispiele[static_cast<std::size_t>(n)];
  // Entry 0 of the box is no example, so example n sits at n + 1. The signal is sent directly, as
  // a user's choice would send it.
  emit t->cbBeispiele->activated(n + 1);
  EXPECT_EQ(t->EdAusdruck->text(), QString::fromUtf8(b.ausdruck));
  EXPECT_EQ(t->EdUmformung->text(), QString::fromUtf8(b.umformung));
  EXPECT_EQ(t->EdX->text(), QString::fromUtf8(b.x));
  EXPECT_EQ(t->EdVon->text(), QString::fromUtf8(b.von));
  EXPECT_EQ(t->EdBis->text(), QString::fromUtf8(b.bis));
  EXPECT_EQ(t->LBeispiel->text(), QString::fromUtf8(b.satz));
  EXPECT_TRUE(t->LMeldung->text().isEmpty()) << t->LMeldung->text().toStdString();
  EXPECT_TRUE(t->Zweiter.GridFormate->isVisible());
  EXPECT_EQ(t->Zweiter.GridFormate->rowCount(), 4);
  // Both conditions are needed: the run has to be over and its series handed to the plot.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !t->TasteLaeuft() && !t->PlotBits->Reihen().empty(); }, 60000));
  // Four formats times two expressions. The Umformung's series follow the first four, so Double is
  // at 2 and at 4 + 2 = 6.
  ASSERT_EQ(t->PlotBits->Reihen().size(), 8u);
  EXPECT_EQ(t->PlotBits->Reihen()[2].name, QStringLiteral("Double"));
  EXPECT_EQ(t->PlotBits->Reihen()[6].name, QStringLiteral("Double (Umformung)"));
  EXPECT_TRUE(t->LBereich->text().contains(QStringLiteral("2000 Proben"))) << t->LBereich->text().toStdString();
  EXPECT_FALSE(t->BnAbbrechen->isEnabled());

  // The most samples, stopped at once: the window is free again, no plot.
  t->EdProben->setValue(100000);
  // The large sample count keeps the sweep going until the second click. Nothing waits after that
  // click, so stopping must be complete when it returns, and the plot of the earlier sweep must be
  // gone too.
  QTest::mouseClick(t->BnRechnen, Qt::LeftButton);
  EXPECT_TRUE(t->BnAbbrechen->isEnabled());
  QTest::mouseClick(t->BnAbbrechen, Qt::LeftButton);
  EXPECT_FALSE(t->TasteLaeuft());
  EXPECT_FALSE(t->BnAbbrechen->isEnabled());
  EXPECT_EQ(t->LBereich->text(), QStringLiteral("Abtastung abgebrochen."));
  EXPECT_TRUE(t->PlotBits->Reihen().empty());
}

// Enter on the Double result opens its encoding in the bit view.
TEST_F(LupeAusdruck, WertInDerBitansicht) {
  t->EdAusdruck->setText(QStringLiteral("sqrt(x+1)-sqrt(x)"));
  t->EdX->setText(QStringLiteral("1e8"));
  QTest::mouseClick(t->BnRechnen, Qt::LeftButton);
  tk::Tabelle* g = t->Erster.GridFormate;
  g->setFocus();
  // Row 2 is Double, column 1 its result.
  g->setCurrentCell(2, 1);
  QTest::keyClick(g, Qt::Key_Return);
  EXPECT_EQ(f->Tabs->currentIndex(), static_cast<int>(lupe::Thema::Bitansicht));
  const QTableWidget* b = f->SeiteBitansicht->GridBits;
  // Row and column are looked up by their labels, so the bit view may reorder them.
  int hex = 0, dbl = 0;
  for (int r = 0; r < b->rowCount(); ++r)
    if (b->item(r, 0)->text() == QStringLiteral("Hexadezimal")) hex = r;
  for (int c = 0; c < b->columnCount(); ++c)
    if (b->horizontalHeaderItem(c)->text() == QStringLiteral("Double")) dbl = c;
  // Exponent field 3F0 is 1008 - 1023 = -15, so the value is about 1,638 · 2^-15 = 5E-5. Both
  // roots are near 10^4 with a step of 2^-39, which leaves 24 fraction bits (A36E2F) and then
  // zeros.
  EXPECT_EQ(b->item(hex, dbl)->text(), QStringLiteral("3F0A36E2F0000000"));
  EXPECT_TRUE(f->SeiteBitansicht->LQuelle->text().contains(QStringLiteral("Double")));
  // A cell without one value opens nothing.
  EXPECT_FALSE(t->Wert(t->Erster.GridSpur, 2, 3).has_value());
}

} // namespace
