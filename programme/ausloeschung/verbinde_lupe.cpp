// F12 in Ausloeschung: the steps of the current cell's table and pair.
#include "programme/ausloeschung/verbinde_lupe.h"

#include "ausloeschung/fenster/Main.h"
#include "basis/toolkit.h"
#include "lupe/fenster/lupe_oeffnen.h"

namespace lupe {

void VerbindeLupe(ausl::TFMain& fenster) {
  ZeigeF12Hinweis(fenster);
  tk::Verbinde(&fenster, &ausl::TFMain::LupeGewuenscht, &fenster,
               [&fenster](const std::optional<ausl::Herkunft>& zelle) {
                 if (zelle)
                   OeffneAusloeschung(&fenster, zelle->genauigkeit, zelle->paar);
                 else
                   OeffneLupe(&fenster, Thema::Ausloeschung);
               });
}

} // namespace lupe
