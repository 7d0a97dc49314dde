#include "lupe/fenster/FLupe.h"
#include "lupe/logik/dezimal.h"

#include "ausloeschung/fenster/Main.h"
#include "davadur/fenster/MainDavadur.h"
#include "stufenform/fenster/MainRadud4.h"
#include "vudari/fenster/MainVudari.h"
#include "programme/ausloeschung/verbinde_lupe.h"
#include "programme/davadur/verbinde_lupe.h"
#include "programme/stufenform/verbinde_lupe.h"
#include "programme/vudari/verbinde_lupe.h"
#include "basis/tabelle.h"
#include "vudari/logik/experiment.h"
#include "testhilfe/meldungen.h"
#include "testhilfe/tempordner.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <tuple>
#include <utility>

namespace {

using lupe::TFLupe;

QString Zelle(const QTableWidget* t, int r, int c) { return t->item(r, c)->text(); }

// The exact solution's entry of unknown r + 1 in the tab's solution table.
QString Exakt(const QTableWidget* t, int r);

// The row of a table whose first column reads `text`.
int ZeileMit(const QTableWidget* t, const QString& text) {
  for (int r = 0; r < t->rowCount(); ++r)
    if (t->item(r, 0)->text() == text) return r;
  return -1;
}

// The column of a table whose header reads `kopf`.
int Spalte(const QTableWidget* t, const QString& kopf) {
  for (int c = 0; c < t->columnCount(); ++c)
    if (t->horizontalHeaderItem(c)->text() == kopf) return c;
  ADD_FAILURE() << "keine Spalte " << kopf.toStdString();
  return 0;
}

QString Exakt(const QTableWidget* t, int r) { return Zelle(t, r, Spalte(t, QStringLiteral("Exakt"))); }

// Waits until the tab has shown the comparison its worker computed.
void WarteAufRechnung(const lupe::TabGleichungen* g) {
  ASSERT_TRUE(QTest::qWaitFor([g] { return !g->RechnungLaeuft(); }, 60000));
}

// A 40 by 40 system whose entries span 10^-85..10^85 with full 64-bit
// significands: exact elimination on integers of about 600 bits, a second
// or more, just within what the tab computes exactly.
std::string GrossesSystem() {
  std::ostringstream s;
  s << "40\n";
  for (int i = 0; i < 40; ++i) {
    for (int j = 0; j <= 40; ++j)
      s << (j > 0 ? " " : "") << 1 + (i * 41 + j * 7) % 97 << '.' << 1 + (i * 17 + j * 3) % 89 << "37E"
        << (i * 13 + j * 29) % 171 - 85;
    s << '\n';
  }
  return s.str();
}

class LupeFenster : public ::testing::Test {
protected:
  void SetUp() override {
    f = std::make_unique<TFLupe>();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
  }
  std::unique_ptr<TFLupe> f;
};

TEST_F(LupeFenster, AlleTabs) {
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Genauigkeitslupe"));
  ASSERT_EQ(f->Tabs->count(), 7);
  EXPECT_EQ(f->Tabs->tabText(0), QStringLiteral("Testpolynom"));
  EXPECT_EQ(f->Tabs->tabText(1), QString::fromUtf8("Auslöschung"));
  EXPECT_EQ(f->Tabs->tabText(2), QStringLiteral("Bitansicht"));
  EXPECT_EQ(f->Tabs->indexOf(f->SeiteNullstellen), 3);
  EXPECT_EQ(f->Tabs->tabText(3), QStringLiteral("Nullstellen"));
  EXPECT_EQ(f->Tabs->indexOf(f->SeiteSummen), 4);
  EXPECT_EQ(f->Tabs->tabText(4), QStringLiteral("Summen"));
  EXPECT_EQ(f->Tabs->indexOf(f->SeiteGleichungen), 5);
  EXPECT_EQ(f->Tabs->tabText(5), QStringLiteral("Gleichungssysteme"));
  EXPECT_EQ(f->Tabs->indexOf(f->SeiteAusdruck), 6);
  EXPECT_EQ(f->Tabs->tabText(6), QStringLiteral("Ausdruck"));
}

// The sweep: one row per precision, 2^59 from the register at 24 and 53
// bits, the plot with a point per row.
TEST_F(LupeFenster, Testpolynom) {
  const QTableWidget* t = f->SeiteTestpolynom->GridReihe;
  ASSERT_EQ(t->rowCount(), 177);
  // The digits and the error first, the values after them.
  EXPECT_EQ(t->horizontalHeaderItem(1)->text(), QStringLiteral("Richtige Ziffern"));
  EXPECT_EQ(t->horizontalHeaderItem(2)->text(), QStringLiteral("Fehler in ulp"));
  EXPECT_EQ(t->horizontalHeaderItem(3)->text(), QStringLiteral("Jede Operation gerundet"));
  EXPECT_EQ(t->horizontalHeaderItem(4)->text(), QStringLiteral("Register 64 Bit, gespeichert"));
  const int r53 = ZeileMit(t, QStringLiteral("53"));
  EXPECT_EQ(Zelle(t, r53, 4), QStringLiteral("5,76460752303423488E+17")); // 2^59
  EXPECT_EQ(Zelle(t, r53, 1), QStringLiteral("0,0"));
  EXPECT_EQ(Zelle(t, ZeileMit(t, QStringLiteral("64")), 4), QStringLiteral("5,76460752303423489E+17"));
  EXPECT_TRUE(f->SeiteTestpolynom->LExakt->text().contains(QStringLiteral("-54767/66192 = -8,27396059946821368141165095480E-1")))
      << f->SeiteTestpolynom->LExakt->text().toStdString();
  EXPECT_TRUE(f->SeiteTestpolynom->LReiheErklaerung->text().contains(QStringLiteral("dasselbe 5,76460752303423E17")));
  ASSERT_EQ(f->SeiteTestpolynom->PlotReihe->Reihen().size(), 2u);
  EXPECT_EQ(f->SeiteTestpolynom->PlotReihe->Reihen()[0].punkte.size(), 177u);
}

// Single, pair 4: n = d − t loses the most digits and is marked; a double
// click on its result shows that value in the bit view.
TEST_F(LupeFenster, AusloeschungUndBitansicht) {
  f->SeiteAusloeschung->cbGenauigkeit->setCurrentIndex(0);
  f->SeiteAusloeschung->cbPaar->setCurrentIndex(3);
  const QTableWidget* t = f->SeiteAusloeschung->GridSpur;
  ASSERT_EQ(t->rowCount(), 11);
  const int n = ZeileMit(t, QStringLiteral("7"));
  const int ergebnis = Spalte(t, QStringLiteral("Ergebnis (Register, Schritt 10 gespeichert)"));
  const int exakt = Spalte(t, QStringLiteral("Exaktes Ergebnis des Schritts"));
  EXPECT_EQ(Zelle(t, n, 1), QString::fromUtf8("n = d − t"));
  EXPECT_TRUE(Zelle(t, n, Spalte(t, QString::fromUtf8("Ausgelöschte Ziffern"))).endsWith(QString::fromUtf8("◀ größter Verlust")));
  EXPECT_TRUE(t->item(n, 0)->font().bold());
  // Exact results: every digit when they are few, else 30 marked as rounded.
  EXPECT_EQ(Zelle(t, 3, exakt), QStringLiteral("1E+8"));
  EXPECT_TRUE(Zelle(t, 2, exakt).startsWith(QString::fromUtf8("≈ 1,000000019999999594")));
  EXPECT_EQ(Zelle(t, 10, 1), QStringLiteral("Speichern als Single"));
  EXPECT_EQ(Zelle(t, 10, ergebnis), QStringLiteral("9,99716639518737793E-1"));

  // The stored 0.99971663951873779296875 is a Single: exact in all three.
  f->SeiteAusloeschung->SpurZelleOeffnen(10, ergebnis);
  EXPECT_EQ(f->Tabs->currentIndex(), 2);
  const QTableWidget* b = f->SeiteBitansicht->GridBits;
  const int hex = ZeileMit(b, QStringLiteral("Hexadezimal"));
  EXPECT_EQ(Zelle(b, hex, 1), QStringLiteral("3F7FED6E"));
  EXPECT_EQ(Zelle(b, ZeileMit(b, QStringLiteral("Rundung")), 3),
            QStringLiteral("exakt darstellbar, keine Rundung"));
  // The input field shows the value sent; "Zeigen" shows that value again.
  lupe::TabBitansicht* bits = f->SeiteBitansicht;
  EXPECT_EQ(bits->EdZahl->text(), QStringLiteral("9,99716639518737793E-1"));
  QTest::mouseClick(bits->BnZeigen, Qt::LeftButton);
  EXPECT_TRUE(bits->LMeldung->text().isEmpty());
  EXPECT_EQ(Zelle(b, hex, 1), QStringLiteral("3F7FED6E"));
  EXPECT_EQ(Zelle(b, ZeileMit(b, QStringLiteral("Rundung")), 1), QStringLiteral("exakt darstellbar, keine Rundung"));
  // A rounded exact result ("≈ …") as well: its exact value, not the text.
  f->SeiteAusloeschung->SpurZelleOeffnen(2, exakt);
  EXPECT_TRUE(bits->EdZahl->text().startsWith(QString::fromUtf8("≈ 1,000000019999999594"))) << bits->EdZahl->text().toStdString();
  QTest::mouseClick(bits->BnZeigen, Qt::LeftButton);
  EXPECT_TRUE(bits->LMeldung->text().isEmpty()) << bits->LMeldung->text().toStdString();
}

// The bit view: binary16 as a fourth column, the bits of the chosen format
// in coloured fields, a click flips one, the buttons step to a neighbour,
// and the number line holds the neighbours and midpoints.
TEST_F(LupeFenster, BitansichtInteraktiv) {
  lupe::TabBitansicht* t = f->SeiteBitansicht;
  f->ZeigeThema(lupe::Thema::Bitansicht);
  const QTableWidget* b = t->GridBits;
  const auto eingabe = [t](const QString& text) {
    t->EdZahl->selectAll();
    QTest::keyClicks(t->EdZahl, text);
    QTest::keyClick(t->EdZahl, Qt::Key_Return);
  };
  eingabe(QStringLiteral("1/3"));
  ASSERT_EQ(b->columnCount(), 5);
  EXPECT_EQ(b->horizontalHeaderItem(4)->text(), QStringLiteral("binary16"));
  const int hex = ZeileMit(b, QStringLiteral("Hexadezimal"));
  EXPECT_EQ(Zelle(b, hex, 4), QStringLiteral("3555"));
  EXPECT_EQ(Zelle(b, hex, 1), QStringLiteral("3EAAAAAB"));

  t->cbFormat->setCurrentIndex(3); // binary16
  EXPECT_EQ(t->LeisteBits->Bits(), "0011010101010101");
  // Sign red, exponent green, fraction blue, as the table's field rows.
  const QImage bild = t->LeisteBits->grab().toImage();
  const auto farbe = [&](int bit) { return bild.pixelColor(t->LeisteBits->Zelle(bit).topLeft() + QPoint(2, 2)); };
  EXPECT_EQ(farbe(0), b->item(0, 4)->background().color());
  EXPECT_EQ(farbe(3), b->item(1, 4)->background().color());
  EXPECT_EQ(farbe(15), b->item(4, 4)->background().color());
  EXPECT_NE(farbe(0), farbe(3));
  EXPECT_NE(farbe(3), farbe(15));

  // A click on the last bit: 0x3554, shown and in the input field.
  QTest::mouseClick(t->LeisteBits, Qt::LeftButton, {}, t->LeisteBits->Zelle(15).center());
  EXPECT_EQ(Zelle(b, hex, 4), QStringLiteral("3554"));
  EXPECT_EQ(t->LeisteBits->Bits(), "0011010101010100");
  EXPECT_EQ(t->EdZahl->text(), QStringLiteral("3,33007812500000000E-1"));
  EXPECT_EQ(t->LQuelle->text(), QStringLiteral("Bit 15 der Kodierung in binary16 gekippt"));

  // Up from the largest finite binary16: infinity, and no further.
  eingabe(QStringLiteral("65504"));
  QTest::mouseClick(t->BnDarueber, Qt::LeftButton);
  EXPECT_EQ(Zelle(b, hex, 4), QStringLiteral("7C00"));
  EXPECT_EQ(t->EdZahl->text(), QStringLiteral("inf"));
  EXPECT_FALSE(t->BnDarueber->isEnabled());
  EXPECT_TRUE(t->BnDarunter->isEnabled());
  EXPECT_FALSE(t->BildStrahl->Strahl().has_value());

  // A hex encoding chooses its format; the number line of 1 in Single.
  eingabe(QStringLiteral("0x3F800000"));
  EXPECT_EQ(t->cbFormat->currentText(), QStringLiteral("Single"));
  ASSERT_TRUE(t->BildStrahl->Strahl().has_value());
  EXPECT_EQ(t->BildStrahl->Strahl()->darunter, 1 - lupe::ZweiHoch(-24));
  EXPECT_EQ(t->BildStrahl->Strahl()->mitteOben, 1 + lupe::ZweiHoch(-24));
  // 1 − 2^-24, 1 − 2^-25, 1 + 2^-24, 1 + 2^-23.
  EXPECT_EQ(t->LStrahl->text(),
            QString::fromUtf8("Single, um den Wert w: darunter w − 5,960E-8 | Mitte w − 2,980E-8 | Mitte w + 5,960E-8 | "
                              "darüber w + 1,192E-7 | Eingabe w + 0"));
  QTest::mouseClick(t->BnDarunter, Qt::LeftButton);
  EXPECT_EQ(Zelle(b, hex, 1), QStringLiteral("3F7FFFFF"));

  for (const auto& [text, single] : {std::pair{"inf", "7F800000"}, std::pair{"-inf", "FF800000"},
                                     std::pair{"nan", "7FC00000"}}) {
    eingabe(QString::fromUtf8(text));
    EXPECT_TRUE(t->LMeldung->text().isEmpty()) << text;
    EXPECT_EQ(Zelle(b, hex, 1), QString::fromUtf8(single)) << text;
  }
  // An encoding the processor refuses, typed or flipped to: said in red.
  eingabe(QStringLiteral("0x3FFF0000000000000000"));
  EXPECT_TRUE(t->LMeldung->text().contains(QStringLiteral("Unnormal"))) << t->LMeldung->text().toStdString();
  eingabe(QStringLiteral("2"));
  EXPECT_TRUE(t->LMeldung->text().isEmpty());
  t->cbFormat->setCurrentIndex(2);
  eingabe(QStringLiteral("1"));
  QTest::mouseClick(t->LeisteBits, Qt::LeftButton, {}, t->LeisteBits->Zelle(16).center());
  EXPECT_TRUE(t->LMeldung->text().contains(QStringLiteral("Unnormal"))) << t->LMeldung->text().toStdString();
  EXPECT_EQ(t->EdZahl->text(), QStringLiteral("nan"));
}

TEST_F(LupeFenster, SinglePaar3Absturz) {
  f->SeiteAusloeschung->cbGenauigkeit->setCurrentIndex(0);
  f->SeiteAusloeschung->cbPaar->setCurrentIndex(2);
  const QTableWidget* t = f->SeiteAusloeschung->GridSpur;
  const int ergebnis = Spalte(t, QStringLiteral("Ergebnis (Register, Schritt 10 gespeichert)"));
  EXPECT_EQ(Zelle(t, 4, ergebnis), QString::fromUtf8("Ungültige Gleitkommaoperation"));
  EXPECT_EQ(Zelle(t, t->rowCount() - 1, ergebnis), QStringLiteral("Absturz"));
  EXPECT_EQ(f->SeiteAusloeschung->LEndergebnis->text(),
            QString::fromUtf8("Kein Endergebnis: Schritt 5 bricht mit „Ungültige Gleitkommaoperation“ ab."));
}

// Single, pair 7: step 7 is exact as an operation, but its value has the
// wrong sign against B·B from the start (−1,289E-8 against +1,524E-8); the
// stored −0,8459 has no correct digit against the exact 1, said above the
// table. The digits columns come right after the step.
TEST_F(LupeFenster, AusloeschungVomStart) {
  f->SeiteAusloeschung->Waehle(lupe::Genauigkeit::Single, 7);
  const QTableWidget* t = f->SeiteAusloeschung->GridSpur;
  EXPECT_EQ(t->horizontalHeaderItem(2)->text(), QStringLiteral("Richtige Ziffern vom Start"));
  EXPECT_EQ(t->horizontalHeaderItem(3)->text(), QStringLiteral("Richtige Ziffern des Schritts"));
  EXPECT_EQ(t->horizontalHeaderItem(4)->text(), QString::fromUtf8("Ausgelöschte Ziffern"));
  const int n = ZeileMit(t, QStringLiteral("7"));
  EXPECT_EQ(Zelle(t, n, 2), QStringLiteral("0,0"));
  EXPECT_EQ(Zelle(t, n, 3), QStringLiteral("exakt"));
  EXPECT_TRUE(Zelle(t, n, Spalte(t, QStringLiteral("Ergebnis (Register, Schritt 10 gespeichert)")))
                  .startsWith(QStringLiteral("-1,289")));
  EXPECT_TRUE(Zelle(t, n, Spalte(t, QStringLiteral("Exakt vom Start (aus A und B)")))
                  .contains(QStringLiteral("1,524")));
  // A same-sign addition loses nothing.
  EXPECT_EQ(Zelle(t, 0, 4), QStringLiteral("0,0"));
  const QString satz = f->SeiteAusloeschung->LEndergebnis->text();
  EXPECT_TRUE(satz.startsWith(QStringLiteral("Endergebnis -8,459"))) << satz.toStdString();
  EXPECT_TRUE(satz.endsWith(QStringLiteral("gegen das exakte Ergebnis 1: 0,0 richtige Ziffern."))) << satz.toStdString();
}

TEST_F(LupeFenster, BitansichtEingabe) {
  f->Tabs->setCurrentIndex(2);
  f->SeiteBitansicht->EdZahl->clear();
  QTest::keyClicks(f->SeiteBitansicht->EdZahl, QStringLiteral("zwei"));
  QTest::keyClick(f->SeiteBitansicht->EdZahl, Qt::Key_Return);
  EXPECT_EQ(f->SeiteBitansicht->LMeldung->text(), QString::fromUtf8("„zwei“ ist keine Zahl. Beispiele: 0,1   -2,5E-3   1/3   inf   0x3DCCCCCD"));

  f->SeiteBitansicht->EdZahl->setText(QStringLiteral("0.1"));
  QTest::mouseClick(f->SeiteBitansicht->BnZeigen, Qt::LeftButton);
  EXPECT_TRUE(f->SeiteBitansicht->LMeldung->text().isEmpty());
  const QTableWidget* b = f->SeiteBitansicht->GridBits;
  const int hex = ZeileMit(b, QStringLiteral("Hexadezimal"));
  EXPECT_EQ(Zelle(b, hex, 3), QStringLiteral("3FFB CCCCCCCCCCCCCCCD"));
  EXPECT_EQ(Zelle(b, ZeileMit(b, QStringLiteral("Ganzzahlbit")), 3), QStringLiteral("1"));
}

// Copy and CSV: the selected cells as text, the whole table through the
// save dialog seam.
struct Antwort : tk::SpeicherDialog {
  std::optional<std::string> datei;
  std::string vorschlag;
  std::optional<std::string> Speichern(QWidget*, const std::string&, const std::string& v) override {
    vorschlag = v;
    return datei;
  }
};

TEST_F(LupeFenster, KopierenUndCsv) {
  tk::Tabelle* t = f->SeiteTestpolynom->GridReihe;
  t->setFocus();
  t->setCurrentCell(0, 0);
  t->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 1), true);
  QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("24\t") + Zelle(t, 0, 1));

  QTemporaryDir ordner;
  Antwort antwort;
  antwort.datei = (ordner.path() + QStringLiteral("/reihe.csv")).toStdString();
  tk::SetzeSpeicherDialog(&antwort);
  t->SpeichereCsv("testpolynom.csv");
  tk::SetzeSpeicherDialog(nullptr);
  std::ifstream ein(*antwort.datei);
  std::string kopf, zeile24;
  std::getline(ein, kopf);
  std::getline(ein, zeile24);
  EXPECT_EQ(kopf, "Bits;Richtige Ziffern;Fehler in ulp;Jede Operation gerundet;"
                  "Register 64 Bit, gespeichert\r");
  EXPECT_EQ(zeile24.rfind("24;", 0), 0u);
}

