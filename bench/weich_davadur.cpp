// Compiled with SUITE_SOFT_EXTENDED and davadur renamed (bench/davadur.cmake).
#include "weich.h"

#include "davadur/logik/nullstellen.h"
#include "numerik/ausgabe.h"

namespace suite_bench_weich {

static_assert(num::kExtendedInSoftware, "built with the software model");

int DavadurSucheExtended(int faeden) {
  num::Verworfen s;
  return davadur::polynom_extended(s, s, faeden).gefunden;
}

} // namespace suite_bench_weich
