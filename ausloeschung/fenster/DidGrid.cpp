#include "ausloeschung/fenster/DidGrid.h"

#include "ausloeschung/fenster/Tabellenkalkulation.h"
#include "ausloeschung/logik/excel.h"
#include "basis/basis.h"
#include "basis/toolkit.h"
#include "numerik/fehler.h"
#include "numerik/ganzzahl.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QStyledItemDelegate>

#include <algorithm>

namespace ausl {

// ---- TMesslabel --------------------------------------------------------------

// Measures in the program's default font, the forms' 11-pixel font, not in
// Qt's application font.
TMesslabel::TMesslabel() {
  setTextFormat(Qt::PlainText);
  setFont(tk::Schrift(11));
}

QSize TMesslabel::sizeHint() const {
  const QFontMetrics fm(font());
  const QString t = text().isEmpty() ? QStringLiteral(" ") : text();
  int breite = 0;
  const QStringList zeilen = t.split(QLatin1Char('\n'));
  for (const QString& z : zeilen) breite = std::max(breite, fm.horizontalAdvance(z));
  return {breite, fm.lineSpacing() * static_cast<int>(zeilen.size())};
}

// ---- TDidGrid ----------------------------------------------------------------

namespace {

// The grid as the export reads it.
class Inhalt final : public Gitterinhalt {
public:
  explicit Inhalt(const TDidGrid& g) : g_(g) {}
  int Spalten() const override { return g_.ColCount(); }
  int Zeilen() const override { return g_.RowCount(); }
  std::string Text(int spalte, int zeile) const override {
    return spalte < 0 || zeile < 0 ? std::string() : g_.Cells(spalte, zeile);
  }

private:
  const TDidGrid& g_;
};

void ExcelNichtDa() { basis::WarningBox("Error", "Can't start Excel"); }

} // namespace

// The cells' editor. It remembers the open editor, so that the grid can take
// the text typed so far before it reads cells.
class TDidGrid::Zelleneditor final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* Offen() const { return offen_; }

  QWidget* createEditor(QWidget* eltern, const QStyleOptionViewItem& o,
                        const QModelIndex& i) const override {
    QWidget* e = QStyledItemDelegate::createEditor(eltern, o, i);
    offen_ = e;
    // The grid's menu on the cell being edited too, not the editor's own.
    auto* gitter = static_cast<TDidGrid*>(parent());
    e->setContextMenuPolicy(Qt::CustomContextMenu);
    tk::Verbinde(e, &QWidget::customContextMenuRequested, e,
                 [gitter, e](const QPoint& ort) { gitter->zeigeMenu(e, ort); });
    return e;
  }
  void destroyEditor(QWidget* e, const QModelIndex& i) const override {
    if (offen_ == e) offen_ = nullptr;
    QStyledItemDelegate::destroyEditor(e, i);
  }

private:
  mutable QPointer<QWidget> offen_;
};

