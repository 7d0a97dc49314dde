// A spin edit for an integer count: a text field with up/down buttons.
//
// Typing admits digits, "+", "-", the decimal separator and control keys
// other than Enter; any other key is refused with a beep. Enter too, unless
// the owner gives it a command (SetzeEingabe). The text is free
// while typing; Value() reads it: a text that is not a 32-bit integer counts
// as the minimum, an integer outside the limits as the nearer limit. Losing
// the focus replaces an integer outside the limits by the nearer limit; any
// other text stays as typed.
#pragma once

#include <QAbstractSpinBox>

#include <functional>
#include <optional>

namespace tk {

class SpinEdit : public QAbstractSpinBox {
public:
  explicit SpinEdit(QWidget* parent = nullptr);

  void SetMinValue(int v) { min_ = v; }
  void SetMaxValue(int v) { max_ = v; }
  int MinValue() const { return min_; }
  int MaxValue() const { return max_; }

  int Value() const;
  void SetValue(int v);
  // The text as it stands, unchecked, as if typed (a count taken over from
  // elsewhere).
  void SetzeText(const QString& text);
  // Puts the nearer limit in place of an integer outside the limits.
  void Normalisiere();

  // The refusal sound (QApplication::beep); tests count it.
  void SetzePiep(std::function<void()> piep) { piep_ = std::move(piep); }
  // What Enter does instead of the refusal (empty: the refusal).
  void SetzeEingabe(std::function<void()> eingabe) { eingabe_ = std::move(eingabe); }

  void stepBy(int steps) override;

protected:
  StepEnabled stepEnabled() const override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  int begrenzt(long long v) const;
  std::optional<int> ganzzahl() const; // the text as a 32-bit integer
  int min_ = 0;
  int max_ = 100;
  std::function<void()> piep_;
  std::function<void()> eingabe_;
};

} // namespace tk
