// The fixed texts of the Lupe's tabs as the page shows them: one display per
// tab under its name ("lupe" for the Lupe's own, then "testpolynom",
// "ausloeschung", "bitansicht", "nullstellen", "summen", "gleichungen"),
// holding its labels (without the desktop's "&"), tooltips, button texts,
// the names of tables that wait for data, its explanation and the status
// lines per precision. The desktop's tabs take the same constants.
#pragma once

#include "lupe/ansicht/ansicht.h"

#include <string>
#include <utility>
#include <vector>

namespace lupe {

std::vector<std::pair<std::string, Anzeige>> FesteTexte();

} // namespace lupe
