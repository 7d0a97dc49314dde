#include "ausdruck/logik/labor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ausdruck {

namespace {

using Knotenliste = std::vector<Knoten>;

// Digits of the trace's exact column: those that identify a value of the
// format, and three more.
int exaktStellen(Format f) { return static_cast<int>(mpfr_get_str_ndigits(10, Daten(f).praezision)) + 3; }

// An operation of a node on operand values, rounded to nearest at r's
// precision in the current exponent range; MPFR's ternary value. Leaves:
// a literal is read from its text, x is `a`.
int anwenden(const Knoten& k, mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b) {
  constexpr mpfr_rnd_t n = MPFR_RNDN;
  switch (k.art) {
  case Art::Zahl: return mpfr_strtofr(r, k.zahl.c_str(), nullptr, 10, n);
  case Art::X: return mpfr_set(r, a, n);
  case Art::Pi: return mpfr_const_pi(r, n);
  case Art::E: {
    Zahl eins(2);
    mpfr_set_ui(eins.get(), 1, n);
    return mpfr_exp(r, eins.get(), n);
  }
  case Art::Plus: return mpfr_add(r, a, b, n);
  case Art::Minus: return mpfr_sub(r, a, b, n);
  case Art::Mal: return mpfr_mul(r, a, b, n);
  case Art::Durch: return mpfr_div(r, a, b, n);
  case Art::Potenz: return mpfr_pow_si(r, a, k.exponent, n);
  case Art::Negation: return mpfr_neg(r, a, n);
  case Art::Funktion: break;
  }
  switch (k.funktion) {
  case Funktion::Sqrt: return mpfr_sqrt(r, a, n);
  case Funktion::Exp: return mpfr_exp(r, a, n);
  case Funktion::Ln: return mpfr_log(r, a, n);
  case Funktion::Log10: return mpfr_log10(r, a, n);
  case Funktion::Sin: return mpfr_sin(r, a, n);
  case Funktion::Cos: return mpfr_cos(r, a, n);
  case Funktion::Tan: return mpfr_tan(r, a, n);
  case Funktion::Atan: return mpfr_atan(r, a, n);
  case Funktion::Log1p: return mpfr_log1p(r, a, n);
  case Funktion::Expm1: return mpfr_expm1(r, a, n);
  case Funktion::Abs: return mpfr_abs(r, a, n);
  }
  return 0;
}

// ---- The exact reference: ball arithmetic ---------------------------------
// A real value lies in [m - r, m + r]: m at the working precision, r an
// upper bound with 64 bits. r = 0 is an exact value (also ±0, ±inf, NaN).
// The 64-bit temporaries of the ball operations live on the stack
// (MPFR_DECL_INIT): no allocation and no destructor per node.
struct Kugel {
  Zahl m, r{64};
  explicit Kugel(mpfr_prec_t p) : m(p) { mpfr_set_zero(r.get(), 1); }
  bool Punkt() const { return mpfr_zero_p(r.get()) != 0; }
};

// Adds the rounding error of m (ternary t) to r; false when m overflowed or
// underflowed (MPFR's own range), so no bound is known.
bool rundungsfehler(Kugel& k, int t) {
  if (t == 0) return true;
  if (!mpfr_regular_p(k.m.get())) return false;
  MPFR_DECL_INIT(ulp, 64);
  mpfr_set_ui_2exp(ulp, 1, mpfr_get_exp(k.m.get()) - mpfr_get_prec(k.m.get()), MPFR_RNDU);
  mpfr_add(k.r.get(), k.r.get(), ulp, MPFR_RNDU);
  return true;
}

bool endlich(const Kugel& k) { return mpfr_number_p(k.m.get()) && mpfr_number_p(k.r.get()); }

// |m| rounded up to 64 bits.
void betragOben(mpfr_ptr z, mpfr_srcptr m) { mpfr_abs(z, m, MPFR_RNDU); }

bool kugelSumme(Kugel& e, const Kugel& a, const Kugel& b, bool minus) {
  const int t = minus ? mpfr_sub(e.m.get(), a.m.get(), b.m.get(), MPFR_RNDN)
                      : mpfr_add(e.m.get(), a.m.get(), b.m.get(), MPFR_RNDN);
  mpfr_add(e.r.get(), a.r.get(), b.r.get(), MPFR_RNDU);
  return rundungsfehler(e, t);
}

bool kugelProdukt(Kugel& e, const Kugel& a, const Kugel& b) {
  const int t = mpfr_mul(e.m.get(), a.m.get(), b.m.get(), MPFR_RNDN);
  MPFR_DECL_INIT(s, 64);
  MPFR_DECL_INIT(u, 64);
  betragOben(s, a.m.get());
  mpfr_mul(s, s, b.r.get(), MPFR_RNDU);
  betragOben(u, b.m.get());
  mpfr_mul(u, u, a.r.get(), MPFR_RNDU);
  mpfr_add(s, s, u, MPFR_RNDU);
  mpfr_mul(u, a.r.get(), b.r.get(), MPFR_RNDU);
  mpfr_add(e.r.get(), s, u, MPFR_RNDU);
  return rundungsfehler(e, t);
}

// |a/b - ma/mb| <= (ra + |ma/mb|·rb) / (|mb| - rb) for |mb| > rb.
bool kugelQuotient(Kugel& e, const Kugel& a, const Kugel& b) {
  MPFR_DECL_INIT(nenner, 64);
  mpfr_abs(nenner, b.m.get(), MPFR_RNDD);
  mpfr_sub(nenner, nenner, b.r.get(), MPFR_RNDD);
  if (mpfr_sgn(nenner) <= 0) return false;
  const int t = mpfr_div(e.m.get(), a.m.get(), b.m.get(), MPFR_RNDN);
  if (t != 0 && !mpfr_regular_p(e.m.get())) return false;
  // u: a bound of |m - ma/mb|, the rounding of m.
  MPFR_DECL_INIT(u, 64);
  mpfr_set_zero(u, 1);
  if (t != 0) mpfr_set_ui_2exp(u, 1, mpfr_get_exp(e.m.get()) - mpfr_get_prec(e.m.get()), MPFR_RNDU);
  MPFR_DECL_INIT(z, 64);
  betragOben(z, e.m.get());
  mpfr_add(z, z, u, MPFR_RNDU);
  mpfr_mul(z, z, b.r.get(), MPFR_RNDU);
  mpfr_add(z, z, a.r.get(), MPFR_RNDU);
  mpfr_div(z, z, nenner, MPFR_RNDU);
  mpfr_add(e.r.get(), z, u, MPFR_RNDU);
  return mpfr_number_p(e.m.get()) != 0;
}

// An increasing function f on [m - r, m + r]: the ball around f of both ends.
template <class F> bool steigend(Kugel& e, const Kugel& a, F f, int bereich) {
  const mpfr_prec_t p = mpfr_get_prec(e.m.get());
  Zahl lo(p), hi(p), flo(p), fhi(p);
  mpfr_sub(lo.get(), a.m.get(), a.r.get(), MPFR_RNDD);
  mpfr_add(hi.get(), a.m.get(), a.r.get(), MPFR_RNDU);
  // The domain: 1 is x >= 0 (sqrt), 2 is x > 0 (logarithms), 3 is x > -1.
  if (bereich == 1 && mpfr_sgn(lo.get()) < 0) return false;
  if (bereich == 2 && mpfr_sgn(lo.get()) <= 0) return false;
  if (bereich == 3 && mpfr_cmp_si(lo.get(), -1) <= 0) return false;
  f(flo.get(), lo.get(), MPFR_RNDD);
  f(fhi.get(), hi.get(), MPFR_RNDU);
  if (!mpfr_number_p(flo.get()) || !mpfr_number_p(fhi.get())) return false;
  mpfr_add(e.m.get(), flo.get(), fhi.get(), MPFR_RNDN);
  mpfr_div_2ui(e.m.get(), e.m.get(), 1, MPFR_RNDN);
  MPFR_DECL_INIT(d, 64);
  mpfr_sub(e.r.get(), fhi.get(), e.m.get(), MPFR_RNDU);
  mpfr_sub(d, e.m.get(), flo.get(), MPFR_RNDU);
  // m is the rounded midpoint: both distances are measured from it.
  mpfr_max(e.r.get(), e.r.get(), d, MPFR_RNDU);
  return true;
}

// f with |f'| <= 1 (sin, cos): the ball around f(m), its radius widened by r.
bool lipschitz(Kugel& e, const Kugel& a, int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)) {
  const int t = f(e.m.get(), a.m.get(), MPFR_RNDN);
  mpfr_set(e.r.get(), a.r.get(), MPFR_RNDU);
  return rundungsfehler(e, t);
}

