// The Lupe's tab "Bitansicht": any number bit by bit in Single, Double,
// Extended and binary16, with its neighbours, its ulp and how it was
// rounded; the bits of one format coloured by field, each flipped by a
// click, the next value up or down, and the number line around the value.
#pragma once

#include "basis/tabelle.h"
#include "lupe/ansicht/bitansicht.h"
#include "lupe/logik/bitansicht.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lupe {

// The bits of one encoding as coloured cells, sign, exponent, integer bit
// and fraction apart; a click on a cell reports its bit (0: the most
// significant).
class Bitleiste : public QWidget {
public:
  explicit Bitleiste(QWidget* parent = nullptr);
  void Setze(const std::string& bits, const Feldlaengen& felder);
  const std::string& Bits() const { return bits_; }
  // The cell of bit i, in the widget's coordinates.
  QRect Zelle(int i) const;
  std::function<void(int)> Geklickt;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

private:
  std::vector<QRect> zellen() const;
  std::string bits_;
  Feldlaengen felder_;
};

// The number line: the stored value, its two neighbours, the midpoints
// where rounding switches, and the exact input when there is one.
class Zahlenstrahlbild : public QWidget {
public:
  explicit Zahlenstrahlbild(QWidget* parent = nullptr);
  void Setze(const std::optional<Zahlenstrahl>& strahl);
  const std::optional<Zahlenstrahl>& Strahl() const { return strahl_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  std::optional<Zahlenstrahl> strahl_;
};

class TabBitansicht : public QWidget {
public:
  explicit TabBitansicht(QWidget* parent = nullptr);

  QLineEdit* EdZahl;
  QPushButton* BnZeigen;
  QComboBox* cbFormat; // the format of the bits, the neighbours and the line
  QPushButton* BnDarunter;
  QPushButton* BnDarueber;
  Bitleiste* LeisteBits;
  Zahlenstrahlbild* BildStrahl;
  QLabel* LStrahl;
  QLabel* LMeldung;
  QLabel* LQuelle;
  tk::Tabelle* GridBits;
  QLabel* LBitErklaerung;

  // "Zeigen": the number typed, or the reason it is none. The text another
  // tab has put there, unchanged, shows that tab's exact value again.
  void BnZeigenClick();
  // Shows a value; `quelle` says where it comes from. The input field
  // shows the value's text.
  void ZeigeBits(const Eingabe& e, const QString& quelle);
  // The chosen format's bit `bit` flipped, and the result shown.
  void KippeBit(int bit);
  // The next value of the chosen format up or down.
  void ZeigeNachbar(bool aufwaerts);
  Bitformat Format() const;
  const std::optional<Eingabe>& Aktuell() const { return stand_.Aktuell(); }

private:
  void zeige();       // the state's value: field, source, table, format
  void zeigeFormat(); // bits, number line and buttons of the chosen format
  Bitstand stand_;
};

} // namespace lupe
