// The expression lab: one expression at one input in binary16, Single,
// Double and Extended beside its exact value, the trace of every node, the
// condition number, and a sweep of the bits of error over a range. Every
// figure comes as text, ready for a table cell, a console line or a page.
//
//   auto a = Lies("sqrt(x+1)-sqrt(x)", m);
//   auto z = Zeige(*a, "1e8", m);
//   z->tabelle[2].ergebnis          -> "5,000000055588316E-5"  (Double)
//   z->tabelle[2].referenz          -> "4,9999999875E-5"
//   z->tabelle[2].fehlerbits        -> "26,58"
//   z->spur[2].back().ausloeschung  -> "8,30 Auslöschung"
//   z->kondition.kappa              -> "0,500"  (the problem is harmless, the formula is not)
#pragma once

#include "ausdruck/logik/ausdruck.h"
#include "ausdruck/logik/formate.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ausdruck {

// The reference's precision grows by doubling up to this many bits. The
// work is capped too, in units of roughly a nanosecond counted from the
// nodes and the precision alone (so every machine stops at the same place):
// per format's reference and for the condition number of a display, and per
// sample and format in a sweep.
inline constexpr long kHoechstPraezision = 100000;
inline constexpr long long kHoechstArbeit = 200000000;
inline constexpr long long kHoechstArbeitJeProbe = 250000;
// A sweep's samples: the default and the most.
inline constexpr long kStandardProben = 2000;
inline constexpr long kHoechstProben = 100000;

inline constexpr const char* kNichtEntschieden = "nicht entschieden";
inline constexpr const char* kRegel = "verlorene Ziffern ≈ log10 κ";

// One format's row; the column names are kSpalten.
struct Formatzeile {
  std::string format;          // "binary16", "Single", "Double", "Extended"
  std::string ergebnis;        // the computed value, the digits that identify it
  std::string kodierung;       // "0x3FF0000000000000"
  std::string referenz;        // the exact value rounded to the format, or kNichtEntschieden
  std::string fehlerUlp;       // (result - exact) in ulps of the format at the exact value
  std::string fehlerbits;      // log2(1 + |ordinal distance|), two decimals
  std::string richtigeZiffern; // -log10 of the relative error, at least 0, or "exakt"
  bool entschieden = false;    // the reference's rounding is certain
  double bits = 0;             // the bits of error as a number (when entschieden)
};
inline constexpr const char* kSpalten[7] = {"Format", "Ergebnis", "Kodierung", "Referenz",
                                            "Fehler in ulp", "Fehlerbits", "Richtige Ziffern"};

// One node of the trace, in one format; the column names are kSpurSpalten.
struct Spurzeile {
  std::string nr;           // "1", "2", …
  std::string operation;    // the node's part of the expression: "sqrt(x+1)"
  std::string operanden;    // its operands as the format computed them: "1E8; 1"
  std::string exakt;        // the exact result of the operation on those operands
  std::string gerundet;     // that result rounded to the format
  std::string fehlerUlp;    // the error of this one rounding, in ulps
  std::string ausloeschung; // + and -: cancelled digits, "2,31 Auslöschung" from 2 on
};
inline constexpr const char* kSpurSpalten[7] = {"Nr", "Operation", "Operanden", "Exakt",
                                                "Gerundet", "Fehler in ulp", "Ausgelöschte Ziffern"};

// κ(x) = |x·f'(x) / f(x)| at the input, f' by forward differentiation.
struct Kondition {
  std::string kappa;            // "1,00E16", "unendlich", "nicht definiert", kNichtEntschieden
  std::string verloreneZiffern; // log10 κ, two decimals, at least 0 (empty when κ is none)
};

struct Anzeige {
  std::array<Formatzeile, 4> tabelle;         // kFormate' order
  std::array<std::vector<Spurzeile>, 4> spur; // per format, one row per node
  Kondition kondition;
};

// The whole display of an expression at x (a number as LiesZahl reads it);
// nothing, and a German message, when x is no number.
std::optional<Anzeige> Zeige(const Ausdruck& a, std::string_view x, std::string& meldung);

// The expression's value in format f at x (a text MPFR reads, as LiesZahl
// gives it): every literal and x rounded to f, every node rounded once.
// One value per node, in the order of a.knoten.
std::vector<Zahl> Werte(const Ausdruck& a, Format f, const std::string& x);

// The sweep over [a, b].
struct Bereich {
  std::string a, b;                       // numbers as LiesZahl reads them
  long proben = kStandardProben;          // 1 … kHoechstProben
  std::optional<std::uint64_t> startwert; // uniform random from it; none: an even grid
};
struct Abtastung {
  std::vector<double> x;                     // the samples, in order
  std::array<std::vector<double>, 4> bits;   // per format and sample; NaN: not decided
  std::array<double, 4> mittel{}, hoechst{}; // over the decided samples
  std::array<long, 4> nichtEntschieden{};
  bool abgebrochen = false; // `weiter` said stop
};
// `weiter(fertig, gesamt)` is asked now and then; false cancels (the
// samples so far are kept). Nothing, and a German message, for a bad range.
std::optional<Abtastung> Taste(const Ausdruck& a, const Bereich& bereich, std::string& meldung,
                               const std::function<bool(long, long)>& weiter = {});

// The samples of a sweep alone: an even grid from a to b, or uniform draws
// from splitmix64 seeded with the start value (the same on every machine).
std::vector<double> Proben(double a, double b, long n, std::optional<std::uint64_t> startwert);

// The examples: an expression, a rewrite of it (may be empty), an input,
// a range and one German sentence.
struct Beispiel {
  const char* ausdruck;
  const char* umformung;
  const char* x;
  const char* von;
  const char* bis;
  const char* satz;
};
const std::vector<Beispiel>& Beispiele();

} // namespace ausdruck
