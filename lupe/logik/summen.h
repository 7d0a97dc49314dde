// Vudari's six sums against exact values.
//
// For each precision the numbers as that precision stores them are summed
// as Vudari does (forward and backward, the accumulator stored after every
// addition) and compared with the exact sum of the same stored numbers,
// which an integer accumulator forms without any rounding. The running
// error of each partial sum is what the log plot shows.
//
// Example: the Single numbers 2^24, 1, 1 sum forward to 2^24 (each 2^24 + 1
// is a tie and rounds to even), backward to 2^24 + 2, the exact sum.
#pragma once

#include "lupe/logik/genauigkeit.h"
#include "numerik/typen.h"
#include "vudari/logik/experiment.h"

#include <gmpxx.h>

#include <array>
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

namespace lupe {

// Vudari's numbers: element i - 1 of each array is number i as stored in
// that precision (the Single and Double copies are roundings of the
// Extended). All three arrays have the same length.
struct Summendaten {
  std::vector<num::Single> vecSingle;
  std::vector<num::Double> vecDouble;
  std::vector<num::Extended> vecExtended;

  int Anzahl() const { return static_cast<int>(vecExtended.size()); }
};

// The numbers of a Vudari experiment, 1..Anzahl(); empty before its first
// generation.
Summendaten AusExperiment(const vudari::Experiment& e);

// Vudari's numbers as the text of its list, one number per line in the
// list's order (as the page hands them over), and their Single and Double
// copies made as Vudari makes them. Number i is r/10^k with r < 10^8 and
// k = (i − 1) div 1000; its line's digits give r, and r divided by Vudari's
// own 10^k gives back the Extended Vudari stored (beyond 10^27 that divisor
// is rounded, so the nearest Extended to the digits can differ). A line of
// another form is read to the nearest Extended. Empty lines are skipped.
// Raises std::invalid_argument with a German message for more numbers than
// Vudari generates, a line that is no number, and a text without numbers.
Summendaten SummendatenAusText(std::string_view zeilen);

// n new numbers exactly as Vudari generates them (n outside 10..100000 is
// taken as the nearer limit): Vudari's own generation, re-seeded from the
// time of day, or drawn from `quelle` when one is given.
Summendaten ErzeugeWieVudari(int n, vudari::Zufallsquelle* quelle = nullptr);

// A source of r from a fixed start value: every generation with the same
// value draws the same numbers, on every machine (the 64-bit Mersenne twister
// is fixed by the C++ standard; r is its output modulo 10^8, outputs in the
// incomplete last block of 10^8 drawn again, so r stays uniform).
class SaatZufall final : public vudari::Zufallsquelle {
public:
  explicit SaatZufall(std::uint64_t saat) : saat_(saat) {}
  void Saeen() override { gen_.seed(saat_); }
  std::int32_t Ziehe() override;

private:
  std::uint64_t saat_;
  std::mt19937_64 gen_;
};

// One of the six sums.
struct Summe {
  Genauigkeit genauigkeit = Genauigkeit::Single;
  bool rueckwaerts = false;
  mpq_class berechnet; // the stored sum, as Vudari computes it
  mpq_class exakt;     // exact sum of the same stored numbers
  mpq_class gerundet;  // exakt rounded once to the precision (nearest, ties to even)
  // (berechnet - exakt) in ulps of the precision at exakt.
  double fehlerUlp = 0;
  // -log10(|berechnet - exakt| / |exakt|), at least 0; infinite when exact.
  double richtigeZiffern = 0;
};

// Single forward, Single backward, Double forward, …, Extended backward.
std::array<Summe, 6> SechsSummen(const Summendaten& d);

// |running sum - exact running sum| after k = 1..n additions, forward and
// backward, in one precision. An error of 0 (the partial sum is exact) has
// no place on a log scale; the plot leaves those points out and says how
// many there are.
struct LaufenderFehler {
  std::vector<double> vorwaerts, rueckwaerts;
  int nullenVorwaerts = 0, nullenRueckwaerts = 0;
};
LaufenderFehler LaufendeFehler(const Summendaten& d, Genauigkeit g);

} // namespace lupe