TDidGrid::TDidGrid(QWidget* owner) : QTableWidget(owner) {
  // The string grid's defaults: 5 x 5 cells, 64 pixels wide, 24 high.
  QHeaderView* oben = horizontalHeader();
  QHeaderView* links = verticalHeader();
  oben->setMinimumSectionSize(0);
  links->setMinimumSectionSize(0);
  oben->setDefaultSectionSize(64);
  links->setDefaultSectionSize(standardHoehe_);
  oben->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  links->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  oben->setHighlightSections(false);
  links->setHighlightSections(false);
  oben->setSectionsClickable(false);
  links->setSectionsClickable(false);
  oben->setFixedHeight(standardHoehe_);
  links->setFixedWidth(64);
  SetColCount(5);
  SetRowCount(5);

  change_ = false;

  // Options: lines in both parts, range select, row and column sizing, row
  // moving, editing with the editor shown on the current cell, tab moves
  // between cells, scrolling follows the thumb.
  setShowGrid(true);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  oben->setSectionResizeMode(QHeaderView::Interactive);
  links->setSectionResizeMode(QHeaderView::Interactive);
  links->setSectionsMovable(true);
  setEditTriggers(QAbstractItemView::AllEditTriggers);
  setTabKeyNavigation(true);
  setWordWrap(false);
  editor_ = new Zelleneditor(this);
  setItemDelegate(editor_);
  tk::Verbinde(links, &QHeaderView::sectionMoved, this,
               [this](int logisch, int alt, int neu) { zeileVerschoben(logisch, alt, neu); });

  // The fixed column and row are sized by dragging their inner edge, as the
  // data columns and rows are by their header sections.
  for (QHeaderView* h : {oben, links}) {
    h->viewport()->installEventFilter(this);
    h->viewport()->setMouseTracking(true);
  }

  messlabel_ = std::make_unique<TMesslabel>();

  menu_ = new QMenu(this);
  QAction* optimieren = menu_->addAction(QStringLiteral("Spaltenbreite optimieren"));
  menu_->addSeparator();
  QAction* exportieren = menu_->addAction(QStringLiteral("Export nach Excel"));
  tk::Verbinde(optimieren, &QAction::triggered, this, [this] { LkSpaltenbreiteOptimieren(this); });
  tk::Verbinde(exportieren, &QAction::triggered, this, [this] { LkExportNachExcel(this); });
  for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(oben),
                     static_cast<QWidget*>(links)}) {
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    tk::Verbinde(w, &QWidget::customContextMenuRequested, this,
                 [this, w](const QPoint& ort) { zeigeMenu(w, ort); });
  }
}

TDidGrid::~TDidGrid() = default;

// The fixed row and column draw in the grid's font, as the cells do (the
// headers would otherwise keep the style's header font).
void TDidGrid::changeEvent(QEvent* e) {
  QTableWidget::changeEvent(e);
  if (e->type() == QEvent::FontChange) {
    horizontalHeader()->setFont(font());
    verticalHeader()->setFont(font());
  }
}

bool TDidGrid::eventFilter(QObject* objekt, QEvent* e) {
  QWidget* links = verticalHeader()->viewport();
  QWidget* oben = horizontalHeader()->viewport();
  if (objekt != links && objekt != oben) return QTableWidget::eventFilter(objekt, e);
  const bool spalte = objekt == links;
  const auto typ = e->type();
  if (typ != QEvent::MouseButtonPress && typ != QEvent::MouseMove &&
      typ != QEvent::MouseButtonRelease)
    return QTableWidget::eventFilter(objekt, e);
  auto* maus = static_cast<QMouseEvent*>(e);
  auto* w = static_cast<QWidget*>(objekt);
  const QPoint p = maus->position().toPoint();
  const QPoint global = maus->globalPosition().toPoint();
  constexpr int kRand = 4;
  const bool amRand = spalte ? p.x() >= w->width() - kRand : p.y() >= w->height() - kRand;
  const Ziehen art = spalte ? Ziehen::FesteSpalte : Ziehen::FesteZeile;
  switch (typ) {
  case QEvent::MouseButtonPress:
    if (maus->button() != Qt::LeftButton || !amRand) break;
    ziehen_ = art;
    ziehStart_ = spalte ? global.x() : global.y();
    ziehGroesse_ = spalte ? ColWidths(0) : RowHeights(0);
    return true;
  case QEvent::MouseMove:
    if (ziehen_ == art) {
      const int neu = std::max(0, ziehGroesse_ + (spalte ? global.x() : global.y()) - ziehStart_);
      if (spalte) SetColWidths(0, neu);
      else SetRowHeights(0, neu);
      return true;
    }
    if (amRand) w->setCursor(spalte ? Qt::SplitHCursor : Qt::SplitVCursor);
    else w->unsetCursor();
    break;
  case QEvent::MouseButtonRelease:
    if (ziehen_ == art) {
      ziehen_ = Ziehen::Nichts;
      return true;
    }
    break;
  default:
    break;
  }
  return QTableWidget::eventFilter(objekt, e);
}

void TDidGrid::mousePressEvent(QMouseEvent* e) {
  // The right button only opens the menu: it neither moves the current cell
  // nor opens its editor, so no stray key can overwrite a result.
  if (e->button() == Qt::RightButton) {
    e->accept();
    return;
  }
  QTableWidget::mousePressEvent(e);
}

