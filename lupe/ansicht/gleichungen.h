// The tab "Gleichungssysteme": an equation file's exact solution against
// Stufenform's three eliminations.
#pragma once

#include "lupe/ansicht/ansicht.h"
#include "lupe/logik/systeme.h"

#include <string>

namespace lupe {

// Texts "exakt", "laeufe" and "kondition"; tables "residuen" and "loesung";
// the list "pivots" with one table per elimination (its heading in titel).
Anzeige GleichungenAnzeige(const Systemvergleich& v);

// What the file line says: a file read, one of Davadur's systems, a failed
// comparison, one running.
std::string DateiText(const std::string& name, int n);
std::string DavadurSystemDatei(int eintrag);
std::string RechnungFehlgeschlagen(const std::string& fehler);
std::string RechnungLaeuftText();

} // namespace lupe
