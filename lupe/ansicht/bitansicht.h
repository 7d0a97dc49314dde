// The tab "Bitansicht": one value bit by bit in the four formats.
#pragma once

#include "lupe/ansicht/ansicht.h"
#include "lupe/logik/bitansicht.h"

#include <optional>
#include <string>
#include <string_view>

namespace lupe {

// The tab's fixed texts.
inline constexpr const char* kLabelZahl = "&Zahl:";
inline constexpr const char* kZahlPlatzhalter = "zum Beispiel 0,1   1/3   inf   nan   0x3DCCCCCD";
inline constexpr const char* kZahlTipp = "Dezimalzahl, Bruch wie 1/3, inf, -inf, nan oder eine Kodierung 0x… mit 4, 8, "
                                         "16 oder 20 Hexadezimalziffern (binary16, Single, Double, Extended)";
inline constexpr const char* kKnopfZeigen = "Zeigen";
inline constexpr const char* kLabelFormat = "&Format:";
inline constexpr const char* kKnopfDarunter = "◀ Nächstkleinere";
inline constexpr const char* kKnopfDarueber = "Nächstgrößere ▶";
inline constexpr const char* kBitsName = "Bits, ein Klick kippt ein Bit";
// The number shown at the start, with ',' in the process's separator
// (MitSeparator).
inline constexpr const char* kStartzahl = "0,1";

// The explanation under the table; `strahlbild`: the window's, which draws
// the number line and marks the exact input on it.
std::string BitErklaerung(bool strahlbild);

// Table "tabelle": one row per property, one column per format.
Anzeige BitAnzeige(const Eingabe& e);
// The neighbours and midpoints around e in format f as distances from the
// value w ("Double, um den Wert w: darunter w − 1,388E-17 | …"); empty when
// e has none (infinities, NaN).
std::string StrahlText(Bitformat f, const Eingabe& e);

// Where the value shown comes from: typed, a bit flipped, a neighbour.
std::string QuelleEingabe(const Eingabe& e);
std::string QuelleGekippt(int bit, Bitformat f);
std::string QuelleNachbar(bool aufwaerts, Bitformat f);

// What the controls of format f show for the value e: the encoding's bits
// and their fields, whether the buttons to the next value down and up
// work, and the number line as text (StrahlText).
struct Formatstand {
  std::string bits;
  Feldlaengen felder;
  bool darunter = false, darueber = false;
  std::string strahl;
};
Formatstand FormatstandVon(Bitformat f, const Eingabe& e);

// The tab's state, the same in the window and on the page: the value shown,
// where it comes from, the message line and the format of the bits. A step
// returns whether the tab shows a value anew (its input field then takes
// Aktuell()->text); the message line is Meldung() after every step.
class Bitstand {
public:
  // "Zeigen" with the input field's text. The text of the value shown, not
  // typed anew (`getippt` false), shows that value again: a value another
  // tab put there keeps its exact value, not the digits of its text. A
  // typed encoding chooses its format. A text that is no number leaves the
  // value as it is and says why.
  bool Zeige(std::string_view text, bool getippt);
  // A value of another tab; `quelle` says where it comes from.
  void Zeige(const Eingabe& e, std::string quelle);
  // Bit `bit` (0: the most significant) of the format's encoding flipped.
  bool Kippe(int bit);
  // The next value of the format up or down; false where there is none.
  bool Nachbar(bool aufwaerts);

  void WaehleFormat(Bitformat f) { format_ = f; }
  Bitformat Format() const { return format_; }
  const std::optional<Eingabe>& Aktuell() const { return aktuell_; }
  const std::string& Quelle() const { return quelle_; }
  const std::string& Meldung() const { return meldung_; }
  // The format's controls for the value shown; none before the first value.
  std::optional<Formatstand> Stand() const;

private:
  std::optional<Eingabe> aktuell_;
  std::string quelle_, meldung_;
  Bitformat format_ = Bitformat::Single;
};

} // namespace lupe
