/*
 * Computes a typed expression, and optionally a rewrite of it, at one x and samples the error of
 * both over a range. BnRechnenClick reads the fields and fills the tables directly, then packs the
 * parsed expressions into an Auftrag and starts a worker thread for the sweep. The worker writes
 * only into that job; fertig later takes it over and draws the curves, unless halte has dropped it
 * meanwhile. Table cells with a single value go out through ZeigeInBitansicht.
 */
#include "lupe/fenster/TabAusdruck.h"

#include "lupe/fenster/hintergrund.h"
#include "lupe/fenster/seitenhilfen.h"

#include "ausdruck/logik/ansicht.h"
#include "basis/toolkit.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QSplitter>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace lupe {

namespace {

using tk::q;

QStringList kopf(const char* const* namen, int n) {
  QStringList k;
  for (int i = 0; i < n; ++i) k << QString::fromUtf8(namen[i]);
  return k;
}

std::vector<QStringList> alsZeilen(const ausdruck::Zeilen& zeilen) {
  std::vector<QStringList> z;
  for (const auto& zeile : zeilen) {
    QStringList l;
    for (const std::string& zelle : zeile) l << q(zelle);
    z.push_back(l);
  }
  return z;
}

// Adds a labelled input field to a row. zeichen serves twice: as the minimum width in digits, plus
// 12 pixels, and as the stretch factor, so in one row a field of 20 and one of 8 share spare width
// 20 to 8.
QLineEdit* feld(QHBoxLayout* zeile, QWidget* eltern, const QString& beschriftung, const char* name,
                const QString& zugriffsname, int zeichen) {
  auto* l = new QLabel(beschriftung, eltern);
  auto* e = new QLineEdit(eltern);
  e->setObjectName(QString::fromLatin1(name));
  e->setAccessibleName(zugriffsname);
  e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(zeichen, QLatin1Char('0'))) + 12);
  l->setBuddy(e);
  zeile->addWidget(l);
  zeile->addWidget(e, zeichen);
  return e;
}

} // namespace

// A sweep of one or two expressions; the worker fills `ergebnis` or
// `meldung`, the tab reads them after joining it.
struct TabAusdruck::Auftrag {
  std::vector<ausdruck::Ausdruck> ausdruecke;
  ausdruck::Bereich bereich;
  // Written by halte while the worker reads it, hence atomic. The other fields need no lock: the
  // inputs are complete before the thread starts, and the results are read after the join.
  std::atomic<bool> abbrechen{false};
  std::vector<ausdruck::Abtastung> ergebnis;
  std::string meldung;
};

