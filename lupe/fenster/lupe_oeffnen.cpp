#include "lupe/fenster/lupe_oeffnen.h"

#include "lupe/logik/summen.h"

#include <QPointer>

namespace lupe {

namespace {

// The process's Lupe, created when needed but not shown, as a window of its
// own owned by `besitzer`. It takes no part in ending the program: closing
// the owner ends it and takes the Lupe along.
TFLupe& lupeVon(QWidget* besitzer) {
  static QPointer<TFLupe> lupe;
  if (!lupe) {
    lupe = new TFLupe(besitzer);
    lupe->setAttribute(Qt::WA_DeleteOnClose);
  } else if (lupe->parentWidget() != besitzer) {
    lupe->setParent(besitzer, Qt::Window);
  }
  lupe->setAttribute(Qt::WA_QuitOnClose, false);
  return *lupe;
}

} // namespace

void ZeigeF12Hinweis(QWidget& fenster) { fenster.setToolTip(QString::fromUtf8(kF12Hinweis)); }

TFLupe& OeffneLupe(QWidget* besitzer, Thema thema) {
  TFLupe& lupe = lupeVon(besitzer);
  lupe.ZeigeThema(thema);
  lupe.show();
  lupe.raise();
  lupe.activateWindow();
  return lupe;
}

TFLupe& OeffneAusloeschung(QWidget* besitzer, Genauigkeit g, int paar) {
  lupeVon(besitzer).SeiteAusloeschung->Waehle(g, paar);
  return OeffneLupe(besitzer, Thema::Ausloeschung);
}

TFLupe& OeffneNullstellen(QWidget* besitzer, Genauigkeit g, const std::vector<davadur::Meldung>& meldungen) {
  TFLupe& lupe = OeffneLupe(besitzer, Thema::Nullstellen);
  lupe.SeiteNullstellen->Uebernimm(g, meldungen);
  return lupe;
}

TFLupe& OeffneSummen(QWidget* besitzer, const Summendaten& daten) {
  // The numbers first, so that showing the tab does not generate its own.
  if (daten.Anzahl() > 0) lupeVon(besitzer).SeiteSummen->UebernimmAusVudari(daten);
  return OeffneLupe(besitzer, Thema::Summen);
}

TFLupe& OeffneGleichungen(QWidget* besitzer, const std::string& pfad) {
  TFLupe& lupe = OeffneLupe(besitzer, Thema::Gleichungssysteme);
  if (!pfad.empty()) lupe.SeiteGleichungen->Lade(pfad);
  return lupe;
}

} // namespace lupe
