// The three precision types of the suite and the floating-point environment
// they rely on.
#pragma once

#include <cfloat>
#include <limits>

namespace num {

using Single = float;         // IEEE 754 binary32
using Double = double;        // IEEE 754 binary64
using Extended = long double; // x87 80-bit extended: 64-bit significand

static_assert(std::numeric_limits<Single>::digits == 24, "Single must be binary32");
static_assert(std::numeric_limits<Double>::digits == 53, "Double must be binary64");
static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must be the x87 80-bit format (GCC/Clang on x86-64)");
static_assert(std::numeric_limits<Extended>::max_exponent == 16384, "x87 exponent range");

// Double arithmetic must round each operation to binary64 (SSE2), never keep
// a wider intermediate: the console programs depend on it.
static_assert(FLT_EVAL_METHOD == 0, "float/double expressions must not be evaluated wider");

} // namespace num
