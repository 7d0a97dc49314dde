#include "davadur/logik/testpolynom.h"

#include "numerik/format.h"
#include "numerik/register.h"

namespace davadur {

using num::Double;
using num::Extended;
using num::Reg;
using num::Single;
using num::store;

namespace {

// The constants are Single constants, widened exactly.
constexpr Single k333_75 = 333.75f, k11 = 11.0f, k121 = 121.0f, k2 = 2.0f, k5_5 = 5.5f;

// Direct form: every product and sum stays in the register; only the caller's
// store rounds. Products without brackets go from left to right.
template <class T> Reg direkt(T a, T b) {
  const Reg t1 = Reg(k333_75) * b * b * b * b * b * b;
  const Reg a2 = Reg(a) * a;
  const Reg q = Reg(k11) * a * a * b * b;
  const Reg b6 = Reg(b) * b * b * b * b * b;
  const Reg r = Reg(k121) * b * b * b * b;
  const Reg s = ((q - b6) - r) - Reg(k2);
  const Reg m = a2 * s;
  const Reg u = Reg(k5_5) * b * b * b * b * b * b * b * b;
  const Reg v = Reg(a) / (Reg(k2) * b);
  return ((t1 + m) + u) + v;
}

} // namespace

Testpolynomwerte BerechneTestpolynom() {
  Testpolynomwerte w{};

  const Single aS = 77617.0f, bS = 33096.0f;
  store(w.fS, direkt(aS, bS));

  const Double aD = 77617.0, bD = 33096.0;
  store(w.fD, direkt(aD, bD));

  const Extended a = 77617.0L, b = 33096.0L;
  store(w.fE1, direkt(a, b));

  // Fourth: a² and b⁴ stored, the rest in one expression; the bracket is
  // formed first and multiplied by a2 on the right.
  Extended a2, b4;
  store(a2, Reg(a) * a);
  store(b4, Reg(b) * b * b * b);
  store(w.fE2, ((Reg(k333_75) * b * b * b4 +
                 (((Reg(k11) * a2 * b * b - Reg(b) * b * b4) - Reg(k121) * b4) - Reg(k2)) * a2) +
                Reg(k5_5) * b4 * b4) +
                   Reg(a) / (Reg(k2) * b));

  // Fifth: the four summands stored, summed from the last to the first
  // (b⁶ here by five multiplications, not from b4).
  Extended t1, t2, t3, t4;
  store(t1, Reg(k333_75) * b * b * b4);
  store(t2,
        (((Reg(k11) * a2 * b * b - Reg(b) * b * b * b * b * b) - Reg(k121) * b4) - Reg(k2)) * a2);
  store(t3, Reg(k5_5) * b4 * b4);
  store(t4, Reg(a) / (Reg(k2) * b));
  store(w.fE3, ((Reg(t3) + t4) + t2) + t1);
  return w;
}

void testpolynom(num::Zeilenliste& memo) {
  const Testpolynomwerte w = BerechneTestpolynom();
  using num::FloatToStr;
  memo.Clear();
  memo.Add("f = 333,75b^6 a2·(11a^2b^2 - b^6-121b^4 - 2) + 5,5b^8 + a/(2·b)");
  memo.Add("  a = 77617");
  memo.Add("  b = 33096");
  memo.Add("Lösung:  f = [ -0.8273961, -0.8273960 ]");
  memo.Add(" ");
  memo.Add("Single  : " + FloatToStr(static_cast<Extended>(w.fS)));
  memo.Add(" ");
  memo.Add("Double  : " + FloatToStr(static_cast<Extended>(w.fD)));
  memo.Add(" ");
  memo.Add("Extended: " + FloatToStr(w.fE1));
  memo.Add("Extended: " + FloatToStr(w.fE2));
  memo.Add("Extended: " + FloatToStr(w.fE3));
  memo.Add(" ");
}

} // namespace davadur
