// Number-to-text conversions of the suite.
//
// General format (FloatToStr), 15 significant digits, locale separator ",":
//   FloatToStr(0.1f)                    -> "0,100000001490116"  (Single widened)
//   FloatToStr(0.1L)                    -> "0,1"
//   FloatToStr(1e14L)                   -> "100000000000000"
//   FloatToStr(1e15L)                   -> "1E15"
//   FloatToStr(1e20L)                   -> "1E20"
//   FloatToStr(0.0001L)                 -> "0,0001"
//   FloatToStr(0.00001L)                -> "1E-5"
//   FloatToStr(123456789012345678.0L)   -> "1,23456789012346E17"
//   FloatToStr(-0.0L)                   -> "0"
//   FloatToStr(±inf), FloatToStr(nan)   -> "INF", "-INF", "NAN"
//
// Exponent format with 18 digits (FloatToStrF, ffExponent, precision 18, digits 4):
//   FloatToStrExp18(0.01L)              -> "1,00000000000000000E-2"
//   FloatToStrExp18(0.0L)               -> "0,00000000000000000E+0"
//   FloatToStrExp18(-1234.5L)           -> "-1,23450000000000000E+3"
//
// Both start from the value's 18 significant decimal digits, correctly
// rounded (ties to even) from its 64-bit significand and exponent; the general format then rounds those 18 digits to
// 15, a 16th digit of 5 or more rounding up.
#pragma once

#include "numerik/typen.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace num {

// The process-wide decimal separator of both float formats. Set once at
// start-up from the locale; "," until then.
const std::string& DecimalSeparator();
void SetDecimalSeparator(std::string sep);

// 18 significant digits of a finite non-zero magnitude:
// |x| = 0.d1d2...d18 * 10^exponent, ziffern = d1...d18 in [1e17, 1e18).
struct Dezimal18 {
  std::uint64_t ziffern;
  int exponent;
};
Dezimal18 Zerlege18(Extended betrag);

std::string FloatToStr(Extended x);
std::string FloatToStrExp18(Extended x);
#ifdef SUITE_HARDWARE_EXTENDED
// The same from the software model, for comparisons within one program.
Dezimal18 Zerlege18(SoftExtended betrag);
std::string FloatToStr(SoftExtended x);
std::string FloatToStrExp18(SoftExtended x);
#endif

// The layout of the exponent format for any number of significant digits:
// the value 0.d1d2...dn * 10^exponent as sign, d1, separator and d2...dn
// (when n > 1), "E", "+" or "-" and exponent-1. FloatToStrExp18 is this
// layout with 18 digits.
//   ExponentText(false, "100", -1)  -> "1,00E-2"
//   ExponentText(true, "1", 1)      -> "-1E+0"
//   ExponentText(true, "12345", 4)  -> "-1,2345E+3"
std::string ExponentText(bool negativ, std::string_view ziffern, int exponent);
std::string IntToStr(long long i);

} // namespace num
