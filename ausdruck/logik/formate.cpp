/*
 * Rounds MPFR numbers into four binary formats, and encodes, compares and prints them. Rounding
 * narrows MPFR's exponent range for a moment and then adjusts subnormal results, with the ternary
 * value carried from step to step. The ordinal, a count of format values from zero, is the shared
 * basis: it supplies most encodings directly and the distance behind the error bits. Those
 * functions expect a value already rounded to the format they are given; the printing functions
 * share one helper for decimal digits.
 */
#include "ausdruck/logik/formate.h"

#include "numerik/format.h"

#include <algorithm>
#include <cstdio>

namespace ausdruck {

namespace {

// Indexed by the enum value, so the rows must stay in the order of Format.
constexpr Formatdaten kDaten[4] = {
    {"binary16", 11, 5, 16, -23, 16},
    {"Single", 24, 8, 32, -148, 128},
    {"Double", 53, 11, 64, -1073, 1024},
    {"Extended", 64, 15, 80, -16444, 16384},
};

// |v| = z * 2^k for a finite v != 0.
long ganzzahl(mpz_class& z, mpfr_srcptr v) {
  // The integer carries the full precision of v, trailing zeros included: 2^-24 in 11 bits gives z
  // = 1024 and k = -34.
  const long k = static_cast<long>(mpfr_get_z_2exp(z.get_mpz_t(), v));
  z = abs(z);
  return k;
}

// z * 2^k for k of either sign, exact for the values used here.
mpz_class verschoben(const mpz_class& z, long k) {
  // A right shift drops bits, so it is exact only while the bits shifted out are zero, as they are
  // for values of the format.
  mpz_class r;
  if (k >= 0) mpz_mul_2exp(r.get_mpz_t(), z.get_mpz_t(), static_cast<mp_bitcnt_t>(k));
  else mpz_tdiv_q_2exp(r.get_mpz_t(), z.get_mpz_t(), static_cast<mp_bitcnt_t>(-k));
  return r;
}

mpz_class zweihoch(long k) { return verschoben(1, k); }

std::string hex(const mpz_class& z, int stellen) {
  std::string s = z.get_str(-16);
  if (static_cast<int>(s.size()) < stellen) s.insert(0, static_cast<std::size_t>(stellen) - s.size(), '0');
  return "0x" + s;
}

// Only for values without digits of their own; whatever is neither NaN nor infinite is taken for a
// zero.
std::string sonderwert(mpfr_srcptr v) {
  if (mpfr_nan_p(v)) return "NAN";
  if (mpfr_inf_p(v)) return mpfr_signbit(v) ? "-INF" : "INF";
  return mpfr_signbit(v) ? "-0" : "0";
}

// |v|'s digits d1…dn and exponent e with |v| = 0.d1…dn · 10^e.
std::string ziffern(mpfr_srcptr v, int stellen, long& e) {
  mpfr_exp_t ex = 0;
  char* s = mpfr_get_str(nullptr, &ex, 10, static_cast<std::size_t>(stellen), v, MPFR_RNDN);
  std::string z = s[0] == '-' ? s + 1 : s;
  mpfr_free_str(s);
  e = static_cast<long>(ex);
  return z;
}

} // namespace

const Formatdaten& Daten(Format f) { return kDaten[static_cast<int>(f)]; }

// The old range is saved before the new one is set. Objects must end in reverse order of their
// creation, as scopes ensure, for the caller's range to return.
Formatbereich::Formatbereich(Format f) : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
  mpfr_set_emin(Daten(f).emin);
  mpfr_set_emax(Daten(f).emax);
}
Formatbereich::~Formatbereich() {
  mpfr_set_emin(emin_);
  mpfr_set_emax(emax_);
}

void RundeText(Format f, mpfr_ptr r, const std::string& text) {
  ImFormat(f, r, [&](mpfr_ptr z) { return mpfr_strtofr(z, text.c_str(), nullptr, 0, MPFR_RNDN); });
}

void Runde(Format f, mpfr_ptr r, mpfr_srcptr wert) {
  // Rounded to the precision in MPFR's wide range first, then into the
  // format's range; the ternary value lets subnormalize avoid a second rounding.
  if (r != wert) { // straight into r, without a temporary
    mpfr_set_prec(r, Daten(f).praezision);
    int t = mpfr_set(r, wert, MPFR_RNDN);
    Formatbereich b(f);
    t = mpfr_check_range(r, t, MPFR_RNDN);
    mpfr_subnormalize(r, t, MPFR_RNDN);
    return;
  }
  // r and wert are the same number here, and mpfr_set_prec discards the value, so the result is
  // built in a temporary first. The copy back has equal precision and is exact.
  Zahl z(Daten(f).praezision);
  int t = mpfr_set(z.get(), wert, MPFR_RNDN);
  {
    Formatbereich b(f);
    t = mpfr_check_range(z.get(), t, MPFR_RNDN);
    mpfr_subnormalize(z.get(), t, MPFR_RNDN);
  }
  mpfr_set_prec(r, Daten(f).praezision);
  mpfr_set(r, z.get(), MPFR_RNDN);
}

