// The Lupe's tab "Testpolynom": Davadur's test polynomial at every
// precision from 24 to 200 bits, as a table and a plot, against its exact
// value.
#pragma once

#include "basis/plot.h"
#include "basis/tabelle.h"

#include <QLabel>
#include <QWidget>

namespace lupe {

class TabTestpolynom : public QWidget {
public:
  explicit TabTestpolynom(QWidget* parent = nullptr);

  QLabel* LExakt;
  tk::Tabelle* GridReihe;
  tk::Plot* PlotReihe;
  QLabel* LReiheErklaerung;
};

} // namespace lupe
