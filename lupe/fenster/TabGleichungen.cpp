/*
 * Loads a system of equations, has it compared on a worker thread and fills labels and tables with
 * the result. Lade and ZeigeDavadurSystem both lead to vergleiche, which starts the thread; its
 * end comes back as fertig on the window's thread. At most one comparison runs at a time, so halte
 * must have run before vergleiche starts the next. Results of files are kept in gemerkt_, from
 * which Lade can show one without starting a thread.
 */
#include "lupe/fenster/TabGleichungen.h"

#include "lupe/fenster/hintergrund.h"
#include "lupe/fenster/seitenhilfen.h"

#include "lupe/ansicht/gleichungen.h"

#include "basis/basis.h"
#include "basis/toolkit.h"
#include "lupe/logik/dezimal.h"
#include "lupe/logik/extended.h"
#include "lupe/logik/praezisionsreihe.h"
#include "numerik/format.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>

namespace lupe {

namespace {

using tk::q;

// How many results of different files stay kept.
constexpr std::size_t kGemerkt = 4;

} // namespace

// One comparison on the worker thread. The worker writes `ergebnis` and
// `fehler` before it reports back; the tab reads them after joining it.
struct TabGleichungen::Auftrag final : Hintergrundauftrag {
  // Empty for Davadur's systems and when StandVon gives no state; fertig then shows the result
  // without keeping it.
  std::optional<Dateistand> stand;
  Gleichungen g;
  // Stays null when the comparison was stopped or failed.
  Ergebnis ergebnis;
  std::string fehler;
};

TabGleichungen::TabGleichungen(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* zeile = new QHBoxLayout();
  BnOeffnen = new QPushButton(QString::fromUtf8(kKnopfOeffnen), this);
  BnOeffnen->setObjectName(QStringLiteral("BnOeffnen"));
  cbDavadur = new QComboBox(this);
  cbDavadur->setObjectName(QStringLiteral("cbDavadur"));
  cbDavadur->setAccessibleName(QString::fromUtf8(kDavadurName));
  cbDavadur->addItem(QString::fromUtf8(kDavadurWahl));
  cbDavadur->setItemData(0, QString::fromUtf8(kDavadurTipp), Qt::ToolTipRole);
  // The prompt takes index 0, so the index of each entry added here is the number
  // ZeigeDavadurSystem expects.
  for (const std::string& eintrag : DavadurSystemEintraege()) {
    cbDavadur->addItem(q(eintrag));
    cbDavadur->setItemData(cbDavadur->count() - 1, q(eintrag), Qt::ToolTipRole);
  }
  // The systems are long: the closed list stays narrow, the open one wide.
  cbDavadur->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cbDavadur->setMinimumContentsLength(22);
  cbDavadur->view()->setMinimumWidth(cbDavadur->view()->sizeHintForColumn(0) + 30);
  tk::Verbinde(cbDavadur, &QComboBox::currentTextChanged, this,
               [this](const QString& text) { cbDavadur->setToolTip(text); });
  LDatei = new QLabel(QString::fromUtf8(kKeineDatei), this);
  LDatei->setObjectName(QStringLiteral("LDatei"));
  LDatei->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName(QStringLiteral("ProgressBarGleichungen"));
  ProgressBar->setAccessibleName(QString::fromUtf8(kFortschrittVergleich));
  ProgressBar->setRange(0, 100);
  ProgressBar->setValue(0);
  zeile->addWidget(BnOeffnen);
  zeile->addWidget(cbDavadur);
  zeile->addWidget(LDatei, 1);
  zeile->addWidget(ProgressBar);
  layout->addLayout(zeile);

  LExakt = Erklaerung(QString(), this, "LExakt");
  layout->addWidget(LExakt);
  LKondition = Erklaerung(QString(), this, "LKondition");
  QFont fett = LKondition->font();
  fett.setBold(true);
  LKondition->setFont(fett);
  layout->addWidget(LKondition);
  LLaeufe = Erklaerung(QString(), this, "LLaeufe");
  layout->addWidget(LLaeufe);

  GridResiduen = NeueTabelle(this, QStringLiteral("GridResiduen"), "residuen.csv", QString::fromUtf8(kResiduenTabelle));

  GridLoesung = NeueTabelle(this, QStringLiteral("GridLoesung"), "loesung.csv", QString::fromUtf8(kLoesungTabelle));
  TabsPivots = new QTabWidget(this);
  TabsPivots->setObjectName(QStringLiteral("TabsPivots"));
  for (std::size_t k = 0; k < 3; ++k) {
    const std::string name = kVarianten[k];
    tk::Tabelle* t = NeueTabelle(TabsPivots, QStringLiteral("GridPivots%1").arg(k + 1), "pivots_" + name + ".csv",
                                 q(PivotTabelle(name)));
    TabsPivots->addTab(t, q(PivotTitel(name)));
    GridPivots[k] = t;
  }
  QSplitter* teiler = Teiler(Qt::Vertical, this, GridResiduen, GridLoesung, {});
  teiler->addWidget(TabsPivots);
  // Set only now that the third pane is in: residuals, solution and pivots from top to bottom.
  teiler->setSizes({130, 180, 200});
  layout->addWidget(teiler, 1);

  LErklaerung = Erklaerung(q(lupe::Erklaerung(Reiter::Gleichungen)), this, "LErklaerung");
  layout->addWidget(LErklaerung);

  uhr_ = new QTimer(this);
  uhr_->setInterval(100);
  tk::Verbinde(uhr_, &QTimer::timeout, this, [this] {
    if (!auftrag_) return;
    // The maximum goes first: QProgressBar ignores a value outside its range, so position 150 of
    // 200 would be lost while the bar still ends at 100.
    ProgressBar->setMaximum(auftrag_->maximum);
    ProgressBar->setValue(auftrag_->position);
  });
  tk::Verbinde(BnOeffnen, &QPushButton::clicked, this, [this] { BnOeffnenClick(); });
  // activated fires only for a choice made by the user, so the setCurrentIndex calls in zeigeDatei
  // and ZeigeDavadurSystem start no further comparison.
  tk::Verbinde(cbDavadur, &QComboBox::activated, this, [this](int i) {
    if (i >= 1) ZeigeDavadurSystem(i);
  });
}

// Destroying a std::thread that is still joinable ends the program, so the worker is stopped and
// joined before the members go.
TabGleichungen::~TabGleichungen() { halte(); }

void TabGleichungen::BnOeffnenClick() {
  tk::DialogEinstellungen e;
  e.titel = "Gaus-Datei öffnen";
  // Stufenform's settings; once a file is shown, the dialog starts beside it.
  const std::filesystem::path zuletzt(datei_);
  // With datei_ "/kurs/a.dat" the dialog starts in "/kurs" with "a.dat" filled in. After one of
  // Davadur's systems datei_ is empty, and it starts in the example folder again.
  e.startOrdner = datei_.empty() ? basis::BeispielOrdner() : zuletzt.parent_path().string();
  e.dateiName = datei_.empty() ? "*.dat" : zuletzt.filename().string();
  e.standardEndung = ".dat";
  e.hilfeKnopf = true;
  e.pfadMussExistieren = true;
  e.groesseAenderbar = true;
  e.filter = "Gausdateien *.dat|*.dat|Alle Dateien *.*|*.*|";
  if (const auto pfad = tk::AktiverDateiDialog().Oeffnen(this, e)) Lade(*pfad);
}

// Tries the cheapest way first: the comparison already running, then a kept result, and only then
// reading and computing. A running comparison is stopped only once something else is ready to take
// its place.
void TabGleichungen::Lade(const std::string& pfad) {
  // The state before reading: a file written meanwhile differs from it
  // next time and is compared again.
  const std::optional<Dateistand> stand = StandVon(pfad);
  if (stand) {
    if (auftrag_ && auftrag_->stand == stand) return; // being compared
    for (auto it = gemerkt_.begin(); it != gemerkt_.end(); ++it)
      if (it->first == *stand) {
        // Copied before erase, which invalidates `it`. Appending the entry again marks it as the
        // newest: with A, B, C, D kept, opening B leaves A, C, D, B. The loop must be left
        // afterwards, since its iterators no longer hold.
        const Ergebnis e = it->second;
        gemerkt_.erase(it);
        gemerkt_.emplace_back(*stand, e);
        halte();
        zeigeDatei(pfad, e->n);
        Fuelle(*e);
        return;
      }
  }
  std::optional<Gleichungen> g = LiesGleichungen(pfad, basis::ErrorBox);
  // Returns before halte, so a rejected file disturbs neither the display nor a comparison under
  // way.
  if (!g) return;
  halte();
  zeigeDatei(pfad, g->n);
  vergleiche(std::move(*g), stand);
}

void TabGleichungen::ZeigeDavadurSystem(int eintrag) {
  if (eintrag < 1 || eintrag > 4) return;
  halte();
  datei_.clear();
  cbDavadur->setCurrentIndex(eintrag);
  LDatei->setText(q(DavadurSystemDatei(eintrag)));
  vergleiche(DavadurSystem(eintrag), std::nullopt);
}

// Needs arbeiter_ joined beforehand: assigning to a joinable std::thread ends the program. The old
// values are cleared at once, so a comparison that fails leaves empty tables below its message.
void TabGleichungen::vergleiche(Gleichungen g, const std::optional<Dateistand>& stand) {
  leere();
  auto a = std::make_shared<Auftrag>();
  a->stand = stand;
  a->g = std::move(g);
  auftrag_ = a;
  // The timer may have left the maximum of the previous job behind.
  ProgressBar->setRange(0, 100);
  ProgressBar->setValue(0);
  uhr_->start();
  // Both functions hold `a`, so the job lives until the worker and the queued call are done with
  // it, even after auftrag_ is reset.
  arbeiter_ = ImHintergrund(
      this,
      [a] {
        try {
          a->ergebnis = std::make_shared<const Systemvergleich>(VergleicheSystem(a->g, a.get()));
        } catch (const Abgebrochen&) {
        } catch (const std::exception& e) {
          a->fehler = e.what();
        }
      },
      [this, a] { fertig(a); });
}

void TabGleichungen::zeigeDatei(const std::string& pfad, int n) {
  datei_ = pfad;
  cbDavadur->setCurrentIndex(0);
  LDatei->setText(q(DateiText(pfad, n)));
}

void TabGleichungen::fertig(const std::shared_ptr<Auftrag>& a) {
  // halte cannot take back a call already queued. Comparing the pointers catches it both when
  // auftrag_ is null and when a newer job runs; otherwise the newer thread would be joined here
  // and block the window until it ended.
  if (a != auftrag_) return; // stopped meanwhile
  // The computation is over when this call arrives, so the join is short. From here on
  // RechnungLaeuft is false.
  if (arbeiter_.joinable()) arbeiter_.join();
  auftrag_.reset();
  uhr_->stop();
  ProgressBar->setValue(0);
  if (!a->fehler.empty()) {
    LExakt->setText(q(RechnungFehlgeschlagen(a->fehler)));
    return;
  }
  if (!a->ergebnis) return;
  if (a->stand) {
    gemerkt_.emplace_back(*a->stand, a->ergebnis);
    // A fifth result pushes out the front entry, the one whose last use lies furthest back.
    if (gemerkt_.size() > kGemerkt) gemerkt_.erase(gemerkt_.begin());
  }
  Fuelle(*a->ergebnis);
}

void TabGleichungen::halte() {
  if (!arbeiter_.joinable()) return;
  // Takes effect at the computation's next SetPosition, so the join can wait for one step. While
  // arbeiter_ is joinable auftrag_ is set, which is why it is used here without a check.
  auftrag_->abbrechen = true;
  arbeiter_.join();
  auftrag_.reset();
  uhr_->stop();
  ProgressBar->setValue(0);
}

void TabGleichungen::leere() {
  LExakt->setText(q(RechnungLaeuftText()));
  LKondition->clear();
  LLaeufe->clear();
  GridResiduen->Fuelle({}, {});
  GridLoesung->Fuelle({}, {});
  for (tk::Tabelle* t : GridPivots) t->Fuelle({}, {});
}

// Sets everything that leere empties, because a kept result is shown without leere having run.
void TabGleichungen::Fuelle(const Systemvergleich& v) {
  const Anzeige a = GleichungenAnzeige(v);
  LExakt->setText(q(a.Text("exakt")));
  LLaeufe->setText(q(a.Text("laeufe")));
  LKondition->setText(q(a.Text("kondition")));
  lupe::Fuelle(GridResiduen, *a.TabelleNamens("residuen"));
  lupe::Fuelle(GridLoesung, *a.TabelleNamens("loesung"));
  const std::vector<Tabelle>& pivots = a.tabellenlisten.front().second;
  for (std::size_t k = 0; k < GridPivots.size() && k < pivots.size(); ++k) {
    lupe::Fuelle(GridPivots[k], pivots[k]);
    // A marked pivot in red besides bold.
    for (const int r : pivots[k].fett)
      for (int c = 0; c < GridPivots[k]->columnCount(); ++c) GridPivots[k]->item(r, c)->setForeground(QColor(180, 0, 0));
  }
}

} // namespace lupe