// F12 in Ausloeschung and Davadur opens the Lupe on the matching tab.
TEST(LupeF12, AusAusloeschungUndDavadur) {
  struct Fall {
    std::unique_ptr<QWidget> fenster;
    int tab;
  };
  Fall faelle[2];
  auto ausloeschung = std::make_unique<ausl::TFMain>();
  lupe::VerbindeLupe(*ausloeschung);
  auto davadur = std::make_unique<davadur::TFMainDavadur>();
  lupe::VerbindeLupe(*davadur);
  faelle[0] = {std::move(ausloeschung), 1};
  faelle[1] = {std::move(davadur), 0};
  for (Fall& fall : faelle) {
    fall.fenster->show();
    fall.fenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fall.fenster.get()));
    QTest::keyClick(fall.fenster.get(), Qt::Key_F12);
    TFLupe* lupe = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* l = dynamic_cast<TFLupe*>(w); l && l->isVisible()) lupe = l;
    ASSERT_NE(lupe, nullptr) << fall.fenster->windowTitle().toStdString();
    EXPECT_EQ(lupe->Tabs->currentIndex(), fall.tab);
    lupe->close();
    QApplication::processEvents();
  }
}

// A fixed source of r, for generations that can be repeated.
class Folge final : public vudari::Zufallsquelle {
public:
  void Saeen() override { r_ = 12345; }
  std::int32_t Ziehe() override { return r_ = static_cast<std::int32_t>((std::int64_t{r_} * 7919 + 13) % 100000000); }

private:
  std::int32_t r_ = 0;
};

