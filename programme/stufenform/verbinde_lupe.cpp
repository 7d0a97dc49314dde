// F12 in Stufenform: the exact view of the file opened last.
#include "programme/stufenform/verbinde_lupe.h"

#include "basis/toolkit.h"
#include "lupe/fenster/lupe_oeffnen.h"
#include "stufenform/fenster/MainRadud4.h"

namespace lupe {

void VerbindeLupe(stufenform::TFMainRadud4& fenster) {
  ZeigeF12Hinweis(fenster);
  tk::Verbinde(&fenster, &stufenform::TFMainRadud4::LupeGewuenscht, &fenster,
               [&fenster](const std::string& datei) { OeffneGleichungen(&fenster, datei); });
}

} // namespace lupe
