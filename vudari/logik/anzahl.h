// How the count field reads its text, without the field: the same rule for
// Vudari's window and for every other place that takes a count of numbers.
//   AnzahlAusText("200000") -> 100000    AnzahlAusText("5")   -> 10
//   AnzahlAusText("")       -> 10        AnzahlAusText("1,5") -> 10
#pragma once

#include "numerik/ganzzahl.h"

#include <optional>
#include <string_view>

namespace vudari {

// The text as a signed 32-bit integer (the toolkit's spin edit reads it so).
using num::GanzzahlAusText;

// The count a text stands for: not an integer counts as kMinAnzahl, an
// integer outside kMinAnzahl..kMaxAnzahl as the nearer limit.
int AnzahlAusText(std::string_view text);

} // namespace vudari
