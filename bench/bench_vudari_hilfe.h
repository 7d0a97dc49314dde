// Shared pieces of the Vudari benchmarks: outputs that store the lines like
// a memo but show nothing, and a reporter that keeps each benchmark's best
// time and prints ratios.
#pragma once

#include "experiment.h"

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

class Bestzeiten : public benchmark::ConsoleReporter {
public:
  std::map<std::string, double> zeiten; // best real time per name, ms
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) {
      if (r.error_occurred) continue;
      const std::string name = r.run_name.function_name;
      const double t = r.GetAdjustedRealTime();
      auto it = zeiten.find(name);
      if (it == zeiten.end() || t < it->second) zeiten[name] = t;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

inline void zeigeVerhaeltnis(const char* was, double zaehler, double nenner, const char* ziel) {
  std::printf("%-55s %8.2f ms / %8.2f ms = %.2f  (Ziel %s)\n", was, zaehler, nenner,
              nenner > 0 ? zaehler / nenner : 0.0, ziel);
}

} // namespace vudari_bench
