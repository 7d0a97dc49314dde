// The tab "Summen": Vudari's six sums against the exact sums.
#pragma once

#include "lupe/ansicht/ansicht.h"
#include "lupe/logik/summen.h"

#include <cstdint>
#include <optional>
#include <string>

namespace lupe {

// Where the numbers come from: generated here (from a start value, or from
// the time) or handed over by Vudari.
std::string QuelleErzeugt(std::optional<std::uint64_t> startwert);
std::string QuelleVudari();

// Text "quelle", number "anzahl", table "tabelle" (the six sums).
Anzeige SummenAnzeige(const Summendaten& d, const std::string& quelle);
// The errors of the partial sums in g on a log scale; text "nullen" says
// how many exact partial sums the plot leaves out.
Anzeige SummenPlot(const Summendaten& d, Genauigkeit g);

} // namespace lupe
