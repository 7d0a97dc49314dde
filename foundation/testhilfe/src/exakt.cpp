/*
 * Formats the value twice into a buffer whose size bounds snprintf.
 */
#include "testhilfe/exakt.h"

#include <cstdio>

namespace testhilfe {

std::string Exakt(long double x) {
  char text[96];
  std::snprintf(text, sizeof text, "%La (%.21Lg)", x, x);
  return text;
}

} // namespace testhilfe
