/*
 * Looks up one of four fixed linear systems, solves it in the chosen precision and writes the
 * equations and results to a memo. LoeseSystem drives the path: it copies the coefficients from
 * the constant table, has equation_text start the memo afresh, passes the copy to Loese and
 * appends the solution with the left-hand sides. Nothing mutable is shared between calls.
 */
#include "davadur/logik/gleichungen.h"

#include "numerik/format.h"
#include "numerik/ganzzahl.h"
#include "numerik/register.h"

#include <string>

namespace davadur {

using num::Double;
using num::Extended;
using num::Reg;
using num::Single;
using num::store;

namespace {

// Each decimal is written once and converted by the compiler to the nearest
// value of each type (no double rounding through a wider type).
#define DAVADUR_KOEFF(a11, a12, b1, a21, a22, b2)                                   \
  Tabelle {                                                                         \
    {a11##f, a12##f, b1##f, a21##f, a22##f, b2##f}, {a11, a12, b1, a21, a22, b2}, { \
      a11##L, a12##L, b1##L, a21##L, a22##L, b2##L                                  \
    }                                                                               \
  }

// The member order must match the macro's three brace groups: f suffix, no suffix, L suffix.
struct Tabelle {
  Koeffizienten<Single> s;
  Koeffizienten<Double> d;
  Koeffizienten<Extended> e;
};

// Columns: a11, a12, b1, a21, a22, b2.
const Tabelle kSysteme[4] = {
    DAVADUR_KOEFF(2.0, 3.0, -4.0, 4.0, 1.0, 2.0),
    DAVADUR_KOEFF(0.780, 0.563, 0.217, 0.913, 0.659, 0.254),
    DAVADUR_KOEFF(64919121.0, -159018721.0, 1.0, 41869520.5, -102558961.0, 0.0),
    DAVADUR_KOEFF(714110331.0, -2067243373.0, 143.0, 460564725.5, -1333266493.0, 0.0),
};

#undef DAVADUR_KOEFF

// The check runs before the subtraction, so entries 1 to 4 reach rows 0 to 3 and nothing else
// indexes the array.
const Tabelle& systemVon(int eintrag) {
  num::pruefeIndex(eintrag, 1, 4);
  return kSysteme[eintrag - 1];
}

} // namespace

template <> Koeffizienten<Single> KoeffizientenVon<Single>(int eintrag) {
  return systemVon(eintrag).s;
}
template <> Koeffizienten<Double> KoeffizientenVon<Double>(int eintrag) {
  return systemVon(eintrag).d;
}
template <> Koeffizienten<Extended> KoeffizientenVon<Extended>(int eintrag) {
  return systemVon(eintrag).e;
}

template <class T> Loesung<T> Loese(const Koeffizienten<T>& k) {
  Loesung<T> l{};
  // The four products, then the two differences, then the quotient.
  const Reg p1 = Reg(k.a11) * k.b2;
  const Reg p2 = Reg(k.b1) * k.a21;
  const Reg p3 = Reg(k.a11) * k.a22;
  const Reg p4 = Reg(k.a12) * k.a21;
  const Reg zaehler = p1 - p2;
  // The register's width matters here: in system 4 both products are near -9.5e17 and differ by
  // only -71.5, less than the spacing of 128 between doubles of that size.
  const Reg nenner = p3 - p4;
  store(l.Y, zaehler / nenner);
  // Both quotients, then the product and the difference.
  const Reg q1 = Reg(k.b2) / k.a21;
  const Reg q2 = Reg(k.a22) / k.a21;
  // Needs a nonzero a21, which every table row has. System 1: Y = 20 / -10 = -2, then X = 0.5 -
  // 0.25 * -2 = 1.
  store(l.X, q1 - q2 * l.Y);
  // Uses the rounded X and Y, so a gap between R1 and b1 shows what the rounding cost.
  store(l.R1, Reg(k.a11) * l.X + Reg(k.a12) * l.Y);
  store(l.R2, Reg(k.a21) * l.X + Reg(k.a22) * l.Y);
  return l;
}

void equation_text(num::Zeilenliste& memo, int eintrag) {
  memo.Clear();
  // These texts are literals independent of kSysteme; a changed coefficient must be changed in
  // both places.
  switch (eintrag) {
  case 1:
    memo.Add("2*x + 3*y = -4");
    memo.Add("4*x + 1*y = +2");
    break;
  case 2:
    memo.Add("0.780*x + 0.563*y = +0.217");
    memo.Add("0.913*x + 0.659*y = +0.254");
    break;
  case 3:
    memo.Add("64.919.121,0 ·X  - 159.018.721,0·Y  = 1,0");
    memo.Add("41.869.520,5 ·X  - 102.558.961,0·Y  = 0,0");
    memo.Add("Lösung:");
    memo.Add("         x = 205.117.922,0");
    memo.Add("         y =  83.739.041,0");
    memo.Add("");
    break;
  case 4:
    memo.Add("714110331.0*2666532986.0   -  2067243373.0*921129451.0 = 143");
    memo.Add("460564725.5*2666532986.0   -  1333266493.0*921129451.0 = 0");
    memo.Add("Lösung:");
    memo.Add("         x = 2.666.532.986,0");
    memo.Add("         y =   921.129.451,0");
    memo.Add("");
    break;
  default:
    break;
  }
  memo.Add("");
}

template <class T> void LoeseSystem(num::Zeilenliste& memo, int eintrag) {
  // Comes first so that an invalid entry raises its error before the memo is cleared.
  const Koeffizienten<T> k = KoeffizientenVon<T>(eintrag);
  equation_text(memo, eintrag);
  const Loesung<T> l = Loese(k);
  using num::FloatToStr;
  memo.Add("X: " + FloatToStr(static_cast<Extended>(l.X)));
  memo.Add("Y: " + FloatToStr(static_cast<Extended>(l.Y)));
  memo.Add("");
  memo.Add("rechte Seiten:");
  memo.Add("R1: " + FloatToStr(static_cast<Extended>(l.R1)));
  memo.Add("R2: " + FloatToStr(static_cast<Extended>(l.R2)));
  memo.Add("");
  memo.Add("");
}

// The template bodies live in this source file, so other sources can link only against the types
// instantiated here.
template Loesung<Single> Loese(const Koeffizienten<Single>&);
template Loesung<Double> Loese(const Koeffizienten<Double>&);
template Loesung<Extended> Loese(const Koeffizienten<Extended>&);
template void LoeseSystem<Single>(num::Zeilenliste&, int);
template void LoeseSystem<Double>(num::Zeilenliste&, int);
template void LoeseSystem<Extended>(num::Zeilenliste&, int);

} // namespace davadur
