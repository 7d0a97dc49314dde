// TDidGrid: the string grid of the result table, with a context menu that
// fits the column widths and exports the grid to a spreadsheet.
//
// One fixed row and one fixed column, as the grid's header: the fixed row is
// the table's horizontal header, the fixed column its vertical header, so
// both stay in view while the data scroll. Cells are addressed as in a
// string grid, (column, row) from (0, 0) = the corner; the data cell (c, r)
// is the table's cell (r-1, c-1). Cells outside the current row or column
// count keep their text and show when the grid grows to them.
#pragma once

#include <QLabel>
#include <QTableWidget>

#include <map>
#include <memory>
#include <string>
#include <utility>

class QMenu;
class QAction;

namespace ausl {

// A label without parent that only measures: it sizes itself to its text,
// one line per line of text, an empty text measured as one blank.
class TMesslabel : public QLabel {
public:
  TMesslabel();
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
};

class TDidGrid : public QTableWidget {
public:
  explicit TDidGrid(QWidget* owner = nullptr);
  ~TDidGrid() override;

  // ---- The string grid ----
  int ColCount() const { return columnCount() + 1; }
  int RowCount() const { return rowCount() + 1; }
  void SetColCount(int n); // at least 1
  void SetRowCount(int n); // at least 1
  static constexpr int FixedCols() { return 1; }
  static constexpr int FixedRows() { return 1; }
  std::string Cells(int spalte, int zeile) const; // "" for cells never set
  void SetCells(int spalte, int zeile, const std::string& text);
  int ColWidths(int spalte) const;
  void SetColWidths(int spalte, int breite);
  int RowHeights(int zeile) const;
  void SetRowHeights(int zeile, int hoehe);
  int DefaultRowHeight() const { return standardHoehe_; }
  void SetDefaultRowHeight(int hoehe);

  // ---- Added by the component ----
  bool Change() const { return change_; }
  void SetChange(bool wert) { change_ = wert; }
  QLabel* Messlabel() const { return messlabel_.get(); }
  QMenu* PopupMenu() const { return menu_; }

  void LkSpaltenbreiteOptimieren(QObject* sender);
  // Fits the columns after the first data column to their widest text as
  // the label measures it, capped by MaxBreiteOptimal, plus 5 pixels.
  void OptimiereSpalten(QLabel* label);
  void OptimiereSpalten(QLabel* label, int maxBreite);
  void LkExportNachExcel(QObject* sender);
  void ExportNachExcelMarkiert(int spalte, const std::string& marke);

protected:
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* objekt, QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

private:
  class Zelleneditor;
  void uebernehmeEingabe(); // the open editor's text into its cell
  QTableWidgetItem* kopfItem(int spalte, int zeile) const;
  void setzeAnzahl(bool spalten, int n); // SetColCount, SetRowCount
  void zeileVerschoben(int logisch, int alt, int neu);
  void zeigeMenu(QWidget* quelle, const QPoint& ort);

  // Dragging the inner edge of the fixed column (right) or row (bottom).
  enum class Ziehen { Nichts,
                      FesteSpalte,
                      FesteZeile };
  Ziehen ziehen_ = Ziehen::Nichts;
  int ziehStart_ = 0;   // global mouse coordinate at the press
  int ziehGroesse_ = 0; // width or height at the press

  bool change_ = false;
  int standardHoehe_ = 24;
  QString ecke_;                                      // cell (0, 0)
  std::map<std::pair<int, int>, QString> ausserhalb_; // (column, row) beyond the counts
  std::unique_ptr<QLabel> messlabel_;
  QMenu* menu_ = nullptr;
  Zelleneditor* editor_ = nullptr;
};

} // namespace ausl
