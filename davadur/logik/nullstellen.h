// Root search for P(x) = 7378x⁵ − 58545x⁴ + 103207x³ + 273285x² − 1083971x + 955710
// = (17x − 45)(31x − 82)(14x − 37)(x² − 7) on [2.636, 2.656]: a scan in equal
// steps that reports every step at which the sign of the computed value
// changes. Four roots lie within 0.0045 of each other, so near them the
// computed values are rounding noise and the fine scans report spurious
// changes as well.
#pragma once

#include "numerik/ausgabe.h"
#include "numerik/genauigkeit.h"
#include "numerik/typen.h"

#include <cstdint>
#include <vector>

namespace davadur {

struct Suchergebnis {
  std::int32_t gefunden = 0; // reported sign changes
  std::int64_t schritte = 0; // evaluations in the loop
  std::int32_t bloecke = 0;  // blocks of a split scan replayed; 0: one loop
};

// A reported sign change: the abscissa and the value stored there, both
// widened exactly into the register format.
struct Meldung {
  num::Extended x, p;
};

// The reports of one scan and the precision it ran in.
struct Suchlauf {
  num::Genauigkeit genauigkeit;
  std::vector<Meldung> meldungen;
};

// How many threads a scan may use; 0 = one per processor. The lines and
// progress positions are the same in number and order whatever the count.
inline constexpr int kAlleKerne = 0;

// Replace the memo's text with the header, the reports and the count line and
// drive the progress indicator (0..100, updated every 1001 iterations, back
// to 0 at the end).
//   polynom_single:   step 0.000001,     20972 iterations
//   polynom_double:   step 0.0000000001, 199999984 iterations
//   polynom_extended: step 0.0000000001, 200000000 iterations
// `meldungen`, when given, also receives every report in order.
Suchergebnis polynom_single(num::Zeilenliste& memo, num::Fortschritt& balken,
                            int faeden = kAlleKerne, std::vector<Meldung>* meldungen = nullptr);
Suchergebnis polynom_double(num::Zeilenliste& memo, num::Fortschritt& balken,
                            int faeden = kAlleKerne, std::vector<Meldung>* meldungen = nullptr);
Suchergebnis polynom_extended(num::Zeilenliste& memo, num::Fortschritt& balken,
                              int faeden = kAlleKerne, std::vector<Meldung>* meldungen = nullptr);

// The same scans over the sub-interval [x0, xe) with the program's step, for
// tests that compare a split scan with a single-threaded one in little time.
Suchergebnis TeilsucheDouble(num::Zeilenliste& memo, num::Fortschritt& balken, double x0,
                             double xe, int faeden, std::vector<Meldung>* meldungen = nullptr);
Suchergebnis TeilsucheExtended(num::Zeilenliste& memo, num::Fortschritt& balken, num::Extended x0,
                               num::Extended xe, int faeden,
                               std::vector<Meldung>* meldungen = nullptr);

// The abscissas of a scan: x_k = x0 + k·d exactly, k = 0 … n−1. The scan
// evaluates P at each of them and compares the value at x_k with the one at
// x_(k−1); x := x + h adds the same d at every step between 2 and 4.
struct Raster {
  num::Extended x0, d;
  std::int64_t n;
};
// The grid of the program's scan in T (Single, Double, Extended), or of the
// scan over [x0, xe) with T's step. Raises std::invalid_argument for an
// interval on which the steps are not all equal.
template <class T> Raster RasterDerSuche();
template <class T> Raster RasterDerSuche(T x0, T xe);

// P(x) as the scans in T compute it: Horner's scheme in the register, the
// result stored into T.
template <class T> T PolynomWert(T x);

} // namespace davadur
