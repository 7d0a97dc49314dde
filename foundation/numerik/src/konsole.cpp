/*
 * Expands a printf-like format in which each conversion prints the same double in exponent form,
 * with at least three exponent digits.
 */
#include "numerik/konsole.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace num {

std::string KonsolenFormat(const char* format, double wert) {
  std::string aus;
  const char* p = format;
  while (*p) {
    if (*p != '%') {
      aus += *p++;
      continue;
    }
    if (p[1] == '%') {
      aus += '%';
      p += 2;
      continue;
    }
    // %[flags][width][.precision]e
    ++p;
    bool links = false, plus = false, blank = false;
    while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') {
      links |= *p == '-';
      plus |= *p == '+';
      blank |= *p == ' ';
      ++p;
    }
    int breite = 0;
    while (*p >= '0' && *p <= '9') breite = breite * 10 + (*p++ - '0');
    int genauigkeit = 6;
    if (*p == '.') {
      ++p;
      genauigkeit = 0;
      while (*p >= '0' && *p <= '9') genauigkeit = genauigkeit * 10 + (*p++ - '0');
    }
    // A format that stops before the conversion letter falls back to e and leaves p on the
    // terminator, so the loop ends.
    const char art = *p ? *p++ : 'e';
    char buf[512];
    std::snprintf(buf, sizeof buf, art == 'E' ? "%.*E" : "%.*e", genauigkeit, wert);
    std::string zahl = buf;
    if (plus && zahl[0] != '-')
      zahl.insert(zahl.begin(), '+');
    else if (blank && zahl[0] != '-')
      zahl.insert(zahl.begin(), ' ');
    // Widen the exponent to three digits: e+17 -> e+017.
    const auto pos = zahl.find_first_of("eE");
    // inf and nan contain no e and skip the widening.
    if (pos != std::string::npos) {
      const std::size_t ziffern = zahl.size() - (pos + 2);
      if (ziffern < 3) zahl.insert(pos + 2, 3 - ziffern, '0');
    }
    // Padding comes last so that it counts the sign and the widened exponent: %10.1e with 1.5e17
    // gives two blanks and 1.5e+017.
    if (static_cast<int>(zahl.size()) < breite) {
      const std::string fuell(static_cast<std::size_t>(breite) - zahl.size(), ' ');
      zahl = links ? zahl + fuell : fuell + zahl;
    }
    aus += zahl;
  }
  return aus;
}

} // namespace num
