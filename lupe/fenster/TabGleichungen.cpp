#include "lupe/fenster/TabGleichungen.h"

#include "lupe/fenster/hintergrund.h"
#include "lupe/fenster/seitenhilfen.h"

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

constexpr int kStellen = 20;
// How many results of different files stay kept.
constexpr std::size_t kGemerkt = 4;
constexpr const char* kNichts = "—";

QString wert(num::Extended x) {
  return IstEndlich(x) ? q(DezimalText(ExaktVon(x), kStellen)) : q(num::FloatToStr(x));
}

QString ulpText(double u) { return q(Kurz(u)); }

QString lauftext(const Variante& v) {
  QString t = QString::fromStdString(v.name) + QStringLiteral(": ");
  if (v.abbruch == "Pivotfehler")
    t += QStringLiteral("„Pivotfehler“ (ein Pivot unter 1E-11), keine Lösung");
  else if (!v.abbruch.empty())
    t += QStringLiteral("abgebrochen mit „%1“, keine Lösung").arg(q(v.abbruch));
  else
    t += QStringLiteral("gelöst");
  if (v.nullEintraege > 0)
    t += QStringLiteral("; %1-mal die Warnung „_A[z,p0] = 0.0“").arg(v.nullEintraege);
  return t + '.';
}

} // namespace

// One comparison on the worker thread. The worker writes `ergebnis` and
// `fehler` before it reports back; the tab reads them after joining it.
struct TabGleichungen::Auftrag final : Hintergrundauftrag {
  std::optional<Dateistand> stand;
  Gleichungen g;
  Ergebnis ergebnis;
  std::string fehler;
};

