/*
 * Shows lines of text in a read-only list view and appends new ones in batches. Added lines first
 * wait in offen_. They move into the model at once, or when the outermost BeginUpdate/EndUpdate
 * pair closes, so a long run of additions costs one model change and one scroll. The model also
 * tracks the longest line, from which the view derives a single size for all rows. Copying reads
 * the selected rows back from the model.
 */
#include "vudari/fenster/Zeilenmemo.h"

#include "basis/toolkit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QStyleHints>

#include <algorithm>

namespace vudari {

// The list is flat: only the invalid root index has children.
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

// Takes over the strings and leaves the caller's vector empty, ready for the next batch.
void Zeilenmodell::Anhaengen(std::vector<std::string>& zeilen) {
  // An empty batch must stop here, because the row range announced below would end before it
  // starts.
  if (zeilen.empty()) return;
  // Lines are numbers: one byte a character.
  for (const std::string& z : zeilen) laengste_ = std::max(laengste_, static_cast<int>(z.size()));
  // The first batch is swapped in whole under a reset, so no string is moved singly.
  if (zeilen_.empty()) {
    beginResetModel();
    zeilen_.swap(zeilen);
    endResetModel();
    zeilen.clear();
    return;
  }
  // Both row numbers are inclusive: with 3 lines stored and 2 arriving, rows 3 to 4 are announced.
  const int erste = static_cast<int>(zeilen_.size());
  beginInsertRows(QModelIndex(), erste, erste + static_cast<int>(zeilen.size()) - 1);
  zeilen_.insert(zeilen_.end(), std::make_move_iterator(zeilen.begin()),
                 std::make_move_iterator(zeilen.end()));
  endInsertRows();
  zeilen.clear();
}

// The model is a child of the memo, so Qt deletes it along with the view.
Zeilenmemo::Zeilenmemo(QWidget* parent) : QListView(parent), modell_(new Zeilenmodell(this)) {
  setModel(modell_);
  // Holds because the model gives the same size hint for each row; the view then need not measure
  // them all.
  setUniformItemSizes(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setTextElideMode(Qt::ElideNone);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  passeBreiteAn();
}

// Waiting lines are dropped too, but an open BeginUpdate stays open. The row size is kept until
// the next lines arrive, when the longest length counts up from 0 again.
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
  // Calls nest: after two BeginUpdate calls the first EndUpdate only lowers the count to 1, the
  // second writes the lines. A surplus EndUpdate does nothing, so the count can't go negative.
  if (sperre_ == 0 || --sperre_ > 0) return;
  schreibeAus();
}

// Includes lines still waiting in an open update, in the order they were added.
QStringList Zeilenmemo::Zeilen() const {
  QStringList z;
  z.reserve(static_cast<qsizetype>(modell_->Zeilen().size() + offen_.size()));
  for (const std::string& s : modell_->Zeilen()) z << QString::fromStdString(s);
  for (const std::string& s : offen_) z << QString::fromStdString(s);
  return z;
}

void Zeilenmemo::schreibeAus() {
  if (offen_.empty()) return;
  // Read before appending, since Anhaengen raises it; the costly new layout runs only if the
  // longest line changed.
  const int vorher = modell_->LaengsteZeile();
  modell_->Anhaengen(offen_);
  if (modell_->LaengsteZeile() != vorher) passeBreiteAn();
  // Like a memo that receives lines: the caret follows, the newest line shows.
  const QModelIndex letzte = modell_->index(modell_->rowCount() - 1, 0);
  // NoUpdate moves the current row without touching what the user has selected.
  selectionModel()->setCurrentIndex(letzte, QItemSelectionModel::NoUpdate);
  scrollTo(letzte);
}

QString Zeilenmemo::Auswahl() const {
  std::vector<int> reihen;
  for (const QItemSelectionRange& r : selectionModel()->selection())
    for (int z = r.top(); z <= r.bottom(); ++z) reihen.push_back(z);
  std::sort(reihen.begin(), reihen.end());
  reihen.erase(std::unique(reihen.begin(), reihen.end()), reihen.end());
  const std::vector<std::string>& zeilen = modell_->Zeilen();
  std::string text;
  bool erste = true;
  for (const int z : reihen) {
    if (z < 0 || static_cast<std::size_t>(z) >= zeilen.size()) continue;
    if (!erste) text += '\n';
    erste = false;
    text += zeilen[static_cast<std::size_t>(z)];
  }
  return QString::fromStdString(text);
}

void Zeilenmemo::Kopieren() {
  if (!selectionModel()->hasSelection()) return;
  QGuiApplication::clipboard()->setText(Auswahl());
}

void Zeilenmemo::keyPressEvent(QKeyEvent* e) {
  // The item view would copy only the current line.
  if (e == QKeySequence::Copy) {
    Kopieren();
    e->accept();
    return;
  }
  QListView::keyPressEvent(e);
}

// The menu of a read-only text box: Copy, a separator, Select All, with the
// toolkit's own (translatable) texts, shortcuts and icons.
void Zeilenmemo::contextMenuEvent(QContextMenuEvent* e) {
  auto* menu = new QMenu(this);
  // popup() returns while the menu is still open, so the menu lives on the heap and deletes itself
  // on closing.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const bool kuerzel = !QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus) &&
                       QGuiApplication::styleHints()->showShortcutsInContextMenus();
  auto eintrag = [&](const char* text, QKeySequence::StandardKey taste, const char* name,
                     const char* symbol) {
    QString t = QCoreApplication::translate("QWidgetTextControl", text);
    // QMenu shows text after a tab in its shortcut column. This is display only; the keys
    // themselves go through keyPressEvent.
    if (kuerzel) t += QLatin1Char('\t') + QKeySequence(taste).toString(QKeySequence::NativeText);
    QAction* a = menu->addAction(t);
    a->setObjectName(QString::fromLatin1(name));
    if (QIcon::hasThemeIcon(QString::fromLatin1(symbol)))
      a->setIcon(QIcon::fromTheme(QString::fromLatin1(symbol)));
    return a;
  };
  QAction* kopieren = eintrag("&Copy", QKeySequence::Copy, "edit-copy", "edit-copy");
  kopieren->setEnabled(selectionModel()->hasSelection());
  menu->addSeparator();
  QAction* alles = eintrag("Select All", QKeySequence::SelectAll, "select-all", "edit-select-all");
  alles->setEnabled(modell_->rowCount() > 0);
  tk::Verbinde(kopieren, &QAction::triggered, this, [this] { Kopieren(); });
  tk::Verbinde(alles, &QAction::triggered, this, [this] { selectAll(); });
  menu->popup(e->globalPos());
  e->accept();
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
  // With a widest character of 9 pixels and a longest line of 12, a row is 9 * 12 + 8 = 116 pixels
  // wide. An empty memo counts as one character.
  const int breite = zeichen * std::max(1, modell_->LaengsteZeile()) + 8;
  modell_->SetzeZeilengroesse(QSize(breite, fm.height() + 1));
  // Uniform rows: the view measures one row again.
  doItemsLayout();
}

} // namespace vudari
