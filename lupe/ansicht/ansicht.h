// What a tab of the Genauigkeitslupe shows, as plain data: texts, tables of
// cell texts and plot series. The window's tabs fill their widgets from it,
// the web page's module writes it out as JSON; neither builds a text of its
// own. No Qt here.
#pragma once

#include "lupe/logik/genauigkeit.h"

#include <gmpxx.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lupe {

// A table: its name for screen readers, the column headers and the rows of
// cell texts; `fett` the rows shown bold; `titel` a heading above it, if any.
struct Tabelle {
  std::string name;
  std::vector<std::string> kopf;
  std::vector<std::vector<std::string>> zeilen;
  std::vector<int> fett;
  std::string titel;
};

struct Farbe {
  int r = 0, g = 0, b = 0;
};

// A plot series; its points x, y, x, y, … A band is a closed outline: its
// lower edge left to right, then its upper edge back.
struct Reihe {
  enum class Art { Linie,
                   Stufen,
                   Punkte,
                   Band };
  std::string name;
  Art art = Art::Linie;
  Farbe farbe;
  std::vector<double> punkte;
};

struct Plot {
  std::string titel, x, y;
  bool logY = false;
  std::vector<Reihe> reihen;
};

// One display of a tab: named texts, lists of texts, numbers, tables and
// lists of tables, and at most one plot. The names are the keys of the
// page's JSON.
struct Anzeige {
  std::vector<std::pair<std::string, std::string>> texte;
  std::vector<std::pair<std::string, std::vector<std::string>>> textlisten;
  std::vector<std::pair<std::string, double>> zahlen;
  std::vector<std::pair<std::string, Tabelle>> tabellen;
  std::vector<std::pair<std::string, std::vector<Tabelle>>> tabellenlisten;
  std::optional<Plot> plot;

  Anzeige& Text(std::string name, std::string text);
  Anzeige& Texte(std::string name, std::vector<std::string> texte);
  // The text named `name`; empty when there is none.
  const std::string& Text(std::string_view name) const;
  const Tabelle* TabelleNamens(std::string_view name) const;
};

// The tabs, in the order of the tab bar.
enum class Reiter { Testpolynom,
                    Ausloeschung,
                    Bitansicht,
                    Nullstellen,
                    Summen,
                    Gleichungen };

// The fixed explanation under a tab's tables (the definitions of its
// columns); the Bitansicht's is BitErklaerung (bitansicht.h).
std::string Erklaerung(Reiter r);

// The Lupe's caption and the titles of its tabs in the order of the tab bar,
// the expression lab's last.
inline constexpr const char* kLupenTitel = "Genauigkeitslupe";
inline constexpr const char* kReiterTitel[7] = {"Testpolynom", "Auslöschung", "Bitansicht", "Nullstellen",
                                                "Summen", "Gleichungssysteme", "Ausdruck"};

// Labels carry "&" before the desktop's mnemonic letter; the page shows
// them without it (OhneKuerzel).
inline constexpr const char* kLabelGenauigkeit = "&Genauigkeit:";
std::string OhneKuerzel(std::string_view text);

// Cell texts. Correct digits with one decimal, or `unendlich` when there is
// no error:
//   ZiffernOderExakt(7.26, "exakt") -> "7,3"   ZiffernOderExakt(inf, "alle") -> "alle"
std::string ZiffernOderExakt(double z, const char* unendlich);
// Every digit when at most 30 are needed, else 30 digits marked as rounded:
//   ExaktText(1/4) -> "2,5E-1"   ExaktText(1/3) -> "≈ 3,33…3E-1" (30 digits)
std::string ExaktText(const mpq_class& x);
// A decimal constant written with ',' in the process's decimal separator.
std::string MitSeparator(std::string_view text);

} // namespace lupe
