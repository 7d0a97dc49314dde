// TFMain: the cancellation window. One button runs the three tables and
// appends their 21 rows to the grid.
#pragma once

#include "ausloeschung/fenster/DidGrid.h"
#include "ausloeschung/logik/tabellen.h"

#include <QFrame>
#include <QPushButton>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace ausl {

class TFMain : public QWidget, public Empfaenger {
  Q_OBJECT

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
  // The table and pair of the current cell's row; none outside the result
  // rows. Rows keep it when they are dragged elsewhere.
  std::optional<Herkunft> HerkunftDerZelle() const;

  // The receiver of the tables.
  void Beschriftung(const std::string& text) override;
  void Zeile(const Tabellenzeile& zeile) override;

signals:
  // F12: the table and pair of the current cell, for a closer look (main()
  // connects it).
  void LupeGewuenscht(const std::optional<ausl::Herkunft>& zelle);

private:
  Herkunft laufend_{num::Genauigkeit::Single, 0}; // the table being written, its last pair
};

} // namespace ausl
