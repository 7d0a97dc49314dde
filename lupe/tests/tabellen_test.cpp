// The cells of lupe/tests/tabellen.erwartet in the window's tables: each
// case sets a tab as the file says, then finds each table by its accessible
// name, each row by its first column (or its number) and each column by its
// header. The web page's tests (web/tests/lupe.test.mjs) read the same file.
#include "lupe/fenster/FLupe.h"

#include "lupe/logik/bitansicht.h"
#include "lupe/logik/summen.h"
#include "numerik/format.h"
#include "numerik/register.h"
#include "lupe/tests/erwartet.h"
#include "vudari/logik/experiment.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Searches the tab's whole widget tree, not just its direct children, and returns the first exact
// match. Null means no such table; the caller turns that into a test failure.
const QTableWidget* TabelleNamens(const QWidget* tab, const std::string& name) {
  for (const QTableWidget* t : tab->findChildren<QTableWidget*>())
    if (t->accessibleName() == QString::fromStdString(name)) return t;
  return nullptr;
}

// The newline after each text keeps the end of one label and the start of the next from forming a
// match together.
std::string Labeltexte(const QWidget* tab) {
  std::string s;
  for (const QLabel* l : tab->findChildren<QLabel*>()) s += l->text().toStdString() + "\n";
  return s;
}

TEST(LupeTabellen, WieErwartet) {
  // Cells are compared as text, so the separator is fixed before the first window fills its
  // tables.
  num::SetDecimalSeparator(",");
  const std::vector<lupe::test::Fall> faelle = lupe::test::LiesFaelle(std::string(LUPE_TESTS) + "/tabellen.erwartet");
  // Without this an empty list would skip the loop and pass with nothing checked.
  ASSERT_FALSE(faelle.empty());
  const std::filesystem::path ordner = std::filesystem::temp_directory_path() / "lupe_tabellen_test";
  std::filesystem::create_directories(ordner);
  for (const lupe::test::Fall& fall : faelle) {
    // A Lupe per case: each starts from the tab's first state.
    auto f = std::make_unique<lupe::TFLupe>();
    f->show();
    const std::string wo = fall.tab + ": " + fall.einstellung;
    // Stays null when no branch below knows the tab's name, which the check after the branches
    // reports.
    QWidget* tab = nullptr;
    if (fall.tab == "Testpolynom") {
      f->ZeigeThema(lupe::Thema::Testpolynom);
      tab = f->SeiteTestpolynom;
    } else if (fall.tab == "Auslöschung") {
      f->ZeigeThema(lupe::Thema::Ausloeschung);
      // The setting is a precision name and a pair number: "Double 3" gives g = "Double" and paar
      // = 3. With the number left out, paar keeps its 1.
      std::istringstream e(fall.einstellung);
      std::string g;
      int paar = 1;
      e >> g >> paar;
      f->SeiteAusloeschung->Waehle(lupe::test::GenauigkeitNamens(g), paar);
      tab = f->SeiteAusloeschung;
    } else if (fall.tab == "Bitansicht") {
      f->ZeigeThema(lupe::Thema::Bitansicht);
      f->SeiteBitansicht->EdZahl->setText(QString::fromStdString(fall.einstellung));
      QTest::mouseClick(f->SeiteBitansicht->BnZeigen, Qt::LeftButton);
      tab = f->SeiteBitansicht;
    } else if (fall.tab == "Summen") {
      f->ZeigeThema(lupe::Thema::Summen);
      f->SeiteSummen->cbGenauigkeit->setCurrentIndex(0);
      f->SeiteSummen->UebernimmAusVudari(lupe::test::Zahlen(fall.einstellung));
      tab = f->SeiteSummen;
    } else if (fall.tab == "Gleichungssysteme") {
      f->ZeigeThema(lupe::Thema::Gleichungssysteme);
      lupe::TabGleichungen* g = f->SeiteGleichungen;
      // True only for a setting that begins with "Davadur "; the prefix has 8 characters, so
      // "Davadur 3" leaves "3" and shows system 3.
      if (fall.einstellung.rfind("Davadur ", 0) == 0) {
        g->ZeigeDavadurSystem(std::stoi(fall.einstellung.substr(8)));
      } else {
        // Any other setting is the equation file itself on one line, with '|' for each line break:
        // "2|1 2 5" becomes the lines "2" and "1 2 5".
        std::string inhalt = fall.einstellung;
        for (char& c : inhalt)
          if (c == '|') c = '\n';
        const std::string pfad = (ordner / "test.dat").string();
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before Lade reads it. Cases share the one path, and trunc drops what an earlier case
        // wrote.
        std::ofstream(pfad, std::ios::trunc) << inhalt << '\n';
        g->Lade(pfad);
      }
      // qWaitFor keeps the event loop running while it waits, up to 60 seconds; the cells are read
      // only once the calculation has ended.
      ASSERT_TRUE(QTest::qWaitFor([g] { return !g->RechnungLaeuft(); }, 60000)) << wo;
      tab = g;
    } else if (fall.tab == "Nullstellen") {
      f->ZeigeThema(lupe::Thema::Nullstellen);
      lupe::TabNullstellen* n = f->SeiteNullstellen;
      // Not running could also mean not yet begun, so the count label must have text as well.
      ASSERT_TRUE(QTest::qWaitFor([n] { return !n->SucheLaeuft() && !n->LZaehlung->text().isEmpty(); }, 120000)) << wo;
      tab = n;
    }
    ASSERT_NE(tab, nullptr) << "unbekannter Tab " << fall.tab;
    for (const lupe::test::Tabelle& t : fall.tabellen) {
      const QTableWidget* tw = TabelleNamens(tab, t.name);
      ASSERT_NE(tw, nullptr) << wo << ": keine Tabelle " << t.name;
      for (const lupe::test::Zelle& z : t.zellen) {
        int spalte = -1;
        for (int c = 0; c < tw->columnCount(); ++c)
          if (tw->horizontalHeaderItem(c)->text().toStdString() == z.spalte) spalte = c;
        ASSERT_GE(spalte, 0) << wo << ": keine Spalte " << z.spalte;
        int reihe = -1;
        // "#2" is a row index counted from 0, hence the third row; any other text is looked up in
        // the first column, where the first match wins.
        if (z.reihe[0] == '#')
          reihe = std::stoi(z.reihe.substr(1));
        else
          for (int r = 0; r < tw->rowCount() && reihe < 0; ++r)
            if (tw->item(r, 0)->text().toStdString() == z.reihe) reihe = r;
        // Catches both a name that was not found (-1) and a number beyond the last row, before
        // item() is dereferenced.
        ASSERT_TRUE(reihe >= 0 && reihe < tw->rowCount()) << wo << ": keine Zeile " << z.reihe;
        const std::string ist = tw->item(reihe, spalte)->text().toStdString();
        // A wrong cell is recorded and the loop goes on, whereas the ASSERT checks above end the
        // whole test.
        EXPECT_TRUE(lupe::test::Passt(ist, z.text)) << wo << ", " << t.name << ", Zeile " << z.reihe << ", " << z.spalte
                                                    << ": " << ist << " statt " << z.text;
      }
    }
    const std::string texte = Labeltexte(tab);
    // A label text needs to occur only somewhere within the tab's labels, not to equal one of
    // them.
    for (const std::string& l : fall.label) EXPECT_NE(texte.find(l), std::string::npos) << wo << ": " << l;
  }
  std::filesystem::remove_all(ordner);
}

} // namespace
