// The tab "Auslöschung": Ausloeschung's expression step by step.
#pragma once

#include "lupe/ansicht/ansicht.h"
#include "lupe/logik/bitansicht.h"
#include "lupe/logik/schrittspur.h"

#include <optional>
#include <string>
#include <vector>

namespace lupe {

inline constexpr const char* kLabelPaar = "&Paar:";
// The texts of the seven operand pairs' choice ("3: A = 1E100, B = 0,0001").
std::vector<std::string> PaarTexte();

// Texts "operanden" and "endergebnis"; table "tabelle" with a row per step
// (the step of largest cancellation bold).
Anzeige AusloeschungAnzeige(const Schrittspur& spur);

// The value of cell (zeile, spalte) of the step table for the Bitansicht;
// nothing for a cell without a value.
std::optional<Eingabe> SpurWert(const Schrittspur& spur, int zeile, int spalte);
// The Bitansicht's source line for that value, `kopf` its column's header.
std::string SpurWertQuelle(const Schrittspur& spur, int zeile, const std::string& kopf, const Eingabe& wert);

} // namespace lupe
