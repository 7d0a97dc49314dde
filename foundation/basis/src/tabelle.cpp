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
#include <cstdint>
#include <limits>
#include <map>
#include <unordered_map>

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

// Each column as wide as its widest text. Through the delegate, every cell
// of a long table costs more than filling it, and so does shaping each
// text: a text's width is taken as its characters' advances plus the
// kerning of each adjacent pair (each character and pair measured once),
// which is the shaped width for fonts that kern by pairs, and more where a
// ligature joins letters. The text of the largest such width is measured as
// drawn too. Texts in a font of their own, or with characters from U+0300
// on (combining marks, surrogates) or control characters, are measured as
// drawn.
void Tabelle::passeSpaltenAn() {
  const int rand = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
  // In fractions of a pixel, as the shaper adds them; rounded at the end.
  const QFontMetricsF grund(font());
  std::vector<qreal> vorschub(0x300, -1);
  std::unordered_map<std::uint32_t, qreal> unterschneidung;
  const auto zeichen = [&](char16_t u) {
    qreal& v = vorschub[u];
    if (v < 0) v = grund.horizontalAdvance(QChar(u));
    return v;
  };
  // -1: no width without shaping
  const auto geschaetzt = [&](const QString& text) -> qreal {
    qreal summe = 0;
    char16_t vorher = 0;
    for (const QChar ch : text) {
      const char16_t u = ch.unicode();
      if (u < 0x20 || u >= vorschub.size()) return -1;
      summe += zeichen(u);
      if (vorher != 0) {
        const auto [it, neu] = unterschneidung.try_emplace(std::uint32_t{vorher} << 16 | u, 0);
        if (neu) {
          const QChar paar[] = {QChar(vorher), QChar(u)};
          it->second = grund.horizontalAdvance(QString(paar, 2)) - zeichen(vorher) - zeichen(u);
        }
        summe += it->second;
      }
      vorher = u;
    }
    return std::max<qreal>(summe, 0);
  };
  const QFontMetrics ganz(font());
  for (int c = 0; c < columnCount(); ++c) {
    int breite = 0;
    const QTableWidgetItem* breitestes = nullptr;
    qreal breitesteSchaetzung = -1;
    for (int r = 0; r < rowCount(); ++r) {
      const QTableWidgetItem* i = item(r, c);
      if (!i) continue;
      const QString text = i->text();
      const QVariant schrift = i->data(Qt::FontRole);
      const qreal s = schrift.isValid() ? -1 : geschaetzt(text);
      if (s < 0) {
        const QFontMetrics fm(schrift.isValid() ? schrift.value<QFont>().resolve(font()) : font());
        breite = std::max(breite, fm.horizontalAdvance(text) + fm.horizontalAdvance(QLatin1Char(' ')));
      } else if (s > breitesteSchaetzung) {
        breitesteSchaetzung = s;
        breitestes = i;
      }
    }
    if (breitestes) {
      const int leer = ganz.horizontalAdvance(QLatin1Char(' '));
      breite = std::max({breite, qRound(breitesteSchaetzung) + leer, ganz.horizontalAdvance(breitestes->text()) + leer});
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