mpz_class Ordinal(Format f, mpfr_srcptr v) {
  const Formatdaten& d = Daten(f);
  const long p = d.praezision;
  mpz_class ord;
  if (mpfr_zero_p(v)) return 0;
  if (mpfr_inf_p(v)) {
    ord = (zweihoch(d.exponentBits) - 1) * zweihoch(p - 1);
  } else {
    mpz_class z;
    const long k = ganzzahl(z, v);
    const long e = static_cast<long>(mpfr_get_exp(v));
    // Below the smallest normal value the ordinal is v divided by the smallest subnormal. For
    // 2^-24 in binary16 the shift is -34 + 24 = -10, and 1024 becomes 1.
    if (e < d.emin + p - 1) {
      ord = verschoben(z, k - (d.emin - 1)); // a multiple of the smallest subnormal
    } else {
      // The significand keeps its leading bit, worth 2^(p-1), hence biased - 1. For 1 in binary16:
      // biased = 15 and 14 * 1024 + 1024 = 15360, that is 0x3C00.
      const long biased = e - d.emin - p + 2;
      ord = (biased - 1) * zweihoch(p - 1) + verschoben(z, k - (e - p));
    }
  }
  return mpfr_signbit(v) ? mpz_class(-ord) : ord;
}

std::string Kodierung(Format f, mpfr_srcptr v) {
  const Formatdaten& d = Daten(f);
  const int stellen = d.breite / 4;
  const long p = d.praezision;
  const mpz_class vorzeichen = mpfr_signbit(v) && !mpfr_nan_p(v) ? zweihoch(d.breite - 1) : mpz_class(0);
  const mpz_class alleEins = zweihoch(d.exponentBits) - 1;
  // With a hidden leading bit, the ordinal's magnitude is the encoding without its sign, infinity
  // included.
  if (f != Format::Extended) {
    if (mpfr_nan_p(v)) return hex(alleEins * zweihoch(p - 1) + zweihoch(p - 2), stellen);
    return hex(vorzeichen + abs(Ordinal(f, v)), stellen);
  }
  // Extended: 15 exponent bits over a 64-bit significand with its integer bit.
  const mpz_class oben = zweihoch(64);
  if (mpfr_nan_p(v)) return hex(alleEins * oben + zweihoch(63) + zweihoch(62), stellen);
  if (mpfr_inf_p(v)) return hex(vorzeichen + alleEins * oben + zweihoch(63), stellen);
  if (mpfr_zero_p(v)) return hex(vorzeichen, stellen);
  const long e = static_cast<long>(mpfr_get_exp(v));
  if (e < d.emin + p - 1) return hex(vorzeichen + abs(Ordinal(f, v)), stellen);
  mpz_class z;
  const long k = ganzzahl(z, v);
  // The integer bit is stored here, so exponent and significand are placed side by side instead of
  // added as in the ordinal. The value 1 has biased = 16383, or 0x3FFF.
  const long biased = e - d.emin - p + 2;
  return hex(vorzeichen + biased * oben + verschoben(z, k - (e - p)), stellen);
}

bool Gleich(mpfr_srcptr a, mpfr_srcptr b) {
  if (mpfr_nan_p(a) || mpfr_nan_p(b)) return mpfr_nan_p(a) && mpfr_nan_p(b);
  return mpfr_equal_p(a, b) != 0;
}

double Fehlerbits(Format f, mpfr_srcptr a, mpfr_srcptr b) {
  // NaN has no ordinal, so it must be dealt with before the subtraction.
  if (mpfr_nan_p(a) || mpfr_nan_p(b)) return mpfr_nan_p(a) && mpfr_nan_p(b) ? 0.0 : Daten(f).breite;
  // The same value (±0 alike): distance 0, log2(1) = 0, without the logarithm.
  if (mpfr_equal_p(a, b)) return 0.0;
  const mpz_class abstand = abs(Ordinal(f, a) - Ordinal(f, b));
  MPFR_DECL_INIT(z, 64); // on the stack: no allocation in a sweep's inner loop
  mpfr_set_z(z, abstand.get_mpz_t(), MPFR_RNDN);
  mpfr_add_ui(z, z, 1, MPFR_RNDN);
  mpfr_log2(z, z, MPFR_RNDN);
  return mpfr_get_d(z, MPFR_RNDN);
}

