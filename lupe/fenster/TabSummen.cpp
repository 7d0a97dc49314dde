#include "lupe/fenster/TabSummen.h"

#include "lupe/fenster/seitenhilfen.h"

#include "basis/toolkit.h"
#include "lupe/logik/dezimal.h"
#include "vudari/logik/experiment.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

namespace lupe {

namespace {

using tk::q;

// Digits of the sums: 20 tell neighbouring Extended sums of Vudari's size
// apart.
constexpr int kStellen = 20;

QString wert(const mpq_class& x) { return q(DezimalText(x, kStellen)); }

} // namespace

TabSummen::TabSummen(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* zeile = new QHBoxLayout();
  auto* la = new QLabel(QStringLiteral("&Anzahl:"), this);
  // Vudari's count field: the same limits, the same reading of the text.
  EdAnzahl = new tk::SpinEdit(this);
  EdAnzahl->SetMinValue(vudari::kMinAnzahl);
  EdAnzahl->SetMaxValue(vudari::kMaxAnzahl);
  EdAnzahl->SetValue(10000);
  EdAnzahl->setObjectName(QStringLiteral("EdAnzahl"));
  EdAnzahl->setAccessibleName(QStringLiteral("Anzahl"));
  EdAnzahl->setToolTip(QStringLiteral("10 bis 100000, wie das Anzahlfeld in Vudari"));
  EdAnzahl->setMaximumWidth(120);
  la->setBuddy(EdAnzahl);
  BnErzeugen = new QPushButton(QStringLiteral("&Erzeugen"), this);
  BnErzeugen->setObjectName(QStringLiteral("BnErzeugen"));
  LQuelle = new QLabel(this);
  LQuelle->setObjectName(QStringLiteral("LQuelle"));
  zeile->addWidget(la);
  zeile->addWidget(EdAnzahl);
  zeile->addWidget(BnErzeugen);
  zeile->addSpacing(12);
  zeile->addWidget(LQuelle, 1);
  cbGenauigkeit = Genauigkeitswahl(zeile, this, QStringLiteral("&Diagramm für:"), "cbGenauigkeit");
  layout->addLayout(zeile);

  GridSummen = NeueTabelle(this, QStringLiteral("GridSummen"), "summen.csv",
                           QStringLiteral("Die sechs Summen gegen die exakten Summen"));
  PlotFehler = new tk::Plot(this);
  PlotFehler->setObjectName(QStringLiteral("PlotFehler"));
  PlotFehler->SetzeLogY(true);
  PlotFehler->SetzeAchsen(QStringLiteral("k (Anzahl addierter Zahlen)"),
                          QStringLiteral("|Teilsumme − exakte Teilsumme|"));
  layout->addWidget(Teiler(Qt::Vertical, this, GridSummen, PlotFehler, {230, 330}), 1);

  LNullen = Erklaerung(QString(), this, "LNullen");
  layout->addWidget(LNullen);
  LErklaerung = Erklaerung(
      QStringLiteral(
          "Berechnet: wie Vudari summiert, jede Addition im 64-Bit-Register, die Teilsumme nach "
          "jeder Addition im Typ gespeichert; vorwärts = Summe 1 (Zahl 1 bis n), rückwärts = "
          "Summe 2 (Zahl n bis 1).\n"
          "Exakt: exakt für die gespeicherten Binärzahlen des jeweiligen Typs (Single und Double "
          "halten die Extended-Zahlen gerundet), ohne jede Rundung addiert; „gerundet“: einmal auf "
          "den Typ gerundet (zum Nächsten, bei Gleichstand zur geraden Zahl). Werte mit 20 Stellen.\n"
          "ulp: Abstand zweier benachbarter Zahlen des Formats an dieser Stelle (beim exakten Wert).\n"
          "Richtige Ziffern: −log10(|berechnet − exakt| / |exakt|), mindestens 0."),
      this, "LErklaerung");
  layout->addWidget(LErklaerung);

  tk::Verbinde(BnErzeugen, &QPushButton::clicked, this, [this] { BnErzeugenClick(); });
  EdAnzahl->SetzeEingabe([this] { tk::Sicher([this] { BnErzeugenClick(); }); });
  tk::Verbinde(cbGenauigkeit, &QComboBox::currentIndexChanged, this, [this] { GenauigkeitAendern(); });
}

void TabSummen::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!daten_) tk::Sicher([this] { BnErzeugenClick(); });
}

