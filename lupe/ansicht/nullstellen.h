// The tab "Nullstellen": the sign changes of Davadur's root scan judged by
// the exact P.
#pragma once

#include "lupe/ansicht/ansicht.h"
#include "lupe/logik/rauschen.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lupe {

// The tab's fixed texts.
inline constexpr const char* kKnopfSucheStarten = "Suche starten";
inline constexpr const char* kKnopfAbbrechen = "Abbrechen";
inline constexpr const char* kFortschrittSuche = "Fortschritt der Suche";
inline constexpr const char* kWechselTabelle = "Gemeldete Vorzeichenwechsel";

// The status line while a scan runs, after "Abbrechen", after a failure.
std::string SucheLaeuft(Genauigkeit g);
std::string SucheAbgebrochen(Genauigkeit g);
std::string SucheFehlgeschlagen(Genauigkeit g, const std::string& fehler);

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

// The tab's finished scans, one per precision, judged: the window's tab and
// the page's module each hold one.
class Suchlaeufe {
public:
  // Davadur's reports of its scan in g, judged here.
  void Uebernimm(Genauigkeit g, const std::vector<davadur::Meldung>& meldungen);
  // The tab's own scan in g, judged.
  void Eigene(Genauigkeit g, Rauschbild bild);
  // The scan in g, or what the tab shows before there is one; `ort` as for
  // NullstellenAnzeige.
  Anzeige Zeige(Genauigkeit g, std::string_view ort) const;
  // The plot around change `zeile` of the scan in g; nothing without it.
  Anzeige Umgebung(Genauigkeit g, int zeile) const;

private:
  std::array<std::optional<Suchlauf>, 3> laeufe_; // by Genauigkeit
};

} // namespace lupe
