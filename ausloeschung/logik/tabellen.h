// The cancellation tables: the expression
//
//   ((A + B)·(A + B) − A·A − 2·A·B) / (B·B)        (exactly 1 for B ≠ 0)
//
// for seven operand pairs, evaluated with A, B and the result held in Single,
// Double or Extended variables. Every intermediate stays in an x87 register
// (64-bit significand); only the result is rounded, when it is stored.
// The tables read (A, B, result; decimal comma):
//
//   pair  Single                                         Double
//   3     INF, 9,99999974737875E-5, Absturz              1E100, 0,0001, -2E104
//   4     10000, 9,99999974737875E-5, 0,999716639518738  10000, 0,0001, 0,999716566604455
//   5     1000000000, 1, 1                               1000000000, 1, 1
#pragma once

#include "numerik/genauigkeit.h"
#include "numerik/typen.h"

#include <string>

namespace ausl {

// One row of a table: the A text, the B text and the result text.
struct Tabellenzeile {
  std::string a;
  std::string b;
  std::string ergebnis;
  friend bool operator==(const Tabellenzeile&, const Tabellenzeile&) = default;
};

// Where a row of the tables comes from: the table's precision and the
// operand pair (1..7).
struct Herkunft {
  num::Genauigkeit genauigkeit;
  int paar;
  friend bool operator==(const Herkunft&, const Herkunft&) = default;
};

// Takes a table: first its label, then its seven rows in pair order.
class Empfaenger {
public:
  virtual ~Empfaenger() = default;
  virtual void Beschriftung(const std::string& text) = 0;
  virtual void Zeile(const Tabellenzeile& zeile) = 0;
};

// Label "SINGLE" / "DOUBLE" / "EXTENDED" and the seven rows. Pair 3 runs
// under a guard: an error there gives the row (A, B, "Absturz").
void TabelleSingle(Empfaenger& empfaenger);
void TabelleDouble(Empfaenger& empfaenger);
void TabelleExtended(Empfaenger& empfaenger);

// The value stored in the result variable for operands a and b: ten steps in
// the register, of which only the last, the store, rounds to T (raises the
// number model's errors).
template <class T> T Ausdruck(T a, T b);
extern template num::Single Ausdruck(num::Single, num::Single);
extern template num::Double Ausdruck(num::Double, num::Double);
extern template num::Extended Ausdruck(num::Extended, num::Extended);

// The operands of pair k (1..7) as constants of the type: the nearest value,
// +infinity for 10^100 in Single.
template <class T> struct Paar {
  T a;
  T b;
};
template <class T> Paar<T> Operanden(int k);
extern template Paar<num::Single> Operanden(int);
extern template Paar<num::Double> Operanden(int);
extern template Paar<num::Extended> Operanden(int);

inline constexpr const char* kAbsturz = "Absturz";

} // namespace ausl