bool kugelPotenz(Kugel& e, const Kugel& a, long n) {
  const mpfr_prec_t p = mpfr_get_prec(e.m.get());
  if (n == 0) {
    mpfr_set_ui(e.m.get(), 1, MPFR_RNDN);
    return true;
  }
  // Square and multiply on balls.
  Kugel ergebnis(p), basis(p), t(p);
  mpfr_set_ui(ergebnis.m.get(), 1, MPFR_RNDN);
  mpfr_set(basis.m.get(), a.m.get(), MPFR_RNDN);
  mpfr_set(basis.r.get(), a.r.get(), MPFR_RNDU);
  for (unsigned long k = static_cast<unsigned long>(n < 0 ? -n : n); k > 0; k >>= 1) {
    if (k & 1) {
      if (!kugelProdukt(t, ergebnis, basis)) return false;
      std::swap(t, ergebnis);
    }
    if (k > 1) {
      if (!kugelProdukt(t, basis, basis)) return false;
      std::swap(t, basis);
    }
  }
  if (n > 0) {
    mpfr_set(e.m.get(), ergebnis.m.get(), MPFR_RNDN);
    mpfr_set(e.r.get(), ergebnis.r.get(), MPFR_RNDU);
    return true;
  }
  Kugel eins(p);
  mpfr_set_ui(eins.m.get(), 1, MPFR_RNDN);
  return kugelQuotient(e, eins, ergebnis);
}

