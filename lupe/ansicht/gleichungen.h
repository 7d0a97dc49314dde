// The tab "Gleichungssysteme": an equation file's exact solution against
// Stufenform's three eliminations.
#pragma once

#include "lupe/ansicht/ansicht.h"
#include "lupe/logik/systeme.h"

#include <string>
#include <vector>

namespace lupe {

// The tab's fixed texts: its controls, and the names of the tables that
// wait for a comparison.
inline constexpr const char* kKnopfOeffnen = "Ö&ffnen …";
inline constexpr const char* kDavadurWahl = "Beispiel aus Davadur …";
inline constexpr const char* kDavadurName = "Beispiele aus Davadur";
inline constexpr const char* kDavadurTipp = "Davadurs 2×2-Systeme; F12 in Davadur zeigt das dort gewählte";
inline constexpr const char* kKeineDatei = "Keine Datei geöffnet. F12 in Stufenform übernimmt dessen Datei.";
inline constexpr const char* kFortschrittVergleich = "Fortschritt des Vergleichs";
inline constexpr const char* kResiduenTabelle = "Fehler und Residuum jeder Variante";
inline constexpr const char* kLoesungTabelle = "Exakte und berechnete Lösung";
// A variant's pivot table: its name ("Pivots von Gauss1") and its heading
// ("Pivots Gauss1").
std::string PivotTabelle(const std::string& variante);
std::string PivotTitel(const std::string& variante);

// The entries of the list of Davadur's four systems: "1: …" to "4: …".
std::vector<std::string> DavadurSystemEintraege();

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
