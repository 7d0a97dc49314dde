// The Lupe's tab "Gleichungssysteme": an equation file of Stufenform or one
// of Davadur's 2×2 systems, its exact solution as Extended stores it, the
// three eliminations' solutions and their pivots against the exact pivots of
// the same order, and why digits are lost: the condition number of the
// stored matrix against each run's residual and error.
//
// The comparison runs on a worker thread with the tab's progress bar (a
// 40 by 40 system takes seconds), and its result is kept per file: opening
// a file again whose path, size and modification time are unchanged shows
// the kept result without computing.
#pragma once

#include "basis/tabelle.h"
#include "lupe/logik/systeme.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class QTimer;

namespace lupe {

class TabGleichungen : public QWidget {
public:
  explicit TabGleichungen(QWidget* parent = nullptr);
  ~TabGleichungen() override;

  // "Öffnen …": the open dialog as in Stufenform, then Lade.
  void BnOeffnenClick();
  // Reads the file with Stufenform's reader and starts the comparison in
  // the background; the result is shown when it is done. A rejected
  // dimension shows Stufenform's error box, a file that cannot be read
  // raises its error; either way the tab keeps what it showed. An unchanged
  // file already compared (or being compared) is neither read nor computed
  // again.
  void Lade(const std::string& pfad);

  // Davadur's system `eintrag` (1..4), compared as a file is.
  void ZeigeDavadurSystem(int eintrag);

  // The file shown; empty for a system of Davadur's.
  const std::string& Datei() const { return datei_; }
  bool RechnungLaeuft() const { return arbeiter_.joinable(); }

  QPushButton* BnOeffnen;
  QComboBox* cbDavadur; // entry 0 the prompt, then Davadur's systems 1..4
  QLabel* LDatei;
  QProgressBar* ProgressBar;
  QLabel* LExakt;
  QLabel* LKondition; // cond(A) and the rule of lost digits
  QLabel* LLaeufe;
  tk::Tabelle* GridResiduen; // per run: digits, error, residual, cond·residual
  tk::Tabelle* GridLoesung;
  QTabWidget* TabsPivots;
  std::array<tk::Tabelle*, 3> GridPivots;
  QLabel* LErklaerung;

private:
  struct Auftrag;
  using Ergebnis = std::shared_ptr<const Systemvergleich>;

  void zeigeDatei(const std::string& pfad, int n);
  void vergleiche(Gleichungen g, const std::optional<Dateistand>& stand);
  void fertig(const std::shared_ptr<Auftrag>& a);
  void halte(); // stops a running comparison and waits for its thread
  void Fuelle(const Systemvergleich& v);
  void leere();

  std::string datei_;
  // The last results by the state of their file, the newest last.
  std::vector<std::pair<Dateistand, Ergebnis>> gemerkt_;
  std::shared_ptr<Auftrag> auftrag_;
  std::thread arbeiter_;
  QTimer* uhr_;
};

} // namespace lupe