bool kugelFunktion(Kugel& e, const Kugel& a, Funktion f) {
  switch (f) {
  case Funktion::Sqrt: return steigend(e, a, mpfr_sqrt, 1);
  case Funktion::Exp: return steigend(e, a, mpfr_exp, 0);
  case Funktion::Ln: return steigend(e, a, mpfr_log, 2);
  case Funktion::Log10: return steigend(e, a, mpfr_log10, 2);
  case Funktion::Atan: return steigend(e, a, mpfr_atan, 0);
  case Funktion::Log1p: return steigend(e, a, mpfr_log1p, 3);
  case Funktion::Expm1: return steigend(e, a, mpfr_expm1, 0);
  case Funktion::Sin: return lipschitz(e, a, mpfr_sin);
  case Funktion::Cos: return lipschitz(e, a, mpfr_cos);
  case Funktion::Abs:
    mpfr_abs(e.m.get(), a.m.get(), MPFR_RNDN);
    mpfr_set(e.r.get(), a.r.get(), MPFR_RNDU);
    return true;
  case Funktion::Tan: {
    const mpfr_prec_t p = mpfr_get_prec(e.m.get());
    Kugel s(p), c(p);
    return lipschitz(s, a, mpfr_sin) && lipschitz(c, a, mpfr_cos) && kugelQuotient(e, s, c);
  }
  }
  return false;
}

// The ball of node k from its operands' balls; false when undecided at
// this precision.
bool kugelKnoten(Kugel& e, const Knoten& k, const Kugel* a, const Kugel* b, mpfr_srcptr x) {
  const bool punkte = (a == nullptr || a->Punkt()) && (b == nullptr || b->Punkt());
  if (k.art == Art::X || k.art == Art::Zahl || k.art == Art::Pi || k.art == Art::E || punkte) {
    // Exact operands: MPFR's own semantics, also for ±0, infinities and NaN.
    const int t = anwenden(k, e.m.get(), a ? a->m.get() : x, b ? b->m.get() : nullptr);
    mpfr_set_zero(e.r.get(), 1);
    return rundungsfehler(e, t);
  }
  // Inexact operands: only finite values have a bound.
  if (!endlich(*a) || (b != nullptr && !endlich(*b))) return false;
  switch (k.art) {
  case Art::Plus: return kugelSumme(e, *a, *b, false);
  case Art::Minus: return kugelSumme(e, *a, *b, true);
  case Art::Mal: return kugelProdukt(e, *a, *b);
  case Art::Durch: return kugelQuotient(e, *a, *b);
  case Art::Potenz: return kugelPotenz(e, *a, k.exponent);
  case Art::Negation:
    mpfr_neg(e.m.get(), a->m.get(), MPFR_RNDN);
    mpfr_set(e.r.get(), a->r.get(), MPFR_RNDU);
    return true;
  case Art::Funktion: return kugelFunktion(e, *a, k.funktion);
  default: return false;
  }
}

// The exact reference in one format: the ball of the expression at x as
// the format stores it, at a precision that doubles until the ball's
// rounding to the format is certain.
struct Referenz {
  bool entschieden = false;
  Zahl gerundet{64}; // the exact value rounded to the format
  Zahl mitte{64};    // the ball's midpoint (the exact value within r)
  Zahl radius{64};
};

bool entscheide(Format f, const Kugel& k, Referenz& ref) {
  if (!k.Punkt()) {
    if (!endlich(k)) return false;
    const mpfr_prec_t p = mpfr_get_prec(k.m.get());
    Zahl lo(p + 64), hi(p + 64), glo, ghi;
    mpfr_sub(lo.get(), k.m.get(), k.r.get(), MPFR_RNDD);
    mpfr_add(hi.get(), k.m.get(), k.r.get(), MPFR_RNDU);
    Runde(f, glo.get(), lo.get());
    Runde(f, ghi.get(), hi.get());
    if (!mpfr_equal_p(glo.get(), ghi.get())) return false;
  }
  Runde(f, ref.gerundet.get(), k.m.get());
  mpfr_set_prec(ref.mitte.get(), mpfr_get_prec(k.m.get()));
  mpfr_set(ref.mitte.get(), k.m.get(), MPFR_RNDN);
  mpfr_set(ref.radius.get(), k.r.get(), MPFR_RNDU);
  ref.entschieden = true;
  return true;
}

// The work of one evaluation of every node at precision p: functions and
// powers grow faster than linearly with p (about 40 ms for sin at 100000
// bits), the arithmetic nearly linearly.
long long kosten(const Ausdruck& a, long p) {
  long long funktionen = 0, andere = 0;
  for (const Knoten& k : a.knoten) {
    if (k.art == Art::Funktion || k.art == Art::Potenz) ++funktionen;
    else ++andere;
  }
  const long long q = p;
  return 2 * funktionen * q * (q / 256 + 1) + andere * q * (q / 16384 + 1);
}

Referenz bestimme(const Ausdruck& a, Format f, mpfr_srcptr x, long hoechstPraezision, long long budget) {
  Referenz ref;
  long long arbeit = 0;
  for (long p = 2 * Daten(f).praezision + 32;; p = std::min(2 * p, hoechstPraezision)) {
    arbeit += kosten(a, p);
    if (arbeit > budget) return ref;
    std::vector<Kugel> k;
    k.reserve(a.knoten.size());
    bool ok = true;
    for (const Knoten& n : a.knoten) {
      k.emplace_back(p);
      const Kugel* l = n.links >= 0 ? &k[static_cast<std::size_t>(n.links)] : nullptr;
      const Kugel* r = n.rechts >= 0 ? &k[static_cast<std::size_t>(n.rechts)] : nullptr;
      if (!kugelKnoten(k.back(), n, l, r, x)) {
        ok = false;
        break;
      }
    }
    if (ok && entscheide(f, k.back(), ref)) return ref;
    if (p >= hoechstPraezision) return ref;
  }
}

