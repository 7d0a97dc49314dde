// The three precision types of the suite and the floating-point environment
// they rely on.
//
// Extended is the x87 80-bit format. Where long double is that format (GCC
// and Clang on x86-64) it is long double and computes in hardware; anywhere
// else (binary128 on arm64, binary64 elsewhere), or when SUITE_SOFT_EXTENDED
// is defined, it is the software model SoftExtended, bit for bit the same.
// Logic code names Extended and the functions below, never long double.
#pragma once

#include "numerik/softextended.h"

#include <cfloat>
#include <cmath>
#include <limits>

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define SUITE_X87_LONG_DOUBLE 1 // long double is the x87 format
#if !defined(SUITE_SOFT_EXTENDED)
#define SUITE_HARDWARE_EXTENDED 1 // and Extended computes with it
#endif
#endif

namespace num {

using Single = float;  // IEEE 754 binary32
using Double = double; // IEEE 754 binary64
#ifdef SUITE_HARDWARE_EXTENDED
using Extended = long double; // x87 80-bit extended: 64-bit significand
inline constexpr bool kExtendedInSoftware = false;
#else
using Extended = SoftExtended;
inline constexpr bool kExtendedInSoftware = true;
#endif

static_assert(std::numeric_limits<Single>::digits == 24, "Single must be binary32");
static_assert(std::numeric_limits<Double>::digits == 53, "Double must be binary64");
#ifdef SUITE_HARDWARE_EXTENDED
static_assert(std::numeric_limits<long double>::digits == 64,
              "hardware Extended must be the x87 80-bit format (GCC/Clang on x86-64)");
static_assert(std::numeric_limits<long double>::max_exponent == 16384, "x87 exponent range");
#endif

// Double arithmetic must round each operation to binary64 (SSE2), never keep
// a wider intermediate: the console programs depend on it.
static_assert(FLT_EVAL_METHOD == 0, "float/double expressions must not be evaluated wider");

// The fields of an 80-bit value: sign, 15-bit biased exponent, 64-bit
// significand with its integer bit.
struct Bits80 {
  bool negativ;
  unsigned exponentFeld;
  std::uint64_t signifikand;
};

inline Bits80 bitsVon(SoftExtended x) { return {x.negativ(), x.exponentFeld(), x.signifikand()}; }

#ifdef SUITE_X87_LONG_DOUBLE
inline Bits80 bitsVon(long double x) {
  std::uint64_t m;
  std::uint16_t se;
  __builtin_memcpy(&m, &x, 8);
  __builtin_memcpy(&se, reinterpret_cast<const unsigned char*>(&x) + 8, 2);
  return {(se >> 15) != 0, se & 0x7FFFu, m};
}

// The <cmath> functions on the hardware Extended; SoftExtended has its own.
inline long double abs(long double x) { return __builtin_fabsl(x); }
inline bool isfinite(long double x) { return __builtin_isfinite(x); }
inline bool isnan(long double x) { return __builtin_isnan(x); }
inline bool isinf(long double x) { return __builtin_isinf(x); }
inline bool signbit(long double x) { return __builtin_signbit(x); }
inline long double trunc(long double x) { return __builtin_truncl(x); }
inline long double floor(long double x) { return __builtin_floorl(x); }
inline long double ceil(long double x) { return __builtin_ceill(x); }
inline long double rint(long double x) { return __builtin_rintl(x); }
inline int ilogb(long double x) { return __builtin_ilogbl(x); }
inline long double ldexp(long double x, int n) { return __builtin_ldexpl(x, n); }
#endif

} // namespace num
