#include "lupe/fenster/seitenhilfen.h"

#include "basis/toolkit.h"
#include "lupe/logik/dezimal.h"
#include "lupe/logik/praezisionsreihe.h"
#include "numerik/format.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>

#include <algorithm>
#include <cmath>
#include <map>

namespace lupe {

using tk::q;

namespace {

// A wrapped label that lays its text out once per text, font and width:
// layouts ask a label's height for a width many times, and a selectable
// label answers each time by laying out its whole text again.
class ErklaerungsLabel final : public QLabel {
public:
  using QLabel::QLabel;
  int heightForWidth(int breite) const override {
    if (text() != text_ || font() != schrift_ || hoehen_.size() > 64) {
      hoehen_.clear();
      text_ = text();
      schrift_ = font();
    }
    const auto [it, neu] = hoehen_.try_emplace(breite, 0);
    if (neu) it->second = QLabel::heightForWidth(breite);
    return it->second;
  }

private:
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
  if (!groessen.isEmpty()) teiler->setSizes(groessen);
  return teiler;
}

QComboBox* Genauigkeitswahl(QHBoxLayout* zeile, QWidget* parent, const QString& beschriftung,
                            const char* name) {
  auto* l = new QLabel(beschriftung, parent);
  auto* wahl = new QComboBox(parent);
  wahl->setObjectName(QString::fromUtf8(name));
  for (const Genauigkeit g : {Genauigkeit::Single, Genauigkeit::Double, Genauigkeit::Extended})
    wahl->addItem(QString::fromUtf8(Name(g)));
  l->setBuddy(wahl);
  zeile->addWidget(l);
  zeile->addWidget(wahl);
  return wahl;
}

Genauigkeit Gewaehlt(const QComboBox* wahl) {
  return static_cast<Genauigkeit>(std::clamp(wahl->currentIndex(), 0, 2));
}

QString ZiffernOderExakt(double z, const char* unendlich) {
  return std::isinf(z) ? QString::fromUtf8(unendlich) : q(ZiffernText(z));
}

QString ExaktText(const mpq_class& x) {
  return HatHoechstens(x, 30) ? q(DezimalVoll(x)) : QStringLiteral("≈ ") + q(DezimalText(x, 30));
}

QString MitSeparator(const char* text) {
  return QString::fromUtf8(text).replace(',', q(num::DecimalSeparator()));
}

} // namespace lupe
