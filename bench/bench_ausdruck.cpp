// The expression lab: one whole display (four formats, exact reference,
// trace, condition number) of a 20-node expression, against the four
// formats' plain evaluation of the same expression in this run. Prints the
// display's time (goal: at most 5 ms) and the ratio.
#include "ausdruck/logik/labor.h"
#include "bestzeiten.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// 20 nodes: cancellation, functions, powers and a quotient.
constexpr const char* kAusdruck = "sqrt(x+1)-sqrt(x)+exp(-x)-x^3/x^2*sin(x)";
constexpr const char* kX = "1e3";

ausdruck::Ausdruck Gelesen() {
  std::string m;
  return *ausdruck::Lies(kAusdruck, m);
}
const ausdruck::Ausdruck kGelesen = Gelesen();

void BM_Anzeige(benchmark::State& s) {
  std::string m;
  for (auto _ : s) benchmark::DoNotOptimize(ausdruck::Zeige(kGelesen, kX, m));
}
void BM_VierFormate(benchmark::State& s) {
  for (auto _ : s)
    for (const auto f : ausdruck::kFormate) benchmark::DoNotOptimize(ausdruck::Werte(kGelesen, f, kX));
}
BENCHMARK(BM_Anzeige)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VierFormate)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  suite_bench::Bestzeiten r;
  benchmark::RunSpecifiedBenchmarks(&r);
  const double anzeige = r.echt["BM_Anzeige"], formate = r.echt["BM_VierFormate"];
  if (formate > 0)
    std::printf("Ausdruck mit %zu Knoten: ganze Anzeige %.2f ms (Prozessorzeit %.2f ms; Ziel höchstens 5 ms), "
                "Anzeige / Auswertung in den vier Formaten: %.1f\n",
                kGelesen.knoten.size(), anzeige * 1e3, r.cpu["BM_Anzeige"] * 1e3, anzeige / formate);
  return 0;
}
