// The Lupe's tab "Gleichungssysteme": an equation file of Stufenform, its
// exact solution as Extended stores it, the three eliminations' solutions
// and their pivots against the exact pivots of the same order.
//
// The comparison runs on a worker thread with the tab's progress bar (a
// 40 by 40 system takes seconds), and its result is kept per file: opening
// a file again whose path, size and modification time are unchanged shows
// the kept result without computing.
#pragma once

#include "basis/tabelle.h"
#include "lupe/logik/systeme.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include <array>
#include <memory>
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

  const std::string& Datei() const { return datei_; }
  bool RechnungLaeuft() const { return arbeiter_.joinable(); }

  QPushButton* BnOeffnen;
  QLabel* LDatei;
  QProgressBar* ProgressBar;
  QLabel* LExakt;
  QLabel* LLaeufe;
  tk::Tabelle* GridLoesung;
  QTabWidget* TabsPivots;
  std::array<tk::Tabelle*, 3> GridPivots;
  QLabel* LErklaerung;

private:
  struct Auftrag;
  using Ergebnis = std::shared_ptr<const Systemvergleich>;

  void zeigeDatei(const std::string& pfad, int n);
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
