// Compiled with SUITE_SOFT_EXTENDED and vudari renamed (bench/vudari.cmake).
#include "weich.h"

#include "vudari/logik/experiment.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace suite_bench_weich {

namespace {
// Stores the lines like a memo, shows nothing.
struct Speicher final : num::Zeilenliste, num::Fortschritt, vudari::Ergebnistexte {
  std::vector<std::string> zeilen;
  // clear() keeps this capacity, so later runs of up to 100000 lines never regrow the vector.
  Speicher() { zeilen.reserve(100000); }
  void Clear() override { zeilen.clear(); }
  void Add(const std::string& z) override { zeilen.push_back(z); }
  void SetMin(int) override {}
  void SetMax(int) override {}
  // Makes the position count as used, so the compiler cannot drop its computation from the
  // measured work.
  void SetPosition(int v) override { benchmark::DoNotOptimize(v); }
  void Setze(vudari::Feld, const std::string&) override {}
};
} // namespace

static_assert(num::kExtendedInSoftware, "built with the software model");

std::size_t VudariGeneriere(int n) {
  // Static, so only the first call pays for construction; speicher comes first because ex is built
  // on it, in all three roles.
  static Speicher speicher;
  static vudari::Experiment ex(speicher, speicher, speicher);
  ex.CalcVector(n);
  return speicher.zeilen.size();
}

} // namespace suite_bench_weich