void TabSummen::BnErzeugenClick() {
  EdAnzahl->Normalisiere();
  const int n = EdAnzahl->Value();
  Zeige(ErzeugeWieVudari(n, quelle_), QStringLiteral("in der Lupe erzeugt wie in Vudari"));
}

void TabSummen::UebernimmAusVudari(const Summendaten& daten) {
  EdAnzahl->SetzeText(QString::number(daten.Anzahl()));
  Zeige(daten, QStringLiteral("aus Vudari übernommen"));
}

void TabSummen::Zeige(const Summendaten& daten, const QString& quelle) {
  daten_ = daten;
  LQuelle->setText(QStringLiteral("%1 Zahlen, %2").arg(daten.Anzahl()).arg(quelle));

  std::vector<QStringList> zeilen;
  for (const Summe& s : SechsSummen(daten))
    zeilen.push_back({QString::fromUtf8(Name(s.genauigkeit)),
                      s.rueckwaerts ? QStringLiteral("rückwärts (Summe 2)") : QStringLiteral("vorwärts (Summe 1)"),
                      wert(s.berechnet), wert(s.gerundet), q(Kurz(s.fehlerUlp)),
                      ZiffernOderExakt(s.richtigeZiffern, "exakt"), ExaktText(s.exakt)});
  GridSummen->Fuelle({QStringLiteral("Genauigkeit"), QStringLiteral("Reihenfolge"),
                      QStringLiteral("Berechnete Summe"), QStringLiteral("Exakte Summe, auf den Typ gerundet"),
                      QStringLiteral("Fehler in ulp"), QStringLiteral("Richtige Ziffern"),
                      QStringLiteral("Exakte Summe (30 Stellen, „≈“: gerundet)")},
                     zeilen);
  GenauigkeitAendern();
}

void TabSummen::GenauigkeitAendern() {
  if (!daten_) return;
  const Genauigkeit g = Gewaehlt(cbGenauigkeit);
  const LaufenderFehler f = LaufendeFehler(*daten_, g);
  const auto reihe = [](const QString& name, QColor farbe, const std::vector<double>& fehler) {
    tk::Plot::Reihe r{name, tk::Plot::Art::Linie, farbe, {}};
    r.punkte.reserve(fehler.size());
    for (std::size_t k = 0; k < fehler.size(); ++k) r.punkte.emplace_back(static_cast<double>(k + 1), fehler[k]);
    return r;
  };
  PlotFehler->Leere();
  PlotFehler->SetzeTitel(QStringLiteral("Fehler der Teilsummen in %1").arg(Name(g)));
  PlotFehler->FuegeHinzu(reihe(QStringLiteral("vorwärts"), QColor(0, 70, 200), f.vorwaerts));
  PlotFehler->FuegeHinzu(reihe(QStringLiteral("rückwärts"), QColor(200, 0, 0), f.rueckwaerts));
  LNullen->setText(
      f.nullenVorwaerts + f.nullenRueckwaerts == 0
          ? QStringLiteral("Keine Teilsumme ist exakt; alle Punkte sind gezeigt.")
          : QStringLiteral("Eine exakte Teilsumme hat den Fehler 0, der auf der logarithmischen Achse "
                           "keinen Platz hat: ausgelassen sind vorwärts %1 und rückwärts %2 Punkte.")
                .arg(f.nullenVorwaerts)
                .arg(f.nullenRueckwaerts));
}

} // namespace lupe
