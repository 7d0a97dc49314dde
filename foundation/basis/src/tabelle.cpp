/*
 * Shows string rows in a Qt table that users cannot edit in place, fits its columns and minimum
 * height to the contents, and hands the contents on as text. Filling and a font change both run
 * the same two sizing steps. Copying, by key or context menu, takes the selected cells as
 * tab-separated lines, while the CSV path takes the header and all rows, asks for a file name and
 * replaces that file. The name comes from an exchangeable dialog behind one pointer shared by the
 * whole process.
 */
#include "basis/tabelle.h"

#include "basis/toolkit.h"
#include "einstellungen/ersetzen.h"
#include "numerik/fehler.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QScrollBar>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>

#include <algorithm>
#include <map>

namespace tk {

namespace {

class QtSpeicherDialog final : public SpeicherDialog {
public:
  std::optional<std::string> Speichern(QWidget* besitzer, const std::string& titel,
                                       const std::string& vorschlag) override {
    const QString datei = QFileDialog::getSaveFileName(
        besitzer, q(titel), q(vorschlag), QStringLiteral("CSV-Dateien (*.csv);;Alle Dateien (*)"));
    // Qt reports a cancelled dialog as an empty name; it becomes nullopt, so a caller cannot
    // mistake it for a path.
    if (datei.isEmpty()) return std::nullopt;
    return s(datei);
  }
};

// Not owned: whoever sets a dialog keeps it alive until it is replaced or reset with null, which
// brings back the built-in one.
SpeicherDialog* aktueller = nullptr;

} // namespace

SpeicherDialog& AktiverSpeicherDialog() {
  static QtSpeicherDialog standard;
  return aktueller ? *aktueller : standard;
}
void SetzeSpeicherDialog(SpeicherDialog* d) { aktueller = d; }

// Fields are quoted when they contain a semicolon, quote, CR or LF, and inner quotes are doubled:
// a;"b" becomes "a;""b""". Every row ends in CR LF, the last one too.
std::string CsvText(const std::vector<std::vector<std::string>>& zeilen) {
  std::string t;
  for (const auto& zeile : zeilen) {
    for (std::size_t i = 0; i < zeile.size(); ++i) {
      if (i > 0) t += ';';
      const std::string& f = zeile[i];
      if (f.find_first_of(";\"\r\n") == std::string::npos) {
        t += f;
        continue;
      }
      t += '"';
      for (char c : f) {
        if (c == '"') t += '"';
        t += c;
      }
      t += '"';
    }
    t += "\r\n";
  }
  return t;
}

Tabelle::Tabelle(QWidget* parent) : QTableWidget(parent) {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setWordWrap(false);
  verticalHeader()->setVisible(false);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setStretchLastSection(true);
}

void Tabelle::Fuelle(const QStringList& kopf, const std::vector<QStringList>& zeilen) {
  // Drops the old items first; otherwise a row shorter than before would still show the previous
  // fill's text in its remaining cells.
  clearContents();
  setColumnCount(static_cast<int>(kopf.size()));
  setHorizontalHeaderLabels(kopf);
  setRowCount(static_cast<int>(zeilen.size()));
  for (int r = 0; r < rowCount(); ++r) {
    const QStringList& z = zeilen[static_cast<std::size_t>(r)];
    // The table owns each item. Short rows leave cells without an item, so the readers below test
    // for null; texts beyond the header's columns are dropped.
    for (int c = 0; c < columnCount() && c < z.size(); ++c) setItem(r, c, new QTableWidgetItem(z[c]));
  }
  passeSpaltenAn();
  passeHoeheAn();
}

void Tabelle::SetzeSichtbareZeilen(int zeilen) {
  // Negative counts become 0, which switches the height rule off.
  sichtbareZeilen_ = std::max(0, zeilen);
  passeHoeheAn();
}

void Tabelle::passeHoeheAn() {
  if (sichtbareZeilen_ == 0) return;
  int hoehe = 2 * frameWidth() + horizontalHeader()->sizeHint().height() +
              horizontalScrollBar()->sizeHint().height();
  // Rows not filled yet count with the default height: 5 wanted and 3 present give three real
  // heights plus two defaults.
  for (int r = 0; r < sichtbareZeilen_; ++r)
    hoehe += r < rowCount() ? rowHeight(r) : verticalHeader()->defaultSectionSize();
  setMinimumHeight(hoehe);
}

// Each column as wide as its widest text. Measured are only the longest
// texts of a column (and one character shorter, for wide letters): through
// the delegate, every cell of a long table costs more than filling it.
void Tabelle::passeSpaltenAn() {
  const int rand = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
  for (int c = 0; c < columnCount(); ++c) {
    qsizetype laengste = 0;
    for (int r = 0; r < rowCount(); ++r)
      if (const QTableWidgetItem* i = item(r, c)) laengste = std::max(laengste, i->text().size());
    int breite = 0;
    for (int r = 0; r < rowCount(); ++r) {
      const QTableWidgetItem* i = item(r, c);
      // With a longest text of 12 characters, those of 12 and 11 are measured and those of 10 or
      // fewer skipped.
      if (!i || i->text().size() + 1 < laengste) continue;
      const QVariant schrift = i->data(Qt::FontRole);
      // A cell's own font may set just some attributes; resolve takes the others from the table's
      // font.
      const QFontMetrics fm(schrift.isValid() ? schrift.value<QFont>().resolve(font()) : font());
      breite = std::max(breite, fm.horizontalAdvance(i->text()) + fm.horizontalAdvance(QLatin1Char(' ')));
    }
    setColumnWidth(c, std::max(horizontalHeader()->sectionSizeHint(c), breite + rand));
  }
}

void Tabelle::changeEvent(QEvent* e) {
  QTableWidget::changeEvent(e);
  if (e->type() != QEvent::FontChange) return;
  // Must precede the height step, which reads row heights and this default.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  passeSpaltenAn();
  passeHoeheAn();
}

QString Tabelle::AuswahlText() const {
  // Row by row in table order, whatever order the cells were selected in.
  std::map<int, std::map<int, QString>> zellen;
  // Unselected columns leave no gap: cells in columns 0 and 2 come out separated by a single tab.
  for (const QModelIndex& i : selectionModel()->selectedIndexes())
    zellen[i.row()][i.column()] = i.data().toString();
  QStringList zeilen;
  for (const auto& [r, spalten] : zellen) {
    QStringList z;
    for (const auto& [c, text] : spalten) z << text;
    zeilen << z.join('\t');
  }
  return zeilen.join('\n');
}

// The header comes first, and missing items become empty strings, so each row has exactly
// columnCount() fields.
std::vector<std::vector<std::string>> Tabelle::AlleZeilen() const {
  std::vector<std::vector<std::string>> alle;
  std::vector<std::string> kopf;
  for (int c = 0; c < columnCount(); ++c) {
    const QTableWidgetItem* k = horizontalHeaderItem(c);
    kopf.push_back(k ? s(k->text()) : std::string());
  }
  alle.push_back(kopf);
  for (int r = 0; r < rowCount(); ++r) {
    std::vector<std::string> z;
    for (int c = 0; c < columnCount(); ++c) {
      const QTableWidgetItem* i = item(r, c);
      z.push_back(i ? s(i->text()) : std::string());
    }
    alle.push_back(std::move(z));
  }
  return alle;
}

void Tabelle::SpeichereCsv(const std::string& vorschlag) {
  const auto datei = AktiverSpeicherDialog().Speichern(this, "Tabelle als CSV speichern", vorschlag);
  if (!datei) return;
  // A new file beside the chosen name, renamed over it: a link of that name
  // is replaced, not followed; a pipe or device is refused, never opened.
  const basis::Ersetzung e = basis::ErsetzeDatei(*datei, CsvText(AlleZeilen()));
  if (e.fehler != 0) num::RaiseEAFehler(e.fehler, num::EAVorgang::Schreiben);
}

void Tabelle::keyPressEvent(QKeyEvent* e) {
  // Caught before the base class, whose own copy takes just the current cell.
  if (e->matches(QKeySequence::Copy)) {
    QApplication::clipboard()->setText(AuswahlText());
    return;
  }
  QTableWidget::keyPressEvent(e);
}

void Tabelle::contextMenuEvent(QContextMenuEvent* e) {
  QMenu menue(this);
  QAction* kopieren = menue.addAction(QStringLiteral("Kopieren"));
  kopieren->setShortcut(QKeySequence::Copy);
  Verbinde(kopieren, &QAction::triggered, this,
           [this] { QApplication::clipboard()->setText(AuswahlText()); });
  QAction* csv = menue.addAction(QStringLiteral("Als CSV speichern …"));
  Verbinde(csv, &QAction::triggered, this, [this] { SpeichereCsv(csvName_); });
  if (zusatzMenue) zusatzMenue(menue);
  // exec blocks until the menu closes, so the menu on the stack outlives its actions' handlers;
  // extra entries must be added before it.
  menue.exec(e->globalPos());
}

} // namespace tk