TabAusdruck::TabAusdruck(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);

  auto* zeile1 = new QHBoxLayout();
  auto* lb = new QLabel(q(ausdruck::kLabelBeispiel), this);
  cbBeispiele = new QComboBox(this);
  cbBeispiele->setObjectName(QStringLiteral("cbBeispiele"));
  cbBeispiele->setAccessibleName(QStringLiteral("Beispiele"));
  cbBeispiele->addItem(q(ausdruck::kBeispielWaehlen));
  // The prompt sits at index 0, so example n stands at index n + 1; WaehleBeispiel and the
  // activated handler both rely on that shift.
  for (const ausdruck::Beispiel& b : ausdruck::Beispiele()) {
    cbBeispiele->addItem(q(ausdruck::Beispieltext(b)));
    cbBeispiele->setItemData(cbBeispiele->count() - 1, q(b.satz), Qt::ToolTipRole);
  }
  lb->setBuddy(cbBeispiele);
  LBeispiel = Erklaerung(QString(), this, "LBeispiel");
  zeile1->addWidget(lb);
  zeile1->addWidget(cbBeispiele);
  zeile1->addWidget(LBeispiel, 1);
  layout->addLayout(zeile1);

  auto* zeile2 = new QHBoxLayout();
  EdAusdruck = feld(zeile2, this, q(ausdruck::kLabelAusdruck), "EdAusdruck", QStringLiteral("Ausdruck"), 20);
  EdX = feld(zeile2, this, q(ausdruck::kLabelX), "EdX", QStringLiteral("x"), 8);
  EdUmformung = feld(zeile2, this, q(ausdruck::kLabelUmformung), "EdUmformung", QStringLiteral("Umformung"), 20);
  EdUmformung->setPlaceholderText(q(ausdruck::kUmformungLeer));
  layout->addLayout(zeile2);

  auto* zeile3 = new QHBoxLayout();
  EdVon = feld(zeile3, this, q(ausdruck::kLabelVon), "EdVon", QStringLiteral("Bereich von"), 8);
  EdBis = feld(zeile3, this, q(ausdruck::kLabelBis), "EdBis", QStringLiteral("Bereich bis"), 8);
  auto* lp = new QLabel(q(ausdruck::kLabelProben), this);
  EdProben = new QSpinBox(this);
  EdProben->setObjectName(QStringLiteral("EdProben"));
  EdProben->setAccessibleName(QStringLiteral("Proben"));
  EdProben->setRange(1, static_cast<int>(ausdruck::kHoechstProben));
  EdProben->setValue(static_cast<int>(ausdruck::kStandardProben));
  lp->setBuddy(EdProben);
  zeile3->addWidget(lp);
  zeile3->addWidget(EdProben);
  EdStartwert = feld(zeile3, this, q(ausdruck::kLabelStartwert), "EdStartwert", QStringLiteral("Startwert"), 12);
  EdStartwert->setPlaceholderText(q(ausdruck::kStartwertLeer));
  BnRechnen = new QPushButton(q(ausdruck::kKnopfRechnen), this);
  BnRechnen->setObjectName(QStringLiteral("BnRechnen"));
  zeile3->addWidget(BnRechnen);
  BnAbbrechen = new QPushButton(q(ausdruck::kKnopfAbbrechen), this);
  BnAbbrechen->setObjectName(QStringLiteral("BnAbbrechen"));
  BnAbbrechen->setEnabled(false);
  zeile3->addWidget(BnAbbrechen);
  zeile3->addStretch(1);
  layout->addLayout(zeile3);

  LMeldung = Erklaerung(QString(), this, "LMeldung");
  layout->addWidget(LMeldung);

  Erster = baueTeil(q(ausdruck::kTitelAusdruck), "");
  Zweiter = baueTeil(q(ausdruck::kTitelUmformung), "2");
  auto* links = new QWidget(this);
  auto* l1 = new QVBoxLayout(links);
  l1->setContentsMargins(0, 0, 0, 0);
  for (const Teil* t : {&Erster, &Zweiter}) {
    l1->addWidget(t->LTitel);
    l1->addWidget(t->GridFormate);
    l1->addWidget(t->GridSpur, 1);
    l1->addWidget(t->LKondition);
  }
  for (QWidget* w : {static_cast<QWidget*>(Zweiter.LTitel), static_cast<QWidget*>(Zweiter.GridFormate),
                     static_cast<QWidget*>(Zweiter.GridSpur), static_cast<QWidget*>(Zweiter.LKondition)})
    w->hide();

  PlotBits = new tk::Plot(this);
  PlotBits->setObjectName(QStringLiteral("PlotBits"));
  PlotBits->SetzeTitel(q(ausdruck::kPlotTitel));
  PlotBits->SetzeAchsen(q(ausdruck::kPlotAchseX), q(ausdruck::kPlotAchseY));
  auto* rechts = new QWidget(this);
  auto* l2 = new QVBoxLayout(rechts);
  l2->setContentsMargins(0, 0, 0, 0);
  LBereich = Erklaerung(QString(), this, "LBereich");
  l2->addWidget(PlotBits, 1);
  l2->addWidget(LBereich);
  layout->addWidget(Teiler(Qt::Horizontal, this, links, rechts, {600, 400}), 1);

  layout->addWidget(
      Erklaerung(q(std::string(ausdruck::kErklaerung) + "\n" + ausdruck::kBitansichtHinweis), this, "LErklaerung"));

  tk::Verbinde(BnRechnen, &QPushButton::clicked, this, [this] { BnRechnenClick(); });
  tk::Verbinde(BnAbbrechen, &QPushButton::clicked, this, [this] { BnAbbrechenClick(); });
  for (QLineEdit* e : {EdAusdruck, EdX, EdUmformung, EdVon, EdBis, EdStartwert})
    tk::Verbinde(e, &QLineEdit::returnPressed, this, [this] { BnRechnenClick(); });
  // activated is emitted only for a choice by the user, not by setCurrentIndex, so WaehleBeispiel
  // can move the box without being called again.
  tk::Verbinde(cbBeispiele, &QComboBox::activated, this, [this](int i) {
    if (i > 0) WaehleBeispiel(i - 1);
  });
}

