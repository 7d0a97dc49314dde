// Shared pieces of the Davadur benchmarks: the bare reference loop, the
// reporter of fastest times and the line that prints one ratio.
#pragma once

#include "bestzeiten.h"
#include "referenzschleife.h"

#include <cstdio>

namespace davadur_bench {

using suite_bench::Bestzeiten;

inline void Referenz_Extended(benchmark::State& st) {
  for (auto _ : st)
    if (referenz<long double>(2.636L, 2.656L, 0.0000000001L) != 27)
      st.SkipWithError("Referenz Extended: nicht 27 Wechsel");
}

// One 200-million scan per measurement; wall-clock time, since a split scan
// runs on several threads, and the processor time of all threads.
inline void einmal(benchmark::internal::Benchmark* b) {
  b->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
}

inline void zeigeVerhaeltnis(const char* was, double zaehler, double nenner, const char* ziel) {
  std::printf("%-58s %6.3f   (Ziel %s)\n", was, zaehler / nenner, ziel);
}

} // namespace davadur_bench
