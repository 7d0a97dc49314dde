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
  MitF12(fenster, [thema] { OeffneLupe(thema); });
}

TFLupe& OeffneNullstellen(Genauigkeit g, const std::vector<davadur::Meldung>& meldungen) {
  TFLupe& lupe = OeffneLupe(Thema::Nullstellen);
  lupe.Nullstellen->Uebernimm(g, meldungen);
  return lupe;
}

void MitF12(QWidget* fenster, std::function<void()> oeffne) {
  auto* taste = new QShortcut(QKeySequence(Qt::Key_F12), fenster);
  tk::Verbinde(taste, &QShortcut::activated, fenster, [oeffne = std::move(oeffne)] { oeffne(); });
}

} // namespace lupe
