// The evaluation environment of the windowed programs.
//
// Their arithmetic ran on an x87 unit set to a 64-bit significand, round to
// nearest, with overflow, division by zero and invalid operation unmasked.
// `Reg` is one value in such a register: every operator computes in
// long double (which is exactly that format on x86-64) and checks its result;
// `store` rounds a register into a Single, Double or Extended variable and
// checks the store. A kernel written with them reads like its documented
// algorithm: the stores are where the rounding happens.
//
//   Single a = 1e20f, b = 1e20f, c;
//   store(c, Reg(a) * b);   // 1e40 in the register, overflow at the store
//   Reg(1.0L) / Reg(0.0L);  // raises "Gleitkommadivision durch Null"
//
// The conditions are found by looking at each result, not by hardware traps:
// a non-finite result is the only sign of trouble, so the common case costs
// one compare and one branch.
#pragma once

#include "numerik/fehler.h"
#include "numerik/typen.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <type_traits>

namespace num {

enum class Op { Add, Sub, Mul, Div };

namespace detail {
// Called only for a non-finite result r of `a op b`: raises the error the x87
// unit would raise, or returns when the operands were already non-finite.
[[gnu::cold, gnu::noinline]] void pruefeErgebnis(Op op, long double a, long double b,
                                                 long double r);
[[noreturn, gnu::cold, gnu::noinline]] void ueberlaufBeimSpeichern();

inline bool endlich(long double v) { return __builtin_fabsl(v) <= LDBL_MAX; }

inline long double geprueft(Op op, long double a, long double b, long double r) {
  if (__builtin_expect(!endlich(r), 0)) pruefeErgebnis(op, a, b, r);
  return r;
}
} // namespace detail

// Raises the error of the given condition.
[[noreturn]] void raise(FpArt art);

// A value in an x87 register: 64-bit significand, checked operations.
class Reg {
public:
  constexpr Reg() = default;
  // Loading a variable widens it exactly.
  constexpr Reg(float v) : v_(static_cast<long double>(v)) {}
  constexpr Reg(double v) : v_(static_cast<long double>(v)) {}
  constexpr Reg(long double v) : v_(v) {}
  constexpr Reg(int v) : v_(v) {}

  constexpr long double wert() const { return v_; }

  friend Reg operator+(Reg a, Reg b) {
    return Reg(detail::geprueft(Op::Add, a.v_, b.v_, a.v_ + b.v_));
  }
  friend Reg operator-(Reg a, Reg b) {
    return Reg(detail::geprueft(Op::Sub, a.v_, b.v_, a.v_ - b.v_));
  }
  friend Reg operator*(Reg a, Reg b) {
    return Reg(detail::geprueft(Op::Mul, a.v_, b.v_, a.v_ * b.v_));
  }
  friend Reg operator/(Reg a, Reg b) {
    return Reg(detail::geprueft(Op::Div, a.v_, b.v_, a.v_ / b.v_));
  }
  friend Reg operator-(Reg a) { return Reg(-a.v_); }

  // Comparisons are exact in the register.
  friend bool operator<(Reg a, Reg b) { return a.v_ < b.v_; }
  friend bool operator>(Reg a, Reg b) { return a.v_ > b.v_; }
  friend bool operator<=(Reg a, Reg b) { return a.v_ <= b.v_; }
  friend bool operator>=(Reg a, Reg b) { return a.v_ >= b.v_; }
  friend bool operator==(Reg a, Reg b) { return a.v_ == b.v_; }

private:
  long double v_ = 0.0L;
};

// |r| in the register (exact).
inline Reg abs(Reg r) { return Reg(__builtin_fabsl(r.wert())); }

// Rounds a register value to T as a store into a T variable does. A finite
// value that rounds beyond T's range raises the overflow error; infinities
// and NaNs that already exist pass without error.
template <class T> inline T gerundet(Reg r) {
  static_assert(std::is_same_v<T, Single> || std::is_same_v<T, Double> ||
                std::is_same_v<T, Extended>);
  const T t = static_cast<T>(r.wert());
  if constexpr (!std::is_same_v<T, Extended>) {
    if (__builtin_expect(!(std::fabs(t) <= std::numeric_limits<T>::max()), 0) &&
        detail::endlich(r.wert()))
      detail::ueberlaufBeimSpeichern();
  }
  return t;
}

// var := r. On overflow var keeps its previous value.
template <class T> inline void store(T& var, Reg r) { var = gerundet<T>(r); }

} // namespace num