// Destroying a joinable std::thread ends the program, so the worker is joined here. The button
// that halte touches still exists, because QWidget's destructor deletes the children afterwards.
TabAusdruck::~TabAusdruck() { halte(); }

TabAusdruck::Teil TabAusdruck::baueTeil(const QString& titel, const char* name) {
  Teil t;
  t.LTitel = new QLabel(titel, this);
  QFont fett = t.LTitel->font();
  fett.setBold(true);
  t.LTitel->setFont(fett);
  t.GridFormate = NeueTabelle(this, QStringLiteral("GridFormate%1").arg(QString::fromLatin1(name)),
                              "ausdruck.csv", q(ausdruck::Formattabellenname(tk::s(titel))));
  t.GridFormate->SetzeSichtbareZeilen(4);
  t.GridSpur = NeueTabelle(this, QStringLiteral("GridSpur%1").arg(QString::fromLatin1(name)), "spur.csv",
                           q(ausdruck::Spurtabellenname(tk::s(titel))));
  t.LKondition = Erklaerung(QString(), this);
  t.LKondition->setObjectName(QStringLiteral("LKondition%1").arg(QString::fromLatin1(name)));
  verbinde(t.GridFormate);
  verbinde(t.GridSpur);
  return t;
}

void TabAusdruck::verbinde(tk::Tabelle* tabelle) {
  tabelle->zusatzMenue = [this, tabelle](QMenu& menue) {
    // The cell is fixed when the menu opens, so the entry later acts on the cell it was enabled
    // for, even if the current cell moves.
    const QModelIndex i = tabelle->currentIndex();
    QAction* a = menue.addAction(QStringLiteral("In der Bitansicht zeigen"));
    a->setEnabled(i.isValid() && Wert(tabelle, i.row(), i.column()).has_value());
    tk::Verbinde(a, &QAction::triggered, this, [this, tabelle, i] { ZelleOeffnen(tabelle, i.row(), i.column()); });
  };
  tk::Verbinde(tabelle, &QTableWidget::cellActivated, this,
               [this, tabelle](int r, int c) { ZelleOeffnen(tabelle, r, c); });
}

// Numbers outside the list are ignored. The sample count and the start value are not part of an
// example, so they keep what the user set and apply to its sweep too.
void TabAusdruck::WaehleBeispiel(int nummer) {
  const auto& beispiele = ausdruck::Beispiele();
  if (nummer < 0 || nummer >= static_cast<int>(beispiele.size())) return;
  const ausdruck::Beispiel& b = beispiele[static_cast<std::size_t>(nummer)];
  cbBeispiele->setCurrentIndex(nummer + 1);
  LBeispiel->setText(q(b.satz));
  EdAusdruck->setText(q(b.ausdruck));
  EdUmformung->setText(q(b.umformung));
  EdX->setText(q(b.x));
  EdVon->setText(q(b.von));
  EdBis->setText(q(b.bis));
  BnRechnenClick();
}