// "Summen": the six sums of 2^24, 1, 1, 1 (exact sum 16777219) and the
// running error of the Single sums; the count field reads as Vudari's.
TEST_F(LupeFenster, Summen) {
  lupe::TabSummen* s = f->SeiteSummen;
  Folge folge;
  s->SetzeZufallsquelle(&folge);
  f->ZeigeThema(lupe::Thema::Summen);
  ASSERT_TRUE(s->Daten().has_value()); // the first showing generates
  EXPECT_EQ(s->Daten()->Anzahl(), 10000);

  for (const auto& [text, anzahl, danach] : {std::tuple{"5", 10, "10"}, std::tuple{"200000", 100000, "100000"},
                                             std::tuple{"1,5", 10, "1,5"}}) {
    s->EdAnzahl->SetzeText(QString::fromUtf8(text));
    QTest::mouseClick(s->BnErzeugen, Qt::LeftButton);
    EXPECT_EQ(s->Daten()->Anzahl(), anzahl) << text;
    EXPECT_EQ(s->EdAnzahl->text(), QString::fromUtf8(danach));
  }

  // Typing admits what Vudari's field admits.
  s->EdAnzahl->clear();
  QTest::keyClicks(s->EdAnzahl, QStringLiteral("2x0 0,-"));
  EXPECT_EQ(s->EdAnzahl->text(), QStringLiteral("200,-"));

  lupe::Summendaten d;
  for (const long double w : {0x1p24L, 1.0L, 1.0L, 1.0L}) {
    d.vecSingle.push_back(static_cast<float>(w));
    d.vecDouble.push_back(static_cast<double>(w));
    d.vecExtended.push_back(w);
  }
  s->cbGenauigkeit->setCurrentIndex(0);
  s->UebernimmAusVudari(d);
  EXPECT_EQ(s->EdAnzahl->text(), QStringLiteral("4"));
  const QTableWidget* t = s->GridSummen;
  ASSERT_EQ(t->rowCount(), 6);
  // Single forward: every 2^24 + 1 is a tie and rounds back to 2^24.
  EXPECT_EQ(Zelle(t, 0, 1), QStringLiteral("vorwärts (Summe 1)"));
  const int berechnet = Spalte(t, QStringLiteral("Berechnete Summe"));
  const int ziffern = Spalte(t, QStringLiteral("Richtige Ziffern"));
  const int ulp = Spalte(t, QStringLiteral("Fehler in ulp"));
  EXPECT_EQ(ziffern, 2); // the digits first
  EXPECT_EQ(Zelle(t, 0, berechnet), QStringLiteral("1,6777216000000000000E+7"));
  EXPECT_EQ(Zelle(t, 0, Spalte(t, QStringLiteral("Exakte Summe, auf den Typ gerundet"))),
            QStringLiteral("1,6777220000000000000E+7"));
  EXPECT_EQ(Zelle(t, 0, ulp), QStringLiteral("-1,50"));
  EXPECT_EQ(Zelle(t, 0, ziffern), QStringLiteral("6,7"));
  EXPECT_EQ(Zelle(t, 0, Spalte(t, QString::fromUtf8("Exakte Summe (30 Stellen, „≈“: gerundet)"))),
            QStringLiteral("1,6777219E+7"));
  EXPECT_EQ(Zelle(t, 1, ulp), QStringLiteral("0,500"));
  EXPECT_EQ(Zelle(t, 4, ziffern), QStringLiteral("exakt"));
  // The numbers themselves, in the list.
  ASSERT_EQ(s->ListeZahlen->model()->rowCount(), 4);
  EXPECT_EQ(s->ListeZahlen->model()->index(0, 1).data().toString(), QStringLiteral("16777216"));
  ASSERT_EQ(s->PlotFehler->Reihen().size(), 2u);
  EXPECT_EQ(s->PlotFehler->Reihen()[0].punkte.back(), QPointF(4, 3));
  EXPECT_EQ(s->PlotFehler->Reihen()[1].punkte.back(), QPointF(4, 1));
  EXPECT_TRUE(s->LNullen->text().contains(QStringLiteral("vorwärts 1 und rückwärts 3 Punkte")))
      << s->LNullen->text().toStdString();
  // Extended holds every partial sum: nothing to draw, and nothing breaks.
  s->cbGenauigkeit->setCurrentIndex(2);
  EXPECT_TRUE(s->LNullen->text().contains(QStringLiteral("vorwärts 4 und rückwärts 4 Punkte")));
  EXPECT_FALSE(s->PlotFehler->grab().isNull());
}

