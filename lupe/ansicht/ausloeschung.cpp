/*
 * Turns a computed step trace of the cancellation expression into the tab's texts and its table,
 * and maps a table cell back to the number behind it. AusloeschungAnzeige writes one row per step
 * in trace order, and SpurWert and SpurWertQuelle rely on that: a row index is also the index of
 * the step. The column enum ties the header, the cells and the lookup together.
 */
#include "lupe/ansicht/ausloeschung.h"

#include "lupe/logik/dezimal.h"
#include "lupe/logik/praezisionsreihe.h"
#include "numerik/format.h"

#include <string_view>

namespace lupe {

namespace {

// Columns of the step table: after the step, what a reader looks for first
// (the digits and the losses), then the values they come from.
enum SpurSpalte {
  kNummer,
  kOperation,
  kZiffernStart,
  kZiffern,
  kAusgeloescht,
  kFehlerUlp,
  kErgebnis,
  kExaktStart,
  kExakt,
  kX,
  kY,
  // The number of columns, 11; it has to stay last, as it sizes each row.
  kSpalten
};

// The operand pairs as the decimal constants of the tables.
constexpr std::string_view kPaare[7][2] = {{"1", "1"}, {"100", "1"}, {"1E100", "0,0001"}, {"10000", "0,0001"}, {"1000000000", "1"}, {"1000", "0,001"}, {"1234567", "0,00012345678"}};

std::string Reg18(num::Extended v) { return num::FloatToStrExp18(v); }

} // namespace

// Numbers the pairs from 1, so k = 1 gives "2: A = 100, B = 1". Pair 3 shows the effect at its
// strongest: A + B rounds to A, the squares cancel to 0, and -2·A·B / (B·B) gives about -2E104
// instead of 1.
std::vector<std::string> PaarTexte() {
  std::vector<std::string> t;
  for (int k = 0; k < 7; ++k)
    t.push_back(std::to_string(k + 1) + ": A = " + MitSeparator(kPaare[k][0]) + ", B = " + MitSeparator(kPaare[k][1]));
  return t;
}

Anzeige AusloeschungAnzeige(const Schrittspur& spur) {
  Anzeige a;
  a.Text("operanden", "A = " + Reg18(spur.a) + ", B = " + Reg18(spur.b) + " (die Konstanten als " +
                          Name(spur.genauigkeit) + " gespeichert)");
  // Needs a trace with at least one step.
  const Schritt& letzter = spur.schritte.back();
  const std::optional<double> ende = spur.EndZiffern();
  a.Text("endergebnis", ende ? "Endergebnis " + Reg18(*letzter.ergebnis) + " gegen das exakte Ergebnis 1: " +
                                   ZiffernOderExakt(*ende, "alle") + " richtige Ziffern."
                             : "Kein Endergebnis: Schritt " + letzter.nummer + " bricht mit „" + letzter.fehler +
                                   "“ ab.");
  // The headers stand in the order of SpurSpalte; moving one without the other puts values under
  // the wrong title.
  Tabelle t{"Schritte des Ausdrucks",
            {"Schritt", "Operation", "Richtige Ziffern vom Start", "Richtige Ziffern des Schritts",
             "Ausgelöschte Ziffern", "Rundungsfehler in ulp", "Ergebnis (Register, Schritt 10 gespeichert)",
             "Exakt vom Start (aus A und B)", "Exaktes Ergebnis des Schritts", "x im Register", "y im Register"},
            {},
            {},
            {}};
  for (const Schritt& s : spur.schritte) {
    // All cells start empty, so a value a step doesn't have leaves a blank and the row keeps its
    // full width.
    std::vector<std::string> z(kSpalten);
    z[kNummer] = s.nummer;
    z[kOperation] = s.operation;
    if (s.richtigeZiffernVomStart) z[kZiffernStart] = ZiffernOderExakt(*s.richtigeZiffernVomStart, "exakt");
    if (s.richtigeZiffern) z[kZiffern] = ZiffernOderExakt(*s.richtigeZiffern, "exakt");
    // Infinite here means x ± y came out as 0, so all digits are cancelled.
    if (s.ausgeloeschteZiffern) z[kAusgeloescht] = ZiffernOderExakt(*s.ausgeloeschteZiffern, "alle");
    if (s.fehlerUlp) z[kFehlerUlp] = Kurz(*s.fehlerUlp);
    z[kErgebnis] = s.ergebnis ? Reg18(*s.ergebnis) : s.fehler;
    z[kExaktStart] = ExaktText(s.exaktVomStart);
    z[kExakt] = s.exakt ? ExaktText(*s.exakt) : "—";
    z[kX] = Reg18(s.x);
    if (s.y) z[kY] = Reg18(*s.y);
    if (s.meisteAusloeschung) {
      z[kAusgeloescht] += "  ◀ größter Verlust";
      // The size before the push_back below is the index of this very row.
      t.fett.push_back(static_cast<int>(t.zeilen.size()));
    }
    t.zeilen.push_back(std::move(z));
  }
  // A crash before step 10 leaves the trace without that step, so a closing row shows where it
  // ended. A crash in step 10 already has its row.
  if (spur.abgestuerzt && letzter.nummer != "10") {
    std::vector<std::string> z(kSpalten);
    z[kNummer] = "10";
    z[kOperation] = std::string("Speichern als ") + Name(spur.genauigkeit);
    z[kErgebnis] = "Absturz";
    t.zeilen.push_back(std::move(z));
  }
  a.tabellen.emplace_back("tabelle", std::move(t));
  return a;
}

// Returns nothing for the text and digit columns, for absent values and for the added "Absturz"
// row, which lies past the last step.
std::optional<Eingabe> SpurWert(const Schrittspur& spur, int zeile, int spalte) {
  if (zeile < 0 || zeile >= static_cast<int>(spur.schritte.size())) return std::nullopt;
  const Schritt& s = spur.schritte[static_cast<std::size_t>(zeile)];
  switch (spalte) {
  case kX: return AusWert(s.x);
  case kY: return s.y ? std::optional(AusWert(*s.y)) : std::nullopt;
  case kErgebnis: return s.ergebnis ? std::optional(AusWert(*s.ergebnis)) : std::nullopt;
  case kExakt: return s.exakt ? std::optional(AusExakt(*s.exakt, ExaktText(*s.exakt))) : std::nullopt;
  case kExaktStart: return AusExakt(s.exaktVomStart, ExaktText(s.exaktVomStart));
  default: return std::nullopt;
  }
}

// Meant for a row where SpurWert found a value; `at` throws for a row without a step.
std::string SpurWertQuelle(const Schrittspur& spur, int zeile, const std::string& kopf, const Eingabe& wert) {
  return std::string("Aus „Auslöschung“, ") + Name(spur.genauigkeit) + ", Paar " + std::to_string(spur.paar) +
         ", Schritt " + spur.schritte.at(static_cast<std::size_t>(zeile)).nummer + ", " + kopf + ": " + wert.text;
}

} // namespace lupe
