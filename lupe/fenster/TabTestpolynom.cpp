#include "lupe/fenster/TabTestpolynom.h"

#include "lupe/fenster/seitenhilfen.h"

#include "basis/toolkit.h"
#include "lupe/logik/dezimal.h"
#include "lupe/logik/praezisionsreihe.h"

#include <QSplitter>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

namespace lupe {

using tk::q;

TabTestpolynom::TabTestpolynom(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  const mpq_class exakt = TestpolynomExakt();
  LExakt = Erklaerung(
      QStringLiteral("Exakter Wert, exakt für die dezimalen Eingaben a = 77617, b = 33096 und "
                     "die Konstanten (die jedes Format exakt speichert):  f = %1/%2 = %3")
          .arg(q(exakt.get_num().get_str()), q(exakt.get_den().get_str()), q(DezimalText(exakt, 30))),
      this, "LExakt");
  layout->addWidget(LExakt);

  GridReihe = NeueTabelle(this, QStringLiteral("GridReihe"), "testpolynom.csv",
                          QStringLiteral("Testpolynom bei p Bits"));
  PlotReihe = new tk::Plot(this);
  PlotReihe->setObjectName(QStringLiteral("PlotReihe"));
  QSplitter* teiler = Teiler(Qt::Horizontal, this, GridReihe, PlotReihe, {560, 400});
  teiler->setStretchFactor(0, 3);
  teiler->setStretchFactor(1, 2);
  layout->addWidget(teiler, 1);

  LReiheErklaerung = Erklaerung(
      QStringLiteral("Jede Operation gerundet: Schritte 1 bis 10 der direkten Form in dieser "
                     "Reihenfolge, jede Operation auf p Bits gerundet.  Register 64 Bit, "
                     "gespeichert: das Ergebnis des 64-Bit-Registers, einmal auf p Bits gerundet.\n"
                     "ulp: Abstand zweier benachbarter Zahlen des Formats an dieser Stelle (hier "
                     "mit p Bits beim exakten Wert).\n"
                     "Richtige Ziffern: −log10(|berechnet − exakt| / |exakt|), mindestens 0.\n") +
          q(WarumGleich()),
      this, "LReiheErklaerung");
  layout->addWidget(LReiheErklaerung);
  fuelleReihe();
}

void TabTestpolynom::fuelleReihe() {
  std::vector<QStringList> zeilen;
  // Correct digits over the precision: where the direct form turns right,
  // and that the register's result never is.
  tk::Plot::Reihe stufen{QStringLiteral("Jede Operation gerundet"), tk::Plot::Art::Stufen, QColor(0, 70, 200), {}};
  tk::Plot::Reihe register64{QStringLiteral("Register 64 Bit, gespeichert"), tk::Plot::Art::Linie, QColor(200, 0, 0), {}};
  const std::vector<Reihenzeile> reihe = Praezisionsreihe();
  for (const Reihenzeile& z : reihe) {
    zeilen.push_back({QString::number(z.bits), q(ZiffernText(z.richtigeZiffern)), q(Kurz(z.fehlerUlp)),
                      q(WertText(z.jedeOperation)), q(WertText(z.register64))});
    stufen.punkte.emplace_back(z.bits, z.richtigeZiffern);
    register64.punkte.emplace_back(z.bits, z.registerZiffern);
  }
  GridReihe->Fuelle({QStringLiteral("Bits"), QStringLiteral("Richtige Ziffern"), QStringLiteral("Fehler in ulp"),
                     QStringLiteral("Jede Operation gerundet"), QStringLiteral("Register 64 Bit, gespeichert")},
                    zeilen);
  const Umschlag u = ErsteRichtigeZiffern(reihe);
  PlotReihe->Leere();
  PlotReihe->SetzeTitel(QStringLiteral("Richtige Ziffern: 0 bis %1 Bit, dann %2")
                            .arg(u.bisBits)
                            .arg(std::floor(u.dannZiffern)));
  PlotReihe->SetzeAchsen(QStringLiteral("p (Bits)"), QStringLiteral("Richtige Ziffern"));
  PlotReihe->FuegeHinzu(std::move(stufen));
  PlotReihe->FuegeHinzu(std::move(register64));
}

} // namespace lupe
