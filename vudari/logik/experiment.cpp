/*
 * Generates up to 100000 numbers into three parallel arrays, one per precision, and adds them up
 * forwards and backwards to expose rounding error. CalcVector fills the arrays and sets the count
 * that both sums loop over. Summe1 and Summe2 leave their totals in members, and Abweichung reads
 * only those members, so its output depends on which sums ran before it. A new generation resets
 * the displayed texts but not the totals.
 */
#include "vudari/logik/experiment.h"

#include "numerik/format.h"
#include "numerik/kompat.h"
#include "numerik/register.h"

#include <bit>
#include <chrono>
#include <cmath>

namespace vudari {

using num::Double;
using num::Extended;
using num::Reg;
using num::Single;
using num::store;

void ZeitZufall::Saeen() {
  const auto jetzt = std::chrono::system_clock::now().time_since_epoch();
  const auto ns = static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(jetzt).count());
  // seed_seq works on 32-bit words, so the time goes in as its low and high halves.
  std::seed_seq saat{static_cast<std::uint32_t>(ns), static_cast<std::uint32_t>(ns >> 32),
                     static_cast<std::uint32_t>(++saaten_)};
  gen_.seed(saat);
  // Drops any state the distribution may hold from earlier draws, so the next numbers depend on
  // the new seed alone.
  vert_.reset();
}

std::int32_t ZeitZufall::Ziehe() { return vert_(gen_); }

Single AlsSingle(Extended x) {
  const Extended betrag = num::abs(x);
  // The negated test also sends NaN down this path; converting a NaN to an integer below would be
  // undefined.
  if (!(betrag < Extended(0x1p-126))) return num::gerundet<Single>(Reg(x));
  // Below 2^-126 the Single grid is 2^-149: the rounded multiple m of 2^-149
  // (0 <= m <= 2^23; 2^23 is the smallest normal) is the bit pattern itself.
  // The scaling is exact; rint rounds to nearest, ties to even.
  const auto m = static_cast<std::uint32_t>(num::rint(betrag * Extended(0x1p149)));
  const Single s = num::BitsAls<Single>(m);
  // The magnitude lost its sign above; signbit rather than x < 0 keeps a negative zero negative.
  return num::signbit(x) ? -s : s;
}

std::string DiffToText(Extended x) { return num::FloatToStrExp18(x); }

Extended NaechsterTeiler(Extended d) {
  store(d, Reg(d) * Reg(10));
  return d;
}

Extended Zahl(std::int32_t r, Extended d) {
  Extended x;
  store(x, Reg(r) / Reg(d));
  return x;
}

Experiment::Experiment(num::Zeilenliste& zeilen, num::Fortschritt& fortschritt,
                       Ergebnistexte& texte)
    : zeilen_(zeilen), fortschritt_(fortschritt), texte_(texte), quelle_(&zeitZufall_),
      vecSingle_(new Single[kMaxAnzahl]()), vecDouble_(new Double[kMaxAnzahl]()),
      vecExtended_(new Extended[kMaxAnzahl]()) {}

void Experiment::SetzeQuelle(Zufallsquelle* quelle) {
  // The fallback points into this object, which is one reason the class must not be copied.
  quelle_ = quelle ? quelle : &zeitZufall_;
}

void Experiment::CalcVector(int n) {
  n = Begrenze(n); // the arrays end at kMaxAnzahl, whatever the caller passes
  anzahl_ = n;
  fortschritt_.SetMin(1);
  fortschritt_.SetMax(n);
  fortschritt_.SetPosition(1);
  zeilen_.Clear();
  Extended d = 1.0L;
  quelle_->Saeen();
  for (int i = 1; i <= n; ++i) {
    fortschritt_.SetPosition(i);
    // Never trust the source beyond its contract: r stays in 0..99999999.
    std::int32_t r = quelle_->Ziehe();
    // An out-of-range r becomes 0 rather than the nearer limit, so 100000000 yields the number 0.
    if (r < 0 || r > 99999999) r = 0;
    Extended& x = vecExtended_[idx(i)];
    x = Zahl(r, d);
    // Double and Single are both rounded from the stored Extended x, not from the quotient again.
    store(vecDouble_[idx(i)], Reg(x));
    vecSingle_[idx(i)] = AlsSingle(x);
    // Runs after number i is stored: number 1000 is still divided by 1, number 1001 is the first
    // divided by 10.
    if (i % 1000 == 0) d = NaechsterTeiler(d);
    zeilen_.Add(num::FloatToStr(x));
  }
  fortschritt_.SetPosition(1);
  ClearResults();
}

