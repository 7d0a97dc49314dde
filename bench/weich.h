// The Davadur scan and the Vudari generation once more with Extended in
// software (weich_*.cpp, compiled with the software model forced and the
// program's namespace renamed), so that a benchmark measures both models in
// the same run.
#pragma once

#include <cstddef>

namespace suite_bench_weich {

// polynom_extended with Extended in software: the number of reports.
int DavadurSucheExtended(int faeden);

// Vudari's CalcVector(n) with Extended in software: the number of lines.
std::size_t VudariGeneriere(int n);

} // namespace suite_bench_weich
