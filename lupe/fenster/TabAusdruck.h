// The Lupe's tab "Ausdruck": the student's own expression in binary16,
// Single, Double and Extended beside its exact value, with the trace of
// every node, the condition number, an optional rewrite beside it, and the
// bits of error over a range (swept on a worker thread).
#pragma once

#include "ausdruck/logik/labor.h"
#include "basis/plot.h"
#include "basis/tabelle.h"
#include "lupe/logik/bitansicht.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

#include <functional>
#include <memory>
#include <thread>

namespace lupe {

class TabAusdruck : public QWidget {
public:
  explicit TabAusdruck(QWidget* parent = nullptr);
  ~TabAusdruck() override;

  // The display of one expression: its per-format table, trace and κ.
  struct Teil {
    QLabel* LTitel;
    tk::Tabelle* GridFormate;
    tk::Tabelle* GridSpur;
    QLabel* LKondition;
  };

  QComboBox* cbBeispiele; // entry 0 invites a choice
  QLabel* LBeispiel;
  QLineEdit* EdAusdruck;
  QLineEdit* EdX;
  QLineEdit* EdUmformung; // empty: one expression
  QLineEdit* EdVon;
  QLineEdit* EdBis; // both empty: no sweep
  QSpinBox* EdProben;
  QLineEdit* EdStartwert; // empty: an even grid
  QPushButton* BnRechnen;
  QPushButton* BnAbbrechen; // stops a running sweep
  QLabel* LMeldung;         // the reason nothing is shown, empty otherwise
  Teil Erster, Zweiter;
  QLabel* LBereich;
  tk::Plot* PlotBits;

  // "Rechnen": the table and trace at x, and the sweep when a range is typed.
  void BnRechnenClick();
  // The example `nummer` (0-based, as ausdruck::Beispiele()) in the fields, computed.
  void WaehleBeispiel(int nummer);
  // "Abbrechen": stops the sweep; its samples so far are dropped.
  void BnAbbrechenClick();
  bool TasteLaeuft() const { return arbeiter_.joinable(); }

  // The value of a cell of a table as the bit view reads it (the result by
  // its encoding); none for a cell without one value.
  std::optional<Eingabe> Wert(const tk::Tabelle* tabelle, int zeile, int spalte) const;
  // Hands the value of a cell to ZeigeInBitansicht.
  void ZelleOeffnen(const tk::Tabelle* tabelle, int zeile, int spalte);
  std::function<void(const Eingabe&, const QString&)> ZeigeInBitansicht;

private:
  struct Auftrag;
  Teil baueTeil(const QString& titel, const char* name);
  void verbinde(tk::Tabelle* tabelle);
  void halte();
  void starteAbtastung();
  void fertig(const std::shared_ptr<Auftrag>& a);

  std::shared_ptr<Auftrag> auftrag_;
  std::thread arbeiter_;
};

} // namespace lupe
