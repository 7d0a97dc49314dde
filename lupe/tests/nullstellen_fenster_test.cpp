#include "lupe/fenster/FLupe.h"

#include "davadur/tests/fenster_hilfe.h"
#include "lupe/logik/rauschen.h"
#include "programme/davadur/verbinde_lupe.h"
#include "testhilfe/rekorder.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using lupe::Genauigkeit;
using lupe::TabNullstellen;
using lupe::TFLupe;

QString Zelle(const QTableWidget* t, int r, int c) { return t->item(r, c)->text(); }

int Spalte(const QTableWidget* t, const QString& kopf) {
  for (int c = 0; c < t->columnCount(); ++c)
    if (t->horizontalHeaderItem(c)->text() == kopf) return c;
  return -1;
}

// The visible Lupe after F12, or nullptr.
TFLupe* OffeneLupe() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* l = dynamic_cast<TFLupe*>(w); l && l->isVisible()) return l;
  return nullptr;
}

// Waits for the tab's scan (Single: a moment) to be shown.
bool Fertig(const TabNullstellen* t) {
  return QTest::qWaitFor([t] { return !t->SucheLaeuft(); }, 20000);
}

void Schliesse(TFLupe* lupe) {
  lupe->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

class NullstellenTab : public ::testing::Test {
protected:
  void SetUp() override {
    f = std::make_unique<TFLupe>();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    t = f->SeiteNullstellen;
    ASSERT_TRUE(Fertig(t));
  }
  std::unique_ptr<TFLupe> f;
  TabNullstellen* t = nullptr;
};

// The Single scan, run when the tab is built: four reports, all real; the
// first is plotted, and selecting another plots that one's neighbourhood.
TEST_F(NullstellenTab, ZaehlzeileUndUmgebung) {
  f->ZeigeThema(lupe::Thema::Nullstellen);
  EXPECT_EQ(f->Tabs->tabText(f->Tabs->currentIndex()), QStringLiteral("Nullstellen"));
  EXPECT_EQ(t->LZaehlung->text(), QStringLiteral("echt: 4   Rundungsrauschen: 0   verpasst: 0"));
  const QTableWidget* g = t->GridWechsel;
  ASSERT_EQ(g->rowCount(), 4);
  const int urteil = Spalte(g, QStringLiteral("Urteil"));
  EXPECT_EQ(urteil, 1); // the verdict first, then the error figures
  EXPECT_EQ(Spalte(g, QStringLiteral("Richtige Ziffern von p")), 2);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(Zelle(g, r, urteil), QStringLiteral("echt"));
  EXPECT_EQ(Zelle(g, 1, Spalte(g, QStringLiteral("x (gemeldet)"))), QStringLiteral("2,64516186714172"));
  EXPECT_EQ(Zelle(g, 1, Spalte(g, QStringLiteral("p (berechnet)"))), QStringLiteral("5,8037130656885E-11"));
  EXPECT_TRUE(t->LErklaerung->text().startsWith(QString::fromUtf8("Wo das Band die Null einschließt")));
  EXPECT_TRUE(t->LPolynom->text().startsWith(QString::fromUtf8("P(x) = 7378x⁵ − 58545x⁴ + 103207x³")))
      << t->LPolynom->text().toStdString();
  EXPECT_TRUE(t->LPolynom->isVisible());

  // Dots, exact line and band over 101 abscissas; the report at x − xₘ = 0.
  const auto punkteBei = [&](const QString& name) {
    for (const auto& r : t->PlotUmgebung->Reihen())
      if (r.name.startsWith(name)) return r.punkte;
    return std::vector<QPointF>{};
  };
  const auto pruefe = [&](int zeile, double p) {
    const auto dots = punkteBei(QStringLiteral("p berechnet"));
    ASSERT_EQ(dots.size(), 101u);
    EXPECT_EQ(dots[50].x(), 0.0);
    EXPECT_NEAR(dots[50].y(), p, std::abs(p) * 1e-14);
    EXPECT_EQ(punkteBei(QStringLiteral("P(x) exakt")).size(), 101u);
    EXPECT_TRUE(t->PlotUmgebung->accessibleDescription().contains(QStringLiteral("Schattiertes Band")));
    EXPECT_TRUE(t->PlotUmgebung->accessibleName().contains(QStringLiteral("Nr. %1 ").arg(zeile + 1)));
  };
  pruefe(0, -7.06904756953008e-10);
  t->GridWechsel->setCurrentCell(2, 0);
  pruefe(2, -7.68523022998124e-11);
}

// Reports handed over are judged as they are: two of the four roots
// reported, two missed.
TEST_F(NullstellenTab, UebernommeneMeldungen) {
  testhilfe::Fortschritt balken;
  auto m = lupe::Suche(Genauigkeit::Single, balken, 1);
  ASSERT_EQ(m.size(), 4u);
  m.erase(m.begin() + 1, m.begin() + 3);
  t->Uebernimm(Genauigkeit::Single, m);
  EXPECT_EQ(t->LZaehlung->text(), QStringLiteral("echt: 2   Rundungsrauschen: 0   verpasst: 2"));
  EXPECT_TRUE(t->LStatus->text().startsWith(QStringLiteral("Meldungen aus Davadur, Suche in Single")))
      << t->LStatus->text().toStdString();
  EXPECT_EQ(t->GridWechsel->rowCount(), 2);

  // A Double report at the step that holds 37/14: the list switches to
  // Double, the change is real, and its neighbourhood is plotted.
  const davadur::Raster r = lupe::RasterVon(Genauigkeit::Double);
  const num::Extended x = lupe::Abszisse(r, lupe::ExakteWechsel(r).front());
  t->Uebernimm(Genauigkeit::Double, {{x, lupe::Werte(Genauigkeit::Double, x).p}});
  EXPECT_EQ(t->cbGenauigkeit->currentText(), QStringLiteral("Double"));
  EXPECT_EQ(t->LZaehlung->text(), QStringLiteral("echt: 1   Rundungsrauschen: 0   verpasst: 3"));
  EXPECT_EQ(t->PlotUmgebung->Reihen().size(), 3u);
  EXPECT_EQ(t->PlotUmgebung->Reihen().back().punkte.size(), 101u);
}

// Double and Extended run only on request, on a worker thread: the window
// answers meanwhile, and the scan can be stopped or left by closing.
TEST_F(NullstellenTab, LangeSucheNurAufWunschUndAbbrechbar) {
  t->cbGenauigkeit->setCurrentIndex(static_cast<int>(Genauigkeit::Extended));
  EXPECT_TRUE(t->LZaehlung->text().isEmpty());
  EXPECT_EQ(t->GridWechsel->rowCount(), 0);
  EXPECT_TRUE(t->PlotUmgebung->Reihen().empty());
  EXPECT_TRUE(t->LStatus->text().contains(QStringLiteral("200000000 Schritte")));
  EXPECT_FALSE(t->SucheLaeuft());

  QTest::mouseClick(t->BnSuchen, Qt::LeftButton);
  EXPECT_TRUE(t->SucheLaeuft());
  EXPECT_EQ(t->BnSuchen->text(), QStringLiteral("Abbrechen"));
  EXPECT_FALSE(t->cbGenauigkeit->isEnabled());
  // Events are handled while it runs. The scan ends within some 10 ms (its
  // signs mostly proved by the filter), so the test looks once and stops it.
  QApplication::processEvents();
  EXPECT_TRUE(t->SucheLaeuft());
  QTest::mouseClick(t->BnSuchen, Qt::LeftButton);
  EXPECT_FALSE(t->SucheLaeuft());
  EXPECT_EQ(t->BnSuchen->text(), QStringLiteral("Suche starten"));
  EXPECT_TRUE(t->cbGenauigkeit->isEnabled());
  EXPECT_EQ(t->LStatus->text(), QStringLiteral("Die Suche in Extended wurde abgebrochen."));
  QApplication::processEvents(); // a late report of the stopped scan changes nothing
  EXPECT_EQ(t->GridWechsel->rowCount(), 0);

  // Back to Single: its result is still there, its first change plotted.
  t->cbGenauigkeit->setCurrentIndex(static_cast<int>(Genauigkeit::Single));
  EXPECT_EQ(t->GridWechsel->rowCount(), 4);
  EXPECT_EQ(t->PlotUmgebung->Reihen().size(), 3u);

  // Closing the window while a scan runs stops it.
  t->cbGenauigkeit->setCurrentIndex(static_cast<int>(Genauigkeit::Double));
  QTest::mouseClick(t->BnSuchen, Qt::LeftButton);
  EXPECT_TRUE(t->SucheLaeuft());
  f.reset();
}

// F12 in Davadur: with the root scan in the list, the tab "Nullstellen",
// with the reports of the scan the memo shows; with a 2×2 system, that
// system in "Gleichungssysteme"; with the test polynomial "Testpolynom".
TEST(NullstellenF12, AusDavadur) {
  using namespace davadur::test;
  auto d = std::make_unique<davadur::TFMainDavadur>();
  lupe::VerbindeLupe(*d);
  d->show();
  d->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
  const auto f12 = [&]() -> TFLupe* {
    d->activateWindow();
    if (!QTest::qWaitForWindowActive(d.get())) return nullptr;
    QTest::keyClick(d.get(), Qt::Key_F12);
    return OffeneLupe();
  };

  waehle(*d, 5);
  klicke(d->Bn_bsp1_single);
  ASSERT_EQ(d->letzteSuche().gefunden, 4);
  TFLupe* lupe = f12();
  ASSERT_NE(lupe, nullptr);
  EXPECT_EQ(lupe->Tabs->currentWidget(), lupe->SeiteNullstellen);
  EXPECT_TRUE(lupe->SeiteNullstellen->LStatus->text().startsWith(QStringLiteral("Meldungen aus Davadur")));
  EXPECT_EQ(lupe->SeiteNullstellen->LZaehlung->text(),
            QStringLiteral("echt: 4   Rundungsrauschen: 0   verpasst: 0"));
  Schliesse(lupe);

  // Another example replaces the memo: the root scan's entry chosen again
  // opens the tab with its own scan.
  for (int eintrag = 1; eintrag <= 4; ++eintrag) {
    waehle(*d, eintrag);
    klicke(d->Bn_bsp1_single);
    lupe = f12();
    ASSERT_NE(lupe, nullptr);
    EXPECT_EQ(lupe->Tabs->currentWidget(), lupe->SeiteGleichungen);
    EXPECT_TRUE(lupe->SeiteGleichungen->LDatei->text().startsWith(QStringLiteral("Davadur, Beispiel %1 ").arg(eintrag)))
        << lupe->SeiteGleichungen->LDatei->text().toStdString();
    EXPECT_EQ(lupe->SeiteGleichungen->cbDavadur->currentIndex(), eintrag);
    ASSERT_TRUE(QTest::qWaitFor([lupe] { return !lupe->SeiteGleichungen->RechnungLaeuft(); }, 20000));
    EXPECT_TRUE(lupe->SeiteGleichungen->LKondition->text().startsWith(QStringLiteral("Konditionszahl")));
    Schliesse(lupe);
  }
  waehle(*d, 0);
  lupe = f12();
  ASSERT_NE(lupe, nullptr);
  EXPECT_EQ(lupe->Tabs->currentWidget(), lupe->SeiteTestpolynom);
  Schliesse(lupe);
  waehle(*d, 5);
  lupe = f12();
  ASSERT_NE(lupe, nullptr);
  EXPECT_EQ(lupe->Tabs->currentWidget(), lupe->SeiteNullstellen);
  ASSERT_TRUE(Fertig(lupe->SeiteNullstellen));
  EXPECT_TRUE(lupe->SeiteNullstellen->LStatus->text().startsWith(QStringLiteral("Eigene Suche")));
  Schliesse(lupe);
}

} // namespace
