// A number as failure messages show it: exact in hexadecimal ("%La") and with
// 21 significant decimal digits, enough to tell any two Extended values apart.
// Single and Double widen exactly; nothing is narrowed on the way.
#pragma once

#include <string>

namespace testhilfe {

std::string Exakt(long double x);

} // namespace testhilfe
