#include "davadur/logik/filter.h"

#include <gmpxx.h>

#include <array>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace davadur {

using num::Extended;

namespace {

// The exact value of a finite Extended: significand · 2^(exponent − 63).
mpq_class exakt(Extended x) {
  const num::Bits80 b = num::bitsVon(x);
  mpz_class m;
  mpz_import(m.get_mpz_t(), 1, 1, sizeof b.signifikand, 0, 0, &b.signifikand);
  const long e = (b.exponentFeld == 0 ? 1L : static_cast<long>(b.exponentFeld)) - 16383 - 63;
  mpq_class q(m);
  if (e >= 0)
    mpq_mul_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<unsigned long>(e));
  else
    mpq_div_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<unsigned long>(-e));
  return b.negativ ? mpq_class(-q) : q;
}

mpq_class zweiHoch(long k) {
  mpq_class q(1);
  if (k >= 0)
    mpq_mul_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<unsigned long>(k));
  else
    mpq_div_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<unsigned long>(-k));
  return q;
}

// A double >= q >= 0 (mpq_get_d truncates towards zero); infinite when q is
// beyond double's range.
double aufwaerts(const mpq_class& q) {
  return std::nextafter(q.get_d(), std::numeric_limits<double>::infinity());
}

// Coefficients by degree; the Taylor shift p(t + m) by repeated synthetic
// division.
using Polynom = std::vector<mpq_class>;
Polynom verschoben(Polynom p, const mpq_class& m) {
  const std::size_t n = p.size();
  for (std::size_t i = 0; i + 1 < n; ++i)
    for (std::size_t j = n - 1; j-- > i;)
      p[j] += m * p[j + 1];
  return p;
}

// Σ |q_k| T^k: a bound of |p| on [m − T, m + T] from the shifted q.
mpq_class betrag(const Polynom& q, const mpq_class& T) {
  mpq_class s = 0;
  for (std::size_t k = q.size(); k-- > 0;)
    s = s * T + abs(q[k]);
  return s;
}

// Rounding to nearest in double: the mode, and one tie seen rounding to even.
bool rundetZumNaechsten() {
  if (std::fegetround() != FE_TONEAREST)
    return false;
  volatile double eins = 1, halb = 0x1p-53, anderthalb = 0x1.8p-53;
  return eins + halb == 1 && eins + anderthalb == 1 + 0x1p-52 && -eins - halb == -1;
}

// F at t̂_j = fl(c + fl(j·d)) by Horner's scheme in double; J is a double
// or a vector of them (j exact), each lane computed as the scalar is.
template <int N, class J>
[[gnu::always_inline]] inline J wert(const double* a, double c, double dd, J j) {
  const J t = c + j * dd;
  J f = a[N] * t + a[N - 1];
  for (int i = N - 2; i >= 0; --i)
    f = f * t + a[i];
  return f;
}

// Two doubles per vector (SSE2, NEON, WebAssembly's SIMD128); four vectors
// per pass. GCC's and Clang's vector types, so that the loop is vectorised
// whatever the compiler's cost model decides; each operation is the
// scalar's, lane by lane (no contraction, no reassociation).
using Vd = double __attribute__((vector_size(16)));
using Vm = decltype(Vd{} > Vd{});
constexpr int kVektoren = 4, kSpuren = 2 * kVektoren;

template <int Vz, class V> [[gnu::always_inline]] inline auto sicher(V f, double s) {
  if constexpr (Vz > 0)
    return f > s;
  else
    return f < -s;
}

// A run of steps at most this long goes to the vector loop when the run test
// fails; a longer one is halved first.
constexpr std::int64_t kKurz = 512;

