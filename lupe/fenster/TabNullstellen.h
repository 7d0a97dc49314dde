// The Lupe's tab "Nullstellen": the sign changes that Davadur's root scan
// reports, each judged by the exact P, the counts of real, spurious and
// missed changes, and a plot of the neighbourhood of the selected change.
//
// The scans run on a worker thread, so the window stays responsive, and can
// be stopped. The Single scan (20972 steps, a moment) starts when the tab is
// built; Double and Extended (200 million steps) only on "Suche starten".
#pragma once

#include "basis/plot.h"
#include "basis/tabelle.h"
#include "lupe/ansicht/nullstellen.h"
#include "lupe/logik/rauschen.h"

#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace lupe {

class TabNullstellen : public QWidget {
public:
  explicit TabNullstellen(QWidget* parent = nullptr);
  ~TabNullstellen() override;

  QComboBox* cbGenauigkeit;
  QPushButton* BnSuchen;
  QProgressBar* ProgressBar;
  QLabel* LPolynom; // P(x), written out
  QLabel* LStatus;
  QLabel* LZaehlung;
  tk::Tabelle* GridWechsel;
  tk::Plot* PlotUmgebung;
  QLabel* LErklaerung;

  // Shows the reports of Davadur's scan in g (stopping a scan of the tab's).
  void Uebernimm(Genauigkeit g, const std::vector<davadur::Meldung>& meldungen);
  // "Suche starten": runs the chosen scan; "Abbrechen" while one runs.
  void BnSuchenClick();
  // Plots the neighbourhood of the sign change in row `zeile`.
  void ZeigeUmgebung(int zeile);
  bool SucheLaeuft() const { return arbeiter_.joinable(); }

private:
  struct Auftrag;

  Genauigkeit gewaehlt() const;
  void zeige();               // the result of the chosen precision, or how to get it
  void starte(Genauigkeit g); // on the worker thread
  void fertig(const std::shared_ptr<Auftrag>& a);
  void halte(); // stops a running scan and waits for its thread
  void setzeLaeuft(bool laeuft);

  Suchlaeufe laeufe_;
  std::shared_ptr<Auftrag> auftrag_;
  std::thread arbeiter_;
  QTimer* uhr_;
};

} // namespace lupe
