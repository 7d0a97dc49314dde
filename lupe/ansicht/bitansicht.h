// The tab "Bitansicht": one value bit by bit in the four formats.
#pragma once

#include "lupe/ansicht/ansicht.h"
#include "lupe/logik/bitansicht.h"

#include <string>

namespace lupe {

// Table "tabelle": one row per property, one column per format.
Anzeige BitAnzeige(const Eingabe& e);
// The neighbours and midpoints around e in format f as distances from the
// value w ("Double, um den Wert w: darunter w − 1,388E-17 | …"); empty when
// e has none (infinities, NaN).
std::string StrahlText(Bitformat f, const Eingabe& e);

// Where the value shown comes from: typed, a bit flipped, a neighbour.
std::string QuelleEingabe(const Eingabe& e);
std::string QuelleGekippt(int bit, Bitformat f);
std::string QuelleNachbar(bool aufwaerts, Bitformat f);

} // namespace lupe
