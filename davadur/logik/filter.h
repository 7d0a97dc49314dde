// A certified sign filter for the root scan: a fast evaluation F of the
// polynomial P in double, in a basis centred on the scan's interval, with two
// rigorous error bounds, so that most steps of the scan need no exact
// evaluation.
//
// The scan's value at an abscissa x is P̃(x): Horner's scheme in the 64-bit
// register (value r), stored into the scan's type T. Its sign is the sign
// of r: rounding to nearest keeps the sign, and a nonzero r stays nonzero
// when |r| is at least T's smallest normal number (added to the threshold
// below; for Extended the store changes nothing).
//
// Fast value. t = x − m with m a double in x's binade: exact in the register
// (Sterbenz). P(x) = Σ a_i t^i with a_i = P^(i)(m)/i!, computed exactly
// (GMP) and rounded once to double, â_i. The scan's abscissas are
// x_j = x + j·d; the loop takes t̂_j = fl(ĉ + fl(j·d̂)) with ĉ = fl(x − m),
// d̂ = fl(d), and F_j = Horner's scheme of the â_i at t̂_j in double.
//
// E >= |F_j − P(x_j)|, with n the degree, u = 2^−53, γ_2n = 2nu/(1 − 2nu),
// T >= |t_j| on the interval, δ = 8uT, T' = T + δ:
//   |t̂_j − t_j| <= u|c| + 2uT(2 + u) + u(1 + 6u)T < δ, since |j·d| <= 2T;
//   |F_j − Σ â_i t̂^i| <= γ_2n Σ |â_i| T'^i        (Higham, Accuracy and
//       Stability of Numerical Algorithms, 2nd ed., §5.1, Horner's scheme);
//   |Σ (â_i − a_i) t̂^i| <= Σ |â_i − a_i| T'^i      (the coefficients' rounding);
//   |Σ a_i t̂^i − Σ a_i t^i| <= δ Σ i|a_i| T'^(i−1) (the abscissa's rounding).
//
// B >= |r − P(x)| for every x of the interval, with u = 2^−64: the running
// error bound of Horner's scheme (Higham §5.1), taken over the interval.
// With the exact steps π_i = r_(i−1)·x, r_i = π_i + c_i, bounds Π_i >= |π_i|
// and R_i >= |r_i| on the interval (from their own Taylor coefficients at
// m), X >= |x|, and fl(v) = v/(1 + ε), |ε| <= u, the errors obey
//   e(π_1) <= u Π_1 / (1 − u),
//   e(π_i) <= (X e(r_(i−1)) + u Π_i) / (1 − u),
//   e(r_i) <= (e(π_i) + u R_i) / (1 − u),         B = e(r_n).
// Both bounds carry 2^−900 for operations that underflow (none does in the
// program's scans); they are summed exactly (GMP) and rounded upwards.
//
// Where |F_j| > E + B, P(x_j) has the sign of F_j and so has r: the scan
// takes that sign without the exact evaluation. Everywhere else, and at
// every step whose sign differs from the step before, it evaluates exactly.
// A run of steps is first tried as a whole: with L >= |P'| on the interval
// (Σ i|a_i| T^(i−1)), |F_h| > E + B + L·w at its middle abscissa x_h proves
// the sign at every abscissa within w of x_h, with one evaluation; a run
// whose test fails is halved, down to short runs that are tested step by
// step.
//
// Assumptions, each checked when the filter is built (FilterFuer); a failed
// check leaves the filter off, and the scan evaluates every step exactly:
//   - rounding to nearest in double (fegetround, and ties seen rounding to
//     even);
//   - x0, xe and m in one binade, 2^−16 <= x0 < xe < 2^16 (t exact, no
//     operation of either evaluation underflows to a wrong bound, T < 2^16);
//     that every step of the scan adds the same d (so x + j·d is the
//     abscissa after j steps) is checked by the scan (gleicherSchritt);
//   - E and B and the â_i finite and below 2^1000 (F cannot overflow).
#pragma once

#include "numerik/typen.h"

#include <cstdint>
#include <span>

namespace davadur {

inline constexpr int kGradMax = 7;

struct Filter {
  bool aktiv = false;
  int grad = 0;                // n
  double m = 0;                // centre of the basis
  num::Extended mE{}, d{};     // m widened; the step between abscissas
  double dd = 0;               // d rounded to double
  double a[kGradMax + 1] = {}; // â_i, belonging to t^i
  double e = 0, b = 0;         // E and B, rounded upwards
  double schwelle = 0;         // >= E + B (+ the store's smallest normal)
  double l = 0;                // >= |P'| on the interval
  double dOben = 0;            // >= d
};

// The filter of the polynomial with integer coefficients `koeffizienten`
// (Horner's order: the highest degree first; degree 1 … kGradMax) for the
// abscissas x0 + k·d in [x0, xe], stored into a type whose smallest normal
// number is `kleinsteNormale` (0 for Extended). `faktorB` scales B, only for
// tests that show a weakened B being caught.
Filter FilterFuer(std::span<const std::int64_t> koeffizienten, num::Extended x0, num::Extended xe,
                  num::Extended d, double kleinsteNormale, double faktorB = 1);

// The number of leading j in [von, von + n) at which the filter proves the
// sign vz (1 or −1) of P(x + j·d), with c = fl(x − m), every x + j·d in the
// filter's interval and von + n <= 2^52. A long run is proven by halves
// where it cannot be proven at once, so that a scan far from the roots
// takes its runs with few evaluations.
std::int64_t SichereSchritte(const Filter& f, double c, int vz, std::int64_t n, std::int64_t von = 0);

// F at x + j·d, j = 0 … n−1, as SichereSchritte computes it (for tests).
void FilterWerte(const Filter& f, num::Extended x, int n, double* werte);

} // namespace davadur
