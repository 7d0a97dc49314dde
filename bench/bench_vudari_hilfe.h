// Shared pieces of the Vudari benchmarks: outputs that store the lines like
// a memo but show nothing, and the lines that print a ratio.
#pragma once

#include "bestzeiten.h"
#include "vudari/logik/experiment.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace vudari_bench {

struct Speicher final : num::Zeilenliste, num::Fortschritt, vudari::Ergebnistexte {
  std::vector<std::string> zeilen;
  Speicher() { zeilen.reserve(100000); }
  void Clear() override { zeilen.clear(); }
  void Add(const std::string& z) override { zeilen.push_back(z); }
  void SetMin(int) override {}
  void SetMax(int) override {}
  void SetPosition(int v) override { benchmark::DoNotOptimize(v); }
  void Setze(vudari::Feld, const std::string&) override {}
};

using suite_bench::Bestzeiten;

inline void zeigeVerhaeltnis(const char* was, const Bestzeiten& b, const std::string& zaehler,
                             const std::string& nenner, const char* ziel) {
  const auto zeile = [&](const char* art, const std::map<std::string, double>& m) {
    const double z = m.count(zaehler) ? 1e3 * m.at(zaehler) : 0.0; // ms
    const double n = m.count(nenner) ? 1e3 * m.at(nenner) : 0.0;
    std::printf("%-40s %-5s %8.2f ms / %8.2f ms = %.2f  (Ziel %s)\n", was, art, z, n,
                n > 0 ? z / n : 0.0, ziel);
  };
  zeile("Echtzeit", b.echt);
  zeile("CPU", b.cpu);
}

} // namespace vudari_bench
