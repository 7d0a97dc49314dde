// One number in the three formats: its bit fields, its encoding, its exact
// value, its neighbours and what rounding into the format did.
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

// The number to show: an exact value, from a decimal text or a binary
// value of another tab.
struct Eingabe {
  std::string text;               // as typed, or the value's 18-digit text
  bool dezimal = false;           // typed as a decimal number
  std::optional<mpq_class> exakt; // none for an infinity or NaN
  num::Extended wert = 0;         // the binary value (non-finite values)
};

// Reads a decimal number with the suite's number reader; "," and "." both
// serve as the decimal point. Nothing, and a German message, when the text
// is no number or lies beyond the range of Extended.
std::optional<Eingabe> LiesZahl(std::string_view text, std::string& meldung);

// A binary value, exact as it is.
Eingabe AusWert(num::Extended x);
// An exact value that need not be binary (an exact result), with its text.
Eingabe AusExakt(const mpq_class& x, std::string text);

struct FormatAnsicht {
  Genauigkeit format;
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

std::array<FormatAnsicht, 3> Ansicht(const Eingabe& e);

} // namespace lupe
