// A student's expression in one variable x, read into a list of nodes in
// evaluation order (every operand before its operation, the whole
// expression last).
//
//   Lies("sqrt(x+1)-sqrt(x)", m)   -> x, 1, x+1, sqrt(x+1), x, sqrt(x), …-…
//   Lies("-x^2", m)                -> x, x^2, -x^2        (^ before unary minus)
//   Lies("sinn(x)", m)             -> nothing, m = "Unbekannter Name „sinn“ an Stelle 1"
//
// Grammar (blanks between the parts are ignored):
//   summe    = produkt { ("+" | "-") produkt }          left to right
//   produkt  = vorzeichen { ("*" | "/") vorzeichen }    left to right
//   vorzeichen = "-" vorzeichen | potenz
//   potenz   = primaer { "^" ["+" | "-"] ziffern }      the exponent an integer literal
//   primaer  = zahl | "x" | "pi" | "e" | funktion "(" summe ")" | "(" summe ")"
//   zahl     = ziffern [("." | ",") ziffern] [("e" | "E") ["+" | "-"] ziffern]
// The minus sign "−" (U+2212) counts as "-". Places are 1-based and count
// characters, not bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ausdruck {

// Limits of an expression: its length in characters, how deep parentheses,
// function calls and unary minus nest, and |n| in x^n.
inline constexpr int kHoechstLaenge = 1000;
inline constexpr int kHoechstTiefe = 100;
inline constexpr long kHoechstExponent = 1000;
// |decimal exponent| of a number literal or an input.
inline constexpr long kHoechstZehnerexponent = 10000;

enum class Art { Zahl,
                 X,
                 Pi,
                 E,
                 Plus,
                 Minus,
                 Mal,
                 Durch,
                 Potenz,
                 Negation,
                 Funktion };

enum class Funktion { Sqrt,
                      Exp,
                      Ln,
                      Log10,
                      Sin,
                      Cos,
                      Tan,
                      Atan,
                      Log1p,
                      Expm1,
                      Abs };
const char* Name(Funktion f); // "sqrt", …

struct Knoten {
  Art art = Art::Zahl;
  Funktion funktion = Funktion::Sqrt; // Art::Funktion
  int links = -1, rechts = -1;        // operands (indices of earlier nodes)
  long exponent = 0;                  // Art::Potenz: n in a^n
  std::string zahl;                   // Art::Zahl: the literal with "." as separator
  std::string text;                   // the node's part of the expression, as typed
};

struct Ausdruck {
  std::vector<Knoten> knoten; // in evaluation order; the last is the whole expression
  int Wurzel() const { return static_cast<int>(knoten.size()) - 1; }
};

// Reads an expression; nothing, and a German message naming the place,
// when the text is not one.
std::optional<Ausdruck> Lies(std::string_view text, std::string& meldung);

// Reads an input value: a number in the syntax of the expression's literals,
// optionally signed ("-1,5e-3"). The text MPFR reads ("-1.5e-3"), or nothing
// and a German message naming `was` ("x", "a").
std::optional<std::string> LiesZahl(std::string_view text, std::string_view was, std::string& meldung);

} // namespace ausdruck
