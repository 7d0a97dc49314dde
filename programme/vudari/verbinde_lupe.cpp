// F12 in Vudari: the exact sums of the numbers generated last.
#include "programme/vudari/verbinde_lupe.h"

#include "basis/toolkit.h"
#include "lupe/fenster/lupe_oeffnen.h"
#include "lupe/logik/summen.h"
#include "vudari/fenster/MainVudari.h"

namespace lupe {

void VerbindeLupe(vudari::TFMainVudari& fenster) {
  ZeigeF12Hinweis(fenster);
  tk::Verbinde(&fenster, &vudari::TFMainVudari::LupeGewuenscht, &fenster,
               [&fenster](const vudari::Experiment& e) { OeffneSummen(&fenster, AusExperiment(e)); });
}

} // namespace lupe
