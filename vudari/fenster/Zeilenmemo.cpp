#include "fenster/Zeilenmemo.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

namespace vudari {

int Zeilenmodell::rowCount(const QModelIndex& eltern) const {
  return eltern.isValid() ? 0 : static_cast<int>(zeilen_.size());
}

QVariant Zeilenmodell::data(const QModelIndex& index, int rolle) const {
  if (!index.isValid() || index.row() < 0 || static_cast<std::size_t>(index.row()) >= zeilen_.size())
    return {};
  if (rolle == Qt::DisplayRole || rolle == Qt::AccessibleTextRole)
    return QString::fromStdString(zeilen_[static_cast<std::size_t>(index.row())]);
  // Every row as wide as the longest line, so none is cut off.
  if (rolle == Qt::SizeHintRole && groesse_.isValid()) return groesse_;
  return {};
}

void Zeilenmodell::Leeren() {
  beginResetModel();
  zeilen_.clear();
  laengste_ = 0;
  endResetModel();
}

void Zeilenmodell::Anhaengen(std::vector<std::string>& zeilen) {
  if (zeilen.empty()) return;
  // Lines are numbers: one byte a character.
  for (const std::string& z : zeilen) laengste_ = std::max(laengste_, static_cast<int>(z.size()));
  if (zeilen_.empty()) {
    beginResetModel();
    zeilen_.swap(zeilen);
    endResetModel();
    zeilen.clear();
    return;
  }
  const int erste = static_cast<int>(zeilen_.size());
  beginInsertRows(QModelIndex(), erste, erste + static_cast<int>(zeilen.size()) - 1);
  zeilen_.insert(zeilen_.end(), std::make_move_iterator(zeilen.begin()),
                 std::make_move_iterator(zeilen.end()));
  endInsertRows();
  zeilen.clear();
}

Zeilenmemo::Zeilenmemo(QWidget* parent) : QListView(parent), modell_(new Zeilenmodell(this)) {
  setModel(modell_);
  setUniformItemSizes(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setTextElideMode(Qt::ElideNone);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  passeBreiteAn();
}

void Zeilenmemo::Clear() {
  offen_.clear();
  modell_->Leeren();
}

void Zeilenmemo::Add(const std::string& zeile) {
  offen_.push_back(zeile);
  if (sperre_ == 0) schreibeAus();
}

void Zeilenmemo::BeginUpdate() { ++sperre_; }

void Zeilenmemo::EndUpdate() {
  if (sperre_ == 0 || --sperre_ > 0) return;
  schreibeAus();
}

QStringList Zeilenmemo::Zeilen() const {
  QStringList z;
  z.reserve(static_cast<qsizetype>(modell_->Zeilen().size() + offen_.size()));
  for (const std::string& s : modell_->Zeilen()) z << QString::fromStdString(s);
  for (const std::string& s : offen_) z << QString::fromStdString(s);
  return z;
}

void Zeilenmemo::schreibeAus() {
  if (offen_.empty()) return;
  const int vorher = modell_->LaengsteZeile();
  modell_->Anhaengen(offen_);
  if (modell_->LaengsteZeile() != vorher) passeBreiteAn();
}

void Zeilenmemo::changeEvent(QEvent* e) {
  QListView::changeEvent(e);
  if (e->type() == QEvent::FontChange) passeBreiteAn();
}

// Row size from the font: the widest character of a number line times the
// longest line, plus the item's margins.
void Zeilenmemo::passeBreiteAn() {
  const QFontMetrics fm(font());
  int zeichen = 0;
  for (const QChar c : QStringLiteral("0123456789,.E-+NAIF")) zeichen = std::max(zeichen, fm.horizontalAdvance(c));
  const int breite = zeichen * std::max(1, modell_->LaengsteZeile()) + 8;
  modell_->SetzeZeilengroesse(QSize(breite, fm.height() + 1));
  // Uniform rows: the view measures one row again.
  doItemsLayout();
}

} // namespace vudari
