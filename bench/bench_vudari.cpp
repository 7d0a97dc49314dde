// Generating 100000 numbers with their line texts (headless, the lines
// stored) against formatting the same values with snprintf("%.15Lg") into
// stored strings, and the generation with Extended in software against the
// same on the x87; prints the ratios measured in this run.
#include "bench_vudari_hilfe.h"
#include "weich.h"

#include <cstdio>
#include <memory>

namespace {

using vudari_bench::Speicher;

Speicher speicher;
std::unique_ptr<vudari::Experiment> ex;

void Generierung(benchmark::State& st) {
  for (auto _ : st) {
    ex->CalcVector(100000);
    if (speicher.zeilen.size() != 100000) st.SkipWithError("nicht 100000 Zeilen");
  }
}

void Snprintf(benchmark::State& st) {
  std::vector<std::string> zeilen;
  zeilen.reserve(100000);
  char buf[64];
  for (auto _ : st) {
    zeilen.clear();
    for (int i = 1; i <= 100000; ++i) {
      const int n =
          std::snprintf(buf, sizeof buf, "%.15Lg", static_cast<long double>(ex->VecExtended(i)));
      zeilen.emplace_back(buf, static_cast<std::size_t>(n));
    }
    benchmark::DoNotOptimize(zeilen.data());
  }
}

void Generierung_weich(benchmark::State& st) {
  for (auto _ : st)
    if (suite_bench_weich::VudariGeneriere(100000) != 100000) st.SkipWithError("nicht 100000 Zeilen");
}

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ex = std::make_unique<vudari::Experiment>(speicher, speicher, speicher);
  ex->CalcVector(100000); // values for the reference
  for (int runde = 0; runde < 3; ++runde) {
    benchmark::RegisterBenchmark("Generierung_100000", Generierung)->Unit(benchmark::kMillisecond)->MinTime(0.3);
    benchmark::RegisterBenchmark("snprintf_100000", Snprintf)->Unit(benchmark::kMillisecond)->MinTime(0.3);
    benchmark::RegisterBenchmark("Generierung_weich_100000", Generierung_weich)->Unit(benchmark::kMillisecond)->MinTime(0.3);
  }
  vudari_bench::Bestzeiten bericht;
  benchmark::RunSpecifiedBenchmarks(&bericht);
  benchmark::Shutdown();
  std::printf("\nVudari, Erzeugen von 100000 Zahlen mit Zeilentexten (ohne Fenster):\n");
  vudari_bench::zeigeVerhaeltnis("Generierung / snprintf(\"%.15Lg\")", bericht,
                                 "Generierung_100000", "snprintf_100000", "<= 1.5");
  vudari_bench::zeigeVerhaeltnis("Extended in Software / x87", bericht,
                                 "Generierung_weich_100000", "Generierung_100000", "<= 2");
  return 0;
}