template <int Vz, int N> std::int64_t sichereSchritte(const Filter& fl, double c, double von, std::int64_t n) {
  const double* a = fl.a;
  const double dd = fl.dd, s = fl.schwelle;
  // The whole run at once, from its middle abscissa x_h: every x_j of it
  // lies within w = max(h, n − 1 − h)·d of x_h, so |P(x_j) − P(x_h)| <= L·w.
  // The threshold is summed in double, all terms positive, with six
  // roundings at most: the factor 1 + 2^-45 covers them.
  if (n >= kSpuren) {
    const std::int64_t h = (n - 1) / 2;
    const double w = static_cast<double>(n - 1 - h) * fl.dOben;
    const double lauf = (s + fl.l * w) * (1 + 0x1p-45);
    if (sicher<Vz>(wert<N>(a, c, dd, von + static_cast<double>(h)), lauf))
      return n;
  }
  // A long run whose test failed: its halves, the second only when the
  // first is proven whole (only a leading run counts).
  if (n > kKurz) {
    const std::int64_t h = n / 2;
    const std::int64_t links = sichereSchritte<Vz, N>(fl, c, von, h);
    if (links < h)
      return links;
    return h + sichereSchritte<Vz, N>(fl, c, von + static_cast<double>(h), n - h);
  }
  const Vd versatz[kVektoren] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}};
  int j = 0;
  const int m = static_cast<int>(n);
  for (; j + kSpuren <= m; j += kSpuren) {
    const double basis = von + j;
    Vm gut = {-1, -1};
    for (int v = 0; v < kVektoren; ++v)
      gut &= sicher<Vz>(wert<N>(a, c, dd, basis + versatz[v]), s);
    if ((gut[0] & gut[1]) == 0)
      break;
  }
  while (j < m && sicher<Vz>(wert<N>(a, c, dd, von + j), s))
    ++j;
  return j;
}

} // namespace

Filter FilterFuer(std::span<const std::int64_t> koeffizienten, Extended x0, Extended xe, Extended d,
                  double kleinsteNormale, double faktorB) {
  Filter f;
  const int n = static_cast<int>(koeffizienten.size()) - 1;
  if (n < 1 || n > kGradMax || koeffizienten[0] == 0)
    return f;
  f.grad = n;
  if (!rundetZumNaechsten())
    return f;
  // 2^-16 <= x0 < xe < 2^16 in one binade with m, d > 0.
  if (!(num::isfinite(x0) && num::isfinite(xe) && num::isfinite(d) && d > 0 && x0 < xe &&
        x0 >= num::ldexp(Extended(1), -16) && xe < num::ldexp(Extended(1), 16)))
    return f;
  f.m = static_cast<double>(x0 + (xe - x0) / 2);
  f.mE = Extended(f.m);
  const int binade = num::ilogb(x0);
  if (num::ilogb(xe) != binade || num::ilogb(f.mE) != binade)
    return f;
  f.d = d;
  f.dd = static_cast<double>(d);

  const mpq_class M = exakt(f.mE), X0 = exakt(x0), XE = exakt(xe);
  const mpq_class T = M - X0 > XE - M ? mpq_class(M - X0) : mpq_class(XE - M);
  const mpq_class X = XE;
  const mpq_class unterlauf = zweiHoch(-900);

  // P by degree (from Horner's order); the coefficients as two halves, for
  // long may have 32 bits (WebAssembly).
  const auto N = static_cast<std::size_t>(n);
  Polynom p(N + 1);
  for (std::size_t i = 0; i <= N; ++i) {
    const std::int64_t c = koeffizienten[i];
    const mpz_class hoch(static_cast<long>(c / (std::int64_t{1} << 30))),
        tief(static_cast<long>(c % (std::int64_t{1} << 30)));
    p[N - i] = mpq_class(hoch * (mpz_class(1) << 30) + tief);
  }

  // E: the double evaluation in the shifted basis.
  {
    const mpq_class u = zweiHoch(-53);
    const mpq_class gamma = 2 * n * u / (1 - 2 * n * u);
    const mpq_class delta = 8 * u * T, T2 = T + delta;
    const Polynom a = verschoben(p, M);
    Polynom ah(N + 1), fehler(N + 1), abl(N);
    for (std::size_t i = 0; i <= N; ++i) {
      f.a[i] = a[i].get_d();
      ah[i] = f.a[i];
      fehler[i] = ah[i] - a[i];
      if (i > 0)
        abl[i - 1] = static_cast<long>(i) * a[i];
    }
    const mpq_class E = gamma * betrag(ah, T2) + betrag(fehler, T2) + delta * betrag(abl, T2) + unterlauf;
    f.e = aufwaerts(E);
    f.l = aufwaerts(betrag(abl, T));
    f.dOben = aufwaerts(exakt(d));
  }

  // B: the register's Horner scheme, u = 2^-64.
  mpq_class B;
  {
    const mpq_class u = zweiHoch(-64), eins = 1;
    Polynom r{p[N]}; // the leading coefficient
    mpq_class er = 0;
    for (std::size_t i = 1; i <= N; ++i) {
      Polynom pi(r.size() + 1);
      for (std::size_t k = 0; k < r.size(); ++k)
        pi[k + 1] = r[k];
      const mpq_class Pi = betrag(verschoben(pi, M), T);
      const mpq_class epi = (X * er + u * Pi) / (eins - u);
      r = pi;
      r[0] += p[N - i];
      const mpq_class Ri = betrag(verschoben(r, M), T);
      er = (epi + u * Ri) / (eins - u);
    }
    B = er + unterlauf;
  }
  f.b = aufwaerts(B * mpq_class(faktorB));
  f.schwelle = aufwaerts(mpq_class(f.e) + mpq_class(f.b) + mpq_class(kleinsteNormale));

  // Bounds beyond double's range say nothing; F cannot overflow below them.
  const double grenze = 0x1p1000;
  if (!(f.schwelle < grenze))
    return f;
  for (const double ai : f.a)
    if (!(std::abs(ai) < grenze)) // also when a coefficient is beyond double's range
      return f;
  f.aktiv = true;
  return f;
}

