// TFLupe: the Genauigkeitslupe. One tab per topic; each tab shows what a
// window of the suite computes and why, against exact values.
#pragma once

#include "lupe/fenster/TabAusdruck.h"
#include "lupe/fenster/TabAusloeschung.h"
#include "lupe/fenster/TabBitansicht.h"
#include "lupe/fenster/TabGleichungen.h"
#include "lupe/fenster/TabNullstellen.h"
#include "lupe/fenster/TabSummen.h"
#include "lupe/fenster/TabTestpolynom.h"

#include <QTabWidget>
#include <QWidget>

#include <functional>

namespace lupe {

enum class Thema { Testpolynom,
                   Ausloeschung,
                   Bitansicht,
                   Nullstellen,
                   Summen,
                   Gleichungssysteme,
                   Ausdruck };

// A tab built when it is first shown or first asked for: until then an empty
// stand-in holds its place in the tab widget. `->` and the conversion to T*
// build it, so the callers use it as the tab itself.
template <class T>
class Seite {
public:
  // Building does not change what the Lupe shows: also through const.
  T* Hole() const {
    if (!seite_) seite_ = bauer_();
    return seite_;
  }
  T* operator->() const { return Hole(); }
  operator T*() const { return Hole(); }
  bool Gebaut() const { return seite_ != nullptr; }

private:
  friend class TFLupe;
  std::function<T*()> bauer_;
  mutable T* seite_ = nullptr;
};

class TFLupe : public QWidget {
public:
  // A window of its own also with a parent, which owns it.
  explicit TFLupe(QWidget* parent = nullptr);

  void ZeigeThema(Thema thema);

  // The zoom of text, tables and plots in steps of 20 % (0: the desktop's
  // size), the same for every Lupe of the process; Ctrl+Plus, Ctrl+Minus
  // and Ctrl+0 change it.
  static constexpr int kZoomMin = -3;
  static constexpr int kZoomMax = 8;
  void SetzeZoom(int stufe);
  static int Zoom();

  QTabWidget* Tabs;
  Seite<TabTestpolynom> SeiteTestpolynom;
  Seite<TabAusloeschung> SeiteAusloeschung;
  Seite<TabBitansicht> SeiteBitansicht;
  Seite<TabNullstellen> SeiteNullstellen;
  Seite<TabSummen> SeiteSummen;
  Seite<TabGleichungen> SeiteGleichungen;
  Seite<TabAusdruck> SeiteAusdruck;

protected:
  void showEvent(QShowEvent* e) override;

private:
  template <class T>
  void stelleAuf(Seite<T>& seite, Thema thema, const QString& titel, std::function<void(T&)> danach = {});
  void baue(int index);
  void passeInDenBildschirm();

  std::function<void()> bauer_[7];
  bool ersetzt_ = false;
  bool gezeigt_ = false;
  double grundgroesse_ = 0; // point size at zoom 0
};

} // namespace lupe
