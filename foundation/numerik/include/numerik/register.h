// The evaluation environment of the windowed programs.
//
// Their arithmetic ran on an x87 unit set to a 64-bit significand, round to
// nearest, with overflow, division by zero and invalid operation unmasked.
// `Reg` is one value in such a register: every operator computes in
// Extended (long double on the x87, else the software model) and checks its
// result; `store` rounds a register into a Single, Double or Extended
// variable and checks the store. A kernel written with them reads like its
// documented algorithm: the stores are where the rounding happens.
//
//   Single a = 1e20f, b = 1e20f, c;
//   store(c, Reg(a) * b);   // 1e40 in the register, overflow at the store
//   Reg(1.0L) / Reg(0.0L);  // raises "Gleitkommadivision durch Null"
//
// The conditions are found by looking at each result, not by hardware traps:
// a non-finite result is the only sign of trouble, so the common case costs
// one compare and one branch. BasicReg<E> is the same register over either
// representation E (the differential test compares both).
#pragma once

#include "numerik/fehler.h"
#include "numerik/typen.h"

#include <cfloat>
#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>

namespace num {

enum class Op { Add,
                Sub,
                Mul,
                Div };

namespace detail {
// Called only for a non-finite result r of `a op b`: raises the error the x87
// unit would raise, or returns when the operands were already non-finite.
template <class E> [[gnu::cold, gnu::noinline]] void pruefeErgebnis(Op op, E a, E b, E r);
[[noreturn, gnu::cold, gnu::noinline]] void ueberlaufBeimSpeichern();

#ifdef SUITE_X87_LONG_DOUBLE
inline bool endlich(long double v) { return __builtin_fabsl(v) <= LDBL_MAX; }
#endif
inline bool endlich(SoftExtended v) { return v.endlich(); }

template <class E> inline E geprueft(Op op, E a, E b, E r) {
  if (__builtin_expect(!endlich(r), 0)) pruefeErgebnis(op, a, b, r);
  return r;
}
} // namespace detail

// Raises the error of the given condition.
[[noreturn]] void raise(FpArt art);

// A value in an x87 register: 64-bit significand, checked operations.
template <class E> class BasicReg {
public:
  constexpr BasicReg() = default;
  // Loading a variable widens it exactly.
  constexpr BasicReg(float v) : v_(static_cast<E>(v)) {}
  constexpr BasicReg(double v) : v_(static_cast<E>(v)) {}
  constexpr BasicReg(long double v) : v_(v) {}
  constexpr BasicReg(int v) : v_(v) {}
  template <std::same_as<E> X>
  requires(!std::same_as<E, long double>) constexpr BasicReg(X v) : v_(v) {}

  constexpr E wert() const { return v_; }

  friend BasicReg operator+(BasicReg a, BasicReg b) {
    return BasicReg(detail::geprueft(Op::Add, a.v_, b.v_, a.v_ + b.v_));
  }
  friend BasicReg operator-(BasicReg a, BasicReg b) {
    return BasicReg(detail::geprueft(Op::Sub, a.v_, b.v_, a.v_ - b.v_));
  }
  friend BasicReg operator*(BasicReg a, BasicReg b) {
    return BasicReg(detail::geprueft(Op::Mul, a.v_, b.v_, a.v_ * b.v_));
  }
  friend BasicReg operator/(BasicReg a, BasicReg b) {
    return BasicReg(detail::geprueft(Op::Div, a.v_, b.v_, a.v_ / b.v_));
  }
  friend BasicReg operator-(BasicReg a) { return BasicReg(-a.v_); }

  // Comparisons are exact in the register.
  friend bool operator<(BasicReg a, BasicReg b) { return a.v_ < b.v_; }
  friend bool operator>(BasicReg a, BasicReg b) { return a.v_ > b.v_; }
  friend bool operator<=(BasicReg a, BasicReg b) { return a.v_ <= b.v_; }
  friend bool operator>=(BasicReg a, BasicReg b) { return a.v_ >= b.v_; }
  friend bool operator==(BasicReg a, BasicReg b) { return a.v_ == b.v_; }

private:
  E v_ = E(0);
};

using Reg = BasicReg<Extended>;

// |r| in the register (exact).
template <class E> inline BasicReg<E> abs(BasicReg<E> r) { return BasicReg<E>(abs(r.wert())); }

// Rounds a register value to T as a store into a T variable does. A finite
// value that rounds beyond T's range raises the overflow error; infinities
// and NaNs that already exist pass without error.
template <class T, class E> inline T gerundet(BasicReg<E> r) {
  static_assert(std::is_same_v<T, Single> || std::is_same_v<T, Double> || std::is_same_v<T, E>);
  if constexpr (std::is_same_v<T, E>) {
    return r.wert();
  } else {
    const T t = static_cast<T>(r.wert());
    if (__builtin_expect(!(std::fabs(t) <= std::numeric_limits<T>::max()), 0) &&
        detail::endlich(r.wert()))
      detail::ueberlaufBeimSpeichern();
    return t;
  }
}

// var := r. On overflow var keeps its previous value.
template <class T, class E> inline void store(T& var, BasicReg<E> r) { var = gerundet<T>(r); }

} // namespace num
