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

// Takes the scan's lines and its progress reports in one object, so the benchmarks can pass the
// same `s` for both parameters. Nothing is stored or shown, which keeps memo and progress bar
// costs out of the measured times.
struct Stumm : num::Zeilenliste, num::Fortschritt {
  int zeilen = 0;
  void Clear() override { zeilen = 0; }
  void Add(const std::string&) override { ++zeilen; }
  void SetMin(int) override {}
  void SetMax(int) override {}
  void SetPosition(int) override {}
};

using davadur_bench::referenz;
using davadur_bench::Referenz_Extended;

// The interval is 0.02 wide and the step 1e-10, which gives the 200 million evaluations. Comparing
// the count with 60 checks the arithmetic and also uses the result, so the loop cannot be
// optimised away. The count depends on the precision: the same interval gives 27 in Extended.
void Referenz_Double(benchmark::State& st) {
  for (auto _ : st) {
    const int n = referenz<double>(2.636, 2.656, 0.0000000001);
    if (n != 60)
      st.SkipWithError("Referenz Double: nicht 60 Wechsel");
  }
}
// The reference loop on two threads, each over half the interval: how much
// parallelism the machine offers at this moment (other processes' load).
void Referenz_Extended_2Faeden(benchmark::State& st) {
  for (auto _ : st) {
    int a = 0, b = 0;
    // The lambda writes `a` through a reference, so `a` may only be read after `join()`. The
    // calling thread does the second half itself, so just one extra thread is started, with about
    // 100 million steps on each side.
    std::thread t([&] { a = referenz<long double>(2.636L, 2.646L, 0.0000000001L); });
    b = referenz<long double>(2.646L, 2.656L, 0.0000000001L);
    t.join();
    // Keeps both counts alive for the optimiser. The sum is not compared with 27 here; this loop
    // serves as a measure of available parallelism.
    benchmark::DoNotOptimize(a + b);
  }
}

// The scans as the programs run them (Gefiltert) and with the exact
// evaluation at every step (Exakt, the reference of the filter).
using davadur::Entscheid;

// Thread count and decision mode are template parameters so that each variant is a plain function
// taking only the State, the form in which `main` registers it. Exact and filtered scans must both
// find 60, so a filter that changed the number of roots found would show up as a failed benchmark
// instead of a fast time.
template <int Faeden, Entscheid E> void Suche_Double(benchmark::State& st) {
  Stumm s;
  for (auto _ : st)
    if (davadur::polynom_double(s, s, Faeden, nullptr, E).gefunden != 60)
      st.SkipWithError("nicht 60");
}
// Same pattern as the Double scan, but 27 is the expected count, matching the long double
// reference loop over the same interval.
template <int Faeden, Entscheid E> void Suche_Extended(benchmark::State& st) {
  Stumm s;
  for (auto _ : st)
    if (davadur::polynom_extended(s, s, Faeden, nullptr, E).gefunden != 27)
      st.SkipWithError("nicht 27");
}

// The software variant takes a bool instead of an `Entscheid`: Gefiltert becomes true, Exakt
// false. It has to reach the same 27 as the x87 scan, otherwise the two times would not stand for
// the same work.
template <int Faeden, Entscheid E> void Suche_Extended_weich(benchmark::State& st) {
  for (auto _ : st)
    if (suite_bench_weich::DavadurSucheExtended(Faeden, E == Entscheid::Gefiltert) != 27)
      st.SkipWithError("nicht 27");
}

// How many steps of each filtered scan the exact evaluation decided.
void zeigeExakteAuswertungen() {
  Stumm s;
  const auto zeile = [](const char* was, const davadur::Suchergebnis& e) {
    // The casts make the arguments fit `%lld` whatever integer type the fields have. The share is
    // computed in double, so small values survive: 20000 exact steps of 200000000 print as 0.0100
    // %.
    std::printf("%-58s %9lld von %9lld Schritten (%.4f %%)\n", was, static_cast<long long>(e.exakt),
                static_cast<long long>(e.schritte),
                100.0 * static_cast<double>(e.exakt) / static_cast<double>(e.schritte));
  };
  std::printf("\nExakt ausgewertet (gefilterte Suchen, alle Kerne):\n");
  zeile("Single", davadur::polynom_single(s, s));
  zeile("Double", davadur::polynom_double(s, s));
  zeile("Extended (x87)", davadur::polynom_extended(s, s));
  // The software scan returns the number of roots, so the number of exact evaluations comes back
  // through the pointer. It delivers no step total, which is why the 200000000 below is written
  // out as a constant (0.02 / 1e-10).
  long long exakt = 0;
  suite_bench_weich::DavadurSucheExtended(davadur::kAlleKerne, true, &exakt);
  std::printf("%-58s %9lld von %9d Schritten\n", "Extended in Software", exakt, 200000000);
}

} // namespace

