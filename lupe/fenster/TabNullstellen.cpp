/*
 * Runs a root scan in the chosen precision on a worker thread and shows its judged sign changes as
 * text, table and plot. starte creates job and thread, fertig files the finished result in
 * laeufe_, and zeige draws from there. halte ends a scan early; one of halte and fertig must have
 * joined the thread before starte runs again. setzeLaeuft keeps button, precision choice, progress
 * bar and timer in step with the scan.
 */
#include "lupe/fenster/TabNullstellen.h"

#include "lupe/fenster/hintergrund.h"
#include "lupe/fenster/seitenhilfen.h"

#include "basis/toolkit.h"
#include "lupe/ansicht/nullstellen.h"
#include "lupe/logik/praezisionsreihe.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <string>

namespace lupe {

using tk::q;

// One scan on the worker thread. The worker writes `bild` and `fehler`
// before it reports back; the window reads them after joining the thread.
// The scan's positions run from 0 to 100.
struct TabNullstellen::Auftrag final : Hintergrundauftrag {
  Genauigkeit g;
  davadur::Raster raster{};
  // Set only when the scan and its judging ran to the end; empty after a stop or an error.
  std::optional<Rauschbild> bild;
  std::string fehler;

  explicit Auftrag(Genauigkeit gen) : g(gen) {}
};

TabNullstellen::TabNullstellen(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* zeile = new QHBoxLayout();
  cbGenauigkeit = Genauigkeitswahl(zeile, this, QString::fromUtf8(kLabelGenauigkeit), "cbNullstellenGenauigkeit");
  BnSuchen = new QPushButton(QString::fromUtf8(kKnopfSucheStarten), this);
  BnSuchen->setObjectName(QStringLiteral("BnSuchen"));
  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName(QStringLiteral("ProgressBarNullstellen"));
  ProgressBar->setAccessibleName(QString::fromUtf8(kFortschrittSuche));
  ProgressBar->setRange(0, 100);
  ProgressBar->setValue(0);
  zeile->addWidget(BnSuchen);
  zeile->addWidget(ProgressBar, 1);
  layout->addLayout(zeile);

  LPolynom = Erklaerung(q(PolynomText()), this, "LPolynom");
  layout->addWidget(LPolynom);
  LStatus = Erklaerung(QString(), this, "LStatus");
  layout->addWidget(LStatus);
  LZaehlung = Erklaerung(QString(), this, "LZaehlung");
  QFont fett = LZaehlung->font();
  fett.setBold(true);
  LZaehlung->setFont(fett);
  layout->addWidget(LZaehlung);

  // Named before the first scan fills it.
  GridWechsel = NeueTabelle(this, QStringLiteral("GridWechsel"), "nullstellen.csv", QString::fromUtf8(kWechselTabelle));
  GridWechsel->setSelectionBehavior(QAbstractItemView::SelectRows);
  PlotUmgebung = new tk::Plot(this);
  PlotUmgebung->setObjectName(QStringLiteral("PlotUmgebung"));
  layout->addWidget(Teiler(Qt::Vertical, this, GridWechsel, PlotUmgebung, {220, 330}), 1);

  LErklaerung = Erklaerung(q(WarumKeinVorzeichen() + "\n" + lupe::Erklaerung(Reiter::Nullstellen)), this,
                           "LNullstellenErklaerung");
  layout->addWidget(LErklaerung);

  uhr_ = new QTimer(this);
  uhr_->setInterval(100);
  tk::Verbinde(uhr_, &QTimer::timeout, this, [this] {
    if (auftrag_) ProgressBar->setValue(auftrag_->position);
  });
  tk::Verbinde(BnSuchen, &QPushButton::clicked, this, [this] { BnSuchenClick(); });
  // Only redraws from laeufe_: choosing a precision starts no scan.
  tk::Verbinde(cbGenauigkeit, &QComboBox::currentIndexChanged, this, [this] { zeige(); });
  tk::Verbinde(GridWechsel, &QTableWidget::currentCellChanged, this,
               [this](int reihe, auto&&...) { ZeigeUmgebung(reihe); });

  // The Single scan takes a moment only: it starts at once.
  starte(Genauigkeit::Single);
}

TabNullstellen::~TabNullstellen() { halte(); }

Genauigkeit TabNullstellen::gewaehlt() const { return Gewaehlt(cbGenauigkeit); }

void TabNullstellen::Uebernimm(Genauigkeit g, const std::vector<davadur::Meldung>& meldungen) {
  halte();
  laeufe_.Uebernimm(g, meldungen);
  // currentIndexChanged fires only when the index really changes. If g is already chosen, zeige
  // has to be called here; otherwise the signal calls it, and a direct call would draw twice.
  if (gewaehlt() == g)
    zeige();
  else
    cbGenauigkeit->setCurrentIndex(static_cast<int>(g)); // shows it
}

void TabNullstellen::BnSuchenClick() {
  if (SucheLaeuft()) {
    // Read before halte, which resets auftrag_.
    const Genauigkeit g = auftrag_->g;
    halte();
    LStatus->setText(q(SucheAbgebrochen(g)));
    return;
  }
  starte(gewaehlt());
}

// Expects no scan to be running: BnSuchenClick checks SucheLaeuft first, and the constructor calls
// this before any other thread exists.
void TabNullstellen::starte(Genauigkeit g) {
  auto a = std::make_shared<Auftrag>(g);
  a->raster = RasterVon(g);
  // Works on the job alone and touches no widget. A stop leaves both bild and fehler empty;
  // Abgebrochen is no std::exception and so needs its own handler.
  const auto rechne = [](Auftrag& x) {
    try {
      const auto meldungen = Suche(x.g, x);
      x.bild = Beurteile(x.g, x.raster, meldungen);
    } catch (const Abgebrochen&) {
    } catch (const std::exception& e) {
      x.fehler = e.what();
    }
  };
  auftrag_ = a;
  setzeLaeuft(true);
  LStatus->setText(q(lupe::SucheLaeuft(g)));
  arbeiter_ = ImHintergrund(
      this, [a, rechne] { rechne(*a); }, [this, a] { fertig(a); });
}

void TabNullstellen::fertig(const std::shared_ptr<Auftrag>& a) {
  // After halte, auftrag_ is null or already names the next job, so a report still queued ends
  // here instead of joining the new scan's thread.
  if (a != auftrag_) return; // stopped meanwhile
  if (arbeiter_.joinable()) arbeiter_.join();
  auftrag_.reset();
  setzeLaeuft(false);
  // The worker has been joined, so bild can be moved out. The result is kept even if another
  // precision is chosen by now; it is drawn only when a->g is the chosen one.
  if (a->bild) laeufe_.Eigene(a->g, std::move(*a->bild));
  if (!a->fehler.empty()) {
    LStatus->setText(q(SucheFehlgeschlagen(a->g, a->fehler)));
    return;
  }
  if (gewaehlt() == a->g) zeige();
}

// Leaves the status text to the caller: BnSuchenClick reports the stop, while Uebernimm goes on to
// show the reports it was given.
void TabNullstellen::halte() {
  if (!arbeiter_.joinable()) return;
  auftrag_->abbrechen = true;
  arbeiter_.join();
  auftrag_.reset();
  setzeLaeuft(false);
}

void TabNullstellen::setzeLaeuft(bool laeuft) {
  BnSuchen->setText(QString::fromUtf8(laeuft ? kKnopfAbbrechen : kKnopfSucheStarten));
  // Locked during a scan, so the user cannot switch the display away from the precision being
  // scanned.
  cbGenauigkeit->setEnabled(!laeuft);
  ProgressBar->setValue(0);
  if (laeuft)
    uhr_->start();
  else
    uhr_->stop();
}

void TabNullstellen::zeige() {
  const Anzeige a = laeufe_.Zeige(gewaehlt(), "das Fenster");
  // Emptied first: without a table or without rows the function returns early, and the plot of the
  // previous result must not remain beside an empty table.
  PlotUmgebung->Leere();
  LStatus->setText(q(a.Text("status")));
  LZaehlung->setText(q(a.Text("zaehlung")));
  const Tabelle* t = a.TabelleNamens("tabelle");
  if (!t) {
    GridWechsel->Fuelle({}, {});
    return;
  }
  Fuelle(GridWechsel, *t);
  if (t->zeilen.empty()) return;
  // The first change, plotted also when the current cell stays where it was.
  GridWechsel->setCurrentCell(0, 0);
  ZeigeUmgebung(0);
}

void TabNullstellen::ZeigeUmgebung(int zeile) {
  const Anzeige a = laeufe_.Umgebung(gewaehlt(), zeile);
  // When there is no plot for the row, the drawing stays as it is.
  if (a.plot) Zeichne(PlotUmgebung, *a.plot);
}

} // namespace lupe
