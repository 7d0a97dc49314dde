/*
 * Evaluates both polynomials at one fixed point each, through a templated direct form for the
 * first three results and through shared fourth powers for `extended2`. Huge terms nearly cancel,
 * so the order of the operations decides the number that comes out; an algebraically equal
 * rearrangement changes the results.
 */
#include "konsole/polynome.h"

namespace konsole {

namespace {

// Direct form of f; T is the type the arguments are held in, C the type of
// the constants. Every operation is a binary64 operation.
template <class T, class C> double polylangDirekt() {
  const T a = 77617, b = 33096;
  const double A = static_cast<double>(a), B = static_cast<double>(b); // loaded exactly into the 53-bit register
  // 333.75 = 1335/4 and 5.5 = 11/2 fit a float exactly, as the integers do, so the choice of C
  // moves no bit.
  const double c33375 = static_cast<double>(static_cast<C>(333.75)), c11 = static_cast<double>(static_cast<C>(11)),
               c121 = static_cast<double>(static_cast<C>(121)), c2 = static_cast<double>(static_cast<C>(2)),
               c55 = static_cast<double>(static_cast<C>(5.5));
  const double T1 = c33375 * B * B * B * B * B * B;
  const double A2 = A * A;
  const double Q = c11 * A * A * B * B;
  const double B6 = B * B * B * B * B * B;
  const double R = c121 * B * B * B * B;
  const double S = ((Q - B6) - R) - c2;
  const double M = A2 * S;
  const double U = c55 * B * B * B * B * B * B * B * B;
  const double V = A / (c2 * B);
  // T1 + M and U, both near 7.9e36 in size, cancel to 0 and leave V = 77617/66192 ≈ 1.1726; the 2
  // was already lost in S beside b^6 ≈ 1.3e27.
  return ((T1 + M) + U) + V;
}

template <class T, class C> double polykurzDirekt() {
  const T x = 9478657, y = 2298912;
  const double X = static_cast<double>(x), Y = static_cast<double>(y);
  const double c83521 = static_cast<double>(static_cast<C>(83521)), c578 = static_cast<double>(static_cast<C>(578)),
               c2 = static_cast<double>(static_cast<C>(2));
  const double T1 = c83521 * Y * Y * Y * Y * Y * Y * Y * Y;
  const double T2 = c578 * X * X * Y * Y * Y * Y;
  const double T3 = c2 * X * X * X * X;
  const double T4 = c2 * X * X * X * X * X * X;
  const double T5 = X * X * X * X * X * X * X * X;
  // x^8 ≈ 6.5e55 has an ulp of 2^133; what remains is -2^134, two such units.
  return (((T1 + T2) - T3) + T4) - T5;
}

} // namespace

PolylangErgebnis BerechnePolylang() {
  PolylangErgebnis e{};
  e.single = polylangDirekt<float, double>();
  e.doppelt = polylangDirekt<double, double>();
  e.extended = polylangDirekt<double, double>(); // the console "Extended" is binary64

  const double a = 77617, b = 33096;
  const double a2 = a * a;
  const double b4 = b * b * b * b;
  const double t1 = 333.75 * b * b * b4;
  const double t2 = (((11 * a2 * b * b - b * b * b4) - 121 * b4) - 2) * a2;
  const double t3 = 5.5 * b4 * b4;
  const double t4 = a / (2 * b);
  // 5.5 b^8 has an ulp of 2^70; this grouping leaves -2^71, beside which t4 ≈ 1.17 vanishes.
  e.extended2 = ((t1 + t2) + t3) + t4;
  return e;
}

PolykurzErgebnis BerechnePolykurz() {
  PolykurzErgebnis e{};
  e.single = polykurzDirekt<float, float>();
  e.doppelt = polykurzDirekt<double, double>();
  e.extended = polykurzDirekt<double, double>();

  const double x = 9478657, y = 2298912;
  const double x4 = x * x * x * x;
  const double y4 = y * y * y * y;
  // With these groupings the terms cancel to +0.
  e.extended2 = (((83521 * y4 * y4 + 578 * x * x * y4) - 2 * x4) + 2 * x * x * x4) - x4 * x4;
  return e;
}

} // namespace konsole