// A start value typed in repeats a generation: the same numbers again, in
// the list as well; another value gives others, an empty field new ones.
TEST_F(LupeFenster, SummenStartwert) {
  lupe::TabSummen* s = f->SeiteSummen;
  f->ZeigeThema(lupe::Thema::Summen);
  s->EdAnzahl->SetzeText(QStringLiteral("50"));
  s->EdStartwert->clear();
  QTest::keyClicks(s->EdStartwert, QStringLiteral("20x26"));
  EXPECT_EQ(s->EdStartwert->text(), QStringLiteral("2026")); // digits only
  QTest::keyClick(s->EdStartwert, Qt::Key_Return);
  ASSERT_TRUE(s->Daten().has_value());
  const auto erste = s->Daten()->vecExtended;
  ASSERT_EQ(erste.size(), 50u);
  EXPECT_EQ(s->LQuelle->text(), QStringLiteral("50 Zahlen, in der Lupe erzeugt wie in Vudari, Startwert 2026"));
  const QAbstractItemModel* liste = s->ListeZahlen->model();
  ASSERT_EQ(liste->rowCount(), 50);
  const QString zahl7 = liste->index(6, 1).data().toString();

  QTest::mouseClick(s->BnErzeugen, Qt::LeftButton);
  EXPECT_EQ(s->Daten()->vecExtended, erste);
  EXPECT_EQ(liste->index(6, 1).data().toString(), zahl7);
  // The same start value in the Lupe's logic gives these numbers too.
  lupe::SaatZufall quelle(2026);
  EXPECT_EQ(lupe::ErzeugeWieVudari(50, &quelle).vecExtended, erste);

  s->EdStartwert->setText(QStringLiteral("2027"));
  QTest::mouseClick(s->BnErzeugen, Qt::LeftButton);
  EXPECT_NE(s->Daten()->vecExtended, erste);
  s->EdStartwert->clear();
  QTest::mouseClick(s->BnErzeugen, Qt::LeftButton);
  EXPECT_NE(s->Daten()->vecExtended, erste);
  EXPECT_EQ(s->LQuelle->text(), QStringLiteral("50 Zahlen, in der Lupe erzeugt wie in Vudari"));
}

