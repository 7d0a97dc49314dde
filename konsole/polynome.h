// The two console polynomials, evaluated in plain binary64 arithmetic in the
// documented order (no wider intermediates, no fused multiply-add).
#pragma once

namespace konsole {

// f(a, b) = 333.75 b^6 + a^2 (11 a^2 b^2 - b^6 - 121 b^4 - 2) + 5.5 b^8 + a/(2b)
// at a = 77617, b = 33096.
struct PolylangErgebnis {
  double single, doppelt, extended, extended2;
};
PolylangErgebnis BerechnePolylang();

// P(x, y) = 83521 y^8 + 578 x^2 y^4 - 2 x^4 + 2 x^6 - x^8
// at x = 9478657, y = 2298912.
struct PolykurzErgebnis {
  double single, doppelt, extended, extended2;
};
PolykurzErgebnis BerechnePolykurz();

} // namespace konsole
