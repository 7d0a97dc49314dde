// Shared pieces of the Davadur benchmarks: the reporter of fastest times and
// the line that prints one ratio.
#pragma once

#include "bestzeiten.h"

#include <cstdio>

namespace davadur_bench {

using suite_bench::Bestzeiten;

// One 200-million scan per measurement; wall-clock time, since a split scan
// runs on several threads, and the processor time of all threads.
inline void einmal(benchmark::internal::Benchmark* b) {
  b->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
}

inline void zeigeVerhaeltnis(const char* was, double zaehler, double nenner, const char* ziel) {
  std::printf("%-58s %6.3f   (Ziel %s)\n", was, zaehler / nenner, ziel);
}

} // namespace davadur_bench
