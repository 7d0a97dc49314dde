// The lab's display as tables of text cells and lines, the same for every
// front end: the desktop's tab and the page lay these out, nothing more.
#pragma once

#include "ausdruck/logik/labor.h"

#include <string>
#include <vector>

namespace ausdruck {

using Zeilen = std::vector<std::vector<std::string>>;

// The per-format table: one row per format, columns as kSpalten.
Zeilen Formatzeilen(const Anzeige& a);

// The traces of all four formats in one table: the format first, then the
// columns of kSpurSpalten.
inline constexpr const char* kSpurTabellenSpalten[8] = {
    "Format", "Nr", "Operation", "Operanden", "Exakt", "Gerundet", "Fehler in ulp", "Ausgelöschte Ziffern"};
Zeilen Spurtabelle(const Anzeige& a);

// "Kondition κ = 0,500; verlorene Ziffern ≈ log10 κ = 0,00" (the rule left
// out when κ has no logarithm).
std::string Konditionszeile(const Kondition& k);

// One line for a sweep: the samples, then mean and maximum per format.
std::string Bereichszeile(const Abtastung& t, const Bereich& b);

} // namespace ausdruck