namespace {
// The loops by sign (−1, 1) and degree (1 … kGradMax), called through this
// table: each stays a function of its own, so that where code is compiled
// as it runs (WebAssembly in the browser) only the loop a scan runs is
// compiled to fast code; called directly, all fourteen would be inlined
// into one large function.
using Schleife = std::int64_t (*)(const Filter&, double, double, std::int64_t);
template <int Vz, std::size_t... I> constexpr std::array<Schleife, kGradMax> schleifen(std::index_sequence<I...>) {
  return {&sichereSchritte<Vz, static_cast<int>(I) + 1>...};
}
constexpr std::array<Schleife, kGradMax> kSchleifen[2] = {schleifen<-1>(std::make_index_sequence<kGradMax>{}),
                                                          schleifen<1>(std::make_index_sequence<kGradMax>{})};

template <int N = kGradMax> void filterWerteVom(const Filter& f, double c, int n, double* werte) {
  if constexpr (N > 1)
    if (f.grad < N)
      return filterWerteVom<N - 1>(f, c, n, werte);
  for (int j = 0; j < n; ++j)
    werte[j] = wert<N>(f.a, c, f.dd, static_cast<double>(j));
}
} // namespace

std::int64_t SichereSchritte(const Filter& f, double c, int vz, std::int64_t n, std::int64_t von) {
  // j stays exact in double.
  if (!f.aktiv || n <= 0 || von < 0 || von > (std::int64_t{1} << 52) - n || f.grad < 1 || f.grad > kGradMax)
    return 0;
  return kSchleifen[vz > 0 ? 1 : 0][static_cast<std::size_t>(f.grad - 1)](f, c, static_cast<double>(von), n);
}

void FilterWerte(const Filter& f, Extended x, int n, double* werte) {
  filterWerteVom(f, static_cast<double>(x - f.mE), n, werte);
}

} // namespace davadur
