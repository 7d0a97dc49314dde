// TFMain: the cancellation window. One button runs the three tables and
// appends their 21 rows to the grid.
#pragma once

#include "ausloeschung/fenster/DidGrid.h"
#include "ausloeschung/logik/tabellen.h"

#include <QFrame>
#include <QPushButton>
#include <QWidget>

#include <cstdint>

namespace ausl {

class TFMain : public QWidget, public Empfaenger {
public:
  explicit TFMain(QWidget* parent = nullptr);

  QFrame* Panel1;
  QPushButton* BnBsp1;
  TDidGrid* Grid;
  // Result rows written so far; result row k is grid row k.
  std::int32_t Zeilenzahl = 0;

  void FormCreate();
  void BnBsp1Click();
  void NeueZeile(const std::string& a, const std::string& b, const std::string& ergebnis);

  // The receiver of the tables.
  void Beschriftung(const std::string& text) override;
  void Zeile(const Tabellenzeile& zeile) override;
};

} // namespace ausl
