/*
 * Turns one value into the texts of the bit view: a table that sets its representation in four
 * formats side by side, a line of distances to its neighbours and midpoints, and the line that
 * says where the value came from. The numbers come from Ansicht and StrahlVon; the code here picks
 * fields, subtracts exact rationals and joins text. The functions share no state and need no order
 * of calls.
 */
#include "lupe/ansicht/bitansicht.h"

#include "lupe/logik/dezimal.h"

namespace lupe {

namespace {

// An offset from the value: "− 5,96E-8", "+ 1,192E-7".
std::string Versatz(const mpq_class& d) { return std::string(sgn(d) < 0 ? "− " : "+ ") + DezimalText(abs(d), 4); }

} // namespace

Anzeige BitAnzeige(const Eingabe& e) {
  // Entries 0 to 3 are read below as the columns Single, Double, Extended and binary16, so the
  // table's header must keep Ansicht's order.
  const auto a = Ansicht(e);
  struct Zeile {
    const char* name;
    std::string FormatAnsicht::*feld;
  };
  // Each row pairs a label with a pointer to the member that holds its text, so one loop can read
  // the same property from the four formats. The order here is the order of the rows.
  static constexpr Zeile kZeilen[] = {
      {"Vorzeichen", &FormatAnsicht::vorzeichen},
      {"Exponent (Bits)", &FormatAnsicht::exponentBits},
      {"Exponent", &FormatAnsicht::exponentWert},
      {"Ganzzahlbit", &FormatAnsicht::ganzzahlBit},
      {"Signifikand (Bits nach dem Ganzzahlbit)", &FormatAnsicht::signifikandBits},
      {"Hexadezimal", &FormatAnsicht::hex},
      {"Exakter Wert", &FormatAnsicht::exakterWert},
      {"Nächstkleinere Zahl", &FormatAnsicht::darunter},
      {"Nächstgrößere Zahl", &FormatAnsicht::darueber},
      {"ulp", &FormatAnsicht::ulp},
      {"Differenz gespeichert − Eingabe", &FormatAnsicht::differenz},
      {"Rundung", &FormatAnsicht::richtung},
      {"Gleichstand", &FormatAnsicht::gleichstand},
  };
  Tabelle t{"Die Zahl in Single, Double, Extended und binary16",
            {"Eigenschaft", "Single", "Double", "Extended", "binary16"},
            {},
            {},
            {}};
  for (const Zeile& z : kZeilen) t.zeilen.push_back({z.name, a[0].*z.feld, a[1].*z.feld, a[2].*z.feld, a[3].*z.feld});
  Anzeige anzeige;
  anzeige.tabellen.emplace_back("tabelle", std::move(t));
  return anzeige;
}

std::string StrahlText(Bitformat f, const Eingabe& e) {
  // The neighbours differ from the value only far behind the point: their
  // distances say more than their digits.
  const auto strahl = StrahlVon(f, e);
  if (!strahl) return {};
  // The differences below are exact rationals, so nothing cancels away before Versatz shortens
  // them for display. A distance of zero gets the plus sign, as only a negative one gets the
  // minus.
  const mpq_class& w = strahl->wert;
  std::string text = std::string(FormatName(f)) + ", um den Wert w: darunter w " + Versatz(strahl->darunter - w) +
                     " | Mitte w " + Versatz(strahl->mitteUnten - w) + " | Mitte w " + Versatz(strahl->mitteOben - w) +
                     " | darüber w " + Versatz(strahl->darueber - w);
  // Counted from w like the others: an input above w shows "+", one below it "−".
  if (strahl->eingabe) text += " | Eingabe w " + Versatz(*strahl->eingabe - w);
  return text;
}

std::string QuelleEingabe(const Eingabe& e) {
  return e.kodiert ? std::string("Kodierung in ") + FormatName(*e.kodiert) + ": " + e.text : "Eingabe: " + e.text;
}

std::string QuelleGekippt(int bit, Bitformat f) {
  return "Bit " + std::to_string(bit) + " der Kodierung in " + FormatName(f) + " gekippt";
}

std::string QuelleNachbar(bool aufwaerts, Bitformat f) {
  // Both choices are plain literals; one operand must be a std::string before + can join the next
  // literal.
  return std::string(aufwaerts ? "Nächstgrößere" : "Nächstkleinere") + " Zahl in " + FormatName(f);
}

} // namespace lupe
