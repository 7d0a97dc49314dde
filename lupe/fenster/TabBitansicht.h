// The Lupe's tab "Bitansicht": any number bit by bit in Single, Double and
// Extended, with its neighbours, its ulp and how it was rounded.
#pragma once

#include "basis/tabelle.h"
#include "lupe/logik/bitansicht.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace lupe {

class TabBitansicht : public QWidget {
public:
  explicit TabBitansicht(QWidget* parent = nullptr);

  QLineEdit* EdZahl;
  QPushButton* BnZeigen;
  QLabel* LMeldung;
  QLabel* LQuelle;
  tk::Tabelle* GridBits;
  QLabel* LBitErklaerung;

  // "Zeigen": the number typed, or the reason it is none.
  void BnZeigenClick();
  // Shows a value; `quelle` says where it comes from.
  void ZeigeBits(const Eingabe& e, const QString& quelle);
};

} // namespace lupe
