/*
 * Builds a window with a button panel above a result grid and fills the grid by acting as the
 * receiver of the table functions. A click runs three tables in turn; while each runs, it calls
 * back with a label and then its rows, which are appended below those of earlier clicks. Each
 * row's cells are tagged with the table's precision and the pair number, and the F12 lookup reads
 * those tags instead of working from the row's position.
 */
#include "ausloeschung/fenster/Main.h"

#include "ausloeschung/logik/fensterplan.h"
#include "basis/toolkit.h"
#include "numerik/ganzzahl.h"

#include <QVBoxLayout>

namespace ausl {

namespace {
// The origin of a result row, kept in its cells' data.
constexpr int kGenauigkeitRolle = Qt::UserRole;
// A valid value here marks a cell as tagged; the lookup tests only this role, so both roles have
// to be set together.
constexpr int kPaarRolle = Qt::UserRole + 1;
} // namespace

TFMain::TFMain(QWidget* parent) : QWidget(parent) {
  const num::Fensterplan& f = plan::kFenster;
  setWindowTitle(QString::fromUtf8(f.titel));
  setFont(tk::Schrift(f.schrift));
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QString::fromUtf8(plan::Panel1.name));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setFixedHeight(plan::Panel1.ort.hoehe);
  layout->addWidget(Panel1);

  BnBsp1 = tk::Knopf(Panel1, plan::BnBsp1, f);
  tk::Verbinde(BnBsp1, &QPushButton::clicked, this, [this] { BnBsp1Click(); });

  Grid = new TDidGrid(this);
  Grid->setObjectName(QString::fromUtf8(plan::Grid.name));
  Grid->SetColCount(static_cast<int>(plan::Grid.spalten.size()));
  Grid->SetRowCount(5);
  Grid->SetDefaultRowHeight(24);
  Grid->setFont(tk::Schrift(plan::Grid, f));
  Grid->SetChange(false);
  layout->addWidget(Grid);

  tk::SetzeAussengroesse(this, f.breite, f.hoehe);
  // F12: the current cell's table and pair, offered for a closer look.
  tk::MitTaste(this, Qt::Key_F12, [this] { emit LupeGewuenscht(HerkunftDerZelle()); });

  // Comes last because it writes into the grid, whose column count must already be set.
  FormCreate();
}

void TFMain::FormCreate() {
  // The grid fills the client area below the panel (the layout); its header
  // row and column widths are the layout table's.
  for (std::size_t c = 0; c < plan::Grid.kopf.size(); ++c)
    if (*plan::Grid.kopf[c]) Grid->SetCells(static_cast<int>(c), 0, plan::Grid.kopf[c]);
  for (std::size_t c = 0; c < plan::Grid.spalten.size(); ++c)
    Grid->SetColWidths(static_cast<int>(c), plan::Grid.spalten[c]);
  Zeilenzahl = 0;
}

void TFMain::BnBsp1Click() {
  // Set before the call because the rows arrive during it; the pair restarts at 0 and is raised
  // before each row is tagged.
  laufend_ = {num::Genauigkeit::Single, 0};
  TabelleSingle(*this);
  laufend_ = {num::Genauigkeit::Double, 0};
  TabelleDouble(*this);
  laufend_ = {num::Genauigkeit::Extended, 0};
  TabelleExtended(*this);
  // Every row as high as the layout table says; rows of earlier clicks
  // already are.
  for (int r = 0; r < Grid->RowCount(); ++r)
    if (Grid->RowHeights(r) != plan::Grid.zeilenhoehe) Grid->SetRowHeights(r, plan::Grid.zeilenhoehe);
}

void TFMain::Beschriftung(const std::string& text) {
  // Zeilenzahl is still the last written row, so the label lands beside the row that follows:
  // after 7 rows, "DOUBLE" goes to row 8.
  Grid->SetCells(0, num::iadd(Zeilenzahl, 1), text);
}

void TFMain::Zeile(const Tabellenzeile& zeile) {
  NeueZeile(zeile.a, zeile.b, zeile.ergebnis);
  // Pair 3 sends a row even when its evaluation fails, so counting rows yields the pair number.
  // For the third DOUBLE row of a first click, paar goes from 2 to 3 and Zeilenzahl is 10, which
  // is item row 9 because items are counted without the header row.
  laufend_.paar = num::iadd(laufend_.paar, 1);
  for (int c = 0; c < 3; ++c)
    if (QTableWidgetItem* i = Grid->item(Zeilenzahl - 1, c)) {
      i->setData(kGenauigkeitRolle, static_cast<int>(laufend_.genauigkeit));
      i->setData(kPaarRolle, laufend_.paar);
    }
}

std::optional<Herkunft> TFMain::HerkunftDerZelle() const {
  const int r = Grid->currentRow();
  if (r < 0) return std::nullopt;
  for (int c = 0; c < Grid->columnCount(); ++c)
    if (const QTableWidgetItem* i = Grid->item(r, c); i && i->data(kPaarRolle).isValid())
      return Herkunft{static_cast<num::Genauigkeit>(i->data(kGenauigkeitRolle).toInt()),
                      i->data(kPaarRolle).toInt()};
  return std::nullopt;
}

void TFMain::NeueZeile(const std::string& a, const std::string& b, const std::string& ergebnis) {
  Zeilenzahl = num::iadd(Zeilenzahl, 1);
  // One more than the result rows, for header row 0; the first result cuts the initial 5 rows to
  // 2.
  Grid->SetRowCount(num::iadd(Zeilenzahl, 1));
  Grid->SetCells(1, Zeilenzahl, a);
  Grid->SetCells(2, Zeilenzahl, b);
  Grid->SetCells(3, Zeilenzahl, ergebnis);
}

} // namespace ausl
