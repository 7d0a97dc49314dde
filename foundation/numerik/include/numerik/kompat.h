// What one standard library lacks and the suite uses, bridged in one place.
// libc++ 14 (Emscripten 3.1.6, the WebAssembly build) has neither
// std::bit_cast nor std::jthread/std::stop_token; WebAssembly without
// pthreads has one thread only.
//
//   num::BitsAls<std::uint64_t>(1.0)  -> 0x3FF0000000000000
//   SUITE_MIT_FAEDEN                  -> 1 where helper threads can run, else 0
#pragma once

#include <version>

#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace num {

// std::bit_cast, also where the library lacks it (the compiler's builtin is
// what std::bit_cast calls anyway).
template <class Nach, class Von> constexpr Nach BitsAls(const Von& v) noexcept {
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<Nach>(v);
#else
  return __builtin_bit_cast(Nach, v);
#endif
}

} // namespace num

// Helper threads (std::jthread): not in libc++ 14, and WebAssembly without
// pthreads cannot start a thread at all. Without them the block scheduler
// computes every block on the calling thread, in order: the same results.
#if defined(__cpp_lib_jthread) && (!defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__))
#define SUITE_MIT_FAEDEN 1
#else
#define SUITE_MIT_FAEDEN 0
#endif