void TabAusdruck::BnRechnenClick() {
  // Has to come first: assigning a new thread to arbeiter_ while it is joinable would end the
  // program.
  halte();
  LMeldung->clear();
  LBereich->clear();
  PlotBits->Leere();
  const bool zwei = !EdUmformung->text().trimmed().isEmpty();
  for (QWidget* w : {static_cast<QWidget*>(Zweiter.LTitel), static_cast<QWidget*>(Zweiter.GridFormate),
                     static_cast<QWidget*>(Zweiter.GridSpur), static_cast<QWidget*>(Zweiter.LKondition)})
    w->setVisible(zwei);
  const QLineEdit* felder[2] = {EdAusdruck, EdUmformung};
  Teil* teile[2] = {&Erster, &Zweiter};
  std::vector<ausdruck::Ausdruck> ausdruecke;
  // The first failure ends the run, so a rewrite that cannot be read leaves the expression's
  // tables filled but starts no sweep.
  for (int i = 0; i < (zwei ? 2 : 1); ++i) {
    std::string meldung;
    auto a = ausdruck::Lies(tk::s(felder[i]->text()), meldung);
    Teil& t = *teile[i];
    // With an x the tables and the condition line are filled; with a blank x they are emptied,
    // since old values would not belong to the new input. A failed evaluation resets a, so the
    // branch below reports it like a failed Lies.
    if (a && !EdX->text().trimmed().isEmpty()) {
      if (const auto anzeige = ausdruck::Zeige(*a, tk::s(EdX->text().trimmed()), meldung)) {
        t.GridFormate->Fuelle(kopf(ausdruck::kSpalten, 7), alsZeilen(ausdruck::Formatzeilen(*anzeige)));
        t.GridSpur->Fuelle(kopf(ausdruck::kSpurTabellenSpalten, 8), alsZeilen(ausdruck::Spurtabelle(*anzeige)));
        t.LKondition->setText(q(ausdruck::Konditionszeile(anzeige->kondition)));
      } else {
        a.reset();
      }
    } else if (a) {
      t.GridFormate->Fuelle({}, {});
      t.GridSpur->Fuelle({}, {});
      t.LKondition->clear();
    }
    if (!a) {
      LMeldung->setText(q(i == 0 ? meldung : ausdruck::FuerUmformung(meldung)));
      return;
    }
    ausdruecke.push_back(std::move(*a));
  }
  // Two blank bounds mean no sweep; with just one typed the job still starts and carries the other
  // as an empty text.
  if (EdVon->text().trimmed().isEmpty() && EdBis->text().trimmed().isEmpty()) return;

  // Shared by the tab, the work function and the completion function, so it outlives the reset of
  // auftrag_ for as long as one of them still needs it.
  auto auftrag = std::make_shared<Auftrag>();
  std::string meldung;
  if (!ausdruck::LiesStartwert(tk::s(EdStartwert->text()), auftrag->bereich.startwert, meldung)) {
    LMeldung->setText(q(meldung));
    return;
  }
  auftrag->ausdruecke = std::move(ausdruecke);
  auftrag->bereich.a = tk::s(EdVon->text().trimmed());
  auftrag->bereich.b = tk::s(EdBis->text().trimmed());
  auftrag->bereich.proben = EdProben->value();
  // Stored before the thread starts, because fertig compares its job with this pointer.
  auftrag_ = auftrag;
  LBereich->setText(q(ausdruck::kTastetAb));
  BnAbbrechen->setEnabled(true);
  arbeiter_ = ImHintergrund(
      this,
      [auftrag] {
        // An exception leaving a thread's function would end the program; here it becomes the
        // message, and the missing result marks the failure.
        try {
          for (const ausdruck::Ausdruck& a : auftrag->ausdruecke) {
            // The callback returns true to go on and false once halte has set the flag. An empty
            // result ends the whole job, so no rewrite is swept after the expression failed.
            auto t = ausdruck::Taste(a, auftrag->bereich, auftrag->meldung,
                                     [&auftrag](long, long) { return !auftrag->abbrechen; });
            if (!t) return;
            auftrag->ergebnis.push_back(std::move(*t));
          }
        } catch (const std::exception& e) {
          auftrag->meldung = e.what();
        }
      },
      [this, auftrag] { fertig(auftrag); });
}

void TabAusdruck::BnAbbrechenClick() {
  // Without this check a click with nothing running would replace the text of a finished sweep.
  if (!arbeiter_.joinable()) return;
  halte();
  LBereich->setText(q(ausdruck::kAbgebrochen));
}

void TabAusdruck::halte() {
  if (!arbeiter_.joinable()) return;
  // Flag first, then join: the other way round the window would wait for the complete sweep.
  auftrag_->abbrechen = true;
  arbeiter_.join();
  // A completion call already on its way now fails the comparison in fertig and changes nothing.
  auftrag_.reset();
  BnAbbrechen->setEnabled(false);
}

