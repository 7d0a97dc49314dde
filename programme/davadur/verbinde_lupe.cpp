// F12 in Davadur: with the root scan chosen in the list, the tab on it, with
// the reports the memo shows when there are some; with one of the 2×2
// systems, that system in "Gleichungssysteme"; else the test polynomial.
#include "programme/davadur/verbinde_lupe.h"

#include "basis/toolkit.h"
#include "davadur/fenster/MainDavadur.h"
#include "lupe/fenster/lupe_oeffnen.h"

#include <QComboBox>

namespace lupe {

void VerbindeLupe(davadur::TFMainDavadur& fenster) {
  ZeigeF12Hinweis(fenster);
  tk::Verbinde(&fenster, &davadur::TFMainDavadur::LupeGewuenscht, &fenster,
               [&fenster](bool nullstellensuche, const std::optional<davadur::Suchlauf>& lauf) {
                 // Entries 1 to 4 of the list are the 2×2 systems.
                 const int eintrag = fenster.cbEquation->currentIndex();
                 if (nullstellensuche) {
                   if (lauf)
                     OeffneNullstellen(&fenster, lauf->genauigkeit, lauf->meldungen);
                   else
                     OeffneLupe(&fenster, Thema::Nullstellen);
                 } else if (eintrag >= 1 && eintrag <= 4) {
                   OeffneLupe(&fenster, Thema::Gleichungssysteme).SeiteGleichungen->ZeigeDavadurSystem(eintrag);
                 } else {
                   OeffneLupe(&fenster, Thema::Testpolynom);
                 }
               });
}

} // namespace lupe
