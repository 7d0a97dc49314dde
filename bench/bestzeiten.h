// A console reporter that also keeps the fastest time of each benchmark name,
// wall clock and processor time of the whole process (all threads; steadier
// on a shared machine), in seconds per iteration. The benchmarks print their
// ratios from it, measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace suite_bench {

class Bestzeiten : public benchmark::ConsoleReporter {
public:
  std::map<std::string, double> echt, cpu;

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred || r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
      const double n = static_cast<double>(r.iterations);
      merke(echt, r.run_name.function_name, r.real_accumulated_time / n);
      merke(cpu, r.run_name.function_name, r.cpu_accumulated_time / n);
    }
  }

private:
  static void merke(std::map<std::string, double>& m, const std::string& name, double s) {
    const auto it = m.find(name);
    if (it == m.end())
      m[name] = s;
    else
      it->second = std::min(it->second, s);
  }
};

} // namespace suite_bench
