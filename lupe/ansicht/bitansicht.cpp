/*
 * Builds the texts and the table of the Bitansicht and keeps its state in Bitstand. The value
 * changes by typed text, by a value handed over, by a flipped bit or by a step to a neighbour;
 * each successful change also sets the source line and the message, so the three belong together.
 * Stand then derives the display for the chosen format from the current value through the free
 * functions.
 */
#include "lupe/ansicht/bitansicht.h"

#include "lupe/logik/dezimal.h"

namespace lupe {

namespace {

// An offset from the value: "− 5,96E-8", "+ 1,192E-7".
std::string Versatz(const mpq_class& d) { return std::string(sgn(d) < 0 ? "− " : "+ ") + DezimalText(abs(d), 4); }

} // namespace

Anzeige BitAnzeige(const Eingabe& e) {
  const auto a = Ansicht(e);
  struct Zeile {
    const char* name;
    // A pointer to member ties each label to its field, so one loop fills all rows and a new row
    // needs just one new entry.
    std::string FormatAnsicht::*feld;
  };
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
  // The indices 0 to 3 must match the column headers above: Single, Double, Extended, binary16.
  for (const Zeile& z : kZeilen) t.zeilen.push_back({z.name, a[0].*z.feld, a[1].*z.feld, a[2].*z.feld, a[3].*z.feld});
  Anzeige anzeige;
  anzeige.tabellen.emplace_back("tabelle", std::move(t));
  return anzeige;
}

// All offsets are exact differences, rounded only for display. For w = 1 in Single they are −
// 5,96E-8 below and + 1,192E-7 above, with the midpoints at − 2,98E-8 and + 5,96E-8: below a power
// of two the spacing halves.
std::string StrahlText(Bitformat f, const Eingabe& e) {
  // The neighbours differ from the value only far behind the point: their
  // distances say more than their digits.
  const auto strahl = StrahlVon(f, e);
  if (!strahl) return {};
  const mpq_class& w = strahl->wert;
  std::string text = std::string(FormatName(f)) + ", um den Wert w: darunter w " + Versatz(strahl->darunter - w) +
                     " | Mitte w " + Versatz(strahl->mitteUnten - w) + " | Mitte w " + Versatz(strahl->mitteOben - w) +
                     " | darüber w " + Versatz(strahl->darueber - w);
  // An input that equals w exactly gets the sign "+", since Versatz tests only for less than zero.
  if (strahl->eingabe) text += " | Eingabe w " + Versatz(*strahl->eingabe - w);
  return text;
}

// The parentheses around the choice are needed, because + binds more tightly than ?:.
std::string BitErklaerung(bool strahlbild) {
  return std::string("Bits: Vorzeichen rot, Exponent grün, Ganzzahlbit (nur Extended speichert es) orange, "
                     "Signifikand blau; ein Klick kippt ein Bit. Zahlenstrahl: der gespeicherte Wert, seine "
                     "Nachbarn und die Mitten dazwischen, an denen die Rundung wechselt") +
         (strahlbild ? "; ▼ die exakte Eingabe" : "") +
         ".\n"
         "Exakter Wert: der gespeicherte Binärwert, Ziffer für Ziffer exakt.\n"
         "ulp: Abstand zweier benachbarter Zahlen des Formats an dieser Stelle.\n"
         "Differenz: gespeicherte Zahl minus Eingabe, exakt für die dezimale Eingabe bzw. den übernommenen "
         "Wert. Ein Gleichstand liegt genau in der Mitte zweier Nachbarn und wird zur Zahl mit gerader "
         "letzter Stelle gerundet.\n"
         "Extended speichert das Ganzzahlbit des Signifikanden ausdrücklich, Single, Double und binary16 "
         "(IEEE 754, 16 Bit) nicht.";
}

std::string QuelleEingabe(const Eingabe& e) {
  return e.kodiert ? std::string("Kodierung in ") + FormatName(*e.kodiert) + ": " + e.text : "Eingabe: " + e.text;
}

std::string QuelleGekippt(int bit, Bitformat f) {
  return "Bit " + std::to_string(bit) + " der Kodierung in " + FormatName(f) + " gekippt";
}

std::string QuelleNachbar(bool aufwaerts, Bitformat f) {
  return std::string(aufwaerts ? "Nächstgrößere" : "Nächstkleinere") + " Zahl in " + FormatName(f);
}

// Both flags, below first and then above, ask the same function that Bitstand::Nachbar uses, so
// they agree with whether a step in that direction succeeds.
Formatstand FormatstandVon(Bitformat f, const Eingabe& e) {
  return {Kodierung(f, e), Felder(f), lupe::Nachbar(f, e, false).has_value(), lupe::Nachbar(f, e, true).has_value(),
          StrahlText(f, e)};
}

// Text that was not typed and equals the current value's own is not read again; reading it would
// replace a source line such as that of a flipped bit by "Eingabe: …". On unreadable text only the
// message changes, and value, format and source stay.
bool Bitstand::Zeige(std::string_view text, bool getippt) {
  if (aktuell_ && !getippt && text == aktuell_->text) return true;
  std::string meldung;
  auto e = LiesZahl(text, meldung);
  if (!e) {
    meldung_ = meldung;
    return false;
  }
  // A typed encoding brings its format along and switches the view to it. This and the next two
  // lines read `e`, so they must precede the move.
  if (e->kodiert) format_ = *e->kodiert;
  quelle_ = QuelleEingabe(*e);
  meldung_ = e->hinweis;
  aktuell_ = std::move(*e);
  return true;
}

// Unlike the typed route this leaves `format_` alone, even if the value carries an encoding.
void Bitstand::Zeige(const Eingabe& e, std::string quelle) {
  aktuell_ = e;
  quelle_ = std::move(quelle);
  meldung_ = e.hinweis;
}

// The source line records the format in which the bit was flipped, so it stays right if another
// format is chosen later.
bool Bitstand::Kippe(int bit) {
  if (!aktuell_) return false;
  aktuell_ = KippeBit(format_, *aktuell_, bit, meldung_);
  quelle_ = QuelleGekippt(bit, format_);
  return true;
}

bool Bitstand::Nachbar(bool aufwaerts) {
  if (!aktuell_) return false;
  // The qualifier is needed: inside the class the plain name would find this member function.
  auto n = lupe::Nachbar(format_, *aktuell_, aufwaerts);
  // Without a neighbour nothing is touched, the message included.
  if (!n) return false;
  aktuell_ = std::move(*n);
  quelle_ = QuelleNachbar(aufwaerts, format_);
  meldung_.clear();
  return true;
}

// Computed afresh on each call, so no cached display can lag behind the value or the format. Empty
// until a first value has been set.
std::optional<Formatstand> Bitstand::Stand() const {
  if (!aktuell_) return std::nullopt;
  return FormatstandVon(format_, *aktuell_);
}

} // namespace lupe
