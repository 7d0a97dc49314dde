#include "lupe/fenster/lupe_oeffnen.h"

#include "basis/toolkit.h"
#include "lupe/fenster/FLupe.h"
#include "lupe/fenster/TabGleichungen.h"
#include "lupe/fenster/TabSummen.h"
#include "lupe/logik/summen.h"

#include <QPointer>
#include <QShortcut>

namespace lupe {

namespace {
// The process's Lupe, created when needed but not shown.
TFLupe& Lupe() {
  static QPointer<TFLupe> lupe;
  if (!lupe) {
    lupe = new TFLupe();
    lupe->setAttribute(Qt::WA_DeleteOnClose);
  }
  return *lupe;
}
} // namespace

TFLupe& OeffneLupe(Thema thema) {
  TFLupe& lupe = Lupe();
  lupe.ZeigeThema(thema);
  lupe.show();
  lupe.raise();
  lupe.activateWindow();
  return lupe;
}

void MitF12(QWidget* fenster, Thema thema) {
  MitF12(fenster, [thema] { OeffneLupe(thema); });
}

TFLupe& OeffneNullstellen(Genauigkeit g, const std::vector<davadur::Meldung>& meldungen) {
  TFLupe& lupe = OeffneLupe(Thema::Nullstellen);
  lupe.SeiteNullstellen->Uebernimm(g, meldungen);
  return lupe;
}

void MitF12(QWidget* fenster, std::function<void()> oeffne) {
  auto* taste = new QShortcut(QKeySequence(Qt::Key_F12), fenster);
  tk::Verbinde(taste, &QShortcut::activated, fenster, [oeffne = std::move(oeffne)] { oeffne(); });
}

TFLupe& OeffneSummen(const Summendaten& daten) {
  // The numbers first, so that showing the tab does not generate its own.
  if (daten.Anzahl() > 0) Lupe().SeiteSummen->UebernimmAusVudari(daten);
  return OeffneLupe(Thema::Summen);
}

TFLupe& OeffneGleichungen(const std::string& pfad) {
  TFLupe& lupe = OeffneLupe(Thema::Gleichungssysteme);
  if (!pfad.empty()) lupe.SeiteGleichungen->Lade(pfad);
  return lupe;
}

} // namespace lupe
