// F12 in Davadur: with the root scan chosen in the list, the tab on it, with
// the reports the memo shows when there are some; else the test polynomial.
#include "lupe/fenster/lupe_oeffnen.h"

#include "basis/toolkit.h"
#include "davadur/fenster/MainDavadur.h"

namespace lupe {

void VerbindeLupe(davadur::TFMainDavadur& fenster) {
  ZeigeF12Hinweis(fenster);
  tk::Verbinde(&fenster, &davadur::TFMainDavadur::LupeGewuenscht, &fenster,
               [&fenster](bool nullstellensuche, const std::optional<davadur::Suchlauf>& lauf) {
                 if (!nullstellensuche)
                   OeffneLupe(&fenster, Thema::Testpolynom);
                 else if (lauf)
                   OeffneNullstellen(&fenster, lauf->genauigkeit, lauf->meldungen);
                 else
                   OeffneLupe(&fenster, Thema::Nullstellen);
               });
}

} // namespace lupe
