// TFLupe: the Genauigkeitslupe. One tab per topic; each tab shows what a
// window of the suite computes and why, against exact values.
#pragma once

#include "basis/plot.h"
#include "basis/tabelle.h"
#include "lupe/fenster/TabGleichungen.h"
#include "lupe/fenster/TabNullstellen.h"
#include "lupe/fenster/TabSummen.h"
#include "lupe/fenster/lupe_oeffnen.h"
#include "lupe/logik/bitansicht.h"
#include "lupe/logik/schrittspur.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include <optional>
#include <vector>

namespace lupe {

class TFLupe : public QWidget {
public:
  explicit TFLupe(QWidget* parent = nullptr);

  void ZeigeThema(Thema thema);

  QTabWidget* Tabs;

  // "Testpolynom"
  QLabel* LExakt;
  tk::Tabelle* GridReihe;
  tk::Plot* PlotReihe;
  QLabel* LReiheErklaerung;

  // "Auslöschung"
  QComboBox* cbGenauigkeit;
  QComboBox* cbPaar;
  QLabel* LOperanden;
  tk::Tabelle* GridSpur;
  QLabel* LSpurErklaerung;

  // "Bitansicht"
  QLineEdit* EdZahl;
  QPushButton* BnZeigen;
  QLabel* LMeldung;
  QLabel* LQuelle;
  tk::Tabelle* GridBits;
  QLabel* LBitErklaerung;

  // "Nullstellen"
  TabNullstellen* SeiteNullstellen;

  void SpurAendern();
  void BnZeigenClick();
  // Shows a value in the bit view.
  void ZeigeBits(const Eingabe& e, const QString& quelle);
  // The value of a cell of the step table, when it holds one.
  std::optional<Eingabe> SpurWert(int zeile, int spalte) const;
  // Shows the value of a cell in the bit view and switches to it.
  void SpurZelleOeffnen(int zeile, int spalte);

  TabSummen* SeiteSummen;
  TabGleichungen* SeiteGleichungen;

private:
  QWidget* BaueTestpolynom();
  QWidget* BaueAusloeschung();
  QWidget* BaueBitansicht();
  void FuelleReihe();

  Schrittspur spur_;
};

} // namespace lupe
