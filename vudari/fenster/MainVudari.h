// The main window of Vudari: count field, generation, the two sums, the
// deviations and the help text. It owns the experiment and forwards clicks;
// every number and text comes from the experiment.
#pragma once

#include "vudari/fenster/Zeilenmemo.h"
#include "vudari/logik/experiment.h"
#include "vudari/logik/hilfe.h"

#include "basis/spinedit.h"
#include "basis/toolkit.h"

#include <QWidget>

#include <array>
#include <memory>
#include <string>

class QFrame;
class QLabel;
class QPushButton;

namespace vudari {

class TFMainVudari : public QWidget {
  Q_OBJECT

public:
  explicit TFMainVudari(QWidget* parent = nullptr);
  ~TFMainVudari() override;

  // Seams for tests: the source of r, the folder of "help.txt" (default:
  // basis::HilfeOrdner) and the opener (default: basis::ShellOpen).
  void SetzeZufallsquelle(vudari::Zufallsquelle* quelle) { experiment_->SetzeQuelle(quelle); }
  void SetzeHilfeOrdner(std::string ordner) { hilfeOrdner_ = std::move(ordner); }
  void SetzeOeffner(vudari::Oeffner oeffner) { oeffner_ = std::move(oeffner); }
  const vudari::Experiment& Experiment() const { return *experiment_; }

signals:
  // F12: the numbers generated last, for a closer look (main() connects it).
  void LupeGewuenscht(const vudari::Experiment& experiment);

public:
  // Controls, named as in the layout.
  QFrame* Panel1;
  QPushButton* BnSumme1;
  QPushButton* BnSumme2;
  QPushButton* BnAbweichung;
  QPushButton* BncalcVector;
  tk::SpinEdit* Spe_Max;
  QPushButton* BnHilfe;
  QLabel* Label1;
  Zeilenmemo* Memo1;
  tk::Fortschrittsbalken* ProgressBar1;
  QLabel* Label7;
  QLabel* Label8;
  QLabel* Label9;
  QLabel* LDifferenz;
  QLabel* LSingle1;
  QLabel* LSingle2;
  QLabel* LDouble1;
  QLabel* LDouble2;
  QLabel* LExtended1;
  QLabel* LExtended2;
  QLabel* LSingleDiff1;
  QLabel* LSingleDiff2;
  QLabel* LDoubleDiff1;
  QLabel* LDoubleDiff2;
  QLabel* LExtendedDiff1;
  QLabel* LExtendedDiff2;

  void FormCreate();
  void BncalcVectorClick();
  void BnSumme1Click();
  void BnSumme2Click();
  void BnAbweichungClick();
  void BnHilfeClick();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  class Texte;
  class Balken;
  std::unique_ptr<Texte> texte_;
  std::unique_ptr<Balken> balken_;
  std::unique_ptr<vudari::Experiment> experiment_;
  std::string hilfeOrdner_;
  vudari::Oeffner oeffner_;
};

} // namespace vudari