// ---- Condition number: forward differentiation ----------------------------

// f(x) and f'(x) at precision p; x read from its text at that precision.
void ableitung(const Ausdruck& a, const std::string& xText, mpfr_prec_t p, Zahl& f, Zahl& df, Zahl& x) {
  constexpr mpfr_rnd_t n = MPFR_RNDN;
  std::vector<Zahl> v, d;
  v.reserve(a.knoten.size());
  d.reserve(a.knoten.size());
  mpfr_set_prec(x.get(), p);
  mpfr_strtofr(x.get(), xText.c_str(), nullptr, 0, n);
  Zahl t(p), u(p);
  for (const Knoten& k : a.knoten) {
    v.emplace_back(p);
    d.emplace_back(p);
    mpfr_ptr w = v.back().get();
    mpfr_ptr dw = d.back().get();
    mpfr_srcptr av = k.links >= 0 ? v[static_cast<std::size_t>(k.links)].get() : x.get();
    mpfr_srcptr ad = k.links >= 0 ? d[static_cast<std::size_t>(k.links)].get() : nullptr;
    mpfr_srcptr bv = k.rechts >= 0 ? v[static_cast<std::size_t>(k.rechts)].get() : nullptr;
    mpfr_srcptr bd = k.rechts >= 0 ? d[static_cast<std::size_t>(k.rechts)].get() : nullptr;
    anwenden(k, w, av, bv);
    switch (k.art) {
    case Art::Zahl:
    case Art::Pi:
    case Art::E: mpfr_set_zero(dw, 1); break;
    case Art::X: mpfr_set_ui(dw, 1, n); break;
    case Art::Plus: mpfr_add(dw, ad, bd, n); break;
    case Art::Minus: mpfr_sub(dw, ad, bd, n); break;
    case Art::Negation: mpfr_neg(dw, ad, n); break;
    case Art::Mal: // a'b + ab'
      mpfr_mul(t.get(), ad, bv, n);
      mpfr_mul(u.get(), av, bd, n);
      mpfr_add(dw, t.get(), u.get(), n);
      break;
    case Art::Durch: // (a' - q b') / b with q = a/b
      mpfr_mul(t.get(), w, bd, n);
      mpfr_sub(t.get(), ad, t.get(), n);
      mpfr_div(dw, t.get(), bv, n);
      break;
    case Art::Potenz: // n a^(n-1) a'
      mpfr_pow_si(t.get(), av, k.exponent - 1, n);
      mpfr_mul_si(t.get(), t.get(), k.exponent, n);
      mpfr_mul(dw, t.get(), ad, n);
      break;
    case Art::Funktion:
      switch (k.funktion) {
      case Funktion::Sqrt: // a' / (2 sqrt a)
        mpfr_mul_2ui(t.get(), w, 1, n);
        mpfr_div(dw, ad, t.get(), n);
        break;
      case Funktion::Exp: mpfr_mul(dw, w, ad, n); break;
      case Funktion::Ln: mpfr_div(dw, ad, av, n); break;
      case Funktion::Log10:
        mpfr_log_ui(t.get(), 10, n);
        mpfr_mul(t.get(), t.get(), av, n);
        mpfr_div(dw, ad, t.get(), n);
        break;
      case Funktion::Sin:
        mpfr_cos(t.get(), av, n);
        mpfr_mul(dw, t.get(), ad, n);
        break;
      case Funktion::Cos:
        mpfr_sin(t.get(), av, n);
        mpfr_neg(t.get(), t.get(), n);
        mpfr_mul(dw, t.get(), ad, n);
        break;
      case Funktion::Tan: // (1 + tan²) a'
        mpfr_sqr(t.get(), w, n);
        mpfr_add_ui(t.get(), t.get(), 1, n);
        mpfr_mul(dw, t.get(), ad, n);
        break;
      case Funktion::Atan: // a' / (1 + a²)
        mpfr_sqr(t.get(), av, n);
        mpfr_add_ui(t.get(), t.get(), 1, n);
        mpfr_div(dw, ad, t.get(), n);
        break;
      case Funktion::Log1p:
        mpfr_add_ui(t.get(), av, 1, n);
        mpfr_div(dw, ad, t.get(), n);
        break;
      case Funktion::Expm1:
        mpfr_exp(t.get(), av, n);
        mpfr_mul(dw, t.get(), ad, n);
        break;
      case Funktion::Abs: // the sign of a; at 0 no derivative
        if (mpfr_zero_p(av)) mpfr_set_nan(dw);
        else if (mpfr_sgn(av) < 0) mpfr_neg(dw, ad, n);
        else mpfr_set(dw, ad, n);
        break;
      }
      break;
    }
  }
  mpfr_set_prec(f.get(), p);
  mpfr_set_prec(df.get(), p);
  mpfr_set(f.get(), v.back().get(), n);
  mpfr_set(df.get(), d.back().get(), n);
}

