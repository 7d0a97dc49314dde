// The real Vudari window on the offscreen platform: clicked and typed into
// as a person would, read back from its controls.
#include "vudari/fenster/MainVudari.h"

#include "aufzeichner.h"
#include "hilfe_erwartet.h"
#include "referenz.h"

#include "basis/basis.h"
#include "basis/spinedit.h"
#include "basis/toolkit.h"
#include "testhilfe/meldungen.h"
#include "testhilfe/oeffner.h"
#include "testhilfe/tempordner.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>

namespace fs = std::filesystem;

namespace {

using tk::SpinEdit;
using vudari::TFMainVudari;
using vudari::Zeilenmemo;
using vudari_test::Folge;

using Box = testhilfe::MeldungsRekorder::Box;

std::string t(const QLabel* l) { return l->text().toStdString(); }

class Fenster : public ::testing::Test {
protected:
  void SetUp() override {
    w = std::make_unique<TFMainVudari>();
    w->Spe_Max->SetzePiep([this] { ++piepse; });
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  }
  void TearDown() override {
    w.reset();
  }

  // Selects the field's text and types over it, as a user does.
  void tippe(const QString& text) {
    w->Spe_Max->setFocus();
    QTest::keyClick(w->Spe_Max, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w->Spe_Max, Qt::Key_Backspace);
    if (!text.isEmpty()) QTest::keyClicks(w->Spe_Max, text);
  }
  void klick(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  std::string feld() const { return w->Spe_Max->text().toStdString(); }
  int memoZeilen() const { return static_cast<int>(w->Memo1->Zeilen().size()); }

  std::array<std::string, 12> ergebnisse() const {
    return {t(w->LSingle1), t(w->LSingle2), t(w->LDouble1), t(w->LDouble2),
            t(w->LExtended1), t(w->LExtended2), t(w->LSingleDiff1), t(w->LSingleDiff2),
            t(w->LDoubleDiff1), t(w->LDoubleDiff2), t(w->LExtendedDiff1), t(w->LExtendedDiff2)};
  }
  void erwarteZurueckgesetzt() const {
    const auto e = ergebnisse();
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(e[k], "-") << k;
    for (std::size_t k = 6; k < 12; ++k) EXPECT_EQ(e[k], "") << k;
    EXPECT_EQ(t(w->LDifferenz), "");
  }

  testhilfe::MeldungsRekorder rekorder;
  std::unique_ptr<TFMainVudari> w;
  int piepse = 0;
};

// What a person sees at start: caption, size, the controls at their places,
// only "Create Zahlen" and "Hilfe" usable, an empty memo, reset labels.
TEST_F(Fenster, Anfangszustand) {
  EXPECT_EQ(w->windowTitle(), "Vudaribeispiel");
  // Without a window frame (offscreen) the outer size is the client size.
  EXPECT_EQ(w->frameGeometry().size(), QSize(795, 480));
  EXPECT_FALSE(w->BnSumme1->isEnabled());
  EXPECT_FALSE(w->BnSumme2->isEnabled());
  EXPECT_FALSE(w->BnAbweichung->isEnabled());
  EXPECT_TRUE(w->BncalcVector->isEnabled());
  EXPECT_TRUE(w->BnHilfe->isEnabled());
  EXPECT_EQ(memoZeilen(), 0);
  EXPECT_EQ(w->Memo1->model()->rowCount(), 0);
  erwarteZurueckgesetzt();
  EXPECT_EQ(feld(), "10000");

  // Clicking the disabled buttons does nothing.
  klick(w->BnSumme1);
  klick(w->BnAbweichung);
  erwarteZurueckgesetzt();

  struct Platz {
    QWidget* c;
    QRect r;
  };
  for (const Platz& p : {Platz{w->BnSumme1, {52, 12, 75, 25}}, Platz{w->BnSumme2, {148, 12, 75, 25}},
                         Platz{w->BnAbweichung, {244, 12, 75, 25}},
                         Platz{w->BncalcVector, {564, 12, 89, 25}},
                         Platz{w->Spe_Max, {428, 12, 101, 22}}, Platz{w->BnHilfe, {692, 12, 75, 25}}})
    EXPECT_EQ(p.c->geometry(), p.r) << p.c->metaObject()->className();
  EXPECT_EQ(w->Label1->text(), "Anzahl ");
  EXPECT_EQ(w->Label1->pos(), QPoint(384, 16));
  EXPECT_EQ(w->Panel1->geometry(), QRect(0, 0, w->width(), 45));
  EXPECT_EQ(w->Memo1->geometry(), QRect(w->width() - 199, 45, 199, w->height() - 45 - 16));
  EXPECT_EQ(w->Memo1->font().pixelSize(), 16);
  EXPECT_EQ(w->Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(w->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(w->ProgressBar1->geometry(), QRect(0, w->height() - 16, w->width(), 16));

  struct Label {
    QLabel* l;
    QPoint p;
    Qt::GlobalColor farbe;
  };
  for (const Label& l :
       {Label{w->Label7, {24, 80}, Qt::red}, Label{w->Label8, {24, 200}, Qt::red},
        Label{w->Label9, {24, 332}, Qt::red}, Label{w->LDifferenz, {280, 76}, Qt::red},
        Label{w->LSingle1, {52, 108}, Qt::blue}, Label{w->LSingle2, {52, 140}, Qt::blue},
        Label{w->LDouble1, {52, 228}, Qt::blue}, Label{w->LDouble2, {52, 260}, Qt::blue},
        Label{w->LExtended1, {52, 364}, Qt::blue}, Label{w->LExtended2, {52, 396}, Qt::blue},
        Label{w->LSingleDiff1, {296, 108}, Qt::blue}, Label{w->LSingleDiff2, {296, 140}, Qt::blue},
        Label{w->LDoubleDiff1, {296, 228}, Qt::blue}, Label{w->LDoubleDiff2, {296, 260}, Qt::blue},
        Label{w->LExtendedDiff1, {296, 364}, Qt::blue},
        Label{w->LExtendedDiff2, {296, 396}, Qt::blue}}) {
    EXPECT_EQ(l.l->pos(), l.p) << t(l.l);
    EXPECT_EQ(l.l->font().pixelSize(), 16);
    EXPECT_TRUE(l.l->font().bold());
    EXPECT_EQ(l.l->palette().color(QPalette::WindowText), QColor(l.farbe)) << t(l.l);
  }
  EXPECT_EQ(t(w->Label7), "Single");
  EXPECT_EQ(t(w->Label8), "Double");
  EXPECT_EQ(t(w->Label9), "Extended");

  EXPECT_TRUE(w->Memo1->hasFocus()); // first in the tab order
}

// "Create Zahlen": n lines in generation order, reset labels, the three
// buttons enabled for good, the progress bar back at its first position.
TEST_F(Fenster, ErzeugenFuelltMemo) {
  const auto daten = referenz::Daten(1500);
  Folge folge(daten);
  w->SetzeZufallsquelle(&folge);
  tippe("1500");
  klick(w->BncalcVector);
  const QStringList zeilen = w->Memo1->Zeilen();
  ASSERT_EQ(zeilen.size(), 1500);
  const referenz::Ergebnis soll = referenz::Rechne(daten);
  for (int i = 0; i < 1500; ++i)
    ASSERT_EQ(zeilen[i].toStdString(), soll.zeilen[static_cast<std::size_t>(i)]) << i;
  EXPECT_EQ(w->Memo1->model()->rowCount(), 1500);
  erwarteZurueckgesetzt();
  EXPECT_TRUE(w->BnSumme1->isEnabled());
  EXPECT_TRUE(w->BnSumme2->isEnabled());
  EXPECT_TRUE(w->BnAbweichung->isEnabled());
  EXPECT_EQ(w->ProgressBar1->value(), 1);
  EXPECT_EQ(w->ProgressBar1->minimum(), 1);
  EXPECT_EQ(w->ProgressBar1->maximum(), 1500);

  // As in a text memo that received the lines: the newest line is in view,
  // the caret on it, nothing selected.
  QApplication::processEvents();
  const QModelIndex letzte = w->Memo1->model()->index(1499, 0);
  EXPECT_TRUE(w->Memo1->viewport()->rect().contains(w->Memo1->visualRect(letzte)));
  EXPECT_FALSE(w->Memo1->viewport()->rect().intersects(
      w->Memo1->visualRect(w->Memo1->model()->index(0, 0))));
  EXPECT_EQ(w->Memo1->currentIndex(), letzte);
  EXPECT_FALSE(w->Memo1->selectionModel()->hasSelection());

  // Select all and copy: every line, in order, one per line.
  w->Memo1->setFocus();
  QTest::keyClick(w->Memo1, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(w->Memo1, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), zeilen.join(QLatin1Char('\n')).toStdString());

  // A second, smaller generation replaces the lines.
  tippe("12");
  klick(w->BncalcVector);
  EXPECT_EQ(memoZeilen(), 12);
  EXPECT_TRUE(w->BnSumme1->isEnabled());
  EXPECT_TRUE(rekorder.boxen.empty());
}

// The Tab key walks from the memo through the top bar in its order.
TEST_F(Fenster, Tabulatorreihenfolge) {
  Folge folge({1});
  w->SetzeZufallsquelle(&folge);
  klick(w->BncalcVector); // enables the sum buttons
  w->Memo1->setFocus();
  QWidget* const reihe[] = {w->BnSumme1, w->BnSumme2, w->BnAbweichung, w->BncalcVector,
                            w->Spe_Max, w->BnHilfe, w->Memo1};
  for (QWidget* naechstes : reihe) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(naechstes->hasFocus()) << naechstes->metaObject()->className();
  }
  EXPECT_EQ(memoZeilen(), 10000); // the memo took no tab character
}

// The count field: what is typed, what is generated, what the field shows.
TEST_F(Fenster, AnzahlFeld) {
  struct Fall {
    QString getippt;
    int n;
    QString danach;
  };
  Folge folge({42});
  w->SetzeZufallsquelle(&folge);
  // Only an integer outside 10..100000 is replaced in the field; a text that
  // is no 32-bit integer counts as 10 and stays as typed.
  for (const Fall& f : {Fall{"200000", 100000, "100000"}, Fall{"5", 10, "10"}, Fall{"", 10, ""},
                        Fall{"-", 10, "-"}, Fall{"-7", 10, "10"}, Fall{"+20", 20, "+20"},
                        Fall{"1,5", 10, "1,5"}, Fall{"99999999999999999999", 10, "99999999999999999999"},
                        Fall{"3000000000", 10, "3000000000"}, Fall{"2147483647", 100000, "100000"},
                        Fall{"-2147483648", 10, "10"}, Fall{"2147483648", 10, "2147483648"},
                        Fall{"100000", 100000, "100000"}, Fall{"10", 10, "10"}, Fall{"777", 777, "777"}}) {
    tippe(f.getippt);
    ASSERT_EQ(feld(), f.getippt.toStdString());
    klick(w->BncalcVector);
    EXPECT_EQ(w->Experiment().Anzahl(), f.n) << f.getippt.toStdString();
    EXPECT_EQ(memoZeilen(), f.n) << f.getippt.toStdString();
    EXPECT_EQ(feld(), f.danach.toStdString()) << f.getippt.toStdString();
  }
  EXPECT_EQ(piepse, 0);
  EXPECT_TRUE(rekorder.boxen.empty());
}

// Only digits, "+", "-", the decimal separator and control keys other than
// Enter reach the field; anything else beeps and changes nothing.
TEST_F(Fenster, AnzahlFeldTasten) {
  tippe("12");
  struct Taste {
    Qt::Key key;
    char zeichen;
    bool angenommen;
  };
  for (const Taste& k : {Taste{Qt::Key_A, 'a', false}, Taste{Qt::Key_Period, '.', false},
                         Taste{Qt::Key_Space, ' ', false}, Taste{Qt::Key_E, 'e', false},
                         Taste{Qt::Key_Return, '\r', false}, Taste{Qt::Key_Enter, '\r', false}}) {
    const int vorher = piepse;
    QTest::keyClick(w->Spe_Max, k.key, Qt::NoModifier);
    EXPECT_EQ(piepse, vorher + 1) << k.zeichen;
    EXPECT_EQ(feld(), "12") << k.zeichen;
  }
  QTest::keyClicks(w->Spe_Max, "3+-,");
  EXPECT_EQ(feld(), "123+-,");
  QTest::keyClick(w->Spe_Max, Qt::Key_Backspace);
  EXPECT_EQ(feld(), "123+-");
  QTest::keyClick(w->Spe_Max, Qt::Key_X);
  QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u00e4"));
  QApplication::sendEvent(w->Spe_Max, &umlaut);
  EXPECT_EQ(feld(), "123+-");
  EXPECT_EQ(piepse, 6 + 2);
}

// Losing the focus puts the nearer limit in place of an integer beyond it;
// any other text stays. The arrow keys step within the limits.
TEST_F(Fenster, AnzahlFeldFokusUndPfeile) {
  struct Fall {
    QString getippt, danach;
  };
  for (const Fall& f : {Fall{"5", "10"}, Fall{"200000", "100000"}, Fall{"-7", "10"}, Fall{"-", "-"},
                        Fall{"", ""}, Fall{"1,5", "1,5"}, Fall{"+20", "+20"},
                        Fall{"3000000000", "3000000000"}, Fall{"4711", "4711"}}) {
    tippe(f.getippt);
    QTest::keyClick(w->Spe_Max, Qt::Key_Tab); // on to "Hilfe"
    EXPECT_FALSE(w->Spe_Max->hasFocus());
    EXPECT_EQ(feld(), f.danach.toStdString()) << f.getippt.toStdString();
  }
  tippe("100000");
  QTest::keyClick(w->Spe_Max, Qt::Key_Up);
  EXPECT_EQ(feld(), "100000");
  tippe("10");
  QTest::keyClick(w->Spe_Max, Qt::Key_Down);
  EXPECT_EQ(feld(), "10");
  QTest::keyClick(w->Spe_Max, Qt::Key_Up);
  EXPECT_EQ(feld(), "11");
  // The arrow buttons at the right edge, clicked with the mouse.
  const QPoint oben(w->Spe_Max->width() - 6, 5);
  const QPoint unten(w->Spe_Max->width() - 6, w->Spe_Max->height() - 5);
  QTest::mouseClick(w->Spe_Max, Qt::LeftButton, Qt::NoModifier, oben);
  EXPECT_EQ(feld(), "12");
  QTest::mouseClick(w->Spe_Max, Qt::LeftButton, Qt::NoModifier, unten);
  QTest::mouseClick(w->Spe_Max, Qt::LeftButton, Qt::NoModifier, unten);
  QTest::mouseClick(w->Spe_Max, Qt::LeftButton, Qt::NoModifier, unten);
  EXPECT_EQ(feld(), "10"); // not below the minimum
  tippe("abc");            // refused: the field stays empty
  EXPECT_EQ(feld(), "");
  QTest::mouseClick(w->Spe_Max, Qt::LeftButton, Qt::NoModifier, oben);
  EXPECT_EQ(feld(), "11"); // an empty field counts as 10
  EXPECT_EQ(piepse, 3);
}

// The three result buttons write what the exact model says, and keep using
// the count of the last generation when the field changes afterwards.
TEST_F(Fenster, SummenUndAbweichung) {
  const auto daten = referenz::Daten(3000);
  Folge folge(daten);
  w->SetzeZufallsquelle(&folge);
  tippe("3000");
  klick(w->BncalcVector);
  tippe("10"); // changed after the generation: no effect on the sums
  QTest::keyClick(w->Spe_Max, Qt::Key_Tab);

  const auto soll = referenz::Texte(referenz::Rechne(daten, false));
  klick(w->BnSumme1);
  auto e = ergebnisse();
  EXPECT_EQ(e[0], soll[0]);
  EXPECT_EQ(e[2], soll[2]);
  EXPECT_EQ(e[4], soll[4]);
  EXPECT_EQ(e[1], "-");
  EXPECT_EQ(t(w->LDifferenz), "");
  klick(w->BnSumme2);
  EXPECT_EQ(t(w->LDifferenz), "");
  klick(w->BnAbweichung);
  EXPECT_EQ(ergebnisse(), soll);
  EXPECT_EQ(t(w->LDifferenz), "Differenz");
  EXPECT_EQ(t(w->LExtendedDiff2), vudari_test::kNull18);
  EXPECT_EQ(w->Experiment().Anzahl(), 3000);

  // A new generation hides the heading and resets the labels again.
  klick(w->BncalcVector);
  erwarteZurueckgesetzt();
  EXPECT_TRUE(rekorder.boxen.empty());
}

// The labels grow with their text, so no digit is cut off.
TEST_F(Fenster, LabelsZeigenDenGanzenText) {
  Folge folge(referenz::Daten(3000));
  w->SetzeZufallsquelle(&folge);
  tippe("3000");
  klick(w->BncalcVector);
  klick(w->BnSumme1);
  klick(w->BnAbweichung);
  for (QLabel* l : {w->LSingle1, w->LSingleDiff1, w->LExtendedDiff1, w->LDifferenz})
    EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << t(l);
}

// Reading the count field: any text gives a value within the limits; a text
// that is no 32-bit integer gives the minimum.
TEST(SpinEditWert, TexteUndGrenzen) {
  struct Offen : SpinEdit {
    using QAbstractSpinBox::lineEdit;
  } e;
  e.SetMinValue(10);
  e.SetMaxValue(100000);
  struct Fall {
    QString text;
    int wert;
  };
  for (const Fall& f : {Fall{"", 10}, Fall{"+", 10}, Fall{"-", 10}, Fall{"--5", 10}, Fall{"5-", 10},
                        Fall{" 42 ", 42}, Fall{"0042", 42}, Fall{"+42", 42}, Fall{"4 2", 10},
                        Fall{"1e5", 10}, Fall{"0x10", 10}, Fall{"1,5", 10}, Fall{"-0", 10},
                        Fall{"99999999999999999999999999", 10}, Fall{"100001", 100000},
                        Fall{"-99999999999999999999", 10}, Fall{"2147483647", 100000},
                        Fall{"+2147483647", 100000}, Fall{"002147483647", 100000},
                        Fall{"2147483648", 10}, Fall{"3000000000", 10}, Fall{"-2147483648", 10},
                        Fall{"-2147483649", 10}, Fall{"-100", 10},
                        Fall{QString::fromUtf8("\u0661\u0662"), 10}, // Arabic-Indic digits
                        Fall{QString::fromUtf8("\uff11\uff12"), 10}, // fullwidth digits
                        Fall{QString(100000, QLatin1Char('9')), 10}}) {
    e.lineEdit()->setText(f.text);
    EXPECT_EQ(e.Value(), f.wert) << f.text.toStdString();
  }
}

// The memo: lines in order, batches appear at EndUpdate, no line is cut.
TEST(Zeilenmemo, ZeilenBuendelUndBreite) {
  Zeilenmemo m;
  m.setFont(tk::Schrift(16));
  m.resize(199, 300);
  m.show();
  m.Add("1");
  EXPECT_EQ(m.model()->rowCount(), 1); // outside a batch: at once
  m.BeginUpdate();
  m.BeginUpdate();
  m.Add("22");
  m.EndUpdate();
  EXPECT_EQ(m.model()->rowCount(), 1); // still inside the outer batch
  const std::string lang = "-1,23456789012345E-100";
  m.Add(lang);
  EXPECT_EQ(m.Zeilen(), (QStringList{"1", "22", QString::fromStdString(lang)}));
  m.EndUpdate();
  EXPECT_EQ(m.model()->rowCount(), 3);
  QApplication::processEvents();
  const QModelIndex i = m.model()->index(2, 0);
  EXPECT_EQ(i.data().toString().toStdString(), lang);
  EXPECT_GE(m.visualRect(i).width(), m.fontMetrics().horizontalAdvance(QString::fromStdString(lang)));
  m.EndUpdate(); // unbalanced: ignored
  m.Clear();
  EXPECT_EQ(m.model()->rowCount(), 0);
  EXPECT_TRUE(m.Zeilen().isEmpty());
  m.Add("3");
  EXPECT_EQ(m.Zeilen(), QStringList{"3"});
}

// Copy takes the selected lines in the memo's order, however they were
// selected; the context menu offers what a read-only text box offers.
TEST(Zeilenmemo, KopierenUndKontextmenue) {
  Zeilenmemo m;
  m.resize(199, 300);
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
  QApplication::clipboard()->setText(QStringLiteral("vorher"));
  QTest::keyClick(&m, Qt::Key_C, Qt::ControlModifier); // empty: nothing to copy
  EXPECT_EQ(QApplication::clipboard()->text(), "vorher");
  for (int i = 1; i <= 9; ++i) m.Add(std::to_string(i) + ",5");
  QItemSelectionModel* auswahl = m.selectionModel();
  auto zeile = [&](int r) { return m.model()->index(r, 0); };
  using S = QItemSelectionModel;
  auswahl->select(QItemSelection(zeile(7), zeile(7)), S::Select);
  auswahl->select(QItemSelection(zeile(2), zeile(4)), S::Select);
  auswahl->select(QItemSelection(zeile(3), zeile(3)), S::Select); // twice
  auswahl->setCurrentIndex(zeile(0), S::NoUpdate);
  QTest::keyClick(&m, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "3,5\n4,5\n5,5\n8,5");

  // The menu as a read-only text box has it: same entries, same texts.
  QPlainTextEdit textbox;
  textbox.setReadOnly(true);
  textbox.setPlainText(QStringLiteral("x"));
  auto eintraege = [](const QMenu* menu) {
    QStringList t;
    for (const QAction* a : menu->actions())
      if (a->isVisible()) t << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return t;
  };
  const std::unique_ptr<QMenu> vorbild(textbox.createStandardContextMenu());
  QContextMenuEvent rechts(QContextMenuEvent::Mouse, QPoint(5, 5), m.viewport()->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(m.viewport(), &rechts);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(eintraege(menu).join(QLatin1Char('|')).toStdString(),
            eintraege(vorbild.get()).join(QLatin1Char('|')).toStdString());
  const QList<QAction*> a = menu->actions();
  QAction* kopieren = a.front();
  QAction* alles = a.back();
  EXPECT_TRUE(kopieren->isEnabled());
  EXPECT_TRUE(alles->isEnabled());
  alles->trigger();
  kopieren->trigger();
  menu->close();
  EXPECT_EQ(QApplication::clipboard()->text(), "1,5\n2,5\n3,5\n4,5\n5,5\n6,5\n7,5\n8,5\n9,5");

  // Nothing selected: Copy is greyed; an empty memo: Select All too.
  auswahl->clearSelection();
  QApplication::sendEvent(m.viewport(), &rechts);
  menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->actions().front()->isEnabled());
  EXPECT_TRUE(menu->actions().back()->isEnabled());
  menu->close();
  m.Clear();
  QApplication::sendEvent(m.viewport(), &rechts);
  menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->actions().back()->isEnabled());
  menu->close();
}

class Hilfe : public Fenster {
protected:
  void SetUp() override {
    Fenster::SetUp();
    tmp = std::make_unique<testhilfe::TempOrdner>("vudari fenster hilfe ");
    ordner = tmp->pfad();
    w->SetzeHilfeOrdner(ordner.string() + "/");
    w->SetzeOeffner([this](const std::string& d, const std::string& p, const std::string& o, int z) {
      aufrufe.push_back({d, p, o, std::to_string(z)});
      if (code <= 32) // the opener reports its own failure first
        basis::ErrorBox("Fehler", "Fehler beim Aufruf der Datei/des Programms\r\n" + d +
                                      "\r\nDas Programm existiert nicht");
      return code;
    });
  }
  void TearDown() override {
    Fenster::TearDown();
    tmp.reset();
  }
  std::string datei() const {
    std::ifstream f(ordner / "help.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
  std::unique_ptr<testhilfe::TempOrdner> tmp;
  fs::path ordner;
  std::vector<std::vector<std::string>> aufrufe;
  int code = 42;
};

// Before any generation too: the file's bytes exactly, opened with the whole
// path (blanks and all) as the one parameter; a second click replaces it.
TEST_F(Hilfe, SchreibtUndOeffnet) {
  klick(w->BnHilfe);
  EXPECT_EQ(datei(), vudari_test::erwarteteDatei());
  ASSERT_EQ(aufrufe.size(), 1u);
  const std::string pfad = ordner.string() + "/help.txt";
  EXPECT_EQ(aufrufe[0], (std::vector<std::string>{"Notepad.exe", pfad, "", "5"}));
  klick(w->BnHilfe);
  EXPECT_EQ(datei(), vudari_test::erwarteteDatei());
  EXPECT_EQ(aufrufe.size(), 2u);
  EXPECT_TRUE(rekorder.boxen.empty());
}

// A viewer that cannot start: the opener's box, then the program's own.
TEST_F(Hilfe, BetrachterStartetNicht) {
  code = 2;
  klick(w->BnHilfe);
  ASSERT_EQ(rekorder.boxen.size(), 2u);
  EXPECT_EQ(rekorder.boxen[0].text,
            "Fehler beim Aufruf der Datei/des Programms\r\nNotepad.exe\r\nDas Programm existiert nicht");
  EXPECT_EQ(rekorder.boxen[1], (Box{tk::Symbol::Fehler, "Fehler", "Fehler beim Aufruf des Hilfetextes"}));
  EXPECT_TRUE(w->BnHilfe->isEnabled());
}

// A folder where the file cannot be created: the I/O error box, no viewer,
// and the window goes on working.
TEST_F(Hilfe, NichtSchreibbar) {
  w->SetzeHilfeOrdner((ordner / "gibt es nicht").string() + "/");
  klick(w->BnHilfe);
  ASSERT_EQ(rekorder.boxen.size(), 1u);
  EXPECT_EQ(rekorder.boxen[0].symbol, tk::Symbol::Fehler);
  EXPECT_EQ(rekorder.boxen[0].text, "Pfad nicht gefunden");
  EXPECT_TRUE(aufrufe.empty());

  fs::create_directory(ordner / "help.txt");
  w->SetzeHilfeOrdner(ordner.string());
  klick(w->BnHilfe);
  ASSERT_EQ(rekorder.boxen.size(), 2u);
  EXPECT_EQ(rekorder.boxen[1].text, "Zugriff verweigert");
  EXPECT_TRUE(aufrufe.empty());

  Folge folge({1});
  w->SetzeZufallsquelle(&folge);
  tippe("10");
  klick(w->BncalcVector);
  EXPECT_EQ(memoZeilen(), 10);
}

// "Hilfe" with the real ShellOpen and a stand-in "xdg-open" alone in PATH
// (no text viewer): the opener's result decides. A failing opener gives
// ShellOpen's box for its code, then the program's own; one still running
// after the wait counts as started.
TEST_F(Fenster, HilfeWartetAufDenOeffner) {
  struct Fall {
    int status;
    const char* grund; // nullptr: the viewer counts as started, no box
  };
  // xdg-open's status | reason line of ShellOpen's box
  const Fall faelle[] = {
      {0, nullptr},
      {2, "Das Programm existiert nicht"},
      {3, "Die Dateizuordnung ist fehlerhaft oder nicht vorhanden"},
      {4, "Für diese Datei existiert keine Verknüpfung"},
      {testhilfe::OeffnerAttrappe::kSchlaeft, nullptr},
  };
  const testhilfe::TempOrdner tmp("vudari hilfe oeffner ");
  w->SetzeHilfeOrdner(tmp.pfad() + "/");
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.status);
    rekorder.boxen.clear();
    const testhilfe::OeffnerAttrappe oeffner(f.status);
    klick(w->BnHilfe);
    if (f.grund) {
      ASSERT_EQ(rekorder.boxen.size(), 2u);
      EXPECT_EQ(rekorder.boxen[0], (Box{tk::Symbol::Fehler, "Fehler",
                                        std::string("Fehler beim Aufruf der Datei/des Programms\r\n"
                                                    "Notepad.exe\r\n") +
                                            f.grund}));
      EXPECT_EQ(rekorder.boxen[1], (Box{tk::Symbol::Fehler, "Fehler", "Fehler beim Aufruf des Hilfetextes"}));
    } else {
      EXPECT_TRUE(rekorder.boxen.empty());
    }
    if (f.status != testhilfe::OeffnerAttrappe::kSchlaeft) {
      EXPECT_EQ(oeffner.Datei(), tmp / "help.txt");
    }
    EXPECT_TRUE(w->BnHilfe->isEnabled());
  }
}

} // namespace