// A 3 by 3 system with the solution 1, 2, 3 whose second Gauss1 pivot is
// exactly 0; then files that Stufenform rejects, with its messages, which
// leave the tab as it was.
TEST_F(LupeFenster, Gleichungssysteme) {
  testhilfe::TempOrdner ordner;
  const std::string gut = ordner.schreibe("nullpivot.dat", "3\n5 25 1 58\n3 15 0 33\n0 1 1 5\n");
  testhilfe::DialogAntworten dialog;
  testhilfe::MeldungsRekorder boxen;
  lupe::TabGleichungen* g = f->SeiteGleichungen;
  f->ZeigeThema(lupe::Thema::Gleichungssysteme);
  dialog.naechste.push_back(gut);
  QTest::mouseClick(g->BnOeffnen, Qt::LeftButton);
  WarteAufRechnung(g);
  ASSERT_EQ(dialog.gesehen.size(), 1u);
  EXPECT_EQ(dialog.gesehen[0].titel, "Gaus-Datei öffnen");
  EXPECT_EQ(dialog.gesehen[0].filter, "Gausdateien *.dat|*.dat|Alle Dateien *.*|*.*|");
  EXPECT_EQ(dialog.gesehen[0].dateiName, "*.dat");
  EXPECT_EQ(g->Datei(), gut);
  EXPECT_TRUE(boxen.zeilen().empty());

  const QTableWidget* l = g->GridLoesung;
  ASSERT_EQ(l->rowCount(), 3);
  EXPECT_EQ(Exakt(l, 0), QStringLiteral("1,0000000000000000000E+0"));
  EXPECT_EQ(Exakt(l, 1), QStringLiteral("2,0000000000000000000E+0"));
  // The digits of the runs first.
  EXPECT_EQ(l->horizontalHeaderItem(1)->text(), QStringLiteral("Richtige Ziffern Gauss1"));
  EXPECT_EQ(l->horizontalHeaderItem(3)->text(), QStringLiteral("Richtige Ziffern Gauss3"));
  EXPECT_GT(Spalte(l, QStringLiteral("Gauss1")), Spalte(l, QStringLiteral("Exakt")));
  const QTableWidget* p1 = g->GridPivots[0];
  ASSERT_EQ(p1->rowCount(), 3);
  const int exaktP = Spalte(p1, QStringLiteral("Exakt, gleiche Reihenfolge"));
  EXPECT_EQ(Zelle(p1, 1, 1), QStringLiteral("A[2,2]"));
  EXPECT_EQ(Zelle(p1, 1, Spalte(p1, QStringLiteral("Berechnet"))), QStringLiteral("-8,6736173798840354721E-19")); // -2^-60
  EXPECT_EQ(Zelle(p1, 1, exaktP), QStringLiteral("0"));
  EXPECT_EQ(Zelle(p1, 1, 2), QString::fromUtf8("◀ exakt 0"));
  EXPECT_EQ(p1->horizontalHeaderItem(2)->text(), QStringLiteral("Markierung"));
  EXPECT_TRUE(p1->item(1, 0)->font().bold());
  EXPECT_EQ(Zelle(p1, 2, exaktP), QStringLiteral("nicht definiert"));
  EXPECT_TRUE(g->LLaeufe->text().contains(QStringLiteral("Gauss1: gelöst")));

  // Stufenform's errors, as its window shows them; the tab keeps its file.
  for (const auto& [inhalt, box] :
       {std::pair{"41\n", "Die Datei hat eine zu große Dimension"},
        std::pair{"2\n1 2 5\n3 1,5 6\n", "Ungültige numerische Eingabe"}}) {
    boxen.boxen.clear();
    dialog.naechste.push_back(ordner.schreibe("schlecht.dat", inhalt));
    QTest::mouseClick(g->BnOeffnen, Qt::LeftButton);
    ASSERT_EQ(boxen.boxen.size(), 1u);
    EXPECT_EQ(boxen.boxen[0].symbol, tk::Symbol::Fehler);
    EXPECT_EQ(boxen.boxen[0].text, box);
    EXPECT_EQ(g->Datei(), gut);
    EXPECT_EQ(Exakt(l, 0), QStringLiteral("1,0000000000000000000E+0"));
  }

  // The dialog starts beside the file shown.
  EXPECT_EQ(dialog.gesehen.back().startOrdner, ordner.pfad());
  EXPECT_EQ(dialog.gesehen.back().dateiName, "nullpivot.dat");

  dialog.naechste.push_back(ordner.schreibe("singulaer.dat", "2\n1 2 3\n2 4 6\n"));
  QTest::mouseClick(g->BnOeffnen, Qt::LeftButton);
  WarteAufRechnung(g);
  EXPECT_TRUE(g->LExakt->text().contains(QString::fromUtf8("singulär"))) << g->LExakt->text().toStdString();
  EXPECT_EQ(Exakt(g->GridLoesung, 0), QString::fromUtf8("—"));
  EXPECT_EQ(g->LKondition->text(), QString::fromUtf8("Keine Konditionszahl: die Matrix ist nicht invertierbar."));
}

