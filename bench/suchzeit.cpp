// Davadur's Extended root scan once on all cores (two hundred million
// evaluations), without Google Benchmark: prints the seconds it took and the
// number of sign changes, then the seconds of the bare single-core x87 loop
// of the same arithmetic (the reference of every ratio). `./suite bench web`
// builds it with Extended in software (preset soft) and sets the web page's
// scan in Chromium against both.
#include "davadur/logik/nullstellen.h"
#include "referenzschleife.h"

#include "numerik/ausgabe.h"
#include "numerik/format.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

int main() {
  num::SetDecimalSeparator(",");
  num::Verworfen s;
  const auto anfang = std::chrono::steady_clock::now();
  const davadur::Suchergebnis e = davadur::polynom_extended(s, s, davadur::kAlleKerne);
  const std::chrono::duration<double> dauer = std::chrono::steady_clock::now() - anfang;
  const auto anfangReferenz = std::chrono::steady_clock::now();
  const int referenz = davadur_bench::referenz<long double>(2.636L, 2.656L, 0.0000000001L);
  const std::chrono::duration<double> dauerReferenz = std::chrono::steady_clock::now() - anfangReferenz;
  // Seconds, sign changes, threads (one per processor, at most 8), seconds
  // of the reference loop.
  std::printf("%.3f %d %u %.3f\n", dauer.count(), e.gefunden, std::min(std::thread::hardware_concurrency(), 8u),
              dauerReferenz.count());
  return e.gefunden == 27 && referenz == 27 ? 0 : 1;
}
