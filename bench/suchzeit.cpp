// Davadur's Extended root scan once on all cores (two hundred million
// evaluations), without Google Benchmark: prints the seconds it took and the
// number of sign changes. `./suite bench web` builds it with Extended in
// software (preset soft) and sets the web page's scan in Chromium against it.
#include "davadur/logik/nullstellen.h"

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
  // Seconds, sign changes, threads (one per processor, at most 8).
  std::printf("%.3f %d %u\n", dauer.count(), e.gefunden, std::min(std::thread::hardware_concurrency(), 8u));
  return e.gefunden == 27 ? 0 : 1;
}