// Davadur's 2×2 systems from the tab's list: system 2 (0.780, 0.563; 0.913,
// 0.659) has cond(A) ≈ 2,66E6, so about 6,4 digits are lost; each run's
// residual stays at Extended's rounding while its error is far larger. The
// three variants are described in a sentence each.
TEST_F(LupeFenster, GleichungenDavadurSysteme) {
  lupe::TabGleichungen* g = f->SeiteGleichungen;
  f->ZeigeThema(lupe::Thema::Gleichungssysteme);
  EXPECT_LE(f->minimumSizeHint().width(), 1000);
  ASSERT_EQ(g->cbDavadur->count(), 5);
  EXPECT_EQ(g->cbDavadur->itemText(3), QStringLiteral("3: 64919121.0*x - 159018721.0*y = +1.0,  "
                                                      "41869520.5*x - 102558961.0*y = 0.0"));
  g->cbDavadur->setFocus();
  QTest::keyClick(g->cbDavadur, Qt::Key_Down);
  QTest::keyClick(g->cbDavadur, Qt::Key_Down);
  WarteAufRechnung(g);
  EXPECT_EQ(g->LDatei->text(), QStringLiteral("Davadur, Beispiel 2 (n = 2)"));
  // The long systems do not widen the window: the closed list stays narrow.
  EXPECT_LE(f->minimumSizeHint().width(), 1000);
  EXPECT_TRUE(g->Datei().empty());
  const QString k = g->LKondition->text();
  EXPECT_TRUE(k.startsWith(QStringLiteral("Konditionszahl cond(A) = 2,66E+6."))) << k.toStdString();
  EXPECT_TRUE(k.contains(QString::fromUtf8("verlorene Ziffern ≈ log10 cond(A) = 6,4"))) << k.toStdString();
  EXPECT_TRUE(k.contains(QStringLiteral("von den etwa 19,3 Ziffern des Extended bleiben etwa 12,8 richtige"))) << k.toStdString();

  const QTableWidget* r = g->GridResiduen;
  ASSERT_EQ(r->rowCount(), 3);
  EXPECT_EQ(r->horizontalHeaderItem(1)->text(), QStringLiteral("Richtige Ziffern (Norm)"));
  EXPECT_EQ(Zelle(r, 0, 0), QStringLiteral("Gauss1"));
  const auto zahl = [](QString t) { return t.replace(',', '.').toDouble(); };
  const double eta = zahl(Zelle(r, 0, Spalte(r, QString::fromUtf8("Residuum η"))));
  const double fehler = zahl(Zelle(r, 0, Spalte(r, QString::fromUtf8("Fehler ‖x̃ − x‖ / ‖x‖"))));
  EXPECT_GT(eta, 0.0);
  EXPECT_LT(eta, 1e-17);
  EXPECT_GT(fehler, 1e4 * eta);
  EXPECT_EQ(g->GridLoesung->rowCount(), 2);
  EXPECT_EQ(Exakt(g->GridLoesung, 0).left(4), QStringLiteral("1,00")); // x = 1, y = −1 for the decimals

  const QString e = g->LErklaerung->text();
  for (const char* satz : {"Gauss1 eliminiert von oben nach unten ohne Pivotwahl",
                           "Gauss2 nimmt in jedem Schritt das betragsgrößte verbleibende Diagonalelement",
                           "Gauss3 eliminiert von der letzten Unbekannten aufwärts"})
    EXPECT_TRUE(e.contains(QString::fromUtf8(satz))) << satz;

  // A file afterwards: the list returns to its prompt.
  testhilfe::TempOrdner ordner;
  g->Lade(ordner.schreibe("a.dat", "2\n1 2 5\n3 4 6\n"));
  WarteAufRechnung(g);
  EXPECT_EQ(g->cbDavadur->currentIndex(), 0);
  EXPECT_TRUE(g->LKondition->text().startsWith(QStringLiteral("Konditionszahl cond(A) = 2,10E+1."))) // 7·3
      << g->LKondition->text().toStdString();
}

