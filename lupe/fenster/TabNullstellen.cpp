#include "lupe/fenster/TabNullstellen.h"

#include "lupe/fenster/hintergrund.h"
#include "lupe/fenster/seitenhilfen.h"

#include "basis/toolkit.h"
#include "lupe/logik/dezimal.h"
#include "lupe/logik/extended.h"
#include "lupe/logik/praezisionsreihe.h"
#include "numerik/format.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <exception>
#include <string>

namespace lupe {

namespace {

using tk::q;

// Significant digits of the exact values in the table.
constexpr int kExaktStellen = 6;

QString zahlText(num::Extended v) { return q(num::FloatToStr(v)); }
QString exaktText6(const mpq_class& v) { return q(DezimalText(v, kExaktStellen)); }

} // namespace

// One scan on the worker thread. The worker writes `bild` and `fehler`
// before it reports back; the window reads them after joining the thread.
// The scan's positions run from 0 to 100.
struct TabNullstellen::Auftrag final : Hintergrundauftrag {
  Genauigkeit g;
  davadur::Raster raster{};
  std::optional<Rauschbild> bild;
  std::string fehler;

  explicit Auftrag(Genauigkeit gen) : g(gen) {}
};

TabNullstellen::TabNullstellen(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* zeile = new QHBoxLayout();
  cbGenauigkeit = Genauigkeitswahl(zeile, this, QStringLiteral("&Genauigkeit:"), "cbNullstellenGenauigkeit");
  BnSuchen = new QPushButton(QStringLiteral("Suche starten"), this);
  BnSuchen->setObjectName(QStringLiteral("BnSuchen"));
  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName(QStringLiteral("ProgressBarNullstellen"));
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

  GridWechsel = NeueTabelle(this, QStringLiteral("GridWechsel"), "nullstellen.csv",
                            QStringLiteral("Gemeldete Vorzeichenwechsel"));
  GridWechsel->setSelectionBehavior(QAbstractItemView::SelectRows);
  PlotUmgebung = new tk::Plot(this);
  PlotUmgebung->setObjectName(QStringLiteral("PlotUmgebung"));
  layout->addWidget(Teiler(Qt::Vertical, this, GridWechsel, PlotUmgebung, {220, 330}), 1);

  LErklaerung = Erklaerung(QString(), this, "LNullstellenErklaerung");
  LErklaerung->setText(
      q(WarumKeinVorzeichen()) +
      QStringLiteral(
          "\necht: P hat an den beiden Abszissen des Schritts (x davor und x) exakt "
          "entgegengesetzte Vorzeichen; Rundungsrauschen: sonst. verpasst: Schritte derselben "
          "Abszissen, an denen das exakte P das Vorzeichen wechselt, ohne dass die Suche es meldet.\n"
          "p: P nach dem Horner-Schema im 64-Bit-Register berechnet und im gewählten Typ gespeichert, "
          "wie in Davadur. P exakt: exakt für die binären Abszissen der Suche, auf %1 Stellen "
          "gerundet.\n"
          "Schranke: laufende Fehlerschranke des Horner-Schemas für diese Auswertung, "
          "|p − P(x)| ≤ Schranke; im Diagramm das Band um die exakte Kurve.\n"
          "ulp: Abstand zweier benachbarter Zahlen des Formats an dieser Stelle (im gewählten Typ, "
          "beim exakten Wert). Richtige Ziffern: −log10(|p − P(x)| / |P(x)|), mindestens 0.")
          .arg(kExaktStellen));
  layout->addWidget(LErklaerung);

  uhr_ = new QTimer(this);
  uhr_->setInterval(100);
  tk::Verbinde(uhr_, &QTimer::timeout, this, [this] {
    if (auftrag_) ProgressBar->setValue(auftrag_->position);
  });
  tk::Verbinde(BnSuchen, &QPushButton::clicked, this, [this] { BnSuchenClick(); });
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
  const davadur::Raster r = RasterVon(g);
  laeufe_[static_cast<std::size_t>(g)] =
      Lauf{r, Beurteile(g, r, meldungen), QStringLiteral("Meldungen aus Davadur")};
  if (gewaehlt() == g)
    zeige();
  else
    cbGenauigkeit->setCurrentIndex(static_cast<int>(g)); // shows it
}

void TabNullstellen::BnSuchenClick() {
  if (SucheLaeuft()) {
    const Genauigkeit g = auftrag_->g;
    halte();
    LStatus->setText(QStringLiteral("Die Suche in %1 wurde abgebrochen.").arg(Name(g)));
    return;
  }
  starte(gewaehlt());
}

void TabNullstellen::starte(Genauigkeit g) {
  auto a = std::make_shared<Auftrag>(g);
  a->raster = RasterVon(g);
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
  LStatus->setText(QStringLiteral("Die Suche in %1 läuft (%2 Schritte) …")
                       .arg(Name(g))
                       .arg(a->raster.n));
  arbeiter_ = ImHintergrund(
      this, [a, rechne] { rechne(*a); }, [this, a] { fertig(a); });
}

void TabNullstellen::fertig(const std::shared_ptr<Auftrag>& a) {
  if (a != auftrag_) return; // stopped meanwhile
  if (arbeiter_.joinable()) arbeiter_.join();
  auftrag_.reset();
  setzeLaeuft(false);
  const std::size_t i = static_cast<std::size_t>(a->g);
  if (a->bild)
    laeufe_[i] = Lauf{a->raster, std::move(*a->bild), QStringLiteral("Eigene Suche")};
  if (!a->fehler.empty()) {
    LStatus->setText(QStringLiteral("Die Suche in %1 ist fehlgeschlagen: %2").arg(Name(a->g), q(a->fehler)));
    return;
  }
  if (gewaehlt() == a->g) zeige();
}

void TabNullstellen::halte() {
  if (!arbeiter_.joinable()) return;
  auftrag_->abbrechen = true;
  arbeiter_.join();
  auftrag_.reset();
  setzeLaeuft(false);
}

void TabNullstellen::setzeLaeuft(bool laeuft) {
  BnSuchen->setText(laeuft ? QStringLiteral("Abbrechen") : QStringLiteral("Suche starten"));
  cbGenauigkeit->setEnabled(!laeuft);
  ProgressBar->setValue(0);
  if (laeuft)
    uhr_->start();
  else
    uhr_->stop();
}

void TabNullstellen::zeige() {
  const Genauigkeit g = gewaehlt();
  const auto& lauf = laeufe_[static_cast<std::size_t>(g)];
  PlotUmgebung->Leere();
  if (!lauf) {
    LZaehlung->clear();
    GridWechsel->Fuelle({}, {});
    LStatus->setText(
        QStringLiteral("Die Suche in %1 hat %2 Schritte und braucht einige Sekunden bis Minuten. "
                       "„Suche starten“ rechnet sie im Hintergrund; das Fenster bleibt bedienbar.")
            .arg(Name(g))
            .arg(RasterVon(g).n));
    return;
  }
  LStatus->setText(QStringLiteral("%1, Suche in %2: %3 Schritte der Weite %4 ab x0 = %5.")
                       .arg(lauf->quelle, QString::fromUtf8(Name(g)))
                       .arg(lauf->raster.n)
                       .arg(zahlText(lauf->raster.d), zahlText(lauf->raster.x0)));
  LZaehlung->setText(q(Zaehlzeile(lauf->bild)));

  std::vector<QStringList> zeilen;
  int nr = 0;
  for (const Wechsel& w : lauf->bild.wechsel) {
    const double ziffern = RichtigeZiffern(w.bei.p, w.bei.exakt);
    zeilen.push_back({QString::number(++nr), w.echt ? QStringLiteral("echt") : QStringLiteral("Rundungsrauschen"),
                      std::isinf(ziffern) ? QStringLiteral("exakt") : q(ZiffernText(ziffern)),
                      q(Kurz(FehlerUlp(g, w.bei.p, w.bei.exakt))), q(Kurz(w.bei.schranke.get_d())),
                      QString::number(w.k), zahlText(w.xVorher), zahlText(w.x), zahlText(w.vorher.p),
                      zahlText(w.bei.p), exaktText6(w.vorher.exakt), exaktText6(w.bei.exakt)});
  }
  GridWechsel->Fuelle({QStringLiteral("Nr."), QStringLiteral("Urteil"), QStringLiteral("Richtige Ziffern von p"),
                       QStringLiteral("Fehler von p in ulp"), QStringLiteral("Schranke bei x"),
                       QStringLiteral("Schritt k"), QStringLiteral("x davor"), QStringLiteral("x (gemeldet)"),
                       QStringLiteral("p davor (berechnet)"), QStringLiteral("p (berechnet)"),
                       QStringLiteral("P davor (exakt)"), QStringLiteral("P (exakt)")},
                      zeilen);
  if (zeilen.empty()) return;
  // The first change, plotted also when the current cell stays where it was.
  GridWechsel->setCurrentCell(0, 0);
  ZeigeUmgebung(0);
}

void TabNullstellen::ZeigeUmgebung(int zeile) {
  const Genauigkeit g = gewaehlt();
  const auto& lauf = laeufe_[static_cast<std::size_t>(g)];
  if (!lauf || zeile < 0 || zeile >= static_cast<int>(lauf->bild.wechsel.size())) return;
  const Wechsel& w = lauf->bild.wechsel[static_cast<std::size_t>(zeile)];
  const mpq_class xm = ExaktVon(w.x);

  tk::Plot::Reihe berechnet{QStringLiteral("p berechnet (%1)").arg(Name(g)), tk::Plot::Art::Punkte, QColor(0, 70, 200), {}};
  tk::Plot::Reihe exakt{QStringLiteral("P(x) exakt"), tk::Plot::Art::Linie, QColor(200, 0, 0), {}};
  tk::Plot::Reihe null{QStringLiteral("Null"), tk::Plot::Art::Linie, QColor(120, 120, 120), {}};
  tk::Plot::Band band{QStringLiteral("Fehlerschranke um P(x) exakt"), QColor(255, 210, 140), {}, {}, {}};
  for (const Umgebungspunkt& u : Umgebung(g, lauf->raster, w.k)) {
    const double dx = mpq_class(ExaktVon(u.x) - xm).get_d();
    berechnet.punkte.emplace_back(dx, ExaktVon(u.a.p).get_d());
    exakt.punkte.emplace_back(dx, u.a.exakt.get_d());
    band.x.push_back(dx);
    band.unten.push_back(mpq_class(u.a.exakt - u.a.schranke).get_d());
    band.oben.push_back(mpq_class(u.a.exakt + u.a.schranke).get_d());
  }
  null.punkte = {{band.x.front(), 0.0}, {band.x.back(), 0.0}};

  PlotUmgebung->Leere();
  PlotUmgebung->SetzeTitel(QStringLiteral("Vorzeichenwechsel Nr. %1 bei xₘ = %2, ±50 Schritte")
                               .arg(zeile + 1)
                               .arg(zahlText(w.x)));
  PlotUmgebung->SetzeAchsen(QStringLiteral("x − xₘ"), QStringLiteral("P(x)"));
  PlotUmgebung->SetzeBand(std::move(band));
  PlotUmgebung->FuegeHinzu(std::move(null));
  PlotUmgebung->FuegeHinzu(std::move(exakt));
  PlotUmgebung->FuegeHinzu(std::move(berechnet));
}

} // namespace lupe
