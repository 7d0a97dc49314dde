// The Davadur scan and the Vudari generation once more with Extended in
// software (weich_*.cpp, compiled with the software model forced and the
// program's namespace renamed), so that a benchmark measures both models in
// the same run.
#pragma once

#include <cstddef>

namespace suite_bench_weich {

// polynom_extended with Extended in software: the number of reports; the
// filtered scan (as the programs run it) or the exact one (the reference).
// `exakt`, when given, receives the number of exact evaluations.
int DavadurSucheExtended(int faeden, bool gefiltert = true, long long* exakt = nullptr);

// Vudari's CalcVector(n) with Extended in software: the number of lines.
std::size_t VudariGeneriere(int n);

} // namespace suite_bench_weich
