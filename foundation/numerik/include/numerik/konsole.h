// Formatted output of the console programs.
//
// The console run-time writes the exponent of "%e" with a sign and at least
// three digits; glibc writes two. KonsolenFormat formats one double with a
// format string holding exactly one %e conversion (flags, width, precision)
// and widens the exponent before padding to the field width:
//   KonsolenFormat("%e", 1e17)            -> "1.000000e+017"
//   KonsolenFormat("x: %10.8e\n", 1.5)    -> "x: 1.50000000e+000\n"
//   KonsolenFormat("%14.3e|", -2.5e-300)  -> "    -2.500e-300|"
#pragma once

#include <string>

namespace num {

std::string KonsolenFormat(const char* format, double wert);

} // namespace num
