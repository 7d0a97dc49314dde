#include "fenster/lupe_oeffnen.h"

#include "basis/toolkit.h"
#include "fenster/FLupe.h"

#include <QPointer>
#include <QShortcut>

namespace lupe {

TFLupe& OeffneLupe(Thema thema) {
  static QPointer<TFLupe> lupe;
  if (!lupe) {
    lupe = new TFLupe();
    lupe->setAttribute(Qt::WA_DeleteOnClose);
  }
  lupe->ZeigeThema(thema);
  lupe->show();
  lupe->raise();
  lupe->activateWindow();
  return *lupe;
}

void MitF12(QWidget* fenster, Thema thema) {
  auto* taste = new QShortcut(QKeySequence(Qt::Key_F12), fenster);
  tk::Verbinde(taste, &QShortcut::activated, fenster, [thema] { OeffneLupe(thema); });
}

} // namespace lupe
