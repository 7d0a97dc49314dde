/*
 * Builds the tabs' widgets and copies display data, which knows nothing of Qt, into them. Widgets
 * are created with a parent that owns them, so callers keep the returned pointers but do not
 * delete them. NeueTabelle makes an empty table that Fuelle fills later, and Zeichne does the same
 * for a plot made elsewhere. Genauigkeitswahl and Gewaehlt belong together: the order in which one
 * adds its entries gives the numbers the other casts back.
 */
#include "lupe/fenster/seitenhilfen.h"

#include "basis/toolkit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>

#include <algorithm>
#include <map>
#include <vector>

namespace lupe {

using tk::q;

namespace {

// A wrapped label that lays its text out once per text, font and width:
// layouts ask a label's height for a width many times, and a selectable
// label answers each time by laying out its whole text again.
class ErklaerungsLabel final : public QLabel {
public:
  using QLabel::QLabel;
  // Heights stay valid only for the text and font they were measured with, so a change in either
  // empties the cache. It is also emptied once it holds more than 64 widths, which bounds it while
  // a window is being resized.
  int heightForWidth(int breite) const override {
    if (text() != text_ || font() != schrift_ || hoehen_.size() > 64) {
      hoehen_.clear();
      text_ = text();
      schrift_ = font();
    }
    // The 0 is a placeholder: one lookup both finds a known width and reserves the entry for a new
    // one, which is measured right after.
    const auto [it, neu] = hoehen_.try_emplace(breite, 0);
    if (neu) it->second = QLabel::heightForWidth(breite);
    return it->second;
  }

private:
  // Mutable because heightForWidth is const yet has to update the cache.
  mutable QString text_;
  mutable QFont schrift_;
  mutable std::map<int, int> hoehen_;
};

} // namespace

QLabel* Erklaerung(const QString& text, QWidget* parent, const char* name) {
  auto* l = new ErklaerungsLabel(text, parent);
  if (name) l->setObjectName(QString::fromUtf8(name));
  l->setWordWrap(true);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  return l;
}

tk::Tabelle* NeueTabelle(QWidget* parent, const QString& name, const std::string& csvName,
                         const QString& zugriffsname) {
  auto* t = new tk::Tabelle(parent);
  t->setObjectName(name);
  t->SetzeCsvName(csvName);
  t->setAccessibleName(zugriffsname);
  return t;
}

QSplitter* Teiler(Qt::Orientation richtung, QWidget* parent, QWidget* erstes, QWidget* zweites,
                  const QList<int>& groessen) {
  auto* teiler = new QSplitter(richtung, parent);
  teiler->addWidget(erstes);
  teiler->addWidget(zweites);
  // The sizes apply to panes already in the splitter, so this follows both addWidget calls.
  if (!groessen.isEmpty()) teiler->setSizes(groessen);
  return teiler;
}

QComboBox* Genauigkeitswahl(QHBoxLayout* zeile, QWidget* parent, const QString& beschriftung,
                            const char* name) {
  auto* l = new QLabel(beschriftung, parent);
  auto* wahl = new QComboBox(parent);
  wahl->setObjectName(QString::fromUtf8(name));
  // The order must match the enumerators' values, as Gewaehlt casts the index straight to
  // Genauigkeit.
  for (const Genauigkeit g : {Genauigkeit::Single, Genauigkeit::Double, Genauigkeit::Extended})
    wahl->addItem(QString::fromUtf8(Name(g)));
  l->setBuddy(wahl);
  zeile->addWidget(l);
  zeile->addWidget(wahl);
  return wahl;
}

Genauigkeit Gewaehlt(const QComboBox* wahl) {
  // Without a selection the index is -1, which the clamp turns into 0, the first entry.
  return static_cast<Genauigkeit>(std::clamp(wahl->currentIndex(), 0, 2));
}

void Fuelle(tk::Tabelle* tabelle, const Tabelle& daten) {
  QStringList kopf;
  for (const std::string& k : daten.kopf) kopf << q(k);
  std::vector<QStringList> zeilen;
  zeilen.reserve(daten.zeilen.size());
  for (const auto& z : daten.zeilen) {
    QStringList zeile;
    for (const std::string& t : z) zeile << q(t);
    zeilen.push_back(std::move(zeile));
  }
  tabelle->Fuelle(kopf, zeilen);
  if (!daten.name.empty()) tabelle->setAccessibleName(q(daten.name));
  // Runs after the fill because the cells must exist: each row listed needs an item in every
  // column, as the pointer is used unchecked.
  for (const int r : daten.fett) {
    for (int c = 0; c < tabelle->columnCount(); ++c) {
      QTableWidgetItem* i = tabelle->item(r, c);
      QFont f = i->font();
      f.setBold(true);
      i->setFont(f);
    }
  }
  // Bold text is wider, so the columns are measured again.
  if (!daten.fett.empty()) tabelle->resizeColumnsToContents();
}

void Zeichne(tk::Plot* plot, const Plot& daten) {
  plot->Leere();
  plot->SetzeTitel(q(daten.titel));
  plot->SetzeAchsen(q(daten.x), q(daten.y));
  plot->SetzeLogY(daten.logY);
  for (const Reihe& r : daten.reihen) {
    const QColor farbe(r.farbe.r, r.farbe.g, r.farbe.b);
    if (r.art == Reihe::Art::Band) {
      // The outline back to a band: the lower edge left to right, then the
      // upper edge right to left.
      tk::Plot::Band band{q(r.name), farbe, {}, {}, {}};
      // Each step across the band uses two points, thus four numbers. With {0,1, 1,2, 1,5, 0,4} n
      // is 2: i = 0 gives x 0, lower 1 and upper punkte[7] = 4; i = 1 gives x 1, lower 2 and upper
      // punkte[5] = 5. The upper edge's own x values are not read, so it must mirror those of the
      // lower edge.
      const std::size_t n = r.punkte.size() / 4;
      for (std::size_t i = 0; i < n; ++i) {
        band.x.push_back(r.punkte[2 * i]);
        band.unten.push_back(r.punkte[2 * i + 1]);
        band.oben.push_back(r.punkte[r.punkte.size() - 2 * i - 1]);
      }
      plot->SetzeBand(std::move(band));
      continue;
    }
    const tk::Plot::Art art = r.art == Reihe::Art::Stufen   ? tk::Plot::Art::Stufen
                              : r.art == Reihe::Art::Punkte ? tk::Plot::Art::Punkte
                                                            : tk::Plot::Art::Linie;
    tk::Plot::Reihe reihe{q(r.name), art, farbe, {}};
    reihe.punkte.reserve(r.punkte.size() / 2);
    // Coordinates lie flat as x, y pairs; testing i + 1 leaves out an unpaired last number and
    // copes with an empty list.
    for (std::size_t i = 0; i + 1 < r.punkte.size(); i += 2) reihe.punkte.emplace_back(r.punkte[i], r.punkte[i + 1]);
    plot->FuegeHinzu(std::move(reihe));
  }
}

} // namespace lupe
