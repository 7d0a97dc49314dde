// Shared pieces of the Davadur benchmarks: the reporter of fastest times and
// the line that prints one ratio.
#pragma once

#include "bestzeiten.h"

#include <cstdio>

namespace davadur_bench {

using suite_bench::Bestzeiten;

inline void zeigeVerhaeltnis(const char* was, double zaehler, double nenner, const char* ziel) {
  std::printf("%-58s %6.3f   (Ziel %s)\n", was, zaehler / nenner, ziel);
}

} // namespace davadur_bench
