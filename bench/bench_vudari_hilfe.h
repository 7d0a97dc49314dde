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

// Best real time and best CPU time (whole process) per name, ms. On a
// shared machine the CPU times are the steadier figure.
class Bestzeiten : public benchmark::ConsoleReporter {
public:
  std::map<std::string, double> zeiten, cpu;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) {
      if (r.error_occurred) continue;
      const std::string name = r.run_name.function_name;
      merke(zeiten, name, r.GetAdjustedRealTime());
      merke(cpu, name, r.GetAdjustedCPUTime());
    }
    ConsoleReporter::ReportRuns(runs);
  }

private:
  static void merke(std::map<std::string, double>& m, const std::string& name, double t) {
    auto it = m.find(name);
    if (it == m.end() || t < it->second) m[name] = t;
  }
};

inline void zeigeVerhaeltnis(const char* was, const Bestzeiten& b, const std::string& zaehler,
                             const std::string& nenner, const char* ziel) {
  const auto zeile = [&](const char* art, const std::map<std::string, double>& m) {
    const double z = m.count(zaehler) ? m.at(zaehler) : 0.0;
    const double n = m.count(nenner) ? m.at(nenner) : 0.0;
    std::printf("%-40s %-5s %8.2f ms / %8.2f ms = %.2f  (Ziel %s)\n", was, art, z, n,
                n > 0 ? z / n : 0.0, ziel);
  };
  zeile("Echtzeit", b.zeiten);
  zeile("CPU", b.cpu);
}

} // namespace vudari_bench
