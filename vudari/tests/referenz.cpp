#include "referenz.h"

#if SUITE_MIT_MPFR
#include <mpfr.h>
#endif

#include <cstdlib>
#include <stdexcept>

namespace referenz {

// Without MPFR (WebAssembly) only the data set.
#if SUITE_MIT_MPFR

namespace {

// An MPFR variable of the given precision.
struct M {
  mpfr_t v;
  explicit M(mpfr_prec_t p) {
    mpfr_init2(v, p);
    mpfr_set_zero(v, 1);
  }
  ~M() { mpfr_clear(v); }
  M(const M&) = delete;
  M& operator=(const M&) = delete;
};

// y := x rounded to nearest-even in a binary format with `prec` significand
// bits whose smallest normal value is 2^eminNormal; below that the grid is
// the subnormal one, 2^(eminNormal - prec + 1). Exact otherwise.
void runde(mpfr_t y, const mpfr_t x, mpfr_prec_t prec, long eminNormal) {
  if (mpfr_zero_p(x)) {
    mpfr_set(y, x, MPFR_RNDN);
    return;
  }
  M klein(prec);
  mpfr_set_ui_2exp(klein.v, 1, eminNormal, MPFR_RNDN);
  if (mpfr_cmpabs(x, klein.v) >= 0) {
    mpfr_set(y, x, MPFR_RNDN); // y has `prec` bits
    return;
  }
  const long schritt = eminNormal - static_cast<long>(prec) + 1;
  M t(mpfr_get_prec(x) + 8);
  mpfr_mul_2si(t.v, x, -schritt, MPFR_RNDN); // exact
  mpfr_roundeven(t.v, t.v);
  mpfr_mul_2si(t.v, t.v, schritt, MPFR_RNDN);
  mpfr_set(y, t.v, MPFR_RNDN); // exact: fewer than prec bits
}

void runde64(mpfr_t y, const mpfr_t x) { runde(y, x, 64, -16382); }
void runde53(mpfr_t y, const mpfr_t x) { runde(y, x, 53, -1022); }
void runde24(mpfr_t y, const mpfr_t x) { runde(y, x, 24, -126); }

// 18 correctly rounded digits and E with |x| = 0.d1..d18 * 10^E.
std::string ziffern18(long double betrag, long& e) {
  M m(64);
  mpfr_set_ld(m.v, betrag, MPFR_RNDN);
  mpfr_exp_t ex;
  char* s = mpfr_get_str(nullptr, &ex, 10, 18, m.v, MPFR_RNDN);
  std::string z(s);
  mpfr_free_str(s);
  e = static_cast<long>(ex);
  return z;
}

} // namespace

float AufSingle(long double x) {
  M a(64), b(24);
  mpfr_set_ld(a.v, x, MPFR_RNDN);
  runde24(b.v, a.v);
  return mpfr_get_flt(b.v, MPFR_RNDN);
}

long double Differenz(long double s, long double r) {
  M a(64), b(64), d(64);
  mpfr_set_ld(a.v, s, MPFR_RNDN);
  mpfr_set_ld(b.v, r, MPFR_RNDN);
  mpfr_sub(d.v, a.v, b.v, MPFR_RNDN); // 64-bit result: one rounding
  return mpfr_get_ld(d.v, MPFR_RNDN);
}

std::string Exp18(long double x) {
  if (x == 0) return "0,00000000000000000E+0";
  long e;
  const std::string z = ziffern18(x < 0 ? -x : x, e);
  std::string s = x < 0 ? "-" : "";
  s += z.substr(0, 1) + "," + z.substr(1) + "E" + (e - 1 < 0 ? "-" : "+") +
       std::to_string(std::labs(e - 1));
  return s;
}

std::string Allgemein(long double x) {
  if (x == 0) return "0";
  long e;
  std::string z = ziffern18(x < 0 ? -x : x, e);
  // 18 digits to 15: a 16th digit of 5 or more rounds up, with carries.
  const bool auf = z[15] >= '5';
  z.resize(15);
  if (auf) {
    int i = 14;
    while (i >= 0 && z[static_cast<std::size_t>(i)] == '9') z[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      z = "1" + z.substr(0, 14);
      ++e;
    } else {
      ++z[static_cast<std::size_t>(i)];
    }
  }
  while (z.size() > 1 && z.back() == '0') z.pop_back();
  std::string s = x < 0 ? "-" : "";
  const long n = static_cast<long>(z.size());
  if (e >= -3 && e <= 15) {
    if (e <= 0) {
      s += "0," + std::string(static_cast<std::size_t>(-e), '0') + z;
    } else {
      for (long i = 0; i < e; ++i) s += i < n ? z[static_cast<std::size_t>(i)] : '0';
      if (n > e) s += "," + z.substr(static_cast<std::size_t>(e));
    }
  } else {
    s += z.substr(0, 1);
    if (n > 1) s += "," + z.substr(1);
    s += "E" + std::to_string(e - 1);
  }
  return s;
}

Ergebnis Rechne(const std::vector<std::int32_t>& r, bool mitZeilen) {
  const std::size_t n = r.size();
  Ergebnis erg;
  erg.ext.resize(n);
  erg.dbl.resize(n);
  erg.sgl.resize(n);
  M d(64), x(64), xd(53), xs(24), t(64), t53(53), exakt53(53);
  mpfr_set_ui(d.v, 1, MPFR_RNDN);
  for (std::size_t i = 1; i <= n; ++i) {
    mpfr_set_si(t.v, r[i - 1], MPFR_RNDN); // exact: |r| < 2^27
    mpfr_div(x.v, t.v, d.v, MPFR_RNDN);    // one rounding to 64 bits
    runde64(x.v, x.v);                     // no-op in range, kept for clarity
    runde53(xd.v, x.v);
    runde24(xs.v, x.v);
    erg.ext[i - 1] = mpfr_get_ld(x.v, MPFR_RNDN);
    erg.dbl[i - 1] = mpfr_get_d(xd.v, MPFR_RNDN);
    erg.sgl[i - 1] = mpfr_get_flt(xs.v, MPFR_RNDN);
    if (i % 1000 == 0) mpfr_mul_ui(d.v, d.v, 10, MPFR_RNDN); // rounds to 64 bits
    if (mitZeilen) erg.zeilen.push_back(Allgemein(erg.ext[i - 1]));
  }

  // One accumulation: the exact sum rounded to 64 bits, then (for Single and
  // Double) to the accumulator's precision at the store.
  auto summiere = [&](bool vorwaerts, float& sf, double& sd, long double& se) {
    M as(24), ad(53), ae(64), v(64), reg(64), exakt(400);
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t i = vorwaerts ? k : n - 1 - k;
      mpfr_set_flt(v.v, erg.sgl[i], MPFR_RNDN);
      mpfr_add(reg.v, as.v, v.v, MPFR_RNDN);
      runde24(as.v, reg.v);

      mpfr_set_d(v.v, erg.dbl[i], MPFR_RNDN);
      mpfr_add(reg.v, ad.v, v.v, MPFR_RNDN);
      mpfr_add(exakt.v, ad.v, v.v, MPFR_RNDN); // exact at 400 bits for these magnitudes
      runde53(exakt53.v, exakt.v);
      runde53(ad.v, reg.v);
      if (!mpfr_equal_p(ad.v, exakt53.v)) ++erg.doppelrundungen;

      mpfr_set_ld(v.v, erg.ext[i], MPFR_RNDN);
      mpfr_add(ae.v, ae.v, v.v, MPFR_RNDN);
    }
    sf = mpfr_get_flt(as.v, MPFR_RNDN);
    sd = mpfr_get_d(ad.v, MPFR_RNDN);
    se = mpfr_get_ld(ae.v, MPFR_RNDN);
  };
  summiere(true, erg.s1, erg.d1, erg.e1);
  summiere(false, erg.s2, erg.d2, erg.e2);
  return erg;
}