std::string Kurztext(Format f, mpfr_srcptr v) {
  if (!mpfr_regular_p(v)) return sonderwert(v);
  // The fewest digits that read back as v, by bisection: from the digits
  // that always suffice (5, 9, 17, 21) down.
  Zahl zurueck(Daten(f).praezision);
  const auto liestZurueck = [&](int n, std::string& z, long& e) {
    z = ziffern(v, n, e);
    RundeText(f, zurueck.get(), (mpfr_signbit(v) ? "-0." : "0.") + z + "e" + std::to_string(e));
    return mpfr_equal_p(zurueck.get(), v) != 0;
  };
  // oben falls only to counts that were seen to read back, unten rises to those that failed. For
  // 0.1 in Double oben goes 17, 8, 4, 2, 1.
  int unten = 0, oben = static_cast<int>(mpfr_get_str_ndigits(10, Daten(f).praezision));
  while (oben - unten > 1) {
    const int mitte = (unten + oben) / 2;
    std::string z;
    long e = 0;
    if (liestZurueck(mitte, z, e)) oben = mitte;
    else unten = mitte;
  }
  long e = 0;
  // Computed anew, because the last count tried may have been one that failed.
  std::string z = ziffern(v, oben, e);
  while (z.size() > 1 && z.back() == '0') z.pop_back();
  return num::ExponentText(mpfr_signbit(v) != 0, z, static_cast<int>(e));
}

std::string Dezimaltext(mpfr_srcptr v, int stellen) {
  if (!mpfr_regular_p(v)) return sonderwert(v);
  long e = 0;
  std::string z = ziffern(v, stellen, e);
  while (z.size() > 1 && z.back() == '0') z.pop_back();
  return num::ExponentText(mpfr_signbit(v) != 0, z, static_cast<int>(e));
}

std::string Dreistellig(mpfr_srcptr v) {
  if (mpfr_zero_p(v)) return "0";
  if (!mpfr_regular_p(v)) return sonderwert(v);
  long e = 0;
  const std::string z = ziffern(v, 3, e);
  const bool negativ = mpfr_signbit(v) != 0;
  // Taken after rounding, so a carry is included: 9.996 gives the digits 100 with e = 2 and prints
  // as "10,0".
  const long e10 = e - 1; // z[0] stands at 10^e10
  if (e10 < -3 || e10 >= 6) return num::ExponentText(negativ, z, static_cast<int>(e));
  std::string s = negativ ? "-" : "";
  // The three layouts by example: 0.0313 has e10 = -2 and gets one zero after the separator, 31.3
  // is split after two digits, and 31312 is filled up to "31300".
  if (e10 < 0) {
    s += "0" + num::DecimalSeparator() + std::string(static_cast<std::size_t>(-e10 - 1), '0') + z;
  } else if (e10 < 2) {
    const auto ganz = static_cast<std::size_t>(e10 + 1);
    s += z.substr(0, ganz) + num::DecimalSeparator() + z.substr(ganz);
  } else {
    s += z + std::string(static_cast<std::size_t>(e10 - 2), '0');
  }
  return s;
}

std::string Dreistellig(double x) {
  Zahl z(53);
  mpfr_set_d(z.get(), x, MPFR_RNDN);
  return Dreistellig(z.get());
}

std::string Zweistellig(double x) {
  Zahl z(53);
  mpfr_set_d(z.get(), x, MPFR_RNDN);
  // Zero passes this test and prints with decimals as "0,00", whereas Dreistellig gives "0".
  if (!mpfr_number_p(z.get())) return sonderwert(z.get());
  char puffer[64];
  mpfr_snprintf(puffer, sizeof puffer, "%.2Rf", z.get());
  std::string s = puffer;
  const auto punkt = s.find('.');
  if (punkt != std::string::npos) s.replace(punkt, 1, num::DecimalSeparator());
  return s;
}

long UlpExponent(Format f, mpfr_srcptr v) {
  const Formatdaten& d = Daten(f);
  if (!mpfr_regular_p(v)) return d.emin - 1;
  // The maximum keeps the ulp from falling below the smallest subnormal. In Double, 1 has exponent
  // 1 and gives 1 - 53 = -52.
  return std::max(static_cast<long>(mpfr_get_exp(v)) - d.praezision, d.emin - 1);
}

} // namespace ausdruck