namespace {
// Index sequences of the two sums.
struct Vorwaerts {
  static int erster(int) { return 1; }
  static bool weiter(int i, int n) { return i <= n; }
  static int naechster(int i) { return i + 1; }
};
// For n = 3 this visits 3, 2, 1 and stops at 0; with n = 0 the loop body never runs.
struct Rueckwaerts {
  static int erster(int n) { return n; }
  static bool weiter(int i, int) { return i >= 1; }
  static int naechster(int i) { return i - 1; }
};
} // namespace

// Each accumulator: loaded exactly, added in the register (64-bit
// significand), stored back into its own precision after every addition.
template <class Reihenfolge>
void Experiment::summiere(Single& s, Double& d, Extended& e) {
  s = 0;
  d = 0;
  e = 0;
  for (int i = Reihenfolge::erster(anzahl_); Reihenfolge::weiter(i, anzahl_);
       i = Reihenfolge::naechster(i)) {
    // Storing at each step is what makes the error visible: a Single sum of 16777216 plus 1 is
    // 16777217 in the register but falls back to 16777216 here.
    store(s, Reg(s) + Reg(vecSingle_[idx(i)]));
    store(d, Reg(d) + Reg(vecDouble_[idx(i)]));
    store(e, Reg(e) + Reg(vecExtended_[idx(i)]));
  }
}

void Experiment::Summe1() {
  summiere<Vorwaerts>(sumSingle1_, sumDouble1_, sumExtended1_);
  texte_.Setze(Feld::LSingle1, num::FloatToStr(static_cast<Extended>(sumSingle1_)));
  texte_.Setze(Feld::LDouble1, num::FloatToStr(static_cast<Extended>(sumDouble1_)));
  texte_.Setze(Feld::LExtended1, num::FloatToStr(sumExtended1_));
}

void Experiment::Summe2() {
  summiere<Rueckwaerts>(sumSingle2_, sumDouble2_, sumExtended2_);
  texte_.Setze(Feld::LSingle2, num::FloatToStr(static_cast<Extended>(sumSingle2_)));
  texte_.Setze(Feld::LDouble2, num::FloatToStr(static_cast<Extended>(sumDouble2_)));
  texte_.Setze(Feld::LExtended2, num::FloatToStr(sumExtended2_));
}

void Experiment::Abweichung() {
  texte_.Setze(Feld::LDifferenz, "Differenz");
  // Without a prior Summe2 this is 0, and the rows of Summe1 then show its plain totals.
  const Extended referenz = sumExtended2_;
  const auto zeige = [&](Feld feld, Reg summe) {
    Extended dx;
    store(dx, summe - Reg(referenz));
    texte_.Setze(feld, DiffToText(dx));
  };
  zeige(Feld::LSingleDiff1, Reg(sumSingle1_));
  zeige(Feld::LSingleDiff2, Reg(sumSingle2_));
  zeige(Feld::LDoubleDiff1, Reg(sumDouble1_));
  zeige(Feld::LDoubleDiff2, Reg(sumDouble2_));
  zeige(Feld::LExtendedDiff1, Reg(sumExtended1_));
  zeige(Feld::LExtendedDiff2, Reg(sumExtended2_));
}

// Touches texts only; the heading stays empty until Abweichung sets it again.
void Experiment::ClearResults() {
  for (Feld f : {Feld::LSingle1, Feld::LSingle2, Feld::LDouble1, Feld::LDouble2,
                 Feld::LExtended1, Feld::LExtended2})
    texte_.Setze(f, "-");
  for (Feld f : {Feld::LSingleDiff1, Feld::LSingleDiff2, Feld::LDoubleDiff1,
                 Feld::LDoubleDiff2, Feld::LExtendedDiff1, Feld::LExtendedDiff2,
                 Feld::LDifferenz})
    texte_.Setze(f, "");
}

} // namespace vudari