// κ = |x f' / f| at precision p: 0 when x f' = 0 and f != 0, infinite when
// only f = 0, NaN when both are 0 or f' is undefined.
void kappaBei(const Ausdruck& a, const std::string& xText, mpfr_prec_t p, Zahl& kappa) {
  Zahl f(p), df(p), x(p);
  ableitung(a, xText, p, f, df, x);
  mpfr_set_prec(kappa.get(), p);
  mpfr_mul(kappa.get(), x.get(), df.get(), MPFR_RNDN);
  if (mpfr_nan_p(kappa.get()) || (mpfr_zero_p(kappa.get()) && mpfr_zero_p(f.get()))) {
    mpfr_set_nan(kappa.get());
    return;
  }
  if (mpfr_zero_p(kappa.get())) return;
  if (mpfr_zero_p(f.get())) {
    mpfr_set_inf(kappa.get(), 1);
    return;
  }
  mpfr_div(kappa.get(), kappa.get(), f.get(), MPFR_RNDN);
  mpfr_abs(kappa.get(), kappa.get(), MPFR_RNDN);
}

// Two κ agree when both are the same special value or differ relatively by
// less than 2^-40.
bool stimmt(mpfr_srcptr a, mpfr_srcptr b) {
  if (!mpfr_regular_p(a) || !mpfr_regular_p(b)) return Gleich(a, b);
  Zahl d(64);
  mpfr_sub(d.get(), a, b, MPFR_RNDN);
  mpfr_div(d.get(), d.get(), b, MPFR_RNDN);
  mpfr_abs(d.get(), d.get(), MPFR_RNDN);
  return mpfr_cmp_ui_2exp(d.get(), 1, -40) < 0;
}

Kondition bestimmeKondition(const Ausdruck& a, const std::string& xText) {
  Zahl alt(64), neu(64);
  long p = 128;
  long long arbeit = 2 * kosten(a, p);
  kappaBei(a, xText, p, alt);
  Kondition k;
  k.kappa = kNichtEntschieden;
  while (p < kHoechstPraezision) {
    p = std::min(2 * p, kHoechstPraezision);
    arbeit += 2 * kosten(a, p); // value and derivative
    if (arbeit > kHoechstArbeit) return k;
    kappaBei(a, xText, p, neu);
    if (stimmt(alt.get(), neu.get())) {
      if (mpfr_nan_p(neu.get())) {
        k.kappa = "nicht definiert";
      } else if (mpfr_inf_p(neu.get())) {
        k.kappa = "unendlich";
        k.verloreneZiffern = "alle";
      } else {
        k.kappa = Dreistellig(neu.get());
        Zahl l(64);
        mpfr_log10(l.get(), neu.get(), MPFR_RNDN);
        k.verloreneZiffern = Zweistellig(std::max(0.0, mpfr_get_d(l.get(), MPFR_RNDN)));
      }
      return k;
    }
    std::swap(alt, neu);
  }
  return k;
}

// ---- Rows -------------------------------------------------------------------

// value - exakt in ulps of the format at exakt, three digits.
std::string ulpText(Format f, mpfr_srcptr wert, mpfr_srcptr exakt) {
  Zahl d(64);
  mpfr_sub(d.get(), wert, exakt, MPFR_RNDN);
  mpfr_mul_2si(d.get(), d.get(), -UlpExponent(f, exakt), MPFR_RNDN);
  return Dreistellig(d.get());
}

// Whether value lies in [mitte - radius, mitte + radius].
bool inKugel(mpfr_srcptr wert, mpfr_srcptr mitte, mpfr_srcptr radius) {
  if (!mpfr_number_p(wert) || !mpfr_number_p(mitte)) return Gleich(wert, mitte);
  Zahl d(64);
  mpfr_sub(d.get(), wert, mitte, MPFR_RNDA);
  mpfr_abs(d.get(), d.get(), MPFR_RNDN);
  return mpfr_lessequal_p(d.get(), radius) != 0;
}

Formatzeile tabellenzeile(Format f, mpfr_srcptr wert, const Referenz& ref) {
  Formatzeile z;
  z.format = Daten(f).name;
  z.ergebnis = Kurztext(f, wert);
  z.kodierung = Kodierung(f, wert);
  z.entschieden = ref.entschieden;
  if (!ref.entschieden) {
    z.referenz = kNichtEntschieden;
    z.fehlerUlp = z.fehlerbits = z.richtigeZiffern = "–";
    return z;
  }
  z.referenz = Kurztext(f, ref.gerundet.get());
  z.bits = Fehlerbits(f, wert, ref.gerundet.get());
  z.fehlerbits = Zweistellig(z.bits);
  const bool innen = inKugel(wert, ref.mitte.get(), ref.radius.get());
  if (innen) {
    z.fehlerUlp = "0";
    z.richtigeZiffern = "exakt";
  } else if (!mpfr_number_p(wert) || !mpfr_number_p(ref.mitte.get())) {
    z.fehlerUlp = "–";
    z.richtigeZiffern = "0";
  } else {
    z.fehlerUlp = ulpText(f, wert, ref.mitte.get());
    if (mpfr_zero_p(ref.mitte.get())) {
      z.richtigeZiffern = "0";
    } else {
      Zahl d(64), l(64);
      mpfr_sub(d.get(), wert, ref.mitte.get(), MPFR_RNDN);
      mpfr_div(d.get(), d.get(), ref.mitte.get(), MPFR_RNDN);
      mpfr_abs(d.get(), d.get(), MPFR_RNDN);
      mpfr_log10(l.get(), d.get(), MPFR_RNDN);
      z.richtigeZiffern = Zweistellig(std::max(0.0, -mpfr_get_d(l.get(), MPFR_RNDN)));
    }
  }
  return z;
}

