// Shared pieces of the Davadur benchmarks: the bare reference loop, the
// reporter of fastest times and the line that prints one ratio.
#pragma once

#include "bestzeiten.h"

#include <cstdio>

namespace davadur_bench {

using suite_bench::Bestzeiten;

template <class T> int vz(T v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The scan's arithmetic alone on one core: Horner in long double (the x87),
// p and x rounded to T, sign changes counted; no checks, no progress, no
// texts, no filter. The reference of every ratio.
template <class T> [[gnu::noinline]] int referenz(T x0, T xe, T h) {
  const T c0 = 955710, c1 = -1083971, c2 = 273285, c3 = 103207, c4 = -58545, c5 = 7378;
  auto P = [&](T x) {
    long double r = static_cast<long double>(c5) * x;
    r = r + c4;
    r = r * x;
    r = r + c3;
    r = r * x;
    r = r + c2;
    r = r * x;
    r = r + c1;
    r = r * x;
    r = r + c0;
    return static_cast<T>(r);
  };
  T x = x0;
  T pPrev = P(x0);
  int gefunden = 0;
  while (x < xe) {
    const T p = P(x);
    if (vz(pPrev) != vz(p))
      ++gefunden;
    pPrev = p;
    x = static_cast<T>(static_cast<long double>(x) + h);
  }
  return gefunden;
}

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
