// The run-time's conversions of a number's text, as the equation reader
// uses them. The text is one run of characters above code 32.
#pragma once

#include "numerik/typen.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace stufenform {

// Signed 32-bit integer: optional "+"/"-", then decimal digits, or hex
// digits after "$", "x", "X", "0x" or "0X". A hex value is a 32-bit pattern
// ("$FFFFFFFF" is -1); a decimal one must lie in -2147483648..2147483647.
// Nothing when malformed or out of range.
//   "40" -> 40, "-7" -> -7, "$28" -> 40, "0x28" -> 40, "X1f" -> 31
//   "2.0", "", "$", "2147483648" -> nothing
std::optional<std::int32_t> TextZuGanzzahl(std::string_view text);

// Real number in Extended arithmetic, every step rounded to 64 bits:
// sign; digits (with at most one ".") accumulated as v = v*10 + d; decimal
// exponent e = exponent part - digits after the point; then v is multiplied
// (e > 0) or divided (e < 0) by the nearest Extended values of
// 10^(e mod 32), 10^(32*((e div 32) mod 16)), 10^(512*(e div 512)), in this
// order. e >= 5120 gives infinity (zero stays zero), e <= -5120 gives zero.
// Nothing when malformed. A product beyond Extended's range raises
// "Gleitkommaüberlauf".
//   "1.5E2" -> 150, "0.1" -> 1/10 rounded once, "-0" -> -0, "1,5" -> nothing
std::optional<num::Extended> TextZuExtended(std::string_view text);

} // namespace stufenform
