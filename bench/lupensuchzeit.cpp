// The Genauigkeitslupe's Extended root scan once, as its tab "Nullstellen"
// runs it: Davadur's scan on all cores, its reports judged against the exact
// P(x). Without Google Benchmark: prints the seconds it took, the reports
// and the threads. `./suite bench web` builds it with Extended in software
// (preset soft, as the web page computes) and sets the Lupe page's scan in
// Chromium against it.
#include "lupe/logik/rauschen.h"

#include "numerik/ausgabe.h"
#include "numerik/format.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

int main() {
  num::SetDecimalSeparator(",");
  num::Verworfen s;
  const auto anfang = std::chrono::steady_clock::now();
  const auto meldungen = lupe::Suche(lupe::Genauigkeit::Extended, s);
  const lupe::Rauschbild b =
      lupe::Beurteile(lupe::Genauigkeit::Extended, lupe::RasterVon(lupe::Genauigkeit::Extended), meldungen);
  const std::chrono::duration<double> dauer = std::chrono::steady_clock::now() - anfang;
  // Seconds, reports, threads (one per processor, at most 8).
  std::printf("%.3f %zu %u\n", dauer.count(), b.wechsel.size(), std::min(std::thread::hardware_concurrency(), 8u));
  return b.wechsel.empty() ? 1 : 0;
}
