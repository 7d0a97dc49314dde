#include "fenster/FLupe.h"
#include "fenster/lupe_oeffnen.h"

#include "fenster/Main.h"
#include "fenster/MainDavadur.h"
#include "basis/tabelle.h"

#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace {

using lupe::TFLupe;

QString Zelle(const QTableWidget* t, int r, int c) { return t->item(r, c)->text(); }

// The row of a table whose first column reads `text`.
int ZeileMit(const QTableWidget* t, const QString& text) {
  for (int r = 0; r < t->rowCount(); ++r)
    if (t->item(r, 0)->text() == text) return r;
  return -1;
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

TEST_F(LupeFenster, DreiTabs) {
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Genauigkeitslupe"));
  ASSERT_EQ(f->Tabs->count(), 4);
  EXPECT_EQ(f->Tabs->tabText(0), QStringLiteral("Testpolynom"));
  EXPECT_EQ(f->Tabs->tabText(1), QString::fromUtf8("Auslöschung"));
  EXPECT_EQ(f->Tabs->tabText(2), QStringLiteral("Bitansicht"));
  EXPECT_EQ(f->Tabs->tabText(3), QStringLiteral("Nullstellen"));
}

// The sweep: one row per precision, 2^59 from the register at 24 and 53
// bits, the plot with a point per row.
TEST_F(LupeFenster, Testpolynom) {
  const QTableWidget* t = f->GridReihe;
  ASSERT_EQ(t->rowCount(), 177);
  EXPECT_EQ(t->horizontalHeaderItem(1)->text(), QStringLiteral("Jede Operation gerundet"));
  EXPECT_EQ(t->horizontalHeaderItem(2)->text(), QStringLiteral("Register 64 Bit, gespeichert"));
  EXPECT_EQ(t->horizontalHeaderItem(3)->text(), QStringLiteral("Richtige Ziffern"));
  const int r53 = ZeileMit(t, QStringLiteral("53"));
  EXPECT_EQ(Zelle(t, r53, 2), QStringLiteral("5,76460752303423488E+17")); // 2^59
  EXPECT_EQ(Zelle(t, r53, 3), QStringLiteral("0,0"));
  EXPECT_EQ(Zelle(t, ZeileMit(t, QStringLiteral("64")), 2), QStringLiteral("5,76460752303423489E+17"));
  EXPECT_TRUE(f->LExakt->text().contains(QStringLiteral("-54767/66192 = -8,27396059946821368141165095480E-1")))
      << f->LExakt->text().toStdString();
  EXPECT_TRUE(f->LReiheErklaerung->text().contains(QStringLiteral("dasselbe 5,76460752303423E17")));
  ASSERT_EQ(f->PlotReihe->reihen().size(), 2u);
  EXPECT_EQ(f->PlotReihe->reihen()[0].punkte.size(), 177u);
}

// Single, pair 4: n = d − t loses the most digits and is marked; a double
// click on its result shows that value in the bit view.
TEST_F(LupeFenster, AusloeschungUndBitansicht) {
  f->cbGenauigkeit->setCurrentIndex(0);
  f->cbPaar->setCurrentIndex(3);
  const QTableWidget* t = f->GridSpur;
  ASSERT_EQ(t->rowCount(), 11);
  const int n = ZeileMit(t, QStringLiteral("7"));
  EXPECT_EQ(Zelle(t, n, 1), QString::fromUtf8("n = d − t"));
  EXPECT_TRUE(Zelle(t, n, 8).endsWith(QString::fromUtf8("◀ größter Verlust")));
  EXPECT_TRUE(t->item(n, 0)->font().bold());
  // Exact results: every digit when they are few, else 30 marked as rounded.
  EXPECT_EQ(Zelle(t, 3, 4), QStringLiteral("1E+8"));
  EXPECT_TRUE(Zelle(t, 2, 4).startsWith(QString::fromUtf8("≈ 1,000000019999999594")));
  EXPECT_EQ(Zelle(t, 10, 1), QStringLiteral("Speichern als Single"));
  EXPECT_EQ(Zelle(t, 10, 5), QStringLiteral("9,99716639518737793E-1"));

  // The stored 0.99971663951873779296875 is a Single: exact in all three.
  f->SpurZelleOeffnen(10, 5);
  EXPECT_EQ(f->Tabs->currentIndex(), 2);
  const QTableWidget* b = f->GridBits;
  const int hex = ZeileMit(b, QStringLiteral("Hexadezimal"));
  EXPECT_EQ(Zelle(b, hex, 1), QStringLiteral("3F7FED6E"));
  EXPECT_EQ(Zelle(b, ZeileMit(b, QStringLiteral("Rundung")), 3),
            QStringLiteral("exakt darstellbar, keine Rundung"));
}

TEST_F(LupeFenster, SinglePaar3Absturz) {
  f->cbGenauigkeit->setCurrentIndex(0);
  f->cbPaar->setCurrentIndex(2);
  const QTableWidget* t = f->GridSpur;
  EXPECT_EQ(Zelle(t, 4, 5), QString::fromUtf8("Ungültige Gleitkommaoperation"));
  EXPECT_EQ(Zelle(t, t->rowCount() - 1, 5), QStringLiteral("Absturz"));
}

TEST_F(LupeFenster, BitansichtEingabe) {
  f->Tabs->setCurrentIndex(2);
  f->EdZahl->clear();
  QTest::keyClicks(f->EdZahl, QStringLiteral("zwei"));
  QTest::keyClick(f->EdZahl, Qt::Key_Return);
  EXPECT_EQ(f->LMeldung->text(), QString::fromUtf8("„zwei“ ist keine Zahl. Beispiele: 0,1   -2,5E-3   1e10"));

  f->EdZahl->setText(QStringLiteral("0.1"));
  QTest::mouseClick(f->BnZeigen, Qt::LeftButton);
  EXPECT_TRUE(f->LMeldung->text().isEmpty());
  const QTableWidget* b = f->GridBits;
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
  tk::Tabelle* t = f->GridReihe;
  t->setFocus();
  t->setCurrentCell(0, 0);
  t->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 1), true);
  QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("24\t") + Zelle(t, 0, 1));

  QTemporaryDir ordner;
  Antwort antwort;
  antwort.datei = (ordner.path() + QStringLiteral("/reihe.csv")).toStdString();
  tk::setzeSpeicherDialog(&antwort);
  t->SpeichereCsv("testpolynom.csv");
  tk::setzeSpeicherDialog(nullptr);
  std::ifstream ein(*antwort.datei);
  std::string kopf, zeile24;
  std::getline(ein, kopf);
  std::getline(ein, zeile24);
  EXPECT_EQ(kopf, "Bits;Jede Operation gerundet;Register 64 Bit, gespeichert;Richtige Ziffern;"
                  "Fehler in ulp\r");
  EXPECT_EQ(zeile24.rfind("24;", 0), 0u);
}

// F12 in Ausloeschung and Davadur opens the Lupe on the matching tab.
TEST(LupeF12, AusAusloeschungUndDavadur) {
  struct Fall {
    std::unique_ptr<QWidget> fenster;
    int tab;
  };
  Fall faelle[2];
  faelle[0] = {std::make_unique<ausl::TFMain>(), 1};
  faelle[1] = {std::make_unique<davadur::TFMainDavadur>(), 0};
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

} // namespace
