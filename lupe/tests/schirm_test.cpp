// The Lupe on the screen: within the available part of a small screen, a
// zoom of all its tabs, and tabs built only when they are first opened.
#include "lupe/fenster/FLupe.h"
#include "lupe/fenster/lupe_oeffnen.h"

#include "ausloeschung/fenster/Main.h"
#include "davadur/fenster/MainDavadur.h"
#include "stufenform/fenster/MainRadud4.h"
#include "vudari/fenster/MainVudari.h"
#include "programme/ausloeschung/verbinde_lupe.h"
#include "programme/davadur/verbinde_lupe.h"
#include "programme/stufenform/verbinde_lupe.h"
#include "programme/vudari/verbinde_lupe.h"
#include "einstellungen/orte.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <memory>

namespace {

using lupe::TFLupe;

std::unique_ptr<TFLupe> ZeigeLupe() {
  auto f = std::make_unique<TFLupe>();
  f->show();
  f->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
  return f;
}

// The offscreen screen (800 by 600) is smaller than the Lupe's 1000 by 700,
// as a 1920 by 1080 screen at scale factor 2 is.
TEST(LupeSchirm, PasstInDenBildschirm) {
  const QRect frei = QApplication::primaryScreen()->availableGeometry();
  ASSERT_LT(frei.width(), 1000);
  auto f = ZeigeLupe();
  EXPECT_TRUE(frei.contains(f->frameGeometry()))
      << f->frameGeometry().width() << "x" << f->frameGeometry().height() << " in " << frei.width() << "x"
      << frei.height();
  // What is left still shows the table and the plot side by side.
  EXPECT_GT(f->SeiteTestpolynom->GridReihe->width(), 200);
  EXPECT_GT(f->SeiteTestpolynom->PlotReihe->width(), 200);
}

// Ctrl+Plus, Ctrl+Minus and Ctrl+0 scale the text of the tables, labels and
// plots of every tab, also of a tab built afterwards and of the next Lupe
// of the process.
TEST(LupeSchirm, ZoomGiltFuerAlleTabs) {
  auto f = ZeigeLupe();
  ASSERT_EQ(TFLupe::Zoom(), 0);
  const double grund = f->SeiteTestpolynom->GridReihe->font().pointSizeF();
  const int zeile = f->SeiteTestpolynom->GridReihe->verticalHeader()->defaultSectionSize();
  const auto groesse = [](const QWidget* w) { return w->font().pointSizeF(); };

  QTest::keyClick(f.get(), Qt::Key_Plus, Qt::ControlModifier);
  QTest::keyClick(f.get(), Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(TFLupe::Zoom(), 2);
  EXPECT_NEAR(groesse(f->SeiteTestpolynom->GridReihe), grund * 1.44, 0.01);
  EXPECT_NEAR(groesse(f->SeiteTestpolynom->PlotReihe), grund * 1.44, 0.01);
  EXPECT_NEAR(groesse(f->SeiteTestpolynom->LExakt), grund * 1.44, 0.01);
  EXPECT_GT(f->SeiteTestpolynom->GridReihe->verticalHeader()->defaultSectionSize(), zeile);
  // A tab opened now.
  f->ZeigeThema(lupe::Thema::Summen);
  EXPECT_NEAR(groesse(f->SeiteSummen->GridSummen), grund * 1.44, 0.01);
  EXPECT_NEAR(groesse(f->SeiteSummen->PlotFehler), grund * 1.44, 0.01);
  // Cells with a font of their own (the bit view's fixed-width font) too.
  const QTableWidget* bits = f->SeiteBitansicht->GridBits;
  ASSERT_GT(bits->rowCount(), 0);
  for (int r = 0; r < bits->rowCount(); ++r)
    for (int c = 0; c < bits->columnCount(); ++c)
      if (const QTableWidgetItem* i = bits->item(r, c)) {
        EXPECT_NEAR(i->font().resolve(bits->font()).pointSizeF(), grund * 1.44, 0.01) << r << "," << c;
      }

  QTest::keyClick(f.get(), Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_NEAR(groesse(f->SeiteSummen->GridSummen), grund * 1.2, 0.01);
  // The next Lupe starts with the zoom.
  f.reset();
  f = ZeigeLupe();
  EXPECT_NEAR(groesse(f->SeiteTestpolynom->GridReihe), grund * 1.2, 0.01);

  QTest::keyClick(f.get(), Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(TFLupe::Zoom(), 0);
  EXPECT_NEAR(groesse(f->SeiteTestpolynom->GridReihe), grund, 0.01);
  EXPECT_EQ(f->SeiteTestpolynom->GridReihe->verticalHeader()->defaultSectionSize(), zeile);
  // Bounded at both ends.
  for (int i = 0; i < 20; ++i) QTest::keyClick(f.get(), Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(TFLupe::Zoom(), TFLupe::kZoomMin);
  f->SetzeZoom(0);
}

// Only the tab shown first is built with the window; another is built when
// it is opened, in its place and with its title, or when a caller asks for it.
TEST(LupeSchirm, TabsErstBeimOeffnen) {
  auto f = ZeigeLupe();
  EXPECT_TRUE(f->SeiteTestpolynom.Gebaut());
  EXPECT_FALSE(f->SeiteAusloeschung.Gebaut());
  EXPECT_FALSE(f->SeiteBitansicht.Gebaut());
  EXPECT_FALSE(f->SeiteNullstellen.Gebaut());
  EXPECT_FALSE(f->SeiteSummen.Gebaut());
  EXPECT_FALSE(f->SeiteGleichungen.Gebaut());
  EXPECT_FALSE(f->SeiteAusdruck.Gebaut());

  // A click on the tab.
  QTabBar* leiste = f->Tabs->tabBar();
  QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(4).center());
  EXPECT_TRUE(f->SeiteSummen.Gebaut());
  EXPECT_FALSE(f->SeiteNullstellen.Gebaut());
  EXPECT_FALSE(f->SeiteGleichungen.Gebaut());
  EXPECT_EQ(f->Tabs->currentWidget(), f->SeiteSummen.Hole());
  EXPECT_EQ(f->Tabs->tabText(4), QStringLiteral("Summen"));
  EXPECT_TRUE(f->SeiteSummen->isVisible());
  EXPECT_TRUE(f->SeiteSummen->Daten().has_value()); // its first showing generated

  // Asked for while another is shown: built in place, the shown one stays.
  f->SeiteAusloeschung->Waehle(lupe::Genauigkeit::Double, 4);
  EXPECT_EQ(f->Tabs->currentIndex(), 4);
  EXPECT_EQ(f->Tabs->indexOf(f->SeiteAusloeschung), 1);
  EXPECT_EQ(f->Tabs->tabText(1), QString::fromUtf8("Auslöschung"));
  ASSERT_EQ(f->Tabs->count(), 7);
  // A double click on a value of the steps builds the bit view and shows it.
  f->ZeigeThema(lupe::Thema::Ausloeschung);
  const QTableWidget* spur = f->SeiteAusloeschung->GridSpur;
  int ergebnis = -1;
  for (int c = 0; c < spur->columnCount(); ++c)
    if (spur->horizontalHeaderItem(c)->text().startsWith(QStringLiteral("Ergebnis"))) ergebnis = c;
  ASSERT_GE(ergebnis, 0);
  f->SeiteAusloeschung->SpurZelleOeffnen(10, ergebnis);
  EXPECT_TRUE(f->SeiteBitansicht.Gebaut());
  EXPECT_EQ(f->Tabs->currentWidget(), f->SeiteBitansicht.Hole());
}

// "Testpolynom" plots the correct digits over p: none up to 121 bits, then
// 38 at once; the register's result, rounded once to p bits, none at all.
TEST(LupeSchirm, TestpolynomZiffernUeberDenBits) {
  TFLupe f;
  const tk::Plot* plot = f.SeiteTestpolynom->PlotReihe;
  ASSERT_EQ(plot->Reihen().size(), 2u);
  const auto& jede = plot->Reihen()[0];
  const auto& reg = plot->Reihen()[1];
  EXPECT_EQ(jede.name, QStringLiteral("Jede Operation gerundet"));
  EXPECT_EQ(reg.name, QStringLiteral("Register 64 Bit, gespeichert"));
  ASSERT_EQ(jede.punkte.size(), 177u);
  ASSERT_EQ(reg.punkte.size(), 177u);
  for (std::size_t i = 0; i < jede.punkte.size(); ++i) {
    const double bits = jede.punkte[i].x();
    EXPECT_EQ(bits, 24.0 + static_cast<double>(i));
    if (bits <= 121) {
      EXPECT_EQ(jede.punkte[i].y(), 0.0) << bits;
    } else {
      EXPECT_GE(jede.punkte[i].y(), 38.0) << bits;
    }
    EXPECT_EQ(reg.punkte[i].y(), 0.0) << bits;
  }
  EXPECT_LT(jede.punkte[98].y(), 39.0); // 122 bits
  EXPECT_TRUE(plot->accessibleName().contains(QStringLiteral("0 bis 121 Bit, dann 38")))
      << plot->accessibleName().toStdString();
  EXPECT_TRUE(plot->accessibleDescription().contains(QStringLiteral("Richtige Ziffern über p (Bits)")))
      << plot->accessibleDescription().toStdString();
}

// Every window whose F12 opens the Lupe says so in a tooltip, shown over a
// control without one of its own; every control keeps its place and size.
TEST(LupeF12, HinweisOhneNeueOrdnung) {
  const auto mit = [](auto* f, bool verbunden) {
    if (verbunden) lupe::VerbindeLupe(*f);
    return std::unique_ptr<QWidget>(f);
  };
  const std::function<std::unique_ptr<QWidget>(bool)> fenster[] = {
      [&](bool v) { return mit(new ausl::TFMain(), v); },
      [&](bool v) { return mit(new vudari::TFMainVudari(), v); },
      [&](bool v) { return mit(new davadur::TFMainDavadur(), v); },
      [&](bool v) { return mit(new stufenform::TFMainRadud4(), v); },
  };
  const auto orte = [](QWidget& w) {
    std::vector<QRect> r{w.geometry()};
    for (const QWidget* k : w.findChildren<QWidget*>()) r.push_back(k->geometry());
    return r;
  };
  const QString hinweis = QString::fromUtf8(lupe::kF12Hinweis);
  for (const auto& neu : fenster) {
    std::unique_ptr<QWidget> ohne = neu(false), f = neu(true);
    const std::string name = f->windowTitle().toStdString();
    EXPECT_TRUE(ohne->toolTip().isEmpty()) << name;
    EXPECT_EQ(f->toolTip(), hinweis) << name;
    ohne->show();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ohne.get()));
    EXPECT_EQ(orte(*f), orte(*ohne)) << name;

    QPushButton* knopf = nullptr;
    for (QPushButton* k : f->findChildren<QPushButton*>())
      if (!knopf && k->isVisible() && k->toolTip().isEmpty()) knopf = k;
    ASSERT_NE(knopf, nullptr) << name;
    const QPoint bei = knopf->rect().center();
    QHelpEvent frage(QEvent::ToolTip, bei, knopf->mapToGlobal(bei));
    QApplication::sendEvent(knopf, &frage);
    EXPECT_EQ(QToolTip::text(), hinweis) << name;
    QToolTip::hideText();
  }
}

// Run from the build folder, the Lupe's open dialog for equation files
// starts in a folder with Stufenform's examples, as Stufenform's does.
TEST(LupeOeffnen, BeispieleWieStufenform) {
  const basis::Umgebung leer = [](const std::string&) { return std::optional<std::string>(); };
  const auto beispiele = [&](const char* programmordner) {
    std::set<std::string> namen;
    const std::string ordner = basis::BeispielOrdner(basis::BestimmeOrte(programmordner, leer));
    for (const auto& e : std::filesystem::directory_iterator(ordner))
      if (e.path().extension() == ".dat") namen.insert(e.path().filename().string());
    return namen;
  };
  const std::set<std::string> stufenform = beispiele(STUFENFORM_ORDNER);
  EXPECT_GE(stufenform.size(), 9u);
  EXPECT_TRUE(stufenform.count("beispiel_2x2.dat"));
  EXPECT_EQ(beispiele(LUPE_ORDNER), stufenform);
}

} // namespace
