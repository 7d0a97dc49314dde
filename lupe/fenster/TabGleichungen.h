// The Lupe's tab "Gleichungssysteme": an equation file of Stufenform, its
// exact solution as Extended stores it, the three eliminations' solutions
// and their pivots against the exact pivots of the same order.
#pragma once

#include "basis/tabelle.h"
#include "lupe/logik/systeme.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include <array>
#include <string>

namespace lupe {

class TabGleichungen : public QWidget {
public:
  explicit TabGleichungen(QWidget* parent = nullptr);

  // "Öffnen …": the open dialog as in Stufenform, then Lade.
  void BnOeffnenClick();
  // Reads the file with Stufenform's reader and shows the comparison. A
  // rejected dimension shows Stufenform's error box, a file that cannot be
  // read raises its error; either way the tab keeps what it showed.
  void Lade(const std::string& pfad);

  const std::string& Datei() const { return datei_; }

  QPushButton* BnOeffnen;
  QLabel* LDatei;
  QLabel* LExakt;
  QLabel* LLaeufe;
  tk::Tabelle* GridLoesung;
  QTabWidget* TabsPivots;
  std::array<tk::Tabelle*, 3> GridPivots;
  QLabel* LErklaerung;

private:
  void Fuelle(const Systemvergleich& v);

  std::string datei_;
};

} // namespace lupe
