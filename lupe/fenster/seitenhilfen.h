// Small pieces every tab of the Lupe builds from.
#pragma once

#include "basis/toolkit.h"
#include "lupe/logik/praezisionsreihe.h"

#include <QLabel>
#include <QString>

#include <cmath>

namespace lupe {

// A wrapped, selectable label: explanations and definitions under a table.
inline QLabel* Erklaerung(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setWordWrap(true);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  return l;
}

// Correct digits with one decimal, or `unendlich` when there is no error.
inline QString ZiffernOderExakt(double z, const char* unendlich) {
  return std::isinf(z) ? QString::fromUtf8(unendlich) : tk::q(ZiffernText(z));
}

} // namespace lupe