std::vector<Spurzeile> spurVon(const Ausdruck& a, Format f, const std::vector<Zahl>& w, const std::string& xText) {
  const mpfr_prec_t p = Daten(f).praezision + 64;
  std::vector<std::string> texte;
  texte.reserve(w.size());
  for (const Zahl& z : w) texte.push_back(Kurztext(f, z.get()));
  Zahl x(p);
  mpfr_strtofr(x.get(), xText.c_str(), nullptr, 0, MPFR_RNDN);
  std::vector<Spurzeile> zeilen;
  for (std::size_t i = 0; i < a.knoten.size(); ++i) {
    const Knoten& k = a.knoten[i];
    Spurzeile s;
    s.nr = std::to_string(i + 1);
    s.operation = k.text;
    mpfr_srcptr av = k.links >= 0 ? w[static_cast<std::size_t>(k.links)].get() : x.get();
    mpfr_srcptr bv = k.rechts >= 0 ? w[static_cast<std::size_t>(k.rechts)].get() : nullptr;
    if (k.links >= 0) s.operanden = texte[static_cast<std::size_t>(k.links)];
    if (k.rechts >= 0) s.operanden += "; " + texte[static_cast<std::size_t>(k.rechts)];
    Zahl exakt(p);
    const int t = anwenden(k, exakt.get(), av, bv);
    s.exakt = Dezimaltext(exakt.get(), exaktStellen(f));
    s.gerundet = texte[i];
    mpfr_srcptr g = w[i].get();
    if (t == 0 && Gleich(g, exakt.get())) {
      s.fehlerUlp = "0";
    } else if (!mpfr_number_p(g) && mpfr_number_p(exakt.get())) {
      s.fehlerUlp = "Überlauf";
    } else if (!mpfr_number_p(g) || !mpfr_number_p(exakt.get())) {
      s.fehlerUlp = "–";
    } else {
      s.fehlerUlp = ulpText(f, g, exakt.get());
    }
    if ((k.art == Art::Plus || k.art == Art::Minus) && mpfr_number_p(av) && mpfr_number_p(bv)) {
      Zahl groesser(64);
      mpfr_abs(groesser.get(), av, MPFR_RNDN);
      if (mpfr_cmpabs(bv, av) > 0) mpfr_abs(groesser.get(), bv, MPFR_RNDN);
      if (mpfr_zero_p(groesser.get())) {
        s.ausloeschung = "0";
      } else if (mpfr_zero_p(exakt.get())) {
        s.ausloeschung = "alle, Auslöschung";
      } else {
        Zahl q(64);
        mpfr_div(q.get(), groesser.get(), exakt.get(), MPFR_RNDN);
        mpfr_abs(q.get(), q.get(), MPFR_RNDN);
        mpfr_log10(q.get(), q.get(), MPFR_RNDN);
        const double ziffern = std::max(0.0, mpfr_get_d(q.get(), MPFR_RNDN));
        s.ausloeschung = Zweistellig(ziffern);
        if (ziffern >= 2) s.ausloeschung += " Auslöschung";
      }
    }
    zeilen.push_back(std::move(s));
  }
  return zeilen;
}

