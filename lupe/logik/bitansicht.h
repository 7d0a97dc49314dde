// One number in the three formats and IEEE binary16: its bit fields, its
// encoding, its exact value, its neighbours and what rounding into the format
// did; single bits flipped, the next value up or down, and the number line
// around it.
//
//   Eingabe e = *LiesZahl("0,1", meldung);
//   Ansicht(e)[0].hex       -> "3DCCCCCD"            (Single)
//   Ansicht(e)[0].richtung  -> "aufgerundet (gespeicherter Wert größer)"
#pragma once

#include "lupe/logik/genauigkeit.h"
#include "numerik/typen.h"

#include <gmpxx.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace lupe {

// The formats of the bit view: the suite's three, then IEEE binary16.
enum class Bitformat { Single,
                       Double,
                       Extended,
                       Half };
inline constexpr Bitformat kBitformate[4] = {Bitformat::Single, Bitformat::Double, Bitformat::Extended,
                                             Bitformat::Half};
const char* FormatName(Bitformat f); // "Single", "Double", "Extended", "binary16"

// The number to show: an exact value, from a decimal text or a binary
// value of another tab.
struct Eingabe {
  std::string text;                 // as typed, or the value's 18-digit text
  bool dezimal = false;             // typed as a decimal number or fraction
  std::optional<mpq_class> exakt;   // none for an infinity or NaN
  num::Extended wert = 0;           // the binary value (non-finite values)
  std::optional<Bitformat> kodiert; // typed as an encoding of this format
  std::string hinweis;              // what the processor makes of an odd encoding
};

// Reads a number: a decimal number with the suite's syntax ("," and "."
// both serve as the decimal point), a fraction of two such numbers ("1/3"),
// "inf", "-inf", "nan", or an encoding "0x…" with 4, 8, 16 or 20 hex digits
// (binary16, Single, Double, Extended; blanks inside are ignored). Nothing,
// and a German message, when the text is none of these or lies beyond the
// range of Extended.
std::optional<Eingabe> LiesZahl(std::string_view text, std::string& meldung);

// The value's text for the input field: its 18 digits, "inf", "-inf", "nan".
std::string EingabeText(num::Extended x);

// A binary value, exact as it is.
Eingabe AusWert(num::Extended x);
// An exact value that need not be binary (an exact result), with its text.
Eingabe AusExakt(const mpq_class& x, std::string text);

struct FormatAnsicht {
  Bitformat format;
  num::Extended wert = 0;         // the stored value (exact in an Extended)
  std::string vorzeichen;         // "0" or "1"
  std::string exponentBits;       // 8, 11 or 15 bits
  std::string exponentWert;       // "-4 (gespeichert 123)"
  std::string ganzzahlBit;        // Extended: the stored bit; others: "(1, nicht gespeichert)"
  std::string signifikandBits;    // the stored fraction: 23, 52 or 63 bits
  std::string hex;                // the encoding, most significant byte first
  std::string exakterWert;        // every decimal digit
  std::string darunter, darueber; // the neighbours, every digit
  std::string ulp;                // "2^-27 = 7,4505805969238281E-9"
  // What rounding the input into this format did:
  std::string differenz;   // stored minus input, every digit (or "0")
  std::string richtung;    // "aufgerundet …", "abgerundet …", "exakt …"
  std::string gleichstand; // "ja …" / "nein"
};

// Single, Double, Extended, binary16.
std::array<FormatAnsicht, 4> Ansicht(const Eingabe& e);

// The lengths of a format's fields, most significant first: sign, exponent,
// the explicit integer bit (Extended only, else 0) and the stored fraction.
struct Feldlaengen {
  int vorzeichen = 1, exponent = 0, ganzzahl = 0, bruch = 0;
  int Gesamt() const { return vorzeichen + exponent + ganzzahl + bruch; }
};
Feldlaengen Felder(Bitformat f);

// The value as format f stores it (rounded to nearest, ties to even;
// beyond the largest finite value an infinity), exact in an Extended.
num::Extended Gespeichert(Bitformat f, const Eingabe& e);
// Its encoding, one '0' or '1' per bit, the most significant first.
std::string Kodierung(Bitformat f, const Eingabe& e);
// The value of an encoding of f (Felder(f).Gesamt() characters '0'/'1').
// An Extended encoding the processor refuses (integer bit 0 under an
// exponent that is neither 0 nor all ones, or under all ones) reads as NaN
// and says so in `hinweis`; else `hinweis` is emptied.
Eingabe AusKodierung(Bitformat f, const std::string& bits, std::string& hinweis);
// The stored value with bit `bit` (0: the most significant) flipped.
Eingabe KippeBit(Bitformat f, const Eingabe& e, int bit, std::string& hinweis);
// The next value of f above or below the stored value (beyond the largest
// finite value an infinity); nothing from an infinity outwards or from NaN.
std::optional<Eingabe> Nachbar(Bitformat f, const Eingabe& e, bool aufwaerts);

// The number line around the stored value: both neighbours, the midpoints
// between them (where rounding switches) and the exact input when it is one.
// Nothing for a non-finite value or one whose neighbour is infinite.
struct Zahlenstrahl {
  mpq_class darunter, mitteUnten, wert, mitteOben, darueber;
  std::optional<mpq_class> eingabe;
};
std::optional<Zahlenstrahl> StrahlVon(Bitformat f, const Eingabe& e);

} // namespace lupe
