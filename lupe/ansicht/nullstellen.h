// The tab "Nullstellen": the sign changes of Davadur's root scan judged by
// the exact P.
#pragma once

#include "lupe/ansicht/ansicht.h"
#include "lupe/logik/rauschen.h"

#include <string>
#include <string_view>

namespace lupe {

// A finished scan in one precision, judged, and where it comes from.
struct Suchlauf {
  davadur::Raster raster;
  Rauschbild bild;
  std::string quelle; // QuelleEigeneSuche() or QuelleDavadur()
};
std::string QuelleEigeneSuche();
std::string QuelleDavadur();

// Texts "polynom", "warum" and "status"; with a scan also "zaehlung" and
// table "tabelle" (one row per reported change). `ort` is what stays usable
// while a scan runs ("das Fenster", "die Seite").
Anzeige NullstellenAnzeige(Genauigkeit g, const Suchlauf* lauf, std::string_view ort);
// The plot around change `zeile` (0-based) of the table: the computed p, the
// exact P and the band of the error bound; nothing for another row.
Anzeige UmgebungAnzeige(Genauigkeit g, const Suchlauf& lauf, int zeile);

} // namespace lupe
