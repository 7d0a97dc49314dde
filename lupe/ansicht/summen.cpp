/*
 * Generates the numbers to be summed and shows how the six sums and their partial sums deviate
 * from the exact ones. StartwertAusText reads the optional start value, Erzeuge turns it into
 * numbers plus a text on their origin, and SummenAnzeige takes both. SummenPlot needs only the
 * numbers and one precision. ZahlText reads single stored numbers for the list.
 */
#include "lupe/ansicht/summen.h"

#include "lupe/logik/dezimal.h"
#include "numerik/format.h"

namespace lupe {

std::string QuelleErzeugt(std::optional<std::uint64_t> startwert) {
  return startwert ? "in der Lupe erzeugt wie in Vudari, Startwert " + std::to_string(*startwert)
                   : "in der Lupe erzeugt wie in Vudari";
}

std::string QuelleVudari() { return "aus Vudari übernommen"; }

// Accepts digits only: a sign, a blank or a decimal separator gives no value, just like empty
// text. Leading zeros count towards the length but not the value, so "007" is 7.
std::optional<std::uint64_t> StartwertAusText(std::string_view text) {
  // The length limit is what keeps the loop from overflowing: the largest value with 19 digits is
  // just under 1E19, and 2^64 is about 1.8E19.
  if (text.empty() || text.size() > static_cast<std::size_t>(kStartwertStellen)) return std::nullopt;
  std::uint64_t w = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // "42" goes from 0 to 4 and then to 4 * 10 + 2 = 42.
    w = w * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return w;
}

Erzeugt Erzeuge(int n, std::optional<std::uint64_t> startwert) {
  if (!startwert) return {ErzeugeWieVudari(n), QuelleErzeugt(std::nullopt)};
  // This local `quelle` is the random source, not the text of the same name in Erzeugt. It is
  // passed by address and outlives the call that draws from it.
  SaatZufall quelle(*startwert);
  return {ErzeugeWieVudari(n, &quelle), QuelleErzeugt(startwert)};
}

// `i` must lie between 1 and d.Anzahl(), as nothing here checks it; i = 1 reads index 0. A format
// other than 0 or 1 is treated as Single.
std::string ZahlText(const Summendaten& d, int i, int format) {
  const auto k = static_cast<std::size_t>(i - 1);
  switch (format) {
  case 0: return num::FloatToStr(d.vecExtended[k]);
  // Widening to Extended is exact, so the text shows the value the Double really holds, including
  // its rounding error.
  case 1: return num::FloatToStr(static_cast<num::Extended>(d.vecDouble[k]));
  default: return num::FloatToStr(static_cast<num::Extended>(d.vecSingle[k]));
  }
}

std::array<std::string, 3> ZahlTexte(const Summendaten& d, int i) {
  return {ZahlText(d, i, 0), ZahlText(d, i, 1), ZahlText(d, i, 2)};
}

Anzeige SummenAnzeige(const Summendaten& d, const std::string& quelle) {
  Anzeige a;
  a.Text("quelle", std::to_string(d.Anzahl()) + " Zahlen, " + quelle);
  a.zahlen.emplace_back("anzahl", d.Anzahl());
  // 20 digits tell neighbouring Extended sums of Vudari's size apart.
  const auto wert = [](const mpq_class& x) { return DezimalText(x, 20); };
  Tabelle t{"Die sechs Summen gegen die exakten Summen",
            {"Genauigkeit", "Reihenfolge", "Richtige Ziffern", "Fehler in ulp", "Berechnete Summe",
             "Exakte Summe, auf den Typ gerundet", "Exakte Summe (30 Stellen, „≈“: gerundet)"},
            {},
            {},
            {}};
  // The computed and the rounded exact sum are printed with the same 20 digits, so a difference
  // between them can be seen directly; the unrounded sum goes through ExaktText instead.
  for (const Summe& s : SechsSummen(d))
    t.zeilen.push_back({Name(s.genauigkeit), s.rueckwaerts ? "rückwärts (Summe 2)" : "vorwärts (Summe 1)",
                        ZiffernOderExakt(s.richtigeZiffern, "exakt"), Kurz(s.fehlerUlp), wert(s.berechnet),
                        wert(s.gerundet), ExaktText(s.exakt)});
  a.tabellen.emplace_back("tabelle", std::move(t));
  return a;
}

Anzeige SummenPlot(const Summendaten& d, Genauigkeit g) {
  const LaufenderFehler f = LaufendeFehler(d, g);
  // Turns a list of errors into x, y pairs with x counting from 1: errors {0.5, 0.25} become 1,
  // 0.5, 2, 0.25. That is why twice the size is reserved.
  const auto reihe = [](const char* name, Farbe farbe, const std::vector<double>& fehler) {
    Reihe r{name, Reihe::Art::Linie, farbe, {}};
    r.punkte.reserve(2 * fehler.size());
    for (std::size_t k = 0; k < fehler.size(); ++k) r.punkte.insert(r.punkte.end(), {static_cast<double>(k + 1), fehler[k]});
    return r;
  };
  Anzeige a;
  // `true` selects the logarithmic axis. Errors of 0 stay in the series, so every other point
  // keeps its k; the text "nullen" accounts for them.
  a.plot = Plot{std::string("Fehler der Teilsummen in ") + Name(g),
                "k (Anzahl addierter Zahlen)",
                "|Teilsumme − exakte Teilsumme|",
                true,
                {reihe("vorwärts", {0, 70, 200}, f.vorwaerts), reihe("rückwärts", {200, 0, 0}, f.rueckwaerts)}};
  a.Text("nullen", f.nullenVorwaerts + f.nullenRueckwaerts == 0
                       ? std::string("Keine Teilsumme ist exakt; alle Punkte sind gezeigt.")
                       : "Eine exakte Teilsumme hat den Fehler 0, der auf der logarithmischen Achse keinen "
                         "Platz hat: ausgelassen sind vorwärts " +
                             std::to_string(f.nullenVorwaerts) + " und rückwärts " +
                             std::to_string(f.nullenRueckwaerts) + " Punkte.");
  return a;
}

} // namespace lupe