TabGleichungen::TabGleichungen(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* zeile = new QHBoxLayout();
  BnOeffnen = new QPushButton(QStringLiteral("Ö&ffnen …"), this);
  BnOeffnen->setObjectName(QStringLiteral("BnOeffnen"));
  cbDavadur = new QComboBox(this);
  cbDavadur->setObjectName(QStringLiteral("cbDavadur"));
  cbDavadur->setAccessibleName(QStringLiteral("Beispiele aus Davadur"));
  cbDavadur->addItem(QStringLiteral("Beispiel aus Davadur …"));
  cbDavadur->setItemData(0, QStringLiteral("Davadurs 2×2-Systeme; F12 in Davadur zeigt das dort gewählte"),
                         Qt::ToolTipRole);
  for (int k = 1; k <= 4; ++k) {
    const QString text = QStringLiteral("%1: %2").arg(k).arg(q(DavadurSystemText(k)));
    cbDavadur->addItem(text);
    cbDavadur->setItemData(k, text, Qt::ToolTipRole);
  }
  // The systems are long: the closed list stays narrow, the open one wide.
  cbDavadur->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cbDavadur->setMinimumContentsLength(22);
  cbDavadur->view()->setMinimumWidth(cbDavadur->view()->sizeHintForColumn(0) + 30);
  tk::Verbinde(cbDavadur, &QComboBox::currentTextChanged, this,
               [this](const QString& text) { cbDavadur->setToolTip(text); });
  LDatei = new QLabel(QStringLiteral("Keine Datei geöffnet. F12 in Stufenform übernimmt dessen Datei."), this);
  LDatei->setObjectName(QStringLiteral("LDatei"));
  LDatei->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName(QStringLiteral("ProgressBarGleichungen"));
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

  GridResiduen = NeueTabelle(this, QStringLiteral("GridResiduen"), "residuen.csv",
                             QStringLiteral("Fehler und Residuum jeder Variante"));

  GridLoesung = NeueTabelle(this, QStringLiteral("GridLoesung"), "loesung.csv",
                            QStringLiteral("Exakte und berechnete Lösung"));
  TabsPivots = new QTabWidget(this);
  TabsPivots->setObjectName(QStringLiteral("TabsPivots"));
  const char* namen[3] = {"Gauss1", "Gauss2", "Gauss3"};
  for (std::size_t k = 0; k < 3; ++k) {
    tk::Tabelle* t = NeueTabelle(TabsPivots, QStringLiteral("GridPivots%1").arg(k + 1),
                                 std::string("pivots_") + namen[k] + ".csv",
                                 QStringLiteral("Pivots von %1").arg(namen[k]));
    TabsPivots->addTab(t, QStringLiteral("Pivots %1").arg(namen[k]));
    GridPivots[k] = t;
  }
  QSplitter* teiler = Teiler(Qt::Vertical, this, GridResiduen, GridLoesung, {});
  teiler->addWidget(TabsPivots);
  teiler->setSizes({130, 180, 200});
  layout->addWidget(teiler, 1);

  LErklaerung = Erklaerung(
      QStringLiteral(
          "Gauss1 eliminiert von oben nach unten ohne Pivotwahl (Pivots A[1,1], A[2,2], …) und setzt "
          "rückwärts ein.\n"
          "Gauss2 nimmt in jedem Schritt das betragsgrößte verbleibende Diagonalelement als Pivot, "
          "eliminiert damit von der letzten Stelle aufwärts, bricht bei einem Pivot unter 1E-11 mit "
          "„Pivotfehler“ ab und setzt in der Pivotreihenfolge vorwärts ein.\n"
          "Gauss3 eliminiert von der letzten Unbekannten aufwärts ohne Pivotwahl (Pivots A[n,n], "
          "A[n−1,n−1], …) und setzt vorwärts ein.\n"
          "cond(A) = ‖A‖∞·‖A⁻¹‖∞, exakt aus der exakten Inversen. Residuum η = ‖b − A·x̃‖∞ / "
          "(‖A‖∞·‖x̃‖∞); weil x̃ − x = −A⁻¹·(b − A·x̃), gilt ‖x̃ − x‖∞ / ‖x̃‖∞ ≤ cond(A)·η: ein "
          "kleines Residuum heißt nur, dass etwa log10 cond(A) Ziffern verloren sind, nicht mehr.\n"
          "Exakt: exakt für das System, wie Extended es speichert (die Dezimalzahlen der Datei vom "
          "Leser der Suite auf Extended gerundet), nicht für die dezimalen Eingaben; in rationaler "
          "Arithmetik ohne Rundung. Werte mit 20 Stellen.\n"
          "Exakter Pivot: derselbe Schritt mit derselben Pivotreihenfolge wie die Variante, exakt "
          "gerechnet. ◀ markiert einen Pivot, dessen exakter Wert 0 ist oder der keine richtige "
          "Ziffer hat; nach einem exakten Pivot 0 ist die exakte Elimination zu Ende.\n"
          "ulp: Abstand zweier benachbarter Zahlen des Formats an dieser Stelle (Extended, beim "
          "exakten Wert).\n"
          "Richtige Ziffern: −log10(|berechnet − exakt| / |exakt|), mindestens 0."),
      this, "LErklaerung");
  layout->addWidget(LErklaerung);

  uhr_ = new QTimer(this);
  uhr_->setInterval(100);
  tk::Verbinde(uhr_, &QTimer::timeout, this, [this] {
    if (!auftrag_) return;
    ProgressBar->setMaximum(auftrag_->maximum);
    ProgressBar->setValue(auftrag_->position);
  });
  tk::Verbinde(BnOeffnen, &QPushButton::clicked, this, [this] { BnOeffnenClick(); });
  tk::Verbinde(cbDavadur, &QComboBox::activated, this, [this](int i) {
    if (i >= 1) ZeigeDavadurSystem(i);
  });
}

TabGleichungen::~TabGleichungen() { halte(); }

void TabGleichungen::BnOeffnenClick() {
  tk::DialogEinstellungen e;
  e.titel = "Gaus-Datei öffnen";
  // Stufenform's settings; once a file is shown, the dialog starts beside it.
  const std::filesystem::path zuletzt(datei_);
  e.startOrdner = datei_.empty() ? basis::BeispielOrdner() : zuletzt.parent_path().string();
  e.dateiName = datei_.empty() ? "*.dat" : zuletzt.filename().string();
  e.standardEndung = ".dat";
  e.hilfeKnopf = true;
  e.pfadMussExistieren = true;
  e.groesseAenderbar = true;
  e.filter = "Gausdateien *.dat|*.dat|Alle Dateien *.*|*.*|";
  if (const auto pfad = tk::AktiverDateiDialog().Oeffnen(this, e)) Lade(*pfad);
}

