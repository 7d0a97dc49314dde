// The bare reference loop of the Davadur benchmarks, without Google
// Benchmark, so that the programs that time one scan (suchzeit) can measure
// it too.
#pragma once

namespace davadur_bench {

template <class T> int vz(T v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The scan's arithmetic alone on one core: Horner in long double (the x87),
// p and x rounded to T, sign changes counted; no checks, no progress, no
// texts, no filter. The reference of every ratio.
template <class T> [[gnu::noinline]] int referenz(T x0, T xe, T h) {
  const T c0 = 955710, c1 = -1083971, c2 = 273285, c3 = 103207, c4 = -58545, c5 = 7378;
  auto P = [&](T x) {
    long double r = static_cast<long double>(c5) * x;
    r = r + c4;
    r = r * x;
    r = r + c3;
    r = r * x;
    r = r + c2;
    r = r * x;
    r = r + c1;
    r = r * x;
    r = r + c0;
    return static_cast<T>(r);
  };
  T x = x0;
  T pPrev = P(x0);
  int gefunden = 0;
  while (x < xe) {
    const T p = P(x);
    if (vz(pPrev) != vz(p))
      ++gefunden;
    pPrev = p;
    x = static_cast<T>(static_cast<long double>(x) + h);
  }
  return gefunden;
}

} // namespace davadur_bench
