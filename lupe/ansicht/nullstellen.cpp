/*
 * Presents the sign changes a root scan reported, as a table and as a plot around one of them, and
 * keeps the latest judged scan per precision. Suchlaeufe stores a scan through Uebernimm or
 * Eigene; Zeige and its Umgebung then pass the stored one to NullstellenAnzeige and
 * UmgebungAnzeige. A row of the table and its plot belong together by position in bild.wechsel.
 * Before a scan is stored, the tab shows an introduction and there is no plot.
 */
#include "lupe/ansicht/nullstellen.h"

#include "lupe/logik/dezimal.h"
#include "lupe/logik/extended.h"
#include "lupe/logik/praezisionsreihe.h"
#include "numerik/format.h"

#include <cmath>

namespace lupe {

namespace {

std::string ZahlText(num::Extended v) { return num::FloatToStr(v); }

} // namespace

std::string SucheLaeuft(Genauigkeit g) {
  return std::string("Die Suche in ") + Name(g) + " läuft (" + std::to_string(RasterVon(g).n) + " Schritte) …";
}
std::string SucheAbgebrochen(Genauigkeit g) { return std::string("Die Suche in ") + Name(g) + " wurde abgebrochen."; }
std::string SucheFehlgeschlagen(Genauigkeit g, const std::string& fehler) {
  return std::string("Die Suche in ") + Name(g) + " ist fehlgeschlagen: " + fehler;
}

std::string QuelleEigeneSuche() { return "Eigene Suche"; }
std::string QuelleDavadur() { return "Meldungen aus Davadur"; }

// A null `lauf` means no scan yet: the result then ends after the three texts, without count or
// table, and `ort` is used only there.
Anzeige NullstellenAnzeige(Genauigkeit g, const Suchlauf* lauf, std::string_view ort) {
  Anzeige a;
  a.Text("polynom", PolynomText()).Text("warum", WarumKeinVorzeichen());
  if (!lauf) {
    a.Text("status", std::string("Die Suche in ") + Name(g) + " hat " + std::to_string(RasterVon(g).n) +
                         " Schritte und braucht einige Sekunden bis Minuten. „Suche starten“ rechnet sie im "
                         "Hintergrund; " +
                         std::string(ort) + " bleibt bedienbar.");
    return a;
  }
  a.Text("status", lauf->quelle + ", Suche in " + Name(g) + ": " + std::to_string(lauf->raster.n) +
                       " Schritte der Weite " + ZahlText(lauf->raster.d) + " ab x0 = " + ZahlText(lauf->raster.x0) +
                       ".");
  a.Text("zaehlung", Zaehlzeile(lauf->bild));
  Tabelle t{kWechselTabelle,
            {"Nr.", "Urteil", "Richtige Ziffern von p", "Fehler von p in ulp", "Schranke bei x", "Schritt k",
             "x davor", "x (gemeldet)", "p davor (berechnet)", "p (berechnet)", "P davor (exakt)", "P (exakt)"},
            {},
            {},
            {}};
  // Numbering starts at 1, whereas UmgebungAnzeige takes a 0-based row: the change listed as Nr. 3
  // is zeile 2.
  int nr = 0;
  for (const Wechsel& w : lauf->bild.wechsel) {
    // Digits, ulp error and bound all refer to the reported x, the point after the change. The
    // point before it appears only with its values.
    const double ziffern = RichtigeZiffern(w.bei.p, w.bei.exakt);
    t.zeilen.push_back({std::to_string(++nr), w.echt ? "echt" : "Rundungsrauschen",
                        ZiffernOderExakt(ziffern, "exakt"), Kurz(FehlerUlp(g, w.bei.p, w.bei.exakt)),
                        Kurz(w.bei.schranke.get_d()), std::to_string(w.k), ZahlText(w.xVorher), ZahlText(w.x),
                        ZahlText(w.vorher.p), ZahlText(w.bei.p), DezimalText(w.vorher.exakt, 6),
                        DezimalText(w.bei.exakt, 6)});
  }
  a.tabellen.emplace_back("tabelle", std::move(t));
  return a;
}

Anzeige UmgebungAnzeige(Genauigkeit g, const Suchlauf& lauf, int zeile) {
  Anzeige a;
  // Tested before the cast to size_t, which would turn -1 into a huge index. The caller gets an
  // Anzeige without a plot.
  if (zeile < 0 || zeile >= static_cast<int>(lauf.bild.wechsel.size())) return a;
  const Wechsel& w = lauf.bild.wechsel[static_cast<std::size_t>(zeile)];
  // Distances from xm are taken between exact rationals and rounded to double only afterwards.
  // Rounding the Extended positions first could blur or merge neighbouring scan points.
  const mpq_class xm = ExaktVon(w.x);
  Reihe berechnet{std::string("p berechnet (") + Name(g) + ")", Reihe::Art::Punkte, {0, 70, 200}, {}};
  Reihe exakt{"P(x) exakt", Reihe::Art::Linie, {200, 0, 0}, {}};
  Reihe band{"Fehlerschranke um P(x) exakt", Reihe::Art::Band, {255, 210, 140}, {}};
  // The upper edge is collected apart because the outline needs it backwards. For points at dx 0
  // and 1 with upper values 5 and 6, oben is {0, 5, 1, 6}, and the loop below appends 1, 6 and
  // then 0, 5, which closes the outline.
  std::vector<double> oben;
  for (const Umgebungspunkt& u : Umgebung(g, lauf.raster, w.k)) {
    const double dx = mpq_class(ExaktVon(u.x) - xm).get_d();
    // punkte is one flat list with x and y alternating, so each step appends exactly two numbers
    // to every series.
    berechnet.punkte.insert(berechnet.punkte.end(), {dx, ExaktVon(u.a.p).get_d()});
    exakt.punkte.insert(exakt.punkte.end(), {dx, u.a.exakt.get_d()});
    band.punkte.insert(band.punkte.end(), {dx, mpq_class(u.a.exakt - u.a.schranke).get_d()});
    oben.insert(oben.end(), {dx, mpq_class(u.a.exakt + u.a.schranke).get_d()});
  }
  // The band: its lower edge left to right, then its upper edge back.
  for (std::size_t i = oben.size(); i >= 2; i -= 2) band.punkte.insert(band.punkte.end(), {oben[i - 2], oben[i - 1]});
  // The zero line runs from the first to the last x of the exact curve: three points make six
  // numbers, and the last x is at index 6 - 2 = 4. This needs at least one point, and has to come
  // before exakt is moved into the plot.
  Reihe null{"Null", Reihe::Art::Linie, {120, 120, 120}, {exakt.punkte.front(), 0.0, exakt.punkte[exakt.punkte.size() - 2], 0.0}};
  a.plot = Plot{"Vorzeichenwechsel Nr. " + std::to_string(zeile + 1) + " bei xₘ = " + ZahlText(w.x) + ", ±50 Schritte",
                "x − xₘ",
                "P(x)",
                false,
                {std::move(band), std::move(null), std::move(exakt), std::move(berechnet)}};
  return a;
}

// The raster used for judging is stored with the result, since UmgebungAnzeige later applies the
// step number w.k to it. An earlier scan in g is replaced, whatever its source.
void Suchlaeufe::Uebernimm(Genauigkeit g, const std::vector<davadur::Meldung>& meldungen) {
  const davadur::Raster r = RasterVon(g);
  laeufe_[static_cast<std::size_t>(g)] = Suchlauf{r, Beurteile(g, r, meldungen), QuelleDavadur()};
}

// The raster isn't passed along but taken from RasterVon(g), so `bild` must come from a scan over
// that same raster.
void Suchlaeufe::Eigene(Genauigkeit g, Rauschbild bild) {
  laeufe_[static_cast<std::size_t>(g)] = Suchlauf{RasterVon(g), std::move(bild), QuelleEigeneSuche()};
}

// An empty slot becomes the null pointer that selects the introduction. The pointer refers into
// laeufe_ and is used only during the call.
Anzeige Suchlaeufe::Zeige(Genauigkeit g, std::string_view ort) const {
  const auto& lauf = laeufe_[static_cast<std::size_t>(g)];
  return NullstellenAnzeige(g, lauf ? &*lauf : nullptr, ort);
}

// An empty slot and a row outside the table give the same result, an Anzeige without a plot.
Anzeige Suchlaeufe::Umgebung(Genauigkeit g, int zeile) const {
  const auto& lauf = laeufe_[static_cast<std::size_t>(g)];
  return lauf ? UmgebungAnzeige(g, *lauf, zeile) : Anzeige();
}

} // namespace lupe
