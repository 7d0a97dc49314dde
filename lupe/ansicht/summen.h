// The tab "Summen": Vudari's six sums against the exact sums.
#pragma once

#include "lupe/ansicht/ansicht.h"
#include "lupe/logik/summen.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lupe {

// The tab's fixed texts, and the count it starts with (Vudari's).
inline constexpr const char* kLabelAnzahl = "&Anzahl:";
inline constexpr const char* kAnzahlTipp = "10 bis 100000, wie das Anzahlfeld in Vudari";
inline constexpr int kStartAnzahl = 10000;
inline constexpr const char* kLabelStartwert = "&Startwert:";
inline constexpr const char* kStartwertLeer = "leer: jedes Mal neu";
inline constexpr const char* kKnopfErzeugen = "&Erzeugen";
inline constexpr const char* kLabelDiagramm = "&Diagramm für:";
// The list of the summed numbers: its name and its columns.
inline constexpr const char* kZahlenListe = "Die summierten Zahlen";
inline constexpr const char* kZahlenKopf[4] = {"Nr.", "Extended", "Double", "Single"};
// A start value has at most this many digits, so it stays below 2^64.
inline constexpr int kStartwertStellen = 19;

// Where the numbers come from: generated here (from a start value, or from
// the time) or handed over by Vudari.
std::string QuelleErzeugt(std::optional<std::uint64_t> startwert);
std::string QuelleVudari();

// The start value field's text read: a whole number of 1 to
// kStartwertStellen digits, else none (numbers drawn from the time).
std::optional<std::uint64_t> StartwertAusText(std::string_view text);

// n numbers generated as Vudari does, from the start value when there is
// one, and where they come from (QuelleErzeugt).
struct Erzeugt {
  Summendaten daten;
  std::string quelle;
};
Erzeugt Erzeuge(int n, std::optional<std::uint64_t> startwert);

// Number i (1-based) of the list as Extended, Double and Single store it;
// ZahlText one of them (0 Extended, 1 Double, 2 Single), for a list that
// asks cell by cell.
std::array<std::string, 3> ZahlTexte(const Summendaten& d, int i);
std::string ZahlText(const Summendaten& d, int i, int format);

// Text "quelle", number "anzahl", table "tabelle" (the six sums).
Anzeige SummenAnzeige(const Summendaten& d, const std::string& quelle);
// The errors of the partial sums in g on a log scale; text "nullen" says
// how many exact partial sums the plot leaves out.
Anzeige SummenPlot(const Summendaten& d, Genauigkeit g);

} // namespace lupe
