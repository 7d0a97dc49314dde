#include "basis/spinedit.h"

#include "numerik/format.h"
#include "numerik/ganzzahl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace tk {

SpinEdit::SpinEdit(QWidget* parent) : QAbstractSpinBox(parent), piep_([] { QApplication::beep(); }) {
  // The base class keeps no value of its own: no tracking while typing.
  setKeyboardTracking(false);
  setAccelerated(false);
  lineEdit()->setText(QStringLiteral("0"));
}

int SpinEdit::begrenzt(long long v) const {
  if (v < min_) return min_;
  if (v > max_) return max_;
  return static_cast<int>(v);
}

// Qt trims every kind of blank around the text; the rule itself is the
// count's own.
std::optional<int> SpinEdit::ganzzahl() const { return num::GanzzahlAusText(text().trimmed().toStdString()); }

int SpinEdit::Value() const {
  const std::optional<int> v = ganzzahl();
  return v ? begrenzt(*v) : min_;
}

void SpinEdit::SetValue(int v) { lineEdit()->setText(QString::number(begrenzt(v))); }

void SpinEdit::SetzeText(const QString& text) { lineEdit()->setText(text); }

void SpinEdit::Normalisiere() {
  const std::optional<int> v = ganzzahl();
  if (v && begrenzt(*v) != *v) lineEdit()->setText(QString::number(begrenzt(*v)));
}

void SpinEdit::stepBy(int steps) { SetValue(begrenzt(static_cast<long long>(Value()) + steps)); }

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
  return StepUpEnabled | StepDownEnabled;
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && eingabe_ && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    event->accept();
    Normalisiere();
    eingabe_();
    return;
  }
  // Shortcuts with Ctrl, Alt or Meta (select all, copy, paste, ...) are
  // control keys whatever text the platform attaches to them.
  const bool kuerzel =
      event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (kuerzel && !enter) {
    QAbstractSpinBox::keyPressEvent(event);
    return;
  }
  bool zulaessig = !enter;
  const QString sep = QString::fromStdString(num::DecimalSeparator());
  // Keys without a character (arrows, Home, Delete, ...) pass unchanged.
  for (const QChar c : event->text()) {
    const bool ok = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') ||
                    c == QLatin1Char('-') || sep.contains(c) || c.unicode() < 0x20 ||
                    c.unicode() == 0x7f;
    if (!ok || c == QLatin1Char('\r') || c == QLatin1Char('\n')) zulaessig = false;
  }
  if (!zulaessig) {
    event->accept();
    if (piep_) piep_();
    return;
  }
  QAbstractSpinBox::keyPressEvent(event);
}

void SpinEdit::focusOutEvent(QFocusEvent* event) {
  QAbstractSpinBox::focusOutEvent(event);
  Normalisiere();
}

} // namespace tk
