// The exception-safe connect with the real application (offscreen): an error
// in a click handler shows one error box and the program goes on.
#include "testhilfe/meldungen.h"
#include "basis/toolkit.h"
#include "numerik/register.h"

#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTranslator>
#include <QTest>
#include <gtest/gtest.h>

#include <cfloat>

namespace {

TEST(Verbinde, UeberlaufImHandlerZeigtEineBoxUndDasProgrammGehtWeiter) {
  testhilfe::MeldungsRekorder meldungen;
  QPushButton knopf(QStringLiteral("Rechnen"));
  knopf.show();
  int klicks = 0;
  num::Extended ergebnis = 0;
  const num::Extended groesste = std::numeric_limits<num::Extended>::max();
  tk::Verbinde(&knopf, &QPushButton::clicked, &knopf, [&] {
    ++klicks;
    const num::Reg faktor(klicks == 1 ? 2 : 1);
    ergebnis = (num::Reg(groesste) * faktor).wert();
  });

  QTest::mouseClick(&knopf, Qt::LeftButton);
  EXPECT_EQ(klicks, 1);
  ASSERT_EQ(meldungen.boxen.size(), 1u);
  EXPECT_EQ(meldungen.boxen[0].symbol, tk::Symbol::Fehler);
  EXPECT_EQ(meldungen.boxen[0].text, "Gleitkommaüberlauf");
  EXPECT_EQ(ergebnis, num::Extended(0));

  QTest::mouseClick(&knopf, Qt::LeftButton);
  EXPECT_EQ(klicks, 2);
  EXPECT_EQ(meldungen.boxen.size(), 1u);
  EXPECT_EQ(ergebnis, groesste);
}

TEST(Verbinde, HandlerMitDenArgumentenDesSignals) {
  testhilfe::MeldungsRekorder meldungen;
  QPushButton knopf(QStringLiteral("Umschalten"));
  knopf.setCheckable(true);
  knopf.show();
  std::vector<bool> gesehen;
  tk::Verbinde(&knopf, &QPushButton::clicked, &knopf, [&](bool an) { gesehen.push_back(an); });
  QTest::mouseClick(&knopf, Qt::LeftButton);
  QTest::mouseClick(&knopf, Qt::LeftButton);
  EXPECT_EQ(gesehen, (std::vector<bool>{true, false}));
  EXPECT_TRUE(meldungen.boxen.empty());
}

} // namespace

namespace {

// The memo as a line list: empty lines count, a batch appears in order when
// repainting resumes, Clear empties it, and the newest line is in view.
TEST(Memo, ZeilenStapelUndSichtbaresEnde) {
  tk::Memo memo;
  memo.resize(200, 100);
  memo.show();
  EXPECT_TRUE(memo.Zeilen().isEmpty());
  memo.Add("");
  EXPECT_EQ(memo.Zeilen(), QStringList{QString()});
  memo.Add("a");
  EXPECT_EQ(memo.Zeilen(), (QStringList{QString(), QStringLiteral("a")}));

  memo.Clear();
  memo.BeginUpdate();
  memo.BeginUpdate();
  for (int i = 1; i <= 200; ++i) memo.Add(std::to_string(i));
  memo.EndUpdate();
  EXPECT_EQ(memo.document()->blockCount(), 1); // still collected
  memo.EndUpdate();
  const QStringList z = memo.Zeilen();
  ASSERT_EQ(z.size(), 200);
  EXPECT_EQ(z.front(), QStringLiteral("1"));
  EXPECT_EQ(z.back(), QStringLiteral("200"));
  EXPECT_GT(memo.verticalScrollBar()->value(), 0);
  EXPECT_TRUE(memo.viewport()->rect().contains(memo.cursorRect())); // the caret at the last line
}

} // namespace

namespace {

// A memo does not take Tab: the key moves focus on and leaves the text alone.
TEST(Memo, TabGibtDenFokusWeiter) {
  QWidget fenster;
  auto* memo = new tk::Memo(&fenster);
  memo->Add("Ergebnis");
  QTest::keyClick(memo, Qt::Key_Tab);
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("Ergebnis"));
}

// Qt's own dialogs and menus follow the desktop's language; a language Qt has
// no texts for leaves them English.
TEST(QtUebersetzung, DeutscheDialogeUndMenues) {
  struct Fall {
    const char* kontext;
    const char* englisch;
    const char* deutsch;
  };
  const Fall faelle[] = {
      {"QFileDialog", "Look in:", "Suchen in:"},
      {"QFileDialog", "File &name:", "Datei&name:"},
      {"QFileDialog", "&Open", "&Öffnen"},
      {"QPlatformTheme", "Cancel", "Abbrechen"},
      {"QWidgetTextControl", "&Copy", "&Kopieren"},
      {"QWidgetTextControl", "Select All", "Alles auswählen"},
      {"QLineEdit", "&Undo", "&Rückgängig"},
      {"QAbstractSpinBox", "&Step up", "&Inkrementieren"},
      {"QScrollBar", "Scroll here", "Hierher scrollen"},
  };
  const auto text = [](const Fall& f) { return QCoreApplication::translate(f.kontext, f.englisch).toStdString(); };
  const auto entferne = [] {
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(t);
      delete t;
    }
  };
  tk::LadeQtUebersetzung(QLocale(QLocale::English, QLocale::UnitedStates));
  for (const Fall& f : faelle) EXPECT_EQ(text(f), f.englisch);
  entferne();

  ASSERT_TRUE(tk::LadeQtUebersetzung(QLocale(QLocale::German, QLocale::Germany)));
  for (const Fall& f : faelle) EXPECT_EQ(text(f), f.deutsch);
  entferne();
}

} // namespace
