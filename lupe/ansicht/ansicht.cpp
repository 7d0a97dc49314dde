/*
 * Supplies what the tabs have in common: storage and lookup of an Anzeige's named entries, the
 * fixed explanations, and the small converters from numbers to cell texts. An Anzeige keeps its
 * entries as vectors of name and value pairs, so they stay in the order they were added and a
 * lookup walks them from the front. The converters keep no state; they leave the digits to the
 * decimal and digit helpers of the logic part and decide only which form a cell gets.
 */
#include "lupe/ansicht/ansicht.h"

#include "lupe/logik/dezimal.h"
#include "lupe/logik/praezisionsreihe.h"
#include "numerik/format.h"

#include <cmath>

namespace lupe {

// Appends without looking for an entry of the same name. A second text under one name is stored
// too, but the lookup below stops at the first. Returning the object lets calls be chained.
Anzeige& Anzeige::Text(std::string name, std::string text) {
  texte.emplace_back(std::move(name), std::move(text));
  return *this;
}

Anzeige& Anzeige::Texte(std::string name, std::vector<std::string> liste) {
  textlisten.emplace_back(std::move(name), std::move(liste));
  return *this;
}

// The result refers to the string inside `texte`, so it must not be held across a later append,
// which may move the vector's elements.
const std::string& Anzeige::Text(std::string_view name) const {
  // Static because a reference is returned: the empty string has to outlive the call. A caller
  // cannot tell a missing name from a text that is empty.
  static const std::string leer;
  for (const auto& [n, t] : texte)
    if (n == name) return t;
  return leer;
}

// Searches `tabellen` only, not the tables inside `tabellenlisten`. The pointer is valid until
// `tabellen` changes; null means no table has that name.
const Tabelle* Anzeige::TabelleNamens(std::string_view name) const {
  for (const auto& [n, t] : tabellen)
    if (n == name) return &t;
  return nullptr;
}

// The texts define the columns the tabs show, so a change in how a column is computed has to be
// followed here.
std::string Erklaerung(Reiter r) {
  switch (r) {
  case Reiter::Testpolynom:
    // Worked number for the last definition: computed 1.001 against exact 1 gives −log10(0.001) =
    // 3 correct digits.
    return "Jede Operation gerundet: Schritte 1 bis 10 der direkten Form in dieser Reihenfolge, jede "
           "Operation auf p Bits gerundet.  Register 64 Bit, gespeichert: das Ergebnis des "
           "64-Bit-Registers, einmal auf p Bits gerundet.\n"
           "ulp: Abstand zweier benachbarter Zahlen des Formats an dieser Stelle (hier mit p Bits beim "
           "exakten Wert).\n"
           "Richtige Ziffern: −log10(|berechnet − exakt| / |exakt|), mindestens 0.";
  case Reiter::Ausloeschung:
    // Cancelled digits by example: 1000 − 999 leaves 1, so log10(1000 / 1) = 3 decimal places are
    // lost.
    return "((A + B)·(A + B) − A·A − 2·A·B) / (B·B), exakt 1. Jede Operation rechnet im 64-Bit-"
           "Register; erst Schritt 10 rundet auf den gewählten Typ.\n"
           "Exakt vom Start: der Wert des Schritts, exakt aus den gespeicherten A und B gerechnet "
           "(jeder Schritt davor ebenfalls exakt); Richtige Ziffern vom Start vergleichen das "
           "Ergebnis damit und zeigen, was sich seit dem ersten Schritt angesammelt hat.\n"
           "Exaktes Ergebnis des Schritts: exakt für die Operanden, wie das Register sie hält (30 "
           "Stellen; „≈“: gerundet); Richtige Ziffern und ulp des Schritts messen nur die Rundung "
           "dieser einen Operation.\n"
           "ulp: Abstand zweier benachbarter Zahlen des Formats an dieser Stelle (64-Bit-Register, "
           "in Schritt 10 der gewählte Typ).\n"
           "Richtige Ziffern: −log10(|Ergebnis − exakt| / |exakt|), mindestens 0.\n"
           "Ausgelöschte Ziffern: log10(max(|x|, |y|) / |x ± y|), mindestens 0, die bei Addition und "
           "Subtraktion verlorenen Dezimalstellen; ◀ markiert den größten Verlust.\n"
           "Doppelklick oder Eingabetaste auf einem Wert zeigt ihn in der Bitansicht.";
  case Reiter::Nullstellen:
    return "echt: P hat an den beiden Abszissen des Schritts (x davor und x) exakt entgegengesetzte "
           "Vorzeichen; Rundungsrauschen: sonst. verpasst: Schritte derselben Abszissen, an denen das "
           "exakte P das Vorzeichen wechselt, ohne dass die Suche es meldet.\n"
           "p: P nach dem Horner-Schema im 64-Bit-Register berechnet und im gewählten Typ gespeichert, "
           "wie in Davadur. P exakt: exakt für die binären Abszissen der Suche, auf 6 Stellen gerundet.\n"
           "Schranke: laufende Fehlerschranke des Horner-Schemas für diese Auswertung, |p − P(x)| ≤ "
           "Schranke; im Diagramm das Band um die exakte Kurve.\n"
           "ulp: Abstand zweier benachbarter Zahlen des Formats an dieser Stelle (im gewählten Typ, beim "
           "exakten Wert). Richtige Ziffern: −log10(|p − P(x)| / |P(x)|), mindestens 0.";
  case Reiter::Summen:
    return "Berechnet: wie Vudari summiert, jede Addition im 64-Bit-Register, die Teilsumme nach "
           "jeder Addition im Typ gespeichert; vorwärts = Summe 1 (Zahl 1 bis n), rückwärts = "
           "Summe 2 (Zahl n bis 1).\n"
           "Exakt: exakt für die gespeicherten Binärzahlen des jeweiligen Typs (Single und Double "
           "halten die Extended-Zahlen gerundet), ohne jede Rundung addiert; „gerundet“: einmal auf "
           "den Typ gerundet (zum Nächsten, bei Gleichstand zur geraden Zahl). Werte mit 20 Stellen.\n"
           "ulp: Abstand zweier benachbarter Zahlen des Formats an dieser Stelle (beim exakten Wert).\n"
           "Richtige Ziffern: −log10(|berechnet − exakt| / |exakt|), mindestens 0.";
  case Reiter::Gleichungen:
    // The bound in numbers: cond(A) = 1E10 with a residual η = 1E-19 still allows a relative error
    // of 1E-9.
    return "Gauss1 eliminiert von oben nach unten ohne Pivotwahl (Pivots A[1,1], A[2,2], …) und setzt "
           "rückwärts ein.\n"
           "Gauss2 nimmt in jedem Schritt das betragsgrößte verbleibende Diagonalelement als Pivot, "
           "eliminiert damit von der letzten Stelle aufwärts, bricht bei einem Pivot unter 1E-11 mit "
           "„Pivotfehler“ ab und setzt in der Pivotreihenfolge vorwärts ein.\n"
           "Gauss3 eliminiert von der letzten Unbekannten aufwärts ohne Pivotwahl (Pivots A[n,n], "
           "A[n−1,n−1], …) und setzt vorwärts ein.\n"
           "cond(A) = ‖A‖∞·‖A⁻¹‖∞, exakt aus der exakten Inversen. Residuum η = ‖b − A·x̃‖∞ / "
           "(‖A‖∞·‖x̃‖∞); weil x̃ − x = −A⁻¹·(b − A·x̃), gilt ‖x̃ − x‖∞ / ‖x̃‖∞ ≤ cond(A)·η: ein "
           "kleines Residuum heißt nur, dass etwa log10 cond(A) Ziffern verloren sind, nicht mehr.\n"
           "Exakt: exakt für das System, wie Extended es speichert (die Dezimalzahlen der Datei vom "
           "Leser der Suite auf Extended gerundet), nicht für die dezimalen Eingaben; in rationaler "
           "Arithmetik ohne Rundung. Werte mit 20 Stellen.\n"
           "Exakter Pivot: derselbe Schritt mit derselben Pivotreihenfolge wie die Variante, exakt "
           "gerechnet. ◀ markiert einen Pivot, dessen exakter Wert 0 ist oder der keine richtige "
           "Ziffer hat; nach einem exakten Pivot 0 ist die exakte Elimination zu Ende.\n"
           "ulp: Abstand zweier benachbarter Zahlen des Formats an dieser Stelle (Extended, beim "
           "exakten Wert).\n"
           "Richtige Ziffern: −log10(|berechnet − exakt| / |exakt|), mindestens 0.";
  // Reiter::Bitansicht ends here and gets an empty text. Because of this default, a new tab
  // without a case compiles and shows no explanation.
  default: return {};
  }
}

// Drops every '&', doubled ones included. Comparing single bytes does not harm umlauts, since no
// byte of a multi-byte UTF-8 character equals '&'.
std::string OhneKuerzel(std::string_view text) {
  std::string s;
  for (const char c : text)
    if (c != '&') s += c;
  return s;
}

// Without an error the digits are −log10(0), which is infinite; that case takes the caller's word,
// and finite values go to ZiffernText.
std::string ZiffernOderExakt(double z, const char* unendlich) {
  return std::isinf(z) ? std::string(unendlich) : ZiffernText(z);
}

// The check has to come first, as 1/3 has no last decimal digit. Binary fractions can be long too:
// 2^-60 needs 42 digits and is shown rounded, while 2^-10 = 9,765625E-4 is shown whole.
std::string ExaktText(const mpq_class& x) {
  return HatHoechstens(x, 30) ? DezimalVoll(x) : "≈ " + DezimalText(x, 30);
}

// Replaces every comma, so the text should be a lone number and not a sentence or a list. With '.'
// as separator "0,0001" becomes "0.0001".
std::string MitSeparator(std::string_view text) {
  const std::string trenner = num::DecimalSeparator();
  std::string r;
  for (const char c : text)
    if (c == ',')
      r += trenner;
    else
      r += c;
  return r;
}

} // namespace lupe