int main(int argc, char** argv) {
  // Takes the benchmark library's own options out of `argv` before anything is registered or run.
  benchmark::Initialize(&argc, argv);
  num::SetDecimalSeparator(",");
  // Three rounds, each with every variant once, so that load from other
  // processes hits all alike; the fastest time of each counts.
  for (int runde = 0; runde < 3; ++runde) {
    // These have to be constexpr because they are used as template arguments below.
    constexpr int alle = davadur::kAlleKerne;
    constexpr Entscheid exakt = Entscheid::Exakt, gefiltert = Entscheid::Gefiltert;
    // Registering only queues a benchmark; nothing is measured until `RunSpecifiedBenchmarks`.
    // `auto f` accepts the plain functions and the template instances alike. Three rounds of 15
    // calls queue 45 single runs under 15 names, and each name has to match the string used for
    // its lookup further down.
    const auto einmal = [](const char* name, auto f) {
      davadur_bench::einmal(benchmark::RegisterBenchmark(name, f));
    };
    einmal("Referenz_Double", Referenz_Double);
    einmal("Suche_Double_1Faden", Suche_Double<1, exakt>);
    einmal("Suche_Double_alleKerne", Suche_Double<alle, exakt>);
    einmal("Suche_Double_gefiltert_1Faden", Suche_Double<1, gefiltert>);
    einmal("Suche_Double_gefiltert_alleKerne", Suche_Double<alle, gefiltert>);
    einmal("Referenz_Extended", Referenz_Extended);
    einmal("Suche_Extended_1Faden", Suche_Extended<1, exakt>);
    einmal("Suche_Extended_alleKerne", Suche_Extended<alle, exakt>);
    einmal("Suche_Extended_gefiltert_1Faden", Suche_Extended<1, gefiltert>);
    einmal("Suche_Extended_gefiltert_alleKerne", Suche_Extended<alle, gefiltert>);
    einmal("Referenz_Extended_2Faeden", Referenz_Extended_2Faeden);
    einmal("Suche_Extended_weich_1Faden", Suche_Extended_weich<1, exakt>);
    einmal("Suche_Extended_weich_alleKerne", Suche_Extended_weich<alle, exakt>);
    einmal("Suche_Extended_weich_gefiltert_1Faden", Suche_Extended_weich<1, gefiltert>);
    einmal("Suche_Extended_weich_gefiltert_alleKerne", Suche_Extended_weich<alle, gefiltert>);
  }
  // Passed as the reporter, it collects the times by benchmark name; the ratios below are read
  // from its two maps, `cpu` and `echt`.
  davadur_bench::Bestzeiten bericht;
  benchmark::RunSpecifiedBenchmarks(&bericht);
  benchmark::Shutdown();

  auto& cpu = bericht.cpu;
  auto& echt = bericht.echt;
  // One entry is expected for each of the 15 names. With fewer, for example after a
  // `--benchmark_filter`, the lookups below would insert 0 for a missing name and print
  // meaningless ratios, so the program ends with 1 first. Adding or removing a variant means
  // adjusting this number.
  if (cpu.size() < 15)
    return 1;
  std::printf("\nDavadur, Nullstellensuche (200 Mio. Auswertungen), %u Kerne, bestes von 3:\n",
              std::thread::hardware_concurrency());
  using davadur_bench::zeigeVerhaeltnis;
  // The targets are only printed as text; missing one does not change the exit code. Processor
  // time covers all threads of the process, so it suits the single-threaded comparison, where it
  // is less disturbed by other load than the wall clock.
  zeigeVerhaeltnis("Double-Suche (1 Faden) / Referenzschleife, Prozessorzeit",
                   cpu["Suche_Double_1Faden"], cpu["Referenz_Double"], "<= 1.15");
  zeigeVerhaeltnis("Extended-Suche (1 Faden) / Referenzschleife, Prozessorzeit",
                   cpu["Suche_Extended_1Faden"], cpu["Referenz_Extended"], "<= 1.15");
  zeigeVerhaeltnis("Double-Suche (1 Faden) / Referenzschleife, Uhrzeit",
                   echt["Suche_Double_1Faden"], echt["Referenz_Double"], "<= 1.15");
  zeigeVerhaeltnis("Extended-Suche (1 Faden) / Referenzschleife, Uhrzeit",
                   echt["Suche_Extended_1Faden"], echt["Referenz_Extended"], "<= 1.15");
  // The single-threaded time is the numerator, so larger is better: 800 ms against 200 ms prints
  // 4.000. This needs wall-clock time, because splitting the work does not reduce the processor
  // time summed over all threads.
  zeigeVerhaeltnis("Beschleunigung Double, alle Kerne (Uhrzeit 1 Faden / geteilt)",
                   echt["Suche_Double_1Faden"], echt["Suche_Double_alleKerne"], "> 1");
  zeigeVerhaeltnis("Beschleunigung Extended, alle Kerne (Uhrzeit 1 Faden / geteilt)",
                   echt["Suche_Extended_1Faden"], echt["Suche_Extended_alleKerne"], "> 1");
  // Helps to judge the two speed-ups above: near 2 the machine really ran two threads side by
  // side, near 1 other load took the second core and the scans could not gain much either.
  zeigeVerhaeltnis("zum Vergleich: Referenzschleife auf 2 Faeden (verfuegbar)",
                   echt["Referenz_Extended"], echt["Referenz_Extended_2Faeden"], "bis 2");
  // Both sides use the exact evaluation, so the ratio shows the price of the software arithmetic
  // alone, without the filter's savings.
  zeigeVerhaeltnis("Extended in Software / x87, 1 Faden, Uhrzeit",
                   echt["Suche_Extended_weich_1Faden"], echt["Suche_Extended_1Faden"], "<= 6");
  zeigeVerhaeltnis("Extended in Software / x87, alle Kerne, Uhrzeit",
                   echt["Suche_Extended_weich_alleKerne"], echt["Suche_Extended_alleKerne"], "<= 6");
  std::printf("\nGefiltert (Vorzeichen durch den Filter bewiesen, sonst exakt), Uhrzeit / "
              "Referenzschleife (x87, 1 Faden):\n");
  // From here on every ratio has the x87 loop on one thread as denominator, for the Double scan
  // too, so the filtered variants can be compared with each other. A "-" marks a line without a
  // target.
  zeigeVerhaeltnis("Double-Suche gefiltert, 1 Faden", echt["Suche_Double_gefiltert_1Faden"],
                   echt["Referenz_Extended"], "-");
  zeigeVerhaeltnis("Double-Suche gefiltert, alle Kerne", echt["Suche_Double_gefiltert_alleKerne"],
                   echt["Referenz_Extended"], "-");
  zeigeVerhaeltnis("Extended-Suche gefiltert, 1 Faden", echt["Suche_Extended_gefiltert_1Faden"],
                   echt["Referenz_Extended"], "-");
  // A ratio of 0.1 means ten times as fast as the bare loop; filter and thread split both
  // contribute to it.
  zeigeVerhaeltnis("Extended-Suche gefiltert, alle Kerne", echt["Suche_Extended_gefiltert_alleKerne"],
                   echt["Referenz_Extended"], "<= 0.1");
  zeigeVerhaeltnis("Extended in Software gefiltert, 1 Faden",
                   echt["Suche_Extended_weich_gefiltert_1Faden"], echt["Referenz_Extended"], "-");
  zeigeVerhaeltnis("Extended in Software gefiltert, alle Kerne",
                   echt["Suche_Extended_weich_gefiltert_alleKerne"], echt["Referenz_Extended"], "<= 0.2");
  // Runs four more complete scans, so it comes after the measurements and cannot influence them.
  zeigeExakteAuswertungen();
  return 0;
}
