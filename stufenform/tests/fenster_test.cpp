// The window, driven through its buttons on the offscreen platform; the open
// dialog and the message boxes are answered through their seams.
#include "stufenform/fenster/MainRadud4.h"

#include "basis/basis.h"
#include "basis/toolkit.h"
#include "testhilfe/meldungen.h"
#include "testhilfe/tempordner.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using stufenform::TFMainRadud4;

// Drives the real window by mouse clicks and compares its memo lines, caption, button states and
// message boxes with expected texts. Each test gets a fresh window, a temporary folder for its
// input files, a queue of answers for the open dialog and a recorder for the boxes. A typical test
// writes a file, queues its path, clicks "BnOpen", then a Gauss button, and reads the widgets
// back; a click returns only when its handler has finished. form_ is declared last, so it would be
// destroyed before the helpers even without TearDown.
class Fenster : public ::testing::Test {
protected:
  void SetUp() override {
    QApplication::setApplicationName(QStringLiteral("Stufenform"));
    form_ = std::make_unique<TFMainRadud4>();
    form_->show();
  }
  void TearDown() override { form_.reset(); }

  std::string schreibe(const std::string& name, const std::string& inhalt) {
    return ordner_.schreibe(name, inhalt);
  }
  // Looks a button up by object name; findChild searches all levels, so the buttons inside Panel1
  // are found from the form.
  QPushButton* knopf(const char* name) {
    auto* b = form_->findChild<QPushButton*>(QString::fromLatin1(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
  }
  void klick(const char* name) { QTest::mouseClick(knopf(name), Qt::LeftButton); }
  // Opens the file through the button and the dialog.
  void oeffne(std::optional<std::string> pfad) {
    // The answer must be queued before the click, because the dialog asks for it while the click
    // is still being handled. std::nullopt stands for cancelling.
    dialog_.naechste.push_back(std::move(pfad));
    klick("BnOpen");
  }
  std::vector<std::string> memo() {
    std::vector<std::string> z;
    for (const QString& s : form_->findChild<tk::Memo*>(QStringLiteral("Memo1"))->Zeilen())
      z.push_back(s.toStdString());
    return z;
  }
  std::string titel() { return form_->windowTitle().toStdString(); }

  testhilfe::DialogAntworten dialog_;
  testhilfe::MeldungsRekorder boxen_;
  testhilfe::TempOrdner ordner_{"stufenform_fenster_"};
  std::unique_ptr<TFMainRadud4> form_;
};

using Zeilen = std::vector<std::string>;

// A section of the expected texts that the web page's tests read too: the
// lines after "== name" up to the next such line. A missing section gives a
// line no window shows, so that the comparison names it.
Zeilen erwartet(const std::string& name) {
  std::ifstream ein(std::string(STUFENFORM_TESTS) + "/fenster.erwartet");
  Zeilen z;
  bool drin = false, gefunden = false;
  for (std::string zeile; std::getline(ein, zeile);) {
    // rfind with start 0 can match only at index 0, so this is a prefix test: "== gauss1" opens
    // the section "gauss1".
    if (zeile.rfind("== ", 0) == 0) {
      drin = zeile.substr(3) == name;
      // gefunden stays set after the section ends, so a section that exists but is empty gives no
      // lines, while an absent one, or an unreadable file, gives the placeholder.
      gefunden = gefunden || drin;
    } else if (drin) {
      // Blank lines belong to the section too; an extra one before the next header would change
      // the comparison.
      z.push_back(zeile);
    }
  }
  return gefunden ? z : Zeilen{"(fenster.erwartet: " + name + " fehlt)"};
}

// These are read during static initialisation, not within a test, so erwartet must not rely on a
// QApplication.
const Zeilen kGeoeffnet = erwartet("geoeffnet");
const Zeilen kGauss1 = erwartet("gauss1");
const Zeilen kGauss2 = erwartet("gauss2");

// Takes a by value, so the shared constants stay unchanged when blocks are joined.
Zeilen plus(Zeilen a, const Zeilen& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(Fenster, Aufbau) {
  EXPECT_EQ(titel(), "Radud 4");
  EXPECT_EQ(form_->frameGeometry().size(), QSize(752, 640));
  auto* panel = form_->findChild<QFrame*>(QStringLiteral("Panel1"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->geometry(), QRect(0, 0, form_->width(), 45));
  struct Knopf {
    const char* name;
    const char* text;
    QRect ort;
    bool aktiv, sichtbar;
  };
  // Before any file is read only BnOpen is enabled; BnGauss3 is hidden as well. The positions are
  // relative to the panel, which is why the parent is checked too.
  for (const Knopf& k : {Knopf{"BnGauss1", "Gauss1", {188, 12, 100, 25}, false, true},
                         Knopf{"BnGauss2", "Gauss2", {356, 12, 100, 25}, false, true},
                         Knopf{"BnOpen", "Öffnen", {28, 12, 75, 25}, true, true},
                         Knopf{"BnGauss3", "Gauss3", {500, 12, 100, 25}, false, false}}) {
    QPushButton* b = knopf(k.name);
    EXPECT_EQ(b->parentWidget(), panel);
    EXPECT_EQ(b->text(), QString::fromUtf8(k.text));
    EXPECT_EQ(b->geometry(), k.ort) << k.name;
    EXPECT_EQ(b->isEnabled(), k.aktiv) << k.name;
    // isVisibleTo asks whether the button itself is hidden below the form, whatever the state of
    // the form's own window.
    EXPECT_EQ(b->isVisibleTo(form_.get()), k.sichtbar) << k.name;
  }
  EXPECT_FALSE(knopf("BnOpen")->icon().isNull());
  auto* memo1 = form_->findChild<tk::Memo*>(QStringLiteral("Memo1"));
  ASSERT_NE(memo1, nullptr);
  // The memo begins where the 45-pixel panel ends and takes the rest of the client area.
  EXPECT_EQ(memo1->geometry(), QRect(0, 45, form_->width(), form_->height() - 45));
  EXPECT_EQ(memo1->font().pixelSize(), 19);
  EXPECT_EQ(form_->font().pixelSize(), 11);
  EXPECT_EQ(memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_TRUE(memo().empty());
}

TEST_F(Fenster, DialogWieEingestellt) {
  klick("BnOpen");
  // Must stop the test on failure, since the next line takes element 0.
  ASSERT_EQ(dialog_.gesehen.size(), 1u);
  const tk::DialogEinstellungen& e = dialog_.gesehen[0];
  EXPECT_EQ(e.titel, "Gaus-Datei öffnen");
  // Pairs of description and pattern, each part closed by a bar; the real dialog lists only the
  // descriptions.
  EXPECT_EQ(e.filter, "Gausdateien *.dat|*.dat|Alle Dateien *.*|*.*|");
  EXPECT_EQ(e.standardEndung, ".dat");
  EXPECT_EQ(e.startOrdner, basis::ExeDir());
  EXPECT_EQ(e.dateiName, "*.dat");
  EXPECT_TRUE(e.hilfeKnopf);
  EXPECT_TRUE(e.pfadMussExistieren);
  EXPECT_TRUE(e.groesseAenderbar);
}

// What the user sees of those settings: the real open dialog, read while it
// runs, then cancelled.
TEST_F(Fenster, DialogZeigtDieEinstellungen) {
  tk::SetzeDateiDialog(nullptr);
  // The values are copied out while the dialog is open and checked after the click returns. The
  // defaults are values the checks reject, such as typ = -1 when no type box is found.
  struct Gesehen {
    bool offen = false, modal = false, griff = false, hilfe = false;
    QWidget* eltern = nullptr;
    QString titel, ordner, endung, dateiName;
    QStringList typen;
    int typ = -1;
    QFileDialog::FileMode modus{};
    QFileDialog::AcceptMode art{};
  } g;
  // The click blocks inside the dialog's own event loop, so the timer has to run beforehand; its
  // ticks are delivered by that loop and find the dialog.
  QTimer suchen;
  suchen.setInterval(10);
  QObject::connect(&suchen, &QTimer::timeout, [&] {
    auto* d = form_->findChild<QFileDialog*>();
    // A tick may come before the dialog is up; the next one, 10 ms later, tries again.
    if (!d || !d->isVisible()) return;
    suchen.stop();
    g.offen = true;
    g.modal = d->isModal();
    g.griff = d->isSizeGripEnabled();
    g.eltern = d->parentWidget();
    g.titel = d->windowTitle();
    g.ordner = d->directory().absolutePath();
    g.endung = d->defaultSuffix();
    g.modus = d->fileMode();
    g.art = d->acceptMode();
    // "fileTypeCombo" and "fileNameEdit" are object names inside Qt's own widget dialog; a native
    // dialog has no such children.
    if (auto* typen = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
      for (int i = 0; i < typen->count(); ++i) g.typen << typen->itemText(i);
      g.typ = typen->currentIndex();
    }
    if (auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) g.dateiName = name->text();
    if (auto* knoepfe = d->findChild<QDialogButtonBox*>()) g.hilfe = knoepfe->button(QDialogButtonBox::Help);
    // Ends the modal loop; without it the click would never return.
    d->reject();
  });
  suchen.start();
  klick("BnOpen");
  ASSERT_TRUE(g.offen);
  EXPECT_EQ(g.titel, QStringLiteral("Gaus-Datei öffnen"));
  EXPECT_EQ(g.eltern, form_.get());
  EXPECT_TRUE(g.modal);
  EXPECT_TRUE(g.griff);
  // Both sides pass through QDir, so a mere difference in spelling, such as a trailing slash, does
  // not count.
  EXPECT_EQ(g.ordner, QDir(QString::fromStdString(basis::ExeDir())).absolutePath());
  EXPECT_EQ(g.typen.join(QLatin1Char('|')).toStdString(), "Gausdateien *.dat|Alle Dateien *.*");
  EXPECT_EQ(g.typ, 0);
  // Qt drops the leading dot of a default suffix, hence "dat" here and ".dat" in the settings.
  EXPECT_EQ(g.endung, "dat");
  EXPECT_EQ(g.dateiName, "*.dat");
  EXPECT_TRUE(g.hilfe);
  EXPECT_EQ(g.modus, QFileDialog::AnyFile); // the file need not exist
  EXPECT_EQ(g.art, QFileDialog::AcceptOpen);
  // Cancelled: nothing changed.
  EXPECT_EQ(titel(), "Radud 4");
  EXPECT_FALSE(knopf("BnGauss1")->isEnabled());
  EXPECT_TRUE(boxen_.boxen.empty());
}

// "Öffnen" with the preset pattern in the name box opens no file named
// "*.dat": the dialog stays open, showing that pattern's files.
TEST_F(Fenster, DialogMitMusterBleibtOffen) {
  tk::SetzeDateiDialog(nullptr);
  int gezeigt = 0;
  QString nameDanach;
  QTimer suchen;
  suchen.setInterval(10);
  QObject::connect(&suchen, &QTimer::timeout, [&] {
    auto* d = form_->findChild<QFileDialog*>();
    if (!d || !d->isVisible()) return;
    // Counts the ticks that see the dialog open. The first accepts; a second can happen only if
    // accepting did not close it, so 2 is the proof and 1 would mean it closed.
    ++gezeigt;
    if (gezeigt == 1) {
      // accept is protected in QFileDialog but public in QDialog; the call is virtual, so
      // QFileDialog's version still runs.
      static_cast<QDialog*>(d)->accept(); // "Öffnen", with the name box as preset
      return;
    }
    suchen.stop();
    if (auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) nameDanach = name->text();
    d->reject();
  });
  suchen.start();
  klick("BnOpen");
  EXPECT_EQ(gezeigt, 2);
  EXPECT_EQ(nameDanach, QStringLiteral("*.dat"));
  EXPECT_EQ(titel(), "Radud 4");
  EXPECT_FALSE(knopf("BnGauss1")->isEnabled());
  EXPECT_TRUE(boxen_.boxen.empty());
}

// The example: open, Gauss1, Gauss2; the output accumulates.
TEST_F(Fenster, BeispielGauss1Gauss2) {
  const std::string pfad = schreibe("beispiel.dat", "2\n1 2 5\n3 4 6\n");
  oeffne(pfad);
  EXPECT_EQ(memo(), kGeoeffnet);
  EXPECT_EQ(titel(), pfad);
  EXPECT_EQ(form_->SystemFile(), pfad);
  EXPECT_TRUE(knopf("BnGauss1")->isEnabled());
  EXPECT_TRUE(knopf("BnGauss2")->isEnabled());
  EXPECT_TRUE(knopf("BnGauss3")->isEnabled());
  EXPECT_FALSE(knopf("BnGauss3")->isVisibleTo(form_.get()));

  klick("BnGauss1");
  EXPECT_EQ(memo(), plus(kGeoeffnet, kGauss1));
  klick("BnGauss2");
  // Gauss2 starts again from the file's numbers, not from the system Gauss1 has already
  // eliminated.
  EXPECT_EQ(memo(), plus(plus(kGeoeffnet, kGauss1), kGauss2));
  EXPECT_EQ(titel(), pfad);
  EXPECT_TRUE(boxen_.zeilen().empty());
}

// The invisible Gauss3 is wired all the same.
TEST_F(Fenster, Gauss3Verdrahtet) {
  oeffne(schreibe("beispiel.dat", "2\n1 2 5\n3 4 6\n"));
  // click() is used instead of a simulated mouse click because the button is hidden. It does
  // nothing on a disabled button, so this also needs the file to have enabled it.
  knopf("BnGauss3")->click();
  EXPECT_EQ(memo(), plus(kGeoeffnet, erwartet("gauss3")));
}

TEST_F(Fenster, AbbrechenAendertNichts) {
  klick("BnOpen"); // cancelled before any file
  EXPECT_TRUE(memo().empty());
  EXPECT_EQ(titel(), "Radud 4");
  EXPECT_FALSE(knopf("BnGauss1")->isEnabled());

  const std::string pfad = schreibe("beispiel.dat", "2\n1 2 5\n3 4 6\n");
  oeffne(pfad);
  klick("BnGauss1");
  oeffne(std::nullopt);
  EXPECT_EQ(memo(), plus(kGeoeffnet, kGauss1));
  EXPECT_EQ(titel(), pfad);
  EXPECT_EQ(form_->SystemFile(), pfad);
  EXPECT_TRUE(knopf("BnGauss1")->isEnabled());
}

TEST_F(Fenster, ZweiteDateiErsetztErste) {
  oeffne(schreibe("eins.dat", "2\n1 2 5\n3 4 6\n"));
  klick("BnGauss1");
  const std::string zwei = schreibe("zwei.dat", "2\n2 1 3\n4 3 7\n");
  oeffne(zwei);
  EXPECT_EQ(memo(), (Zeilen{"+2·x1   +1·x2      =  3", "+4·x1   +3·x2      =  7", "", ""}));
  EXPECT_EQ(titel(), zwei);
  klick("BnGauss1");
  // Two blank lines come from opening and the third begins the run. The multiplier is 4/2 = 2, so
  // row 2 becomes 3 - 2·1 = 1 and 7 - 2·3 = 1; then x2 = 1 and x1 = (3 - 1)/2 = 1.
  EXPECT_EQ(memo(), (Zeilen{"+2·x1   +1·x2      =  3", "+4·x1   +3·x2      =  7", "", "", "",
                            "+2·x1   +1·x2      =  3", "+0·x1   +1·x2      =  1", "", "",
                            "Lösungsvektor", "x1  =  1", "x2  =  1"}));
}

// A missing file: error box, the caption shows the failed path, the memo is
// empty, the buttons and the stored path stay; Gauss1 still uses the old file.
TEST_F(Fenster, DateiFehlt) {
  const std::string gut = schreibe("beispiel.dat", "2\n1 2 5\n3 4 6\n");
  oeffne(gut);
  // Only builds the path; no file is created.
  const std::string fehlt = ordner_ / "fehlt.dat";
  oeffne(fehlt);
  EXPECT_EQ(boxen_.zeilen(), erwartet("box_fehlt"));
  EXPECT_EQ(titel(), fehlt);
  EXPECT_TRUE(memo().empty());
  EXPECT_EQ(form_->SystemFile(), gut);
  klick("BnGauss1");
  // A run puts the stored path back into the caption, replacing the failed one.
  EXPECT_EQ(titel(), gut);
  EXPECT_EQ(memo(), Zeilen(kGauss1));
}

TEST_F(Fenster, DateiFehltErsteDatei) {
  const std::string fehlt = ordner_ / "fehlt.dat";
  oeffne(fehlt);
  EXPECT_EQ(boxen_.zeilen(), erwartet("box_fehlt"));
  EXPECT_EQ(titel(), fehlt);
  EXPECT_FALSE(knopf("BnGauss1")->isEnabled());
  EXPECT_EQ(form_->SystemFile(), "");
}

// The file removed after opening: the run ends before appending anything.
TEST_F(Fenster, DateiInzwischenEntfernt) {
  const std::string pfad = schreibe("beispiel.dat", "2\n1 2 5\n3 4 6\n");
  oeffne(pfad);
  // A run reads the file anew, so removing it after opening makes Gauss2 fail although the system
  // is still on display.
  std::filesystem::remove(pfad);
  klick("BnGauss2");
  EXPECT_EQ(boxen_.zeilen(), erwartet("box_fehlt"));
  EXPECT_EQ(memo(), kGeoeffnet);
}

TEST_F(Fenster, DimensionAbgelehnt) {
  const std::string gut = schreibe("beispiel.dat", "2\n1 2 5\n3 4 6\n");
  oeffne(gut);
  // The dimension is checked before any coefficient is read, so a file holding only 41 is enough;
  // the limit is 40.
  const std::string gross = schreibe("gross.dat", "41\n");
  oeffne(gross);
  EXPECT_EQ(boxen_.zeilen(), erwartet("box_dimension"));
  EXPECT_EQ(titel(), gross);
  EXPECT_TRUE(memo().empty());
  EXPECT_EQ(form_->SystemFile(), gut);
}

TEST_F(Fenster, ErsteDateiAbgelehntLaesstKnoepfeAus) {
  // The lower bound: a single equation is refused, since n must be at least 2.
  oeffne(schreibe("eins.dat", "1\n5 5\n"));
  EXPECT_EQ(boxen_.zeilen(), erwartet("box_dimension"));
  EXPECT_FALSE(knopf("BnGauss1")->isEnabled());
  EXPECT_FALSE(knopf("BnGauss2")->isEnabled());
}

// Errors during a run: the lines already appended stay.
TEST_F(Fenster, FehlerImLauf) {
  oeffne(schreibe("null.dat", "2\n0 1 1\n1 0 1\n"));
  const Zeilen geoeffnet = {"+0·x1   +1·x2      =  1", "+1·x1   +0·x2      =  1", "", ""};
  klick("BnGauss1"); // zero pivot: before the system is printed
  // The run's leading blank line is appended after reading but before eliminating, so it stays
  // when the division by A[1,1] = 0 fails.
  EXPECT_EQ(memo(), plus(geoeffnet, {""}));
  klick("BnGauss2"); // Pivotfehler: a warning, nothing more
  // Both diagonal entries are 0, so no pivot is left to choose; this run adds only its own blank
  // line.
  EXPECT_EQ(memo(), plus(geoeffnet, {"", ""}));
  EXPECT_EQ(boxen_.zeilen(),
            plus(erwartet("box_division"), erwartet("box_pivotfehler")));

  // Singular: Gauss1 prints the system, then fails in the substitution.
  oeffne(schreibe("singulaer.dat", "2\n1 1 2\n1 1 3\n"));
  // Drops the boxes of the earlier runs, so that only those of the next click are compared.
  boxen_.boxen.clear();
  klick("BnGauss1");
  // With multiplier 1, row 2 becomes 0, 0 and 3 - 2 = 1. Elimination succeeds and is printed; x2 =
  // 1/0 then fails, so no solution heading follows.
  EXPECT_EQ(memo(), (Zeilen{"+1·x1   +1·x2      =  2", "+1·x1   +1·x2      =  3", "", "", "",
                            "+1·x1   +1·x2      =  2", "+0·x1   +0·x2      =  1", "", ""}));
  EXPECT_EQ(boxen_.zeilen(), erwartet("box_division"));
}

TEST_F(Fenster, WarnungenDerEinheitsmatrix) {
  oeffne(schreibe("e.dat", "3\n1 0 0 1\n0 1 0 2\n0 0 1 3\n"));
  klick("BnGauss2");
  // One box per zero entry met in a pivot column: rows 1 and 2 in the first step, row 1 in the
  // second, three in all.
  EXPECT_EQ(boxen_.zeilen(), Zeilen(3, erwartet("box_nullpivot").at(0)));
  const Zeilen z = memo();
  EXPECT_EQ(Zeilen(z.end() - 3, z.end()), (Zeilen{"x1  =  1", "x2  =  2", "x3  =  3"}));
}

// A caption shows the path as it is, "[*]" included.
TEST_F(Fenster, TitelMitSternKlammer) {
  const std::string pfad = schreibe("a[*]b.dat", "2\n1 2 5\n3 4 6\n");
  oeffne(pfad);
  ASSERT_NE(form_->windowHandle(), nullptr);
  // Qt treats "[*]" in a widget's title as the place of the modified mark and removes it from the
  // displayed text. windowTitle() would not show that loss, so the native window's title is
  // compared.
  EXPECT_EQ(form_->windowHandle()->title().toStdString(), pfad);
}

} // namespace
