// The four two-by-two systems a11·x + a12·y = b1, a21·x + a22·y = b2 of the
// example list (entries 1 to 4), solved in Single, Double or Extended.
#pragma once

#include "numerik/ausgabe.h"
#include "numerik/typen.h"

namespace davadur {

// The six coefficients of a system, each the decimal constant rounded to T.
template <class T> struct Koeffizienten { T a11, a12, b1, a21, a22, b2; };

// Coefficients of entry 1..4 in T; raises "Fehler bei Bereichsprüfung" for
// any other entry.
template <class T> Koeffizienten<T> KoeffizientenVon(int eintrag);

template <class T> struct Loesung {
  T X, Y;   // computed solution
  T R1, R2; // left-hand sides it produces
};

// Y by Cramer's rule, X from the second equation with the stored Y, then the
// two left-hand sides; every operation in the register, rounded to T only at
// the four stores.
template <class T> Loesung<T> Loese(const Koeffizienten<T>& k);

// Clears the memo and appends the text of system `eintrag` (1..4) and one
// empty line; for any other entry only the empty line.
void equation_text(num::Zeilenliste& memo, int eintrag);

// A precision button's work for entries 1..4: equation_text, then solve and
// append X, Y and the left-hand sides.
template <class T> void LoeseSystem(num::Zeilenliste& memo, int eintrag);

} // namespace davadur
