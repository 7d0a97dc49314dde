// The degree-5 polynomial of the root scan and its evaluation with the
// register's value held apart, for Extended in software.
#pragma once

#include "numerik/entpackt.h"
#include "numerik/softextended.h"

#include <cstdint>
#include <type_traits>

namespace davadur {

// The coefficients c0 … c5 (c5 belongs to x⁵), exact in every type.
template <class T> struct Koeff {
  static constexpr T c0 = 955710, c1 = -1083971, c2 = 273285, c3 = 103207, c4 = -58545, c5 = 7378;
};

// A value held apart rounded into T (Single, Double or SoftExtended), as
// the store of a register into a T variable; in T's normal range or zero.
template <class T> [[gnu::always_inline]] inline T inT(num::Entpackt r) {
  if constexpr (std::is_same_v<T, num::SoftExtended>)
    return num::packe(r);
  else
    return static_cast<T>(num::packe(r));
}

// P(x) by Horner's scheme, each step rounded at 64 bits as in the register,
// x and the result held apart: the bits that SoftExtended's operators give,
// without packing the value between the ten steps. For x >= 2^-16000 and
// every value below Extended's largest: then each nonzero intermediate lies
// in the normal range, since a sum with an integer coefficient is 0, at least
// 1/2 or a multiple of 2^-64, and a product is such a sum times x. So is the
// result, also in Single.
[[gnu::always_inline]] inline num::Entpackt hornerRoh(num::Entpackt x) {
  using K = Koeff<std::int64_t>;
  using num::Entpackt;
  constexpr Entpackt c0(K::c0), c1(K::c1), c2(K::c2), c3(K::c3), c4(K::c4), c5(K::c5);
  Entpackt r = c5 * x;
  r = r + c4;
  r = r * x;
  r = r + c3;
  r = r * x;
  r = r + c2;
  r = r * x;
  r = r + c1;
  r = r * x;
  r = r + c0;
  return r;
}

// The same, stored into T.
template <class T> [[gnu::always_inline]] inline T hornerEntpackt(num::SoftExtended x) {
  return inT<T>(hornerRoh(num::entpacke(x)));
}

} // namespace davadur
