// Compiled with SUITE_SOFT_EXTENDED and davadur renamed (bench/davadur.cmake).
#include "weich.h"

#include "davadur/logik/nullstellen.h"

#include <string>

namespace suite_bench_weich {

namespace {
struct Stumm final : num::Zeilenliste, num::Fortschritt {
  void Clear() override {}
  void Add(const std::string&) override {}
  void SetMin(int) override {}
  void SetMax(int) override {}
  void SetPosition(int) override {}
};
} // namespace

static_assert(num::kExtendedInSoftware, "built with the software model");

int DavadurSucheExtended(int faeden) {
  Stumm s;
  return davadur::polynom_extended(s, s, faeden).gefunden;
}

} // namespace suite_bench_weich
