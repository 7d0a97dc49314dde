// Checked integer arithmetic and arrays with declared bounds, as the base
// units, Ausloeschung, Davadur and Stufenform are built: an overflow raises
// "Integerüberlauf", an index outside the bounds "Fehler bei Bereichsprüfung".
#pragma once

#include "numerik/fehler.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace num {

[[noreturn, gnu::cold]] void integerUeberlauf();
[[noreturn, gnu::cold]] void bereichsFehler();

// 32-bit signed add, subtract, multiply; raise on overflow.
inline std::int32_t iadd(std::int32_t a, std::int32_t b) {
  std::int32_t r;
  if (__builtin_add_overflow(a, b, &r)) integerUeberlauf();
  return r;
}
inline std::int32_t isub(std::int32_t a, std::int32_t b) {
  std::int32_t r;
  if (__builtin_sub_overflow(a, b, &r)) integerUeberlauf();
  return r;
}
inline std::int32_t imul(std::int32_t a, std::int32_t b) {
  std::int32_t r;
  if (__builtin_mul_overflow(a, b, &r)) integerUeberlauf();
  return r;
}

// Index check against the declared bounds lo..hi.
inline void pruefeIndex(long long i, long long lo, long long hi) {
  if (i < lo || i > hi) bereichsFehler();
}

// An array with indices Lo..Hi; every access is checked.
template <class T, int Lo, int Hi> class Feld {
  static_assert(Lo <= Hi);

public:
  static constexpr int kLo = Lo;
  static constexpr int kHi = Hi;

  T& operator[](long long i) {
    pruefeIndex(i, Lo, Hi);
    return d_[static_cast<std::size_t>(i - Lo)];
  }
  const T& operator[](long long i) const {
    pruefeIndex(i, Lo, Hi);
    return d_[static_cast<std::size_t>(i - Lo)];
  }
  void fill(const T& v) { d_.fill(v); }

private:
  std::array<T, Hi - Lo + 1> d_{};
};

// A two-dimensional array [Lo1..Hi1, Lo2..Hi2]; both indices are checked.
template <class T, int Lo1, int Hi1, int Lo2, int Hi2> class Feld2 {
public:
  T& operator()(long long i, long long j) {
    pruefeIndex(i, Lo1, Hi1);
    pruefeIndex(j, Lo2, Hi2);
    return d_[static_cast<std::size_t>((i - Lo1) * (Hi2 - Lo2 + 1) + (j - Lo2))];
  }
  const T& operator()(long long i, long long j) const {
    return const_cast<Feld2&>(*this)(i, j);
  }
  void fill(const T& v) { d_.fill(v); }

private:
  std::array<T, (Hi1 - Lo1 + 1) * (Hi2 - Lo2 + 1)> d_{};
};

// The text as a signed 32-bit integer: an optional "+" or "-", then at least
// one ASCII digit (leading zeros of any number), blanks around allowed;
// nothing for any other text or a value beyond -2147483648..2147483647.
std::optional<int> GanzzahlAusText(std::string_view text);

} // namespace num
