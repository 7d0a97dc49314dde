#include "lupe/logik/dezimal.h"

#include "numerik/format.h"

#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace lupe {

namespace {

mpz_class zehnhoch(long n) {
  mpz_class z;
  mpz_ui_pow_ui(z.get_mpz_t(), 10, static_cast<unsigned long>(n));
  return z;
}

// |x| * 10^n as a rational.
mpq_class skaliert(const mpq_class& betrag, long n) {
  mpq_class s = betrag;
  if (n > 0) s *= mpq_class(zehnhoch(n));
  if (n < 0) s /= mpq_class(zehnhoch(-n));
  return s;
}

// round(q) to the nearest integer, ties to even (q >= 0).
mpz_class rundeGanz(const mpq_class& q) {
  mpz_class ganz, rest;
  mpz_fdiv_qr(ganz.get_mpz_t(), rest.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
  const int vergleich = cmp(mpz_class(2 * rest), q.get_den());
  if (vergleich > 0 || (vergleich == 0 && mpz_odd_p(ganz.get_mpz_t()))) ++ganz;
  return ganz;
}

} // namespace

int Dezimalexponent(const mpq_class& x) {
  const mpq_class betrag = abs(x);
  // Estimate from the digit counts, then correct by comparing.
  long e = static_cast<long>(mpz_sizeinbase(betrag.get_num_mpz_t(), 10)) -
           static_cast<long>(mpz_sizeinbase(betrag.get_den_mpz_t(), 10));
  while (cmp(betrag, skaliert(1, e)) >= 0) ++e;
  while (cmp(betrag, skaliert(1, e - 1)) < 0) --e;
  return static_cast<int>(e);
}

std::string DezimalText(const mpq_class& x, int stellen) {
  if (sgn(x) == 0) return "0";
  int e = Dezimalexponent(x);
  mpz_class z = rundeGanz(skaliert(abs(x), stellen - e));
  if (z == zehnhoch(stellen)) { // 9.99... rounded up to 10.0...
    z /= 10;
    ++e;
  }
  return num::ExponentText(sgn(x) < 0, z.get_str(), e);
}

bool HatHoechstens(const mpq_class& x, int stellen) {
  if (sgn(x) == 0) return true;
  return skaliert(abs(x), stellen - Dezimalexponent(x)).get_den() == 1;
}

std::string DezimalVoll(const mpq_class& x) {
  if (sgn(x) == 0) return "0";
  const int e = Dezimalexponent(x);
  // The denominator is 2^a * 5^b: x * 10^max(a, b) is an integer.
  mpz_class rest;
  const mpz_class zwei = 2, fuenf = 5;
  const auto a = static_cast<long>(mpz_remove(rest.get_mpz_t(), x.get_den_mpz_t(), zwei.get_mpz_t()));
  const auto b = static_cast<long>(mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), fuenf.get_mpz_t()));
  const mpq_class s = skaliert(abs(x), std::max(a, b));
  std::string ziffern = s.get_num().get_str();
  while (ziffern.size() > 1 && ziffern.back() == '0') ziffern.pop_back();
  return num::ExponentText(sgn(x) < 0, ziffern, e);
}

mpq_class ZweiHoch(long k) {
  mpq_class q = 1;
  if (k > 0) mpq_mul_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<mp_bitcnt_t>(k));
  if (k < 0) mpq_div_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<mp_bitcnt_t>(-k));
  return q;
}

mpq_class UlpBei(const mpq_class& v, int bits, long kleinster) {
  // Estimate of e from the bit lengths, then exact.
  const mpq_class betrag = abs(v);
  long e = static_cast<long>(mpz_sizeinbase(betrag.get_num_mpz_t(), 2)) -
           static_cast<long>(mpz_sizeinbase(betrag.get_den_mpz_t(), 2));
  while (cmp(betrag, ZweiHoch(e)) >= 0) ++e;
  while (cmp(betrag, ZweiHoch(e - 1)) < 0) --e;
  return ZweiHoch(std::max(e - bits, kleinster));
}

double Log10Betrag(const mpq_class& x) {
  // |p/q| with p = m1·2^e1, q = m2·2^e2 and 1/2 <= |m| < 1: the logarithm in
  // double, a few ulps of the result off at most, where the digits shown
  // have one decimal. (A logarithm in MPFR cost the Lupe's first tab a
  // fifth of its start.)
  if (sgn(x) == 0) return -std::numeric_limits<double>::infinity();
  long e1 = 0, e2 = 0;
  const double m1 = mpz_get_d_2exp(&e1, x.get_num_mpz_t());
  const double m2 = mpz_get_d_2exp(&e2, x.get_den_mpz_t());
  return std::log10(std::fabs(m1 / m2)) + static_cast<double>(e1 - e2) * std::log10(2.0);
}

double FehlerInUlp(const mpq_class& wert, const mpq_class& exakt, int bits, long kleinster) {
  const mpq_class ulp = sgn(exakt) == 0 ? ZweiHoch(kleinster) : UlpBei(exakt, bits, kleinster);
  return mpq_class((wert - exakt) / ulp).get_d();
}

double RichtigeZiffern(const mpq_class& wert, const mpq_class& exakt) {
  const mpq_class fehler = wert - exakt;
  if (sgn(fehler) == 0) return std::numeric_limits<double>::infinity();
  if (sgn(exakt) == 0) return 0.0;
  return std::max(0.0, Log10Betrag(exakt) - Log10Betrag(fehler));
}

std::string Kurz(double x) {
  if (x == 0.0) return "0";
  if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
  char buf[32];
  const int e = static_cast<int>(std::floor(std::log10(std::fabs(x))));
  if (e >= -3 && e < 6) {
    std::snprintf(buf, sizeof buf, "%.*f", std::max(0, 2 - e), x);
  } else {
    std::snprintf(buf, sizeof buf, "%.2e", x);
  }
  std::string s;
  for (const char* p = buf; *p; ++p) {
    if (*p == '.') {
      s += num::DecimalSeparator();
    } else if (*p == 'e') {
      // "e+36" -> "E36", "e-07" -> "E-7"
      s += 'E';
      ++p;
      if (*p == '-') s += '-';
      s += std::to_string(std::atoi(p + 1));
      break;
    } else {
      s += *p;
    }
  }
  return s;
}

void GibFadenspeicherFrei() { mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE); }

} // namespace lupe
