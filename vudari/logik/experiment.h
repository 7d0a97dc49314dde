// The summation experiment of Vudari, without any window.
//
// CalcVector(n) generates n numbers x(i) = r(i) / 10^k, k = (i - 1) div 1000,
// r uniform over 0..99999999, and keeps each one as Extended (one rounding of
// the quotient to the 64-bit significand) and as that Extended rounded to
// Double and to Single. The sums add them in generation order (Summe1) and in
// reverse order (Summe2), each accumulator stored, and so rounded, after
// every addition; Abweichung shows each sum minus the reverse-order Extended
// sum. Every text goes to the outputs given at construction.
#pragma once

#include "numerik/ausgabe.h"
#include "numerik/ganzzahl.h"
#include "numerik/typen.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>

namespace vudari {

// Admitted counts; the arrays hold kMaxAnzahl numbers.
inline constexpr int kMinAnzahl = 10;
inline constexpr int kMaxAnzahl = 100000;

// The twelve result texts and the heading of the deviation column.
enum class Feld {
  LSingle1,
  LSingle2,
  LDouble1,
  LDouble2,
  LExtended1,
  LExtended2,
  LSingleDiff1,
  LSingleDiff2,
  LDoubleDiff1,
  LDoubleDiff2,
  LExtendedDiff1,
  LExtendedDiff2,
  LDifferenz,
};
inline constexpr int kFelder = 13;

class Ergebnistexte {
public:
  virtual ~Ergebnistexte() = default;
  virtual void Setze(Feld feld, const std::string& text) = 0;
};

// Source of the random integers r.
class Zufallsquelle {
public:
  virtual ~Zufallsquelle() = default;
  virtual void Saeen() = 0;         // called once at the start of every generation
  virtual std::int32_t Ziehe() = 0; // one r, 0 <= r <= 99999999
};

// Production source: 64-bit Mersenne twister, re-seeded from the time of day
// (nanoseconds) and a per-process counter, so two generations within the
// same clock tick still differ; r by the unbiased uniform distribution.
class ZeitZufall final : public Zufallsquelle {
public:
  void Saeen() override;
  std::int32_t Ziehe() override;

private:
  std::mt19937_64 gen_;
  std::uniform_int_distribution<std::int32_t> vert_{0, 99999999};
  std::uint64_t saaten_ = 0;
};

// Clamps a count into kMinAnzahl..kMaxAnzahl (the nearer limit).
constexpr int Begrenze(long long n) {
  return n < kMinAnzahl ? kMinAnzahl : n > kMaxAnzahl ? kMaxAnzahl
                                                      : static_cast<int>(n);
}

// x rounded to Single (nearest, ties to even, subnormals), as a store of the
// register into a Single variable rounds it. Equal to num::gerundet<Single>
// for every finite x; below the normal range it avoids the x87 store, which
// takes a slow microcode path there (about 130 ns per store, and from number
// 46001 on every Single copy lies there).
num::Single AlsSingle(num::Extended x);

// x in the exponent format with 18 digits:
//   DiffToText(0)      -> "0,00000000000000000E+0"
//   DiffToText(-0.125) -> "-1,25000000000000000E-1"
std::string DiffToText(num::Extended x);

// The divisors of the numbers: d = 1 for numbers 1 to 1000, and after every
// 1000th number d·10 stored into d (10^k, exact up to 10^27, rounded in each
// step beyond). Number i is r(i) / d rounded once to Extended.
num::Extended NaechsterTeiler(num::Extended d);
num::Extended Zahl(std::int32_t r, num::Extended d);

class Experiment {
public:
  // The outputs are not owned and must outlive the experiment.
  Experiment(num::Zeilenliste& zeilen, num::Fortschritt& fortschritt, Ergebnistexte& texte);
  Experiment(const Experiment&) = delete;
  Experiment& operator=(const Experiment&) = delete;

  // Installs a source of r (not owned); nullptr: the time-of-day generator.
  void SetzeQuelle(Zufallsquelle* quelle);

  // Generates n numbers; n outside 10..100000 is taken as the nearer limit.
  void CalcVector(int n);
  void Summe1();     // generation order
  void Summe2();     // reverse order
  void Abweichung(); // each sum minus SumExtended2
  void ClearResults();

  int Anzahl() const { return anzahl_; }
  // Element i, 1 <= i <= kMaxAnzahl.
  num::Single VecSingle(int i) const { return vecSingle_[idx(i)]; }
  num::Double VecDouble(int i) const { return vecDouble_[idx(i)]; }
  num::Extended VecExtended(int i) const { return vecExtended_[idx(i)]; }

  num::Single SumSingle1() const { return sumSingle1_; }
  num::Double SumDouble1() const { return sumDouble1_; }
  num::Extended SumExtended1() const { return sumExtended1_; }
  num::Single SumSingle2() const { return sumSingle2_; }
  num::Double SumDouble2() const { return sumDouble2_; }
  num::Extended SumExtended2() const { return sumExtended2_; }

private:
  static std::size_t idx(int i) {
    num::pruefeIndex(i, 1, kMaxAnzahl);
    return static_cast<std::size_t>(i - 1);
  }
  template <class Reihenfolge> void summiere(num::Single& s, num::Double& d, num::Extended& e);

  num::Zeilenliste& zeilen_;
  num::Fortschritt& fortschritt_;
  Ergebnistexte& texte_;
  ZeitZufall zeitZufall_;
  Zufallsquelle* quelle_;

  int anzahl_ = 0;
  // Indices 1..kMaxAnzahl, stored at 0..kMaxAnzahl-1; allocated once, zeroed.
  std::unique_ptr<num::Single[]> vecSingle_;
  std::unique_ptr<num::Double[]> vecDouble_;
  std::unique_ptr<num::Extended[]> vecExtended_;

  num::Single sumSingle1_ = 0, sumSingle2_ = 0;
  num::Double sumDouble1_ = 0, sumDouble2_ = 0;
  num::Extended sumExtended1_ = 0, sumExtended2_ = 0;
};

} // namespace vudari
