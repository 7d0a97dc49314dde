// The software Extended alone, without Google Benchmark, so that the same
// source builds natively and for WebAssembly: `./suite bench wasm` runs both
// and prints the ratio. Two loops: Horner's scheme for Davadur's degree-5
// polynomial through SoftExtended's operators, and the root scan's kernel
// (the same scheme with the value held apart, davadur/logik/horner.h).
// Prints per loop the best time per evaluation of five runs and a checksum
// of the results' bits, which must agree between the builds. A third line
// times one whole display of the expression lab (MPFR in both builds), with
// a checksum of its texts.
#include "ausdruck/logik/labor.h"
#include "davadur/logik/horner.h"
#include "numerik/softextended.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

using num::SoftExtended;

constexpr int kAuswertungen = 2'000'000;

// The bits of x folded into a checksum.
std::uint64_t mische(std::uint64_t summe, SoftExtended x) {
  return (summe ^ x.signifikand() ^ (std::uint64_t{x.exponentFeld()} << 1) ^ std::uint64_t{x.negativ()}) * 0x100000001B3ULL;
}

[[gnu::noinline]] std::uint64_t hornerOperatoren(SoftExtended x0, SoftExtended h) {
  const SoftExtended c0 = 955710, c1 = -1083971, c2 = 273285, c3 = 103207, c4 = -58545, c5 = 7378;
  std::uint64_t summe = 0;
  SoftExtended x = x0;
  for (int i = 0; i < kAuswertungen; ++i) {
    const SoftExtended p = ((((c5 * x + c4) * x + c3) * x + c2) * x + c1) * x + c0;
    summe = mische(summe, p);
    x = x + h;
  }
  return summe;
}

[[gnu::noinline]] std::uint64_t hornerKern(SoftExtended x0, SoftExtended h) {
  std::uint64_t summe = 0;
  SoftExtended x = x0;
  for (int i = 0; i < kAuswertungen; ++i) {
    summe = mische(summe, davadur::HornerEntpackt<SoftExtended>(x));
    x = x + h;
  }
  return summe;
}

template <class F> void miss(const char* name, F f) {
  // Near the polynomial's roots at 2.64, with the scan's step.
  const SoftExtended x0 = 2.636, h = 0.0000000001;
  double besteNs = 1e300;
  std::uint64_t summe = 0;
  for (int lauf = 0; lauf < 5; ++lauf) {
    const auto start = std::chrono::steady_clock::now();
    summe = f(x0, h);
    const std::chrono::duration<double, std::nano> dauer = std::chrono::steady_clock::now() - start;
    if (dauer.count() / kAuswertungen < besteNs) besteNs = dauer.count() / kAuswertungen;
  }
  std::printf("%s %.2f ns %016llx\n", name, besteNs, static_cast<unsigned long long>(summe));
}

// The display of bench_ausdruck's 20-node expression, `n` times; the
// checksum folds every text of the last one (FNV-1a).
std::uint64_t anzeigen(int n) {
  std::string m;
  const auto a = ausdruck::Lies("sqrt(x+1)-sqrt(x)+exp(-x)-x^3/x^2*sin(x)", m);
  std::uint64_t summe = 0xCBF29CE484222325ULL;
  const auto falte = [&](const std::string& t) {
    for (const char c : t) summe = (summe ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
  };
  for (int i = 0; i < n; ++i) {
    const auto z = ausdruck::Zeige(*a, "1e3", m);
    if (i + 1 < n) continue;
    for (const auto& zeile : z->tabelle) falte(zeile.ergebnis + zeile.kodierung + zeile.referenz + zeile.fehlerbits);
    for (const auto& spur : z->spur)
      for (const auto& zeile : spur) falte(zeile.exakt + zeile.gerundet + zeile.fehlerUlp + zeile.ausloeschung);
    falte(z->kondition.kappa);
  }
  return summe;
}

void missAnzeige() {
  constexpr int kAnzeigen = 50;
  double besteNs = 1e300;
  std::uint64_t summe = 0;
  for (int lauf = 0; lauf < 5; ++lauf) {
    const auto start = std::chrono::steady_clock::now();
    summe = anzeigen(kAnzeigen);
    const std::chrono::duration<double, std::nano> dauer = std::chrono::steady_clock::now() - start;
    if (dauer.count() / kAnzeigen < besteNs) besteNs = dauer.count() / kAnzeigen;
  }
  std::printf("ausdruck_anzeige %.2f ns %016llx\n", besteNs, static_cast<unsigned long long>(summe));
}

} // namespace

int main() {
  miss("horner_operatoren", hornerOperatoren);
  miss("horner_kern", hornerKern);
  missAnzeige();
  return 0;
}
