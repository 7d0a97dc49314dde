// Root search for P(x) = 7378x⁵ − 58545x⁴ + 103207x³ + 273285x² − 1083971x + 955710
// = (17x − 45)(31x − 82)(14x − 37)(x² − 7) on [2.636, 2.656]: a scan in equal
// steps that reports every step at which the sign of the computed value
// changes. Four roots lie within 0.0045 of each other, so near them the
// computed values are rounding noise and the fine scans report spurious
// changes as well.
#pragma once

#include "davadur/logik/filter.h"
#include "numerik/ausgabe.h"
#include "numerik/genauigkeit.h"
#include "numerik/typen.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace davadur {

struct Suchergebnis {
  std::int32_t gefunden = 0; // reported sign changes
  std::int64_t schritte = 0; // evaluations in the loop
  std::int32_t bloecke = 0;  // blocks of a split scan replayed; 0: one loop
  std::int64_t exakt = 0;    // evaluations of P as the register computes it
};

// How a scan decides the sign at each step. Gefiltert: a fast evaluation
// with proven error bounds decides where it can, the exact evaluation (the
// register's, as the program computes it) everywhere else and at every
// report (filter.h); Exakt: the exact evaluation at every step, the
// reference. Both give the same reports, counts and progress positions.
enum class Entscheid { Gefiltert,
                       Exakt };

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
                            int faeden = kAlleKerne, std::vector<Meldung>* meldungen = nullptr,
                            Entscheid entscheid = Entscheid::Gefiltert);
Suchergebnis polynom_double(num::Zeilenliste& memo, num::Fortschritt& balken,
                            int faeden = kAlleKerne, std::vector<Meldung>* meldungen = nullptr,
                            Entscheid entscheid = Entscheid::Gefiltert);
Suchergebnis polynom_extended(num::Zeilenliste& memo, num::Fortschritt& balken,
                              int faeden = kAlleKerne, std::vector<Meldung>* meldungen = nullptr,
                              Entscheid entscheid = Entscheid::Gefiltert);

// The same scans over the sub-interval [x0, xe) with the program's step, for
// tests that compare a split scan with a single-threaded one, or the
// filtered scan with the exact one, in little time.
Suchergebnis TeilsucheDouble(num::Zeilenliste& memo, num::Fortschritt& balken, double x0,
                             double xe, int faeden, std::vector<Meldung>* meldungen = nullptr,
                             Entscheid entscheid = Entscheid::Gefiltert);
Suchergebnis TeilsucheExtended(num::Zeilenliste& memo, num::Fortschritt& balken, num::Extended x0,
                               num::Extended xe, int faeden,
                               std::vector<Meldung>* meldungen = nullptr,
                               Entscheid entscheid = Entscheid::Gefiltert);

// The split scan step by step, for a caller whose blocks are computed
// elsewhere: in other copies of the program that share no memory (the
// browser's workers), so that a block travels as bytes. Every copy builds the
// same Blocksuche; the one that shows the scan calls Beginne, hands in the
// blocks in order (Nimm) and ends with Beende, and gets the lines and
// progress positions of one loop, as polynom_single … polynom_extended give
// them.
class Blocksuche {
public:
  // The program's scan in g, or the same over [x0, xe) (the step of g).
  explicit Blocksuche(num::Genauigkeit g, Entscheid entscheid = Entscheid::Gefiltert);
  Blocksuche(num::Genauigkeit g, num::Extended x0, num::Extended xe,
             Entscheid entscheid = Entscheid::Gefiltert);
  ~Blocksuche();
  Blocksuche(const Blocksuche&) = delete;
  Blocksuche& operator=(const Blocksuche&) = delete;

  // The number of blocks; 0 when the scan is too short to split, or its
  // steps are not all equal: then Beende scans it in one loop.
  std::size_t Bloecke() const;
  // Block i (0 <= i < Bloecke()) as bytes for Nimm; any copy may compute it.
  std::string RechneBlock(std::size_t i) const;

  // The scan's filter (filter.h) as bytes, built when first needed here.
  // Building it takes exact arithmetic; a copy that computes blocks may take
  // it over from the one that built it (UebernimmFilter) instead of building
  // it again. Raises std::invalid_argument for bytes that are no filter of
  // this scan.
  std::string Filterdaten() const;
  void UebernimmFilter(std::string_view daten);

  // Writes the header into memo and starts the progress (position 0,
  // maximum 100); memo, balken and meldungen (which, when given, receives
  // every report in order) must outlive the calls up to Beende.
  void Beginne(num::Zeilenliste& memo, num::Fortschritt& balken,
               std::vector<Meldung>* meldungen = nullptr);
  // Replays the next block's reports and positions. False when no further
  // block is needed: the scan has reached its end, or a block did not start
  // where the one before ended (Beende then scans the rest in one loop).
  bool Nimm(std::string_view block);
  // The rest of the scan, if any, in one loop; the count line; position 0.
  Suchergebnis Beende();

  class Art; // the scan in its type

private:
  std::unique_ptr<Art> art_;
};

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

// The filter that the program's scan in T uses (inactive where it takes
// none); `faktorB` scales its bound B, for tests only.
template <class T> Filter FilterDerSuche(double faktorB = 1);

} // namespace davadur
