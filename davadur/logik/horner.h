// The degree-5 polynomial of the root scan, its coefficients and Horner's
// scheme over the arithmetic type: the register with checked operations
// (num::Reg), the unchecked register (num::Extended) and the register's value
// held apart (num::Entpackt, for Extended in software).
#pragma once

#include "numerik/entpackt.h"
#include "numerik/softextended.h"
#include "numerik/typen.h"

#include <cstdint>
#include <type_traits>

namespace davadur {

// P's coefficients in the order Horner's scheme takes them, from x⁵ down to
// x⁰; integers, exact in every type.
inline constexpr std::int64_t kKoeffizienten[6] = {7378, -58545, 103207, 273285, -1083971, 955710};

// The same by degree (c5 belongs to x⁵), in T.
template <class T> struct Koeff {
  static constexpr T c5 = static_cast<T>(kKoeffizienten[0]), c4 = static_cast<T>(kKoeffizienten[1]),
                     c3 = static_cast<T>(kKoeffizienten[2]), c2 = static_cast<T>(kKoeffizienten[3]),
                     c1 = static_cast<T>(kKoeffizienten[4]), c0 = static_cast<T>(kKoeffizienten[5]);
};

// Coefficient I widened exactly into the arithmetic type R, as a constant.
template <class R, int I> [[gnu::always_inline]] inline R koeffizientIn() {
  if constexpr (std::is_same_v<R, num::Entpackt>) {
    constexpr num::Entpackt c(kKoeffizienten[I]);
    return c;
  } else {
    return R(static_cast<num::Extended>(kKoeffizienten[I]));
  }
}

// Receives nothing: Horner without a look at its steps.
struct OhneSchritte {
  template <class R> void operator()(const R&, const R&) const {}
};

// P(x) by Horner's scheme in R, the ten steps in this order, each rounded as
// R rounds (at 64 bits for all three):
//   π = c5·x,  r = π + c4,  π = r·x,  r = π + c3,  …,  π = r·x,  r = π + c0.
// Returns the register's value r, not yet stored into a variable. `schritt`
// sees each product π and the sum r made from it, five times.
//
// With R = num::Entpackt: the bits that SoftExtended's operators give,
// without packing the value between the steps. For x >= 2^-16000 and every
// value below Extended's largest: then each nonzero intermediate lies in the
// normal range, since a sum with an integer coefficient is 0, at least 1/2
// or a multiple of 2^-64, and a product is such a sum times x. So is the
// result, also in Single.
template <class R, class Schritt = OhneSchritte>
[[gnu::always_inline]] inline R Horner(R x, Schritt&& schritt = {}) {
  R pi = koeffizientIn<R, 0>() * x;
  R r = pi + koeffizientIn<R, 1>();
  schritt(pi, r);
  pi = r * x;
  r = pi + koeffizientIn<R, 2>();
  schritt(pi, r);
  pi = r * x;
  r = pi + koeffizientIn<R, 3>();
  schritt(pi, r);
  pi = r * x;
  r = pi + koeffizientIn<R, 4>();
  schritt(pi, r);
  pi = r * x;
  r = pi + koeffizientIn<R, 5>();
  schritt(pi, r);
  return r;
}

// A value held apart rounded into T (Single, Double or SoftExtended), as
// the store of a register into a T variable; in T's normal range or zero.
template <class T> [[gnu::always_inline]] inline T inT(num::Entpackt r) {
  if constexpr (std::is_same_v<T, num::SoftExtended>)
    return num::packe(r);
  else
    return static_cast<T>(num::packe(r));
}

// P(x) held apart (Horner over num::Entpackt), stored into T.
template <class T> [[gnu::always_inline]] inline T HornerEntpackt(num::SoftExtended x) {
  return inT<T>(Horner(num::entpacke(x)));
}

} // namespace davadur
