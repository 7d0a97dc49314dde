// The Lupe's tab "Auslöschung": Ausloeschung's expression for one precision
// and pair, step by step, with the rounding error and the cancellation of
// each step against exact values, and the drift of each step from its exact
// value from the start.
#pragma once

#include "basis/tabelle.h"
#include "lupe/logik/bitansicht.h"
#include "lupe/logik/schrittspur.h"

#include <QComboBox>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace lupe {

class TabAusloeschung : public QWidget {
public:
  explicit TabAusloeschung(QWidget* parent = nullptr);

  QComboBox* cbGenauigkeit;
  QComboBox* cbPaar;
  QLabel* LOperanden;
  QLabel* LEndergebnis; // the final result's correct digits against the exact 1
  tk::Tabelle* GridSpur;
  QLabel* LSpurErklaerung;

  // Shows the steps of precision g and pair `paar` (1..7).
  void Waehle(Genauigkeit g, int paar);
  void SpurAendern();
  // The value of a cell of the step table, when it holds one.
  std::optional<Eingabe> SpurWert(int zeile, int spalte) const;
  // Hands the value of a cell to ZeigeInBitansicht.
  void SpurZelleOeffnen(int zeile, int spalte);

  // Shows a value with the text of its source in the bit view.
  std::function<void(const Eingabe&, const QString&)> ZeigeInBitansicht;

private:
  Schrittspur spur_;
};

} // namespace lupe
