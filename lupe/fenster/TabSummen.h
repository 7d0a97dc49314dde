// The Lupe's tab "Summen": Vudari's six sums against the exact sums of the
// stored numbers, and the running error of the partial sums on a log plot.
#pragma once

#include "basis/plot.h"
#include "basis/spinedit.h"
#include "basis/tabelle.h"
#include "lupe/logik/summen.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <optional>

namespace vudari {
class Zufallsquelle;
}

namespace lupe {

class TabSummen : public QWidget {
public:
  explicit TabSummen(QWidget* parent = nullptr);

  // Shows these numbers; `quelle` says where they come from.
  void Zeige(const Summendaten& daten, const QString& quelle);
  // Shows Vudari's numbers, with their count in the count field.
  void UebernimmAusVudari(const Summendaten& daten);
  // "Erzeugen": as many new numbers as the count field says, as Vudari
  // generates them.
  void BnErzeugenClick();
  // A new precision for the plot.
  void GenauigkeitAendern();

  // Seam for tests: the source of r (nullptr: Vudari's time-of-day source).
  void SetzeZufallsquelle(vudari::Zufallsquelle* quelle) { quelle_ = quelle; }
  const std::optional<Summendaten>& Daten() const { return daten_; }

  tk::SpinEdit* EdAnzahl;
  QPushButton* BnErzeugen;
  QLabel* LQuelle;
  tk::Tabelle* GridSummen;
  QComboBox* cbGenauigkeit;
  tk::Plot* PlotFehler;
  QLabel* LNullen;
  QLabel* LErklaerung;

protected:
  // The first showing without numbers generates some, so the tab never
  // opens empty; the Lupe's start pays nothing for a tab not looked at.
  void showEvent(QShowEvent* e) override;

private:
  std::optional<Summendaten> daten_;
  vudari::Zufallsquelle* quelle_ = nullptr;
};

} // namespace lupe