// The comparison runs on the worker: the table is empty until its result
// arrives. An unchanged file opened again is not computed again, not even
// while its comparison still runs; a file written anew (new modification
// time, same bytes, or other bytes) is.
TEST_F(LupeFenster, GleichungenMerktDasErgebnis) {
  testhilfe::TempOrdner ordner;
  const std::string a = ordner.schreibe("a.dat", "2\n1 2 5\n3 4 6\n"); // x = (-4, 4.5)
  const std::string b = ordner.schreibe("b.dat", "2\n2 0 2\n0 4 8\n"); // x = (1, 2)
  lupe::TabGleichungen* g = f->SeiteGleichungen;
  const auto erstes = [g] { return Exakt(g->GridLoesung, 0); };
  const std::int64_t start = lupe::AnzahlVergleiche();

  g->Lade(a);
  EXPECT_TRUE(g->RechnungLaeuft());
  EXPECT_EQ(g->GridLoesung->rowCount(), 0);
  g->Lade(a); // while it runs
  WarteAufRechnung(g);
  EXPECT_EQ(lupe::AnzahlVergleiche(), start + 1);
  EXPECT_EQ(erstes(), QStringLiteral("-4,0000000000000000000E+0"));

  struct Schritt {
    const char* was;
    std::function<void()> tue;
    std::string datei;
    int neu; // comparisons started
    const char* x1;
  };
  const auto beruehre = [](const std::string& p) {
    std::filesystem::last_write_time(p, std::filesystem::last_write_time(p) + std::chrono::seconds(1));
  };
  for (const Schritt& s : {
           Schritt{"a noch einmal", [] {}, a, 0, "-4,0000000000000000000E+0"},
           Schritt{"b", [] {}, b, 1, "1,0000000000000000000E+0"},
           Schritt{"a aus dem Gedächtnis", [] {}, a, 0, "-4,0000000000000000000E+0"},
           Schritt{"a berührt", [&] { beruehre(a); }, a, 1, "-4,0000000000000000000E+0"},
           Schritt{"a berührt, gemerkt", [] {}, a, 0, "-4,0000000000000000000E+0"},
           Schritt{"a neu geschrieben", [&] { ordner.schreibe("a.dat", "2\n1 0 3\n0 1 4\n"); }, a, 1,
                   "3,0000000000000000000E+0"},
       }) {
    s.tue();
    const std::int64_t vorher = lupe::AnzahlVergleiche();
    g->Lade(s.datei);
    WarteAufRechnung(g);
    EXPECT_EQ(lupe::AnzahlVergleiche() - vorher, s.neu) << s.was;
    EXPECT_EQ(g->Datei(), s.datei) << s.was;
    EXPECT_EQ(erstes(), QString::fromUtf8(s.x1)) << s.was;
  }
}

// Closing the Lupe or destroying the tab while a large system is being
// compared stops the worker; its result reaches no destroyed tab.
TEST(LupeGleichungen, SchliessenWaehrendDerRechnung) {
  testhilfe::TempOrdner ordner;
  const std::string gross = ordner.schreibe("gross.dat", GrossesSystem());
  for (const bool mitClose : {true, false}) {
    auto lupe = new TFLupe();
    lupe->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<TFLupe> zeiger(lupe);
    lupe->ZeigeThema(lupe::Thema::Gleichungssysteme);
    lupe->show();
    lupe::TabGleichungen* g = lupe->SeiteGleichungen;
    g->Lade(gross);
    ASSERT_TRUE(g->RechnungLaeuft());
    // The progress bar moves while the window stays responsive.
    EXPECT_TRUE(QTest::qWaitFor([g] { return g->ProgressBar->value() > 0; }, 20000));
    EXPECT_TRUE(g->RechnungLaeuft()) << "zu schnell gerechnet, um das Schließen zu prüfen";
    if (mitClose)
      lupe->close();
    else
      delete lupe;
    EXPECT_TRUE(QTest::qWaitFor([&zeiger] { return zeiger.isNull(); }, 5000));
    QTest::qWait(50);
  }
  // Left to finish, the same system gets its exact solution.
  TFLupe lupe;
  lupe.SeiteGleichungen->Lade(gross);
  WarteAufRechnung(lupe.SeiteGleichungen);
  EXPECT_EQ(lupe.SeiteGleichungen->GridLoesung->rowCount(), 40);
  EXPECT_TRUE(lupe.SeiteGleichungen->LExakt->text().startsWith(QStringLiteral("Exakte Lösung")))
      << lupe.SeiteGleichungen->LExakt->text().toStdString();
  // Its inverse would take several times as long: no condition number.
  EXPECT_EQ(lupe.SeiteGleichungen->LKondition->text(), QStringLiteral("Konditionszahl nicht berechnet (zu aufwendig)."));
}

// The Lupe that F12 has opened, on top.
TFLupe* OffeneLupe() {
  TFLupe* lupe = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* l = dynamic_cast<TFLupe*>(w); l && l->isVisible()) lupe = l;
  return lupe;
}

void DrueckeF12(QWidget* fenster) {
  fenster->show();
  fenster->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(fenster));
  QTest::keyClick(fenster, Qt::Key_F12);
}

