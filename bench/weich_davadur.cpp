// Compiled with SUITE_SOFT_EXTENDED and davadur renamed (bench/davadur.cmake).
#include "weich.h"

#include "davadur/logik/nullstellen.h"
#include "numerik/ausgabe.h"

namespace suite_bench_weich {

// Stops the build when the software model is not in force, since the benchmark would then time the
// wrong arithmetic.
static_assert(num::kExtendedInSoftware, "built with the software model");

int DavadurSucheExtended(int faeden, bool gefiltert, long long* exakt) {
  num::Verworfen s;
  // s takes both lines and progress; nullptr collects no reports.
  const davadur::Suchergebnis e = davadur::polynom_extended(
      s, s, faeden, nullptr, gefiltert ? davadur::Entscheid::Gefiltert : davadur::Entscheid::Exakt);
  if (exakt)
    *exakt = e.exakt;
  return e.gefunden;
}

} // namespace suite_bench_weich