void TabGleichungen::Lade(const std::string& pfad) {
  // The state before reading: a file written meanwhile differs from it
  // next time and is compared again.
  const std::optional<Dateistand> stand = StandVon(pfad);
  if (stand) {
    if (auftrag_ && auftrag_->stand == stand) return; // being compared
    for (auto it = gemerkt_.begin(); it != gemerkt_.end(); ++it)
      if (it->first == *stand) {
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
  LDatei->setText(QStringLiteral("Davadur, Beispiel %1 (n = 2)").arg(eintrag));
  vergleiche(DavadurSystem(eintrag), std::nullopt);
}

void TabGleichungen::vergleiche(Gleichungen g, const std::optional<Dateistand>& stand) {
  leere();
  auto a = std::make_shared<Auftrag>();
  a->stand = stand;
  a->g = std::move(g);
  auftrag_ = a;
  ProgressBar->setRange(0, 100);
  ProgressBar->setValue(0);
  uhr_->start();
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
  LDatei->setText(QStringLiteral("Datei: %1 (n = %2)").arg(q(pfad)).arg(n));
}

void TabGleichungen::fertig(const std::shared_ptr<Auftrag>& a) {
  if (a != auftrag_) return; // stopped meanwhile
  if (arbeiter_.joinable()) arbeiter_.join();
  auftrag_.reset();
  uhr_->stop();
  ProgressBar->setValue(0);
  if (!a->fehler.empty()) {
    LExakt->setText(QStringLiteral("Die Rechnung ist fehlgeschlagen: %1").arg(q(a->fehler)));
    return;
  }
  if (!a->ergebnis) return;
  if (a->stand) {
    gemerkt_.emplace_back(*a->stand, a->ergebnis);
    if (gemerkt_.size() > kGemerkt) gemerkt_.erase(gemerkt_.begin());
  }
  Fuelle(*a->ergebnis);
}

void TabGleichungen::halte() {
  if (!arbeiter_.joinable()) return;
  auftrag_->abbrechen = true;
  arbeiter_.join();
  auftrag_.reset();
  uhr_->stop();
  ProgressBar->setValue(0);
}

void TabGleichungen::leere() {
  LExakt->setText(QStringLiteral("Die exakte Lösung und die Läufe werden berechnet …"));
  LKondition->clear();
  LLaeufe->clear();
  GridResiduen->Fuelle({}, {});
  GridLoesung->Fuelle({}, {});
  for (tk::Tabelle* t : GridPivots) t->Fuelle({}, {});
}

void TabGleichungen::Fuelle(const Systemvergleich& v) {
  LExakt->setText(v.exakt.empty()
                      ? q(v.ohneLoesung)
                      : QStringLiteral("Exakte Lösung des gespeicherten Systems: Spalte „Exakt“ (20 Stellen)."));
  QStringList laeufe;
  for (const Variante& var : v.varianten) laeufe << lauftext(var);
  LLaeufe->setText(laeufe.join('\n'));

  if (v.kondition) {
    const double verloren = VerloreneZiffern(*v.kondition);
    LKondition->setText(
        QStringLiteral("Konditionszahl cond(A) = %1. Faustregel: verlorene Ziffern ≈ log10 cond(A) = %2; "
                       "von den etwa %3 Ziffern des Extended bleiben etwa %4 richtige.")
            .arg(q(DezimalText(*v.kondition, 3)), q(ZiffernText(verloren)), q(ZiffernText(ExtendedZiffern())),
                 q(ZiffernText(std::max(0.0, ExtendedZiffern() - verloren)))));
  } else {
    LKondition->setText(v.zuAufwendig || v.konditionZuAufwendig ? QStringLiteral("Konditionszahl nicht berechnet (zu aufwendig).")
                                                                : QStringLiteral("Keine Konditionszahl: die Matrix ist nicht invertierbar."));
  }
  const auto zahl = [](const std::optional<mpq_class>& x) {
    return x ? q(DezimalText(*x, 3)) : QString::fromUtf8(kNichts);
  };
  std::vector<QStringList> rz;
  for (const Variante& var : v.varianten) {
    const QString ziffern = !var.fehler             ? QString::fromUtf8(kNichts)
                            : sgn(*var.fehler) == 0 ? QStringLiteral("exakt")
                                                    : q(ZiffernText(std::max(0.0, -Log10Betrag(*var.fehler))));
    rz.push_back({q(var.name), ziffern, zahl(var.fehler), zahl(var.residuum),
                  v.kondition && var.residuum ? zahl(*v.kondition * *var.residuum) : QString::fromUtf8(kNichts),
                  zahl(var.fehlerZuX)});
  }
  GridResiduen->Fuelle({QStringLiteral("Variante"), QStringLiteral("Richtige Ziffern (Norm)"),
                        QStringLiteral("Fehler ‖x̃ − x‖ / ‖x‖"), QStringLiteral("Residuum η"),
                        QStringLiteral("Schranke cond(A)·η"), QStringLiteral("‖x̃ − x‖ / ‖x̃‖")},
                       rz);

  // The digits of every run first, then their errors, then the values.
  QStringList kopf{QStringLiteral("Unbekannte")};
  for (const Variante& var : v.varianten) kopf << QStringLiteral("Richtige Ziffern %1").arg(q(var.name));
  for (const Variante& var : v.varianten) kopf << QStringLiteral("Fehler in ulp %1").arg(q(var.name));
  kopf << QStringLiteral("Exakt");
  for (const Variante& var : v.varianten) kopf << q(var.name);
  std::vector<QStringList> zeilen;
  for (std::size_t i = 0; i < static_cast<std::size_t>(v.n); ++i) {
    QStringList z{QStringLiteral("x%1").arg(i + 1)};
    for (const Variante& var : v.varianten)
      z << (var.richtigeZiffern.empty() ? QString() : q(ZiffernOderExakt(var.richtigeZiffern[i], "exakt")));
    for (const Variante& var : v.varianten) z << (var.fehlerUlp.empty() ? QString() : ulpText(var.fehlerUlp[i]));
    z << (v.exakt.empty() ? QString::fromUtf8(kNichts) : q(DezimalText(v.exakt[i], kStellen)));
    for (const Variante& var : v.varianten)
      z << (var.loesung.empty() ? QString::fromUtf8(kNichts) : wert(var.loesung[i]));
    zeilen.push_back(z);
  }
  GridLoesung->Fuelle(kopf, zeilen);

  for (std::size_t k = 0; k < 3; ++k) {
    const Variante& var = v.varianten[k];
    std::vector<QStringList> pz;
    std::vector<int> markiert;
    for (std::size_t t = 0; t < var.pivots.size(); ++t) {
      const Pivot& p = var.pivots[t];
      QString marke;
      if (p.exaktNull) marke = QStringLiteral("◀ exakt 0");
      else if (p.keineRichtigeZiffer) marke = QStringLiteral("◀ keine richtige Ziffer");
      if (p.Markiert()) markiert.push_back(static_cast<int>(t));
      pz.push_back({QString::number(t + 1), QStringLiteral("A[%1,%1]").arg(p.index), marke,
                    p.exakt ? q(ZiffernOderExakt(p.richtigeZiffern, "exakt")) : QString(),
                    p.exakt ? ulpText(p.fehlerUlp) : QString(), wert(p.berechnet),
                    p.exakt         ? q(DezimalText(*p.exakt, kStellen))
                    : v.zuAufwendig ? QStringLiteral("nicht berechnet")
                                    : QStringLiteral("nicht definiert")});
    }
    GridPivots[k]->Fuelle({QStringLiteral("Schritt"), QStringLiteral("Pivot"), QStringLiteral("Markierung"),
                           QStringLiteral("Richtige Ziffern"), QStringLiteral("Fehler in ulp"),
                           QStringLiteral("Berechnet"), QStringLiteral("Exakt, gleiche Reihenfolge")},
                          pz);
    for (const int r : markiert)
      for (int c = 0; c < GridPivots[k]->columnCount(); ++c) {
        QTableWidgetItem* item = GridPivots[k]->item(r, c);
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
        item->setForeground(QColor(180, 0, 0));
      }
    if (!markiert.empty()) GridPivots[k]->resizeColumnsToContents();
  }
}

} // namespace lupe
