// The general format against snprintf("%.15Lg") over the same values; prints
// the ratio of the two times measured in this run.
#include "bestzeiten.h"
#include "numerik/format.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <random>
#include <vector>

namespace {

// The fixed seed gives the same values in every run, so times from different runs refer to the
// same input.
std::vector<long double> werte() {
  // Numbers like those Vudari generates: r / 10^k, k = 0..99.
  std::mt19937_64 g(1);
  std::vector<long double> v;
  long double d = 1.0L;
  for (int i = 1; i <= 100000; ++i) {
    // Integers from 0 to 99999999, divided by a power of ten that grows after every 1000 values:
    // value 1500 is divided by 10, so 12345678 becomes 1234567.8, and the last thousand are
    // divided by 1e99. This covers both plain and exponent notation.
    v.push_back(static_cast<long double>(g() % 100000000) / d);
    if (i % 1000 == 0) d *= 10.0L;
  }
  return v;
}
// Filled during static initialisation, so generating the values is not part of any measured time.
const std::vector<long double> kWerte = werte();

void BM_FloatToStr(benchmark::State& s) {
  for (auto _ : s)
    for (long double x : kWerte) benchmark::DoNotOptimize(num::FloatToStr(x));
}
void BM_FloatToStrExp18(benchmark::State& s) {
  for (auto _ : s)
    for (long double x : kWerte) benchmark::DoNotOptimize(num::FloatToStrExp18(x));
}
void BM_snprintf(benchmark::State& s) {
  // 64 bytes are ample: 15 digits with sign, point and a four-digit exponent need 23 characters.
  char buf[64];
  for (auto _ : s)
    for (long double x : kWerte) {
      std::snprintf(buf, sizeof buf, "%.15Lg", x);
      benchmark::DoNotOptimize(buf);
    }
}
BENCHMARK(BM_FloatToStr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloatToStrExp18)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_snprintf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  suite_bench::Bestzeiten r;
  benchmark::RunSpecifiedBenchmarks(&r);
  // A benchmark left out by a filter reads as 0 here, and the check below then skips the division.
  const double ref = r.echt["BM_snprintf"];
  if (ref > 0)
    std::printf("FloatToStr / snprintf(%%.15Lg): %.2f   FloatToStrExp18 / snprintf: %.2f\n",
                r.echt["BM_FloatToStr"] / ref, r.echt["BM_FloatToStrExp18"] / ref);
  return 0;
}
