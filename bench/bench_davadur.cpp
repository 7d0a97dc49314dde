// The Double and Extended root scans (200 million evaluations each) against a
// minimal loop of the same arithmetic without outputs and checks, the scan
// split across all cores against the single-threaded one, and the Extended
// scan with Extended in software against the same scan on the x87.
#include "bench_davadur_hilfe.h"
#include "davadur/logik/nullstellen.h"
#include "weich.h"

#include "numerik/ausgabe.h"
#include "numerik/format.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>

namespace {

struct Stumm : num::Zeilenliste, num::Fortschritt {
  int zeilen = 0;
  void Clear() override { zeilen = 0; }
  void Add(const std::string&) override { ++zeilen; }
  void SetMin(int) override {}
  void SetMax(int) override {}
  void SetPosition(int) override {}
};

template <class T> int vz(T v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The scan's arithmetic alone: Horner in long double, p and x rounded to T,
// sign changes counted; no checks, no progress, no texts.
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

void Referenz_Double(benchmark::State& st) {
  for (auto _ : st) {
    const int n = referenz<double>(2.636, 2.656, 0.0000000001);
    if (n != 60)
      st.SkipWithError("Referenz Double: nicht 60 Wechsel");
  }
}
void Referenz_Extended(benchmark::State& st) {
  for (auto _ : st) {
    const int n = referenz<long double>(2.636L, 2.656L, 0.0000000001L);
    if (n != 27)
      st.SkipWithError("Referenz Extended: nicht 27 Wechsel");
  }
}

// The reference loop on two threads, each over half the interval: how much
// parallelism the machine offers at this moment (other processes' load).
void Referenz_Extended_2Faeden(benchmark::State& st) {
  for (auto _ : st) {
    int a = 0, b = 0;
    std::thread t([&] { a = referenz<long double>(2.636L, 2.646L, 0.0000000001L); });
    b = referenz<long double>(2.646L, 2.656L, 0.0000000001L);
    t.join();
    benchmark::DoNotOptimize(a + b);
  }
}

template <int Faeden> void Suche_Double(benchmark::State& st) {
  Stumm s;
  for (auto _ : st)
    if (davadur::polynom_double(s, s, Faeden).gefunden != 60)
      st.SkipWithError("nicht 60");
}
template <int Faeden> void Suche_Extended(benchmark::State& st) {
  Stumm s;
  for (auto _ : st)
    if (davadur::polynom_extended(s, s, Faeden).gefunden != 27)
      st.SkipWithError("nicht 27");
}

template <int Faeden> void Suche_Extended_weich(benchmark::State& st) {
  for (auto _ : st)
    if (suite_bench_weich::DavadurSucheExtended(Faeden) != 27)
      st.SkipWithError("nicht 27");
}

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  num::SetDecimalSeparator(",");
  // Three rounds, each with every variant once, so that load from other
  // processes hits all alike; the fastest time of each counts.
  for (int runde = 0; runde < 3; ++runde) {
    davadur_bench::einmal(benchmark::RegisterBenchmark("Referenz_Double", Referenz_Double));
    davadur_bench::einmal(benchmark::RegisterBenchmark("Suche_Double_1Faden", Suche_Double<1>));
    davadur_bench::einmal(
        benchmark::RegisterBenchmark("Suche_Double_alleKerne", Suche_Double<davadur::kAlleKerne>));
    davadur_bench::einmal(benchmark::RegisterBenchmark("Referenz_Extended", Referenz_Extended));
    davadur_bench::einmal(benchmark::RegisterBenchmark("Suche_Extended_1Faden", Suche_Extended<1>));
    davadur_bench::einmal(benchmark::RegisterBenchmark("Suche_Extended_alleKerne",
                                                       Suche_Extended<davadur::kAlleKerne>));
    davadur_bench::einmal(benchmark::RegisterBenchmark("Referenz_Extended_2Faeden", Referenz_Extended_2Faeden));
    davadur_bench::einmal(
        benchmark::RegisterBenchmark("Suche_Extended_weich_1Faden", Suche_Extended_weich<1>));
    davadur_bench::einmal(benchmark::RegisterBenchmark("Suche_Extended_weich_alleKerne",
                                                       Suche_Extended_weich<davadur::kAlleKerne>));
  }
  davadur_bench::Bestzeiten bericht;
  benchmark::RunSpecifiedBenchmarks(&bericht);
  benchmark::Shutdown();

  auto& cpu = bericht.cpu;
  auto& echt = bericht.echt;
  if (cpu.size() < 9)
    return 1;
  std::printf("\nDavadur, Nullstellensuche (200 Mio. Auswertungen), %u Kerne, bestes von 3:\n",
              std::thread::hardware_concurrency());
  using davadur_bench::zeigeVerhaeltnis;
  zeigeVerhaeltnis("Double-Suche (1 Faden) / Referenzschleife, Prozessorzeit",
                   cpu["Suche_Double_1Faden"], cpu["Referenz_Double"], "<= 1.15");
  zeigeVerhaeltnis("Extended-Suche (1 Faden) / Referenzschleife, Prozessorzeit",
                   cpu["Suche_Extended_1Faden"], cpu["Referenz_Extended"], "<= 1.15");
  zeigeVerhaeltnis("Double-Suche (1 Faden) / Referenzschleife, Uhrzeit",
                   echt["Suche_Double_1Faden"], echt["Referenz_Double"], "<= 1.15");
  zeigeVerhaeltnis("Extended-Suche (1 Faden) / Referenzschleife, Uhrzeit",
                   echt["Suche_Extended_1Faden"], echt["Referenz_Extended"], "<= 1.15");
  zeigeVerhaeltnis("Beschleunigung Double, alle Kerne (Uhrzeit 1 Faden / geteilt)",
                   echt["Suche_Double_1Faden"], echt["Suche_Double_alleKerne"], "> 1");
  zeigeVerhaeltnis("Beschleunigung Extended, alle Kerne (Uhrzeit 1 Faden / geteilt)",
                   echt["Suche_Extended_1Faden"], echt["Suche_Extended_alleKerne"], "> 1");
  zeigeVerhaeltnis("zum Vergleich: Referenzschleife auf 2 Faeden (verfuegbar)",
                   echt["Referenz_Extended"], echt["Referenz_Extended_2Faeden"], "bis 2");
  zeigeVerhaeltnis("Extended in Software / x87, 1 Faden, Uhrzeit",
                   echt["Suche_Extended_weich_1Faden"], echt["Suche_Extended_1Faden"], "<= 6");
  zeigeVerhaeltnis("Extended in Software / x87, alle Kerne, Uhrzeit",
                   echt["Suche_Extended_weich_alleKerne"], echt["Suche_Extended_alleKerne"], "<= 6");
  return 0;
}
