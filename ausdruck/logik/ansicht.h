// The lab's display as tables of text cells and lines, the same for every
// front end: the desktop's tab and the page lay these out, nothing more.
#pragma once

#include "ausdruck/logik/labor.h"

#include <cstdint>
#include <optional>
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

// The tab's fixed texts, shown by the desktop's tab and the page alike.
// Labels carry "&" before the desktop's mnemonic letter (the page drops it).
inline constexpr const char* kLabelBeispiel = "Bei&spiel:";
inline constexpr const char* kBeispielWaehlen = "(Beispiel wählen)";
inline constexpr const char* kLabelAusdruck = "&Ausdruck:";
inline constexpr const char* kLabelX = "&x:";
inline constexpr const char* kLabelUmformung = "&Umformung:";
inline constexpr const char* kUmformungLeer = "leer: keine";
inline constexpr const char* kLabelVon = "Bereich &von:";
inline constexpr const char* kLabelBis = "&bis:";
inline constexpr const char* kLabelProben = "&Proben:";
inline constexpr const char* kLabelStartwert = "S&tartwert:";
inline constexpr const char* kStartwertLeer = "leer: gleichmäßiges Gitter";
inline constexpr const char* kKnopfRechnen = "&Rechnen";
inline constexpr const char* kKnopfAbbrechen = "Abbre&chen";
inline constexpr const char* kKnopfLink = "&Link kopieren";
inline constexpr const char* kTitelAusdruck = "Ausdruck";
inline constexpr const char* kTitelUmformung = "Umformung";
inline constexpr const char* kPlotTitel = "Fehlerbits über x";
inline constexpr const char* kPlotAchseX = "x";
inline constexpr const char* kPlotAchseY = "Fehlerbits";
inline constexpr const char* kTastetAb = "Bereich wird abgetastet …";
inline constexpr const char* kAbgebrochen = "Abtastung abgebrochen.";
inline constexpr const char* kErklaerung =
    "Jedes Format rundet x, jede Zahl und jeden Knoten einmal zum Nächsten (bei Gleichstand zur geraden Zahl). "
    "Referenz: der exakte Wert bei x, wie das Format es speichert, auf das Format gerundet. Fehlerbits: log2(1 + "
    "Anzahl der Formatwerte zwischen Ergebnis und Referenz). Ein schlecht konditioniertes Problem verliert log10 κ "
    "Ziffern in jeder Formel; eine Formel, die mehr verliert, ist instabil.";
inline constexpr const char* kBitansichtHinweis =
    "Doppelklick oder Eingabetaste auf einem Wert zeigt ihn in der Bitansicht.";

// "sqrt(x+1)-sqrt(x)  gegen  1/(sqrt(x+1)+sqrt(x))", or the expression alone.
std::string Beispieltext(const Beispiel& b);
// The names of a part's two tables: "Ausdruck in den vier Formaten",
// "Spur: Ausdruck, Knoten für Knoten".
std::string Formattabellenname(const std::string& titel);
std::string Spurtabellenname(const std::string& titel);
// One plot colour per format, in kFormate' order, as 0xRRGGBB.
inline constexpr unsigned kFarben[4] = {0x009600, 0xC80000, 0x0046C8, 0x7800A0};
// A plot series' legend: "Double", "Double (Umformung)".
std::string Reihenname(std::size_t format, bool umformung);
// The fields "Proben" and "Startwert" as the tab reads them: a whole number
// from 1 to kHoechstProben; empty (an even grid) or a whole number from 0 to
// 2^64 − 1. False, and a German message, for any other text.
bool LiesProben(const std::string& text, long& proben, std::string& meldung);
bool LiesStartwert(const std::string& text, std::optional<std::uint64_t>& startwert, std::string& meldung);

// A line (a message, a sweep's line) about the rewrite: "Umformung: " before it.
std::string FuerUmformung(const std::string& text);

} // namespace ausdruck