void TDidGrid::zeigeMenu(QWidget* quelle, const QPoint& ort) {
  QWidget* bezug = quelle == this ? viewport() : quelle;
  menu_->popup(bezug->mapToGlobal(ort));
}

// ---- Cells ---------------------------------------------------------------------

QTableWidgetItem* TDidGrid::kopfItem(int spalte, int zeile) const {
  if (zeile == 0) return horizontalHeaderItem(spalte - 1);
  return verticalHeaderItem(zeile - 1);
}

std::string TDidGrid::Cells(int spalte, int zeile) const {
  num::pruefeIndex(spalte, 0, INT32_MAX);
  num::pruefeIndex(zeile, 0, INT32_MAX);
  if (spalte == 0 && zeile == 0) return tk::s(ecke_);
  if (spalte >= ColCount() || zeile >= RowCount()) {
    const auto it = ausserhalb_.find({spalte, zeile});
    return it == ausserhalb_.end() ? std::string() : tk::s(it->second);
  }
  const QTableWidgetItem* i =
      spalte == 0 || zeile == 0 ? kopfItem(spalte, zeile) : item(zeile - 1, spalte - 1);
  return i ? tk::s(i->text()) : std::string();
}

void TDidGrid::SetCells(int spalte, int zeile, const std::string& text) {
  num::pruefeIndex(spalte, 0, INT32_MAX);
  num::pruefeIndex(zeile, 0, INT32_MAX);
  const QString t = tk::q(text);
  if (spalte == 0 && zeile == 0) {
    ecke_ = t;
    return;
  }
  if (spalte >= ColCount() || zeile >= RowCount()) {
    if (t.isEmpty()) ausserhalb_.erase({spalte, zeile});
    else ausserhalb_[{spalte, zeile}] = t;
    return;
  }
  if (spalte == 0 || zeile == 0) {
    kopfItem(spalte, zeile)->setText(t);
    return;
  }
  if (QTableWidgetItem* i = item(zeile - 1, spalte - 1)) i->setText(t);
  else setItem(zeile - 1, spalte - 1, new QTableWidgetItem(t));
}

void TDidGrid::SetColCount(int n) { setzeAnzahl(true, n); }
void TDidGrid::SetRowCount(int n) { setzeAnzahl(false, n); }

// Columns and rows alike: the texts of cells cut off stay beyond the count;
// cells that come back into the grid show the texts kept for them (or
// written meanwhile, such as a label for the next row).
void TDidGrid::setzeAnzahl(bool spalten, int n) {
  uebernehmeEingabe();
  n = std::max(n, 1);
  const int alt = spalten ? ColCount() : RowCount();
  const int quer = spalten ? RowCount() : ColCount();
  // (column, row) of cell i along the count and j across it.
  const auto zelle = [spalten](int i, int j) { return spalten ? std::pair{i, j} : std::pair{j, i}; };
  for (int i = n; i < alt; ++i)
    for (int j = 0; j < quer; ++j) {
      const auto [c, r] = zelle(i, j);
      const std::string t = Cells(c, r);
      if (!t.empty()) ausserhalb_[{c, r}] = tk::q(t);
    }
  if (spalten) setColumnCount(n - 1);
  else setRowCount(n - 1);
  for (int i = std::max(alt, 1); i < n; ++i) {
    if (spalten) setHorizontalHeaderItem(i - 1, new QTableWidgetItem());
    else setVerticalHeaderItem(i - 1, new QTableWidgetItem());
    for (int j = 0; j < quer; ++j) {
      const auto [c, r] = zelle(i, j);
      const auto it = ausserhalb_.find({c, r});
      if (it == ausserhalb_.end()) continue;
      const QString t = it->second;
      ausserhalb_.erase(it);
      SetCells(c, r, tk::s(t));
    }
  }
}

// ---- Sizes ---------------------------------------------------------------------

int TDidGrid::ColWidths(int spalte) const {
  num::pruefeIndex(spalte, 0, ColCount() - 1);
  return spalte == 0 ? verticalHeader()->maximumWidth() : columnWidth(spalte - 1);
}

