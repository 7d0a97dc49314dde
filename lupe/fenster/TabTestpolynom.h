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

// Starts computing the tab's display (its precisions in MPFR, about a
// millisecond) on a thread of its own, for the next tab built: the Lupe's
// start does so while it sets up its window.
void BereiteTestpolynomVor();

} // namespace lupe
