// The Lupe's tab "Summen": Vudari's six sums against the exact sums of the
// stored numbers, the numbers themselves, and the running error of the
// partial sums on a log plot. A start value typed in makes a generation
// repeatable, so that a prepared lesson shows the same numbers again.
#pragma once

#include "basis/plot.h"
#include "basis/spinedit.h"
#include "basis/tabelle.h"
#include "lupe/logik/summen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace lupe {

class TabSummen : public QWidget {
public:
  explicit TabSummen(QWidget* parent = nullptr);

  // Shows these numbers; `quelle` says where they come from.
  void Zeige(const Summendaten& daten, const std::string& quelle);
  // Shows Vudari's numbers, with their count in the count field.
  void UebernimmAusVudari(const Summendaten& daten);
  // "Erzeugen": as many new numbers as the count field says, as Vudari
  // generates them; from the start value when one is typed.
  void BnErzeugenClick();
  // A new precision for the plot.
  void GenauigkeitAendern();

  // Seam for tests: the source of r (nullptr: Vudari's time-of-day source).
  void SetzeZufallsquelle(vudari::Zufallsquelle* quelle) { quelle_ = quelle; }
  const std::optional<Summendaten>& Daten() const { return daten_; }

  // The start value typed, when there is one.
  std::optional<std::uint64_t> Startwert() const;

  tk::SpinEdit* EdAnzahl;
  QLineEdit* EdStartwert; // empty: new numbers each time
  QPushButton* BnErzeugen;
  QTableView* ListeZahlen; // the numbers summed, 1..n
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
  class Zahlenmodell;
  Zahlenmodell* zahlen_;
  std::optional<Summendaten> daten_;
  vudari::Zufallsquelle* quelle_ = nullptr;
};

} // namespace lupe