void TabAusdruck::fertig(const std::shared_ptr<Auftrag>& a) {
  if (a != auftrag_) return; // stopped meanwhile
  // Joined before the results are read; this also makes TasteLaeuft false again.
  if (arbeiter_.joinable()) arbeiter_.join();
  auftrag_.reset();
  BnAbbrechen->setEnabled(false);
  // One result for two expressions means that the rewrite failed; the first curve is then not
  // drawn either.
  if (a->ergebnis.size() < a->ausdruecke.size()) {
    LBereich->clear();
    LMeldung->setText(q(a->meldung));
    return;
  }
  QStringList zeilen;
  for (std::size_t e = 0; e < a->ergebnis.size(); ++e) {
    const ausdruck::Abtastung& t = a->ergebnis[e];
    const std::string zeile = ausdruck::Bereichszeile(t, a->bereich);
    zeilen << q(e ? ausdruck::FuerUmformung(zeile) : zeile);
    // One series for each of the four formats. The colour depends on f alone, so a format looks
    // the same in both expressions; with a rewrite the plot gets eight series.
    for (std::size_t f = 0; f < 4; ++f) {
      // The rewrite's series as points, so both stay apart where they meet.
      tk::Plot::Reihe r{q(ausdruck::Reihenname(f, e > 0)),
                        e ? tk::Plot::Art::Punkte : tk::Plot::Art::Linie,
                        QColor(QRgb(ausdruck::kFarben[f])),
                        {}};
      // The shorter of the two arrays bounds the loop, and NaN samples are left out, so a series
      // can have fewer points than t.x.
      for (std::size_t k = 0; k < t.x.size() && k < t.bits[f].size(); ++k)
        if (!std::isnan(t.bits[f][k])) r.punkte.emplace_back(t.x[k], t.bits[f][k]);
      PlotBits->FuegeHinzu(std::move(r));
    }
  }
  LBereich->setText(zeilen.join(QLatin1Char('\n')));
}

std::optional<Eingabe> TabAusdruck::Wert(const tk::Tabelle* tabelle, int zeile, int spalte) const {
  if (zeile < 0 || zeile >= tabelle->rowCount() || spalte < 0 || spalte >= tabelle->columnCount()) return std::nullopt;
  const bool formate = tabelle == Erster.GridFormate || tabelle == Zweiter.GridFormate;
  // The per-format table: result and encoding by the encoding, exact to the bit;
  // the reference as its digits. The trace: its exact and rounded values.
  int quelle = -1;
  // For example, a click on column 1 of the format table reads column 2 of the same row, while
  // column 0 leaves quelle at -1 and gives no value.
  if (formate && (spalte == 1 || spalte == 2)) quelle = 2;
  else if (formate && spalte == 3) quelle = 3;
  else if (!formate && (spalte == 4 || spalte == 5)) quelle = spalte;
  if (quelle < 0 || !tabelle->item(zeile, quelle)) return std::nullopt;
  std::string meldung;
  return LiesZahl(tk::s(tabelle->item(zeile, quelle)->text()), meldung);
}

void TabAusdruck::ZelleOeffnen(const tk::Tabelle* tabelle, int zeile, int spalte) {
  const auto wert = Wert(tabelle, zeile, spalte);
  if (!wert || !ZeigeInBitansicht) return;
  const bool zweiter = tabelle == Zweiter.GridFormate || tabelle == Zweiter.GridSpur;
  // All texts go into a single arg call, which replaces the placeholders in one pass; with chained
  // calls, a percent sign followed by a digit in the typed expression would be taken for a
  // placeholder.
  ZeigeInBitansicht(*wert, QStringLiteral("Aus „Ausdruck“, %1, %2, %3: %4")
                               .arg(zweiter ? EdUmformung->text() : EdAusdruck->text(),
                                    tabelle->item(zeile, 0)->text(),
                                    tabelle->horizontalHeaderItem(spalte)->text(), q(wert->text)));
}

} // namespace lupe