std::uint64_t splitmix64(std::uint64_t& zustand) {
  std::uint64_t z = (zustand += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// The double nearest to a number text; false when it is not finite.
bool alsDouble(const std::string& text, double& d) {
  Zahl z(53);
  mpfr_strtofr(z.get(), text.c_str(), nullptr, 0, MPFR_RNDN);
  d = mpfr_get_d(z.get(), MPFR_RNDN);
  return std::isfinite(d);
}

// The reference's precision in a sweep, far below a single display's: a
// sample beyond it counts as not decided.
constexpr long kAbtastPraezision = 4096;

// What a sweep keeps from sample to sample: the MPFR numbers of every node
// (allocated once, not per sample), and the nodes that do not depend on x,
// computed at the first sample and reused. The figures are those of Werte
// and bestimme: the same operations at the same precisions, in the same order.
class Abtaster {
public:
  explicit Abtaster(const Ausdruck& a) : a_(a), konstant_(a.knoten.size(), false) {
    for (std::size_t i = 0; i < a.knoten.size(); ++i) {
      const Knoten& k = a.knoten[i];
      bool c = k.art != Art::X;
      if (k.links >= 0) c = c && konstant_[static_cast<std::size_t>(k.links)];
      if (k.rechts >= 0) c = c && konstant_[static_cast<std::size_t>(k.rechts)];
      konstant_[i] = c;
    }
    for (int j = 0; j < 4; ++j) {
      auto& w = formate_[static_cast<std::size_t>(j)];
      w.werte.reserve(a.knoten.size());
      for (std::size_t i = 0; i < a.knoten.size(); ++i) w.werte.emplace_back(Daten(kFormate[j]).praezision);
    }
  }

  // The bits of error of the expression in format j at x; NaN when the
  // reference is not decided. Not inlined, and no object with a destructor
  // alive around the MPFR calls: with Emscripten's exceptions every call in
  // reach of a destructor goes through JavaScript, several times slower.
  [[gnu::noinline]] double Fehlerbits(int j, double x) {
    const Format f = kFormate[j];
    Jeformat& w = formate_[static_cast<std::size_t>(j)];
    Zahl& xf = w.x;
    {
      // Formatbereich by hand (MPFR's calls do not throw).
      const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
      mpfr_set_emin(Daten(f).emin);
      mpfr_set_emax(Daten(f).emax);
      mpfr_set_prec(xf.get(), Daten(f).praezision);
      mpfr_subnormalize(xf.get(), mpfr_set_d(xf.get(), x, MPFR_RNDN), MPFR_RNDN);
      for (std::size_t i = 0; i < a_.knoten.size(); ++i) {
        if (konstant_[i] && w.konstantFertig) continue;
        const Knoten& k = a_.knoten[i];
        mpfr_ptr r = w.werte[i].get();
        mpfr_srcptr l = k.links >= 0 ? w.werte[static_cast<std::size_t>(k.links)].get() : xf.get();
        mpfr_srcptr rr = k.rechts >= 0 ? w.werte[static_cast<std::size_t>(k.rechts)].get() : nullptr;
        mpfr_set_prec(r, Daten(f).praezision);
        mpfr_subnormalize(r, anwenden(k, r, l, rr), MPFR_RNDN);
      }
      mpfr_set_emin(emin);
      mpfr_set_emax(emax);
      w.konstantFertig = true;
    }
    if (!referenz(f, w, xf.get())) return std::numeric_limits<double>::quiet_NaN();
    return ausdruck::Fehlerbits(f, w.werte.back().get(), w.ref.gerundet.get());
  }

private:
  // The balls of every node at one precision; zustand per node: 0 not yet
  // computed, 1 computed, 2 undecided (constant nodes keep theirs).
  struct Stufe {
    long p = 0;
    std::vector<Kugel> k;
    std::vector<char> zustand;
  };
  struct Jeformat {
    std::vector<Zahl> werte;
    bool konstantFertig = false;
    Zahl x{64};
    std::vector<Stufe> stufen;
    Referenz ref;
  };

  Stufe& stufe(Jeformat& w, std::size_t i, long p) {
    while (w.stufen.size() <= i) w.stufen.emplace_back();
    Stufe& s = w.stufen[i];
    if (s.k.empty()) {
      s.p = p;
      s.k.reserve(a_.knoten.size());
      for (std::size_t n = 0; n < a_.knoten.size(); ++n) s.k.emplace_back(p);
      s.zustand.assign(a_.knoten.size(), 0);
    }
    return s;
  }

  // bestimme's loop for the sweep.
  bool referenz(Format f, Jeformat& w, mpfr_srcptr x) {
    w.ref.entschieden = false;
    long long arbeit = 0;
    std::size_t stufenNr = 0;
    for (long p = 2 * Daten(f).praezision + 32;; p = std::min(2 * p, kAbtastPraezision), ++stufenNr) {
      arbeit += kosten(a_, p);
      if (arbeit > kHoechstArbeitJeProbe) return false;
      Stufe& s = stufe(w, stufenNr, p);
      bool ok = true;
      for (std::size_t i = 0; i < a_.knoten.size(); ++i) {
        const Knoten& n = a_.knoten[i];
        if (konstant_[i] && s.zustand[i] != 0) {
          if (s.zustand[i] == 2) {
            ok = false;
            break;
          }
          continue;
        }
        Kugel& e = s.k[i];
        mpfr_set_prec(e.m.get(), p);
        mpfr_set_zero(e.r.get(), 1);
        const Kugel* l = n.links >= 0 ? &s.k[static_cast<std::size_t>(n.links)] : nullptr;
        const Kugel* r = n.rechts >= 0 ? &s.k[static_cast<std::size_t>(n.rechts)] : nullptr;
        const bool gut = kugelKnoten(e, n, l, r, x);
        s.zustand[i] = gut ? 1 : 2;
        if (!gut) {
          ok = false;
          break;
        }
      }
      if (ok && entscheide(f, s.k.back(), w.ref)) return true;
      if (p >= kAbtastPraezision) return false;
    }
  }

  const Ausdruck& a_;
  std::vector<bool> konstant_;
  std::array<Jeformat, 4> formate_;
};

} // namespace

std::vector<Zahl> Werte(const Ausdruck& a, Format f, const std::string& x) {
  std::vector<Zahl> w;
  w.reserve(a.knoten.size());
  Zahl xf;
  RundeText(f, xf.get(), x);
  for (const Knoten& k : a.knoten) {
    w.emplace_back(Daten(f).praezision);
    mpfr_srcptr l = k.links >= 0 ? w[static_cast<std::size_t>(k.links)].get() : xf.get();
    mpfr_srcptr r = k.rechts >= 0 ? w[static_cast<std::size_t>(k.rechts)].get() : nullptr;
    ImFormat(f, w.back().get(), [&](mpfr_ptr z) { return anwenden(k, z, l, r); });
  }
  return w;
}

std::optional<Anzeige> Zeige(const Ausdruck& a, std::string_view x, std::string& meldung) {
  const auto xText = LiesZahl(x, "x", meldung);
  if (!xText) return std::nullopt;
  Anzeige anz;
  for (int i = 0; i < 4; ++i) {
    const Format f = kFormate[i];
    const std::vector<Zahl> w = Werte(a, f, *xText);
    Zahl xf;
    RundeText(f, xf.get(), *xText);
    const Referenz ref = bestimme(a, f, xf.get(), kHoechstPraezision, kHoechstArbeit);
    anz.tabelle[static_cast<std::size_t>(i)] = tabellenzeile(f, w.back().get(), ref);
    anz.spur[static_cast<std::size_t>(i)] = spurVon(a, f, w, *xText);
  }
  anz.kondition = bestimmeKondition(a, *xText);
  return anz;
}

std::vector<double> Proben(double a, double b, long n, std::optional<std::uint64_t> startwert) {
  std::vector<double> x;
  x.reserve(static_cast<std::size_t>(n));
  const double breite = b - a;
  std::uint64_t zustand = startwert.value_or(0);
  for (long i = 0; i < n; ++i) {
    double t = 0;
    if (startwert) t = static_cast<double>(splitmix64(zustand) >> 11) * 0x1p-53;
    else if (n > 1) t = static_cast<double>(i) / static_cast<double>(n - 1);
    x.push_back(std::min(b, a + t * breite));
  }
  return x;
}

std::optional<Abtastung> Taste(const Ausdruck& a, const Bereich& bereich, std::string& meldung,
                               const std::function<bool(long, long)>& weiter) {
  const auto aText = LiesZahl(bereich.a, "a", meldung);
  if (!aText) return std::nullopt;
  const auto bText = LiesZahl(bereich.b, "b", meldung);
  if (!bText) return std::nullopt;
  double von = 0, bis = 0;
  const bool beideEndlich = alsDouble(*aText, von) && alsDouble(*bText, bis);
  if (beideEndlich && von > bis) {
    meldung = "Der Bereich ist leer: a muss höchstens b sein";
    return std::nullopt;
  }
  if (!beideEndlich || !std::isfinite(bis - von)) {
    meldung = "Der Bereich muss zwischen den größten endlichen Double-Werten liegen";
    return std::nullopt;
  }
  if (bereich.proben < 1 || bereich.proben > kHoechstProben) {
    meldung = "Die Zahl der Proben muss zwischen 1 und " + std::to_string(kHoechstProben) + " liegen";
    return std::nullopt;
  }
  meldung.clear();
  Abtastung t;
  const std::vector<double> x = Proben(von, bis, bereich.proben, bereich.startwert);
  std::array<double, 4> summe{};
  std::array<long, 4> anzahl{};
  Abtaster abtaster(a);
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (weiter && i % 16 == 0 && !weiter(static_cast<long>(i), static_cast<long>(x.size()))) {
      t.abgebrochen = true;
      break;
    }
    t.x.push_back(x[i]);
    for (int j = 0; j < 4; ++j) {
      const auto k = static_cast<std::size_t>(j);
      const double bits = abtaster.Fehlerbits(j, x[i]);
      if (std::isnan(bits)) {
        t.bits[k].push_back(std::numeric_limits<double>::quiet_NaN());
        ++t.nichtEntschieden[k];
        continue;
      }
      t.bits[k].push_back(bits);
      summe[k] += bits;
      ++anzahl[k];
      t.hoechst[k] = std::max(t.hoechst[k], bits);
    }
  }
  for (std::size_t k = 0; k < 4; ++k) t.mittel[k] = anzahl[k] > 0 ? summe[k] / static_cast<double>(anzahl[k]) : 0.0;
  return t;
}

