/*
 * Shows a window with a button above a result grid and fills the grid with example tables in
 * single, double and extended precision. A click sets laufend_ before each table function runs,
 * and Zeile appends a row and tags its cells with that precision and a running pair number.
 * Zeilenzahl counts the rows filled so far and places the next one. F12 reads the tags back and
 * emits the origin of the current row.
 */
#include "ausloeschung/fenster/Main.h"

#include "basis/toolkit.h"
#include "numerik/ganzzahl.h"

#include <QVBoxLayout>

namespace ausl {

namespace {
constexpr int kBreite = 783; // outer size, frame included
constexpr int kHoehe = 540;

// The origin of a result row, kept in its cells' data.
constexpr int kGenauigkeitRolle = Qt::UserRole;
constexpr int kPaarRolle = Qt::UserRole + 1;
} // namespace

TFMain::TFMain(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("FMain"));
  setFont(tk::Schrift(11));
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setFixedHeight(41);
  layout->addWidget(Panel1);

  BnBsp1 = tk::Knopf(Panel1, "BnBsp1", "Beispiel Ausloeschung", {308, 8, 117, 25});
  tk::Verbinde(BnBsp1, &QPushButton::clicked, this, [this] { BnBsp1Click(); });

  Grid = new TDidGrid(this);
  Grid->setObjectName(QStringLiteral("Grid"));
  // Counts include the fixed column and row, so this gives three data columns and four data rows.
  Grid->SetColCount(4);
  Grid->SetRowCount(5);
  Grid->SetDefaultRowHeight(24);
  Grid->setFont(tk::Schrift(21));
  Grid->SetChange(false);
  layout->addWidget(Grid);

  tk::SetzeAussengroesse(this, kBreite, kHoehe);
  // F12: the current cell's table and pair, offered for a closer look.
  tk::MitTaste(this, Qt::Key_F12, [this] { emit LupeGewuenscht(HerkunftDerZelle()); });

  // Comes last because it writes into Grid.
  FormCreate();
}

void TFMain::FormCreate() {
  // The grid fills the client area below the panel (the layout).
  Grid->SetCells(1, 0, "A");
  Grid->SetCells(2, 0, "B");
  Grid->SetCells(3, 0, "Ergebnis");
  Grid->SetColWidths(0, 140);
  Grid->SetColWidths(1, 230);
  Grid->SetColWidths(2, 270);
  Grid->SetColWidths(3, 230);
  Zeilenzahl = 0;
}

// Zeilenzahl isn't reset, so another click appends below the earlier rows. The pair number
// restarts at 0 for each precision, and Zeile raises it before tagging, so the first pair is 1.
void TFMain::BnBsp1Click() {
  laufend_ = {num::Genauigkeit::Single, 0};
  TabelleSingle(*this);
  laufend_ = {num::Genauigkeit::Double, 0};
  TabelleDouble(*this);
  laufend_ = {num::Genauigkeit::Extended, 0};
  TabelleExtended(*this);
  // Every row 30 high; rows of earlier clicks already are.
  for (int r = 0; r < Grid->RowCount(); ++r)
    if (Grid->RowHeights(r) != 30) Grid->SetRowHeights(r, 30);
}

// Labels the row that NeueZeile fills next, so it must be called before Zeile. With one row filled
// the grid has rows 0 and 1; a label for row 2 is kept outside the grid until it grows.
void TFMain::Beschriftung(const std::string& text) {
  Grid->SetCells(0, num::iadd(Zeilenzahl, 1), text);
}

void TFMain::Zeile(const Tabellenzeile& zeile) {
  NeueZeile(zeile.a, zeile.b, zeile.ergebnis);
  laufend_.paar = num::iadd(laufend_.paar, 1);
  // Runs after NeueZeile has raised Zeilenzahl, so Zeilenzahl - 1 is the new row in the table's
  // own count, which leaves out the fixed row.
  for (int c = 0; c < 3; ++c)
    if (QTableWidgetItem* i = Grid->item(Zeilenzahl - 1, c)) {
      i->setData(kGenauigkeitRolle, static_cast<int>(laufend_.genauigkeit));
      i->setData(kPaarRolle, laufend_.paar);
    }
}

std::optional<Herkunft> TFMain::HerkunftDerZelle() const {
  const int r = Grid->currentRow();
  if (r < 0) return std::nullopt;
  // One tagged cell is enough. The tags sit in the items, so they follow a row that the user drags
  // elsewhere; a row without tags gives no origin.
  for (int c = 0; c < Grid->columnCount(); ++c)
    if (const QTableWidgetItem* i = Grid->item(r, c); i && i->data(kPaarRolle).isValid())
      return Herkunft{static_cast<num::Genauigkeit>(i->data(kGenauigkeitRolle).toInt()),
                      i->data(kPaarRolle).toInt()};
  return std::nullopt;
}

void TFMain::NeueZeile(const std::string& a, const std::string& b, const std::string& ergebnis) {
  Zeilenzahl = num::iadd(Zeilenzahl, 1);
  // The first result shrinks the grid from five rows to two, the fixed one and its own; later ones
  // add a row each.
  Grid->SetRowCount(num::iadd(Zeilenzahl, 1));
  Grid->SetCells(1, Zeilenzahl, a);
  Grid->SetCells(2, Zeilenzahl, b);
  Grid->SetCells(3, Zeilenzahl, ergebnis);
}

} // namespace ausl