std::array<std::string, 12> Texte(const Ergebnis& e) {
  const long double r = e.e2;
  // The Single and Double sums widened exactly.
  const auto s1 = static_cast<long double>(e.s1), s2 = static_cast<long double>(e.s2);
  const auto d1 = static_cast<long double>(e.d1), d2 = static_cast<long double>(e.d2);
  return {Allgemein(s1), Allgemein(s2), Allgemein(d1), Allgemein(d2),
          Allgemein(e.e1), Allgemein(e.e2),
          Exp18(Differenz(s1, r)), Exp18(Differenz(s2, r)),
          Exp18(Differenz(d1, r)), Exp18(Differenz(d2, r)),
          Exp18(Differenz(e.e1, r)), Exp18(Differenz(e.e2, r))};
}

#endif // SUITE_MIT_MPFR

std::vector<std::int32_t> Daten(int n) {
  static const std::int32_t gewaehlt[] = {
      0, 99999999, 16777217 /* Single halfway: to 16777216 */,
      16777219 /* halfway: to 16777220 */, 1, 50000000, 33554431, 12345678};
  std::vector<std::int32_t> r;
  r.reserve(static_cast<std::size_t>(n));
  std::uint64_t z = 0x2545F4914F6CDD1DULL;
  for (int i = 0; i < n; ++i) {
    if (static_cast<std::size_t>(i) < std::size(gewaehlt)) {
      r.push_back(gewaehlt[i]);
      continue;
    }
    z = z * 6364136223846793005ULL + 1442695040888963407ULL;
    r.push_back(static_cast<std::int32_t>((z >> 20) % 100000000ULL));
  }
  return r;
}

} // namespace referenz