// F12 in Vudari hands its numbers to "Summen"; in Stufenform the file it
// has opened to "Gleichungssysteme".
TEST(LupeF12, AusVudariUndStufenform) {
  Folge folge;
  auto vudari = std::make_unique<vudari::TFMainVudari>();
  lupe::VerbindeLupe(*vudari);
  vudari->SetzeZufallsquelle(&folge);
  QTest::mouseClick(vudari->BncalcVector, Qt::LeftButton);
  DrueckeF12(vudari.get());
  TFLupe* lupe = OffeneLupe();
  ASSERT_NE(lupe, nullptr);
  EXPECT_EQ(lupe->Tabs->currentWidget(), lupe->SeiteSummen);
  const lupe::Summendaten erwartet = lupe::AusExperiment(vudari->Experiment());
  ASSERT_TRUE(lupe->SeiteSummen->Daten().has_value());
  EXPECT_EQ(lupe->SeiteSummen->Daten()->vecExtended, erwartet.vecExtended);
  EXPECT_EQ(lupe->SeiteSummen->Daten()->vecSingle, erwartet.vecSingle);
  EXPECT_EQ(lupe->SeiteSummen->LQuelle->text(), QString::fromUtf8("10000 Zahlen, aus Vudari übernommen"));
  lupe->close();
  QApplication::processEvents();

  testhilfe::TempOrdner ordner;
  const std::string datei = ordner.schreibe("beispiel.dat", "2\n1 2 5\n3 4 6\n");
  testhilfe::DialogAntworten dialog;
  dialog.naechste.push_back(datei);
  auto stufenform = std::make_unique<stufenform::TFMainRadud4>();
  lupe::VerbindeLupe(*stufenform);
  QTest::mouseClick(stufenform->findChild<QPushButton*>(QStringLiteral("BnOpen")), Qt::LeftButton);
  ASSERT_EQ(stufenform->SystemFile(), datei);
  DrueckeF12(stufenform.get());
  lupe = OffeneLupe();
  ASSERT_NE(lupe, nullptr);
  EXPECT_EQ(lupe->Tabs->currentWidget(), lupe->SeiteGleichungen);
  EXPECT_EQ(lupe->SeiteGleichungen->Datei(), datei);
  WarteAufRechnung(lupe->SeiteGleichungen);
  EXPECT_EQ(Exakt(lupe->SeiteGleichungen->GridLoesung, 0), QStringLiteral("-4,0000000000000000000E+0"));
  // A second F12 on the unchanged file shows the same without computing.
  const std::int64_t vorher = lupe::AnzahlVergleiche();
  DrueckeF12(stufenform.get());
  EXPECT_FALSE(lupe->SeiteGleichungen->RechnungLaeuft());
  EXPECT_EQ(lupe::AnzahlVergleiche(), vorher);
  EXPECT_EQ(Exakt(lupe->SeiteGleichungen->GridLoesung, 0), QStringLiteral("-4,0000000000000000000E+0"));
  lupe->close();
  QApplication::processEvents();
}

// F12 in Ausloeschung opens the steps of the current cell's table and pair.
// Two clicks write SINGLE, DOUBLE, EXTENDED with pairs 1 to 7 twice: grid
// row r (from 1) holds table ((r − 1) / 7) mod 3, pair (r − 1) mod 7 + 1.
TEST(LupeF12, AusloeschungZeigtDieZelle) {
  auto f = std::make_unique<ausl::TFMain>();
  lupe::VerbindeLupe(*f);
  QTest::mouseClick(f->BnBsp1, Qt::LeftButton);
  QTest::mouseClick(f->BnBsp1, Qt::LeftButton);
  ASSERT_EQ(f->Grid->RowCount(), 43);
  struct Fall {
    int zeile, spalte; // of the string grid
    int genauigkeit, paar;
  };
  for (const Fall& fall : {Fall{11, 3, 1, 4}, Fall{21, 2, 2, 7}, Fall{1, 1, 0, 1}, Fall{30, 1, 1, 2},
                           Fall{36, 3, 2, 1}}) {
    f->Grid->setCurrentCell(fall.zeile - 1, fall.spalte - 1);
    DrueckeF12(f.get());
    TFLupe* lupe = OffeneLupe();
    ASSERT_NE(lupe, nullptr);
    EXPECT_EQ(lupe->Tabs->currentWidget(), lupe->SeiteAusloeschung);
    EXPECT_EQ(lupe->SeiteAusloeschung->cbGenauigkeit->currentIndex(), fall.genauigkeit) << fall.zeile;
    EXPECT_EQ(lupe->SeiteAusloeschung->cbPaar->currentIndex() + 1, fall.paar) << fall.zeile;
  }
  // A row dragged to the top keeps its origin: DOUBLE, pair 4.
  f->Grid->verticalHeader()->moveSection(10, 0);
  ASSERT_EQ(f->Grid->Cells(1, 1), "10000");
  f->Grid->setCurrentCell(0, 2);
  DrueckeF12(f.get());
  TFLupe* lupe = OffeneLupe();
  ASSERT_NE(lupe, nullptr);
  EXPECT_EQ(lupe->SeiteAusloeschung->cbGenauigkeit->currentIndex(), 1);
  EXPECT_EQ(lupe->SeiteAusloeschung->cbPaar->currentIndex() + 1, 4);
  EXPECT_TRUE(lupe->SeiteAusloeschung->LOperanden->text().contains(QStringLiteral("als Double gespeichert")));
}

// Closing a program's main window ends its event loop while the Lupe it
// opened is still shown, and the Lupe goes with the window.
TEST(LupeF12, SchliessenBeendetDasProgramm) {
  const std::function<std::unique_ptr<QWidget>()> fenster[] = {
      [] {
        auto f = std::make_unique<ausl::TFMain>();
        lupe::VerbindeLupe(*f);
        return std::unique_ptr<QWidget>(std::move(f));
      },
      [] {
        auto f = std::make_unique<vudari::TFMainVudari>();
        lupe::VerbindeLupe(*f);
        return std::unique_ptr<QWidget>(std::move(f));
      },
      [] {
        auto f = std::make_unique<davadur::TFMainDavadur>();
        lupe::VerbindeLupe(*f);
        return std::unique_ptr<QWidget>(std::move(f));
      },
      [] {
        auto f = std::make_unique<stufenform::TFMainRadud4>();
        lupe::VerbindeLupe(*f);
        return std::unique_ptr<QWidget>(std::move(f));
      },
  };
  for (const auto& neu : fenster) {
    std::unique_ptr<QWidget> f = neu();
    DrueckeF12(f.get());
    QPointer<TFLupe> lupe = OffeneLupe();
    ASSERT_FALSE(lupe.isNull()) << f->windowTitle().toStdString();
    for (QWidget* w : QApplication::topLevelWidgets())
      ASSERT_TRUE(!w->isVisible() || w == f.get() || w == lupe) << w->windowTitle().toStdString();

    QTimer::singleShot(0, f.get(), [&f] { f->close(); });
    QTimer wache;
    wache.setSingleShot(true);
    QObject::connect(&wache, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    wache.start(10000);
    EXPECT_EQ(QApplication::exec(), 0) << f->windowTitle().toStdString();
    f.reset();
    EXPECT_TRUE(lupe.isNull());
  }
}

} // namespace
