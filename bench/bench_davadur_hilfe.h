// Runs registered benchmarks and keeps the fastest real time of each name, so
// that a benchmark can print ratios measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace davadur_bench {

class Bestzeiten : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations == 0)
        continue;
      const double n = static_cast<double>(r.iterations);
      merke(echt, r.run_name.function_name, r.real_accumulated_time / n);
      merke(cpu, r.run_name.function_name, r.cpu_accumulated_time / n);
    }
  }
  // Fastest time of each name in seconds: wall clock, and processor time of
  // the whole process (all threads; less disturbed by other processes' load).
  std::map<std::string, double> echt, cpu;

private:
  static void merke(std::map<std::string, double>& m, const std::string& name, double s) {
    auto it = m.find(name);
    if (it == m.end())
      m[name] = s;
    else
      it->second = std::min(it->second, s);
  }
};

inline void zeigeVerhaeltnis(const char* was, double zaehler, double nenner, const char* ziel) {
  std::printf("%-58s %6.3f   (Ziel %s)\n", was, zaehler / nenner, ziel);
}

} // namespace davadur_bench