const std::vector<Beispiel>& Beispiele() {
  static const std::vector<Beispiel> b = {
      {"(1+x)-1", "", "1e-10", "1e-12", "1e-8",
       "Die Addition von 1 rundet die hinteren Stellen von x weg; die Subtraktion macht den Verlust sichtbar."},
      {"x^2-2*x+1", "(x-1)^2", "1,0001", "0,999", "1,001",
       "Ausmultipliziert löschen sich große Summanden gegenseitig aus; die Klammerform rechnet mit der kleinen Differenz x−1."},
      {"sqrt(x+1)-sqrt(x)", "1/(sqrt(x+1)+sqrt(x))", "1e8", "1e6", "1e10",
       "Zwei fast gleiche Wurzeln voneinander abgezogen verlieren fast alle Ziffern; die erweiterte Form subtrahiert nicht."},
      {"(1-cos(x))/x^2", "2*sin(x/2)^2/x^2", "1e-4", "1e-6", "1e-2",
       "Für kleines x ist cos x fast 1, der Zähler besteht nur noch aus Rundungsfehlern; mit 1−cos x = 2·sin²(x/2) bleibt er genau."},
      {"exp(x)-1", "expm1(x)", "1e-8", "1e-10", "1e-5",
       "exp(x) liegt für kleines x dicht bei 1, die Subtraktion löscht aus; expm1 berechnet exp(x)−1 ohne diesen Umweg."},
      {"ln(1+x)", "log1p(x)", "1e-10", "1e-12", "1e-6",
       "Schon 1+x verliert die hinteren Stellen von x; log1p rechnet mit x selbst."},
      {"x^7-7*x^6+21*x^5-35*x^4+35*x^3-21*x^2+7*x-1", "(x-1)^7", "1,01", "0,98", "1,02",
       "Das ausmultiplizierte (x−1)⁷ besteht nahe 1 nur aus Rundungsrauschen; die Klammerform ist genau."},
      {"333,75*x^6+77617^2*(11*77617^2*x^2-x^6-121*x^4-2)+5,5*x^8+77617/(2*x)", "", "33096", "33095",
       "33097",
       "Das Testpolynom der Suite mit a = 77617 und b = x: alle vier Formate liegen weit daneben, der exakte Wert ist −0,827396…"},
  };
  return b;
}

} // namespace ausdruck
