// TFLupe: the Genauigkeitslupe. One tab per topic; each tab shows what a
// window of the suite computes and why, against exact values.
#pragma once

#include "lupe/fenster/TabAusloeschung.h"
#include "lupe/fenster/TabBitansicht.h"
#include "lupe/fenster/TabGleichungen.h"
#include "lupe/fenster/TabNullstellen.h"
#include "lupe/fenster/TabSummen.h"
#include "lupe/fenster/TabTestpolynom.h"

#include <QTabWidget>
#include <QWidget>

namespace lupe {

enum class Thema { Testpolynom,
                   Ausloeschung,
                   Bitansicht,
                   Nullstellen,
                   Summen,
                   Gleichungssysteme };

class TFLupe : public QWidget {
public:
  // A window of its own also with a parent, which owns it.
  explicit TFLupe(QWidget* parent = nullptr);

  void ZeigeThema(Thema thema);

  QTabWidget* Tabs;
  TabTestpolynom* SeiteTestpolynom;
  TabAusloeschung* SeiteAusloeschung;
  TabBitansicht* SeiteBitansicht;
  TabNullstellen* SeiteNullstellen;
  TabSummen* SeiteSummen;
  TabGleichungen* SeiteGleichungen;
};

} // namespace lupe
