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

// P(x) by Horner's scheme, each step rounded at 64 bits as in the register,
// the result rounded once more into T (Single, Double or SoftExtended): the
// bits that SoftExtended's operators give, without packing the value between
// the ten steps. For x >= 2^-16000 and every value below Extended's largest:
// then each nonzero intermediate lies in the normal range, since a sum with
// an integer coefficient is 0, at least 1/2 or a multiple of 2^-64, and a
// product is such a sum times x.
template <class T> [[gnu::always_inline]] inline T hornerEntpackt(num::SoftExtended x) {
  using K = Koeff<T>;
  using num::Entpackt;
  constexpr auto c = [](T v) { return Entpackt(static_cast<std::int64_t>(v)); };
  constexpr Entpackt c0 = c(K::c0), c1 = c(K::c1), c2 = c(K::c2), c3 = c(K::c3), c4 = c(K::c4),
                     c5 = c(K::c5);
  const Entpackt X = num::entpacke(x);
  Entpackt r = c5 * X;
  r = r + c4;
  r = r * X;
  r = r + c3;
  r = r * X;
  r = r + c2;
  r = r * X;
  r = r + c1;
  r = r * X;
  r = r + c0;
  if constexpr (std::is_same_v<T, num::SoftExtended>)
    return num::packe(r);
  else
    return static_cast<T>(num::packe(r));
}

} // namespace davadur