void TDidGrid::SetColWidths(int spalte, int breite) {
  num::pruefeIndex(spalte, 0, ColCount() - 1);
  breite = std::max(breite, 0);
  if (spalte == 0) verticalHeader()->setFixedWidth(breite);
  else setColumnWidth(spalte - 1, breite);
}

int TDidGrid::RowHeights(int zeile) const {
  num::pruefeIndex(zeile, 0, RowCount() - 1);
  return zeile == 0 ? horizontalHeader()->maximumHeight() : rowHeight(zeile - 1);
}

void TDidGrid::SetRowHeights(int zeile, int hoehe) {
  num::pruefeIndex(zeile, 0, RowCount() - 1);
  hoehe = std::max(hoehe, 0);
  if (zeile == 0) horizontalHeader()->setFixedHeight(hoehe);
  else setRowHeight(zeile - 1, hoehe);
}

void TDidGrid::SetDefaultRowHeight(int hoehe) {
  // As in the string grid, every row takes the new default height.
  standardHoehe_ = std::max(hoehe, 0);
  verticalHeader()->setDefaultSectionSize(standardHoehe_);
  for (int r = 0; r < RowCount(); ++r) SetRowHeights(r, standardHoehe_);
}

// A row dragged by its fixed cell moves with its texts and height; the
// header's visual order is put back so that row r stays the table's row r-1.
void TDidGrid::zeileVerschoben(int, int alt, int neu) {
  uebernehmeEingabe();
  QHeaderView* links = verticalHeader();
  {
    const QSignalBlocker sperre(links);
    links->moveSection(neu, alt);
  }
  const int hoehe = rowHeight(alt);
  QTableWidgetItem* kopf = takeVerticalHeaderItem(alt);
  std::vector<QTableWidgetItem*> zellen(static_cast<std::size_t>(columnCount()));
  for (int c = 0; c < columnCount(); ++c) zellen[static_cast<std::size_t>(c)] = takeItem(alt, c);
  removeRow(alt);
  insertRow(neu);
  setVerticalHeaderItem(neu, kopf ? kopf : new QTableWidgetItem());
  for (int c = 0; c < columnCount(); ++c)
    if (zellen[static_cast<std::size_t>(c)]) setItem(neu, c, zellen[static_cast<std::size_t>(c)]);
  setRowHeight(neu, hoehe);
}

// ---- Commands ------------------------------------------------------------------

// As in a string grid, where each keystroke goes into the cell: the text in
// an open editor counts before any operation reads or moves the cells.
void TDidGrid::uebernehmeEingabe() {
  if (QWidget* e = editor_ ? editor_->Offen() : nullptr) commitData(e);
}

void TDidGrid::LkSpaltenbreiteOptimieren(QObject*) { OptimiereSpalten(messlabel_.get()); }

void TDidGrid::OptimiereSpalten(QLabel* label) {
  OptimiereSpalten(label, basis::Settings().MaxBreiteOptimal);
}

void TDidGrid::OptimiereSpalten(QLabel* label, int maxBreite) {
  uebernehmeEingabe();
  if (!label) return;
  const int n = ColCount();
  const int m = RowCount();
  // The fixed columns and the first column after them keep their widths.
  for (int c = FixedCols() + 1; c < n; ++c) {
    int w = 0;
    for (int r = 0; r < m; ++r) {
      label->setText(tk::q(Cells(c, r)));
      label->resize(label->sizeHint());
      w = std::max(w, label->width());
    }
    if (maxBreite > 0 && maxBreite < w) w = maxBreite;
    SetColWidths(c, num::iadd(w, 5));
  }
}

void TDidGrid::LkExportNachExcel(QObject*) {
  uebernehmeEingabe();
  if (!ExportNachExcel(Inhalt(*this), excelFabrik())) ExcelNichtDa();
}

void TDidGrid::ExportNachExcelMarkiert(int spalte, const std::string& marke) {
  uebernehmeEingabe();
  if (!ausl::ExportNachExcelMarkiert(Inhalt(*this), spalte, marke, excelFabrik())) ExcelNichtDa();
}

} // namespace ausl
