/*
 * Evaluates one fixed polynomial in MPFR at every precision from kReiheVon to kReiheBis and
 * measures each result against the exact fraction. Each row also holds Davadur's register result,
 * computed once and merely rounded to that row's bits, so rounding every step can be compared with
 * rounding only the end. ErsteRichtigeZiffern then reads the finished rows, and the remaining
 * functions turn values into plot heights and texts.
 */
#include "lupe/logik/praezisionsreihe.h"

#include "lupe/logik/dezimal.h"
#include "lupe/logik/extended.h"
#include "numerik/format.h"

#include "davadur/logik/testpolynom.h"

#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lupe {

namespace {

// One MPFR number of a fixed precision; every operation rounds to nearest.
class Zahl {
public:
  explicit Zahl(int bits) { mpfr_init2(v_, bits); }
  Zahl(int bits, double exakt) : Zahl(bits) { mpfr_set_d(v_, exakt, MPFR_RNDN); }
  // Takes the source's precision before copying, so the copy never rounds and owns its own limbs.
  Zahl(const Zahl& z) : Zahl(static_cast<int>(mpfr_get_prec(z.v_))) { mpfr_set(v_, z.v_, MPFR_RNDN); }
  Zahl& operator=(const Zahl&) = delete;
  ~Zahl() { mpfr_clear(v_); }

  friend Zahl operator+(const Zahl& a, const Zahl& b) { return rechne(mpfr_add, a, b); }
  friend Zahl operator-(const Zahl& a, const Zahl& b) { return rechne(mpfr_sub, a, b); }
  friend Zahl operator*(const Zahl& a, const Zahl& b) { return rechne(mpfr_mul, a, b); }
  friend Zahl operator/(const Zahl& a, const Zahl& b) { return rechne(mpfr_div, a, b); }

  mpq_class exakt() const {
    mpq_class q;
    mpfr_get_q(q.get_mpq_t(), v_);
    return q;
  }

private:
  using Op = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
  static Zahl rechne(Op op, const Zahl& a, const Zahl& b) {
    // The result takes the left operand's precision, so both operands must be built with the same
    // bit count.
    Zahl r(static_cast<int>(mpfr_get_prec(a.v_)));
    op(r.v_, a.v_, b.v_, MPFR_RNDN);
    return r;
  }
  mpfr_t v_;
};

} // namespace

// mpq_class does not reduce its arguments; this fraction is already in lowest terms, as GMP
// arithmetic requires. It equals 77617/66192 - 2.
mpq_class TestpolynomExakt() { return mpq_class(-54767, 66192); }

mpq_class DirekteFormGerundet(int bits) {
  // Every value below is exact at 24 bits and more: 333.75 = 1335/4.
  const Zahl a(bits, 77617), b(bits, 33096);
  const Zahl k333_75(bits, 333.75), k11(bits, 11), k121(bits, 121), k2(bits, 2), k5_5(bits, 5.5);
  // Products run left to right and round after each factor. Reusing b6 here, or a2 in q, would
  // round at other places and change the results.
  const Zahl t1 = k333_75 * b * b * b * b * b * b;     // 1
  const Zahl a2 = a * a;                               // 2
  const Zahl q = k11 * a * a * b * b;                  // 3
  const Zahl b6 = b * b * b * b * b * b;               // 4
  const Zahl r = k121 * b * b * b * b;                 // 5
  const Zahl s = ((q - b6) - r) - k2;                  // 6
  const Zahl m = a2 * s;                               // 7
  const Zahl u = k5_5 * b * b * b * b * b * b * b * b; // 8
  const Zahl v = a / (k2 * b);                         // 9
  return (((t1 + m) + u) + v).exakt();                 // 10
}

// Signed logarithmic scale that stays defined at zero: 0 gives 0, 99 gives 2, -999 gives -3.
double Stufenwert(const mpq_class& f) {
  const double d = f.get_d();
  return std::copysign(std::log10(1.0 + std::fabs(d)), d);
}

std::vector<Reihenzeile> Praezisionsreihe() {
  const mpq_class exakt = TestpolynomExakt();
  // The register result of the direct form, as Davadur stores it into an
  // Extended (which does not round).
  const mpq_class register64 = ExaktVon(davadur::BerechneTestpolynom().fE1);

  std::vector<Reihenzeile> zeilen;
  for (int p = kReiheVon; p <= kReiheBis; ++p) {
    Reihenzeile z{p, DirekteFormGerundet(p), {}, 0.0, 0.0, 0.0};
    // The huge exponent range leaves the bit count as the only limit; from 64 bits on the value
    // stays unchanged.
    z.register64 = ExaktVon(Runde(register64, p, -100000, 100000));
    z.richtigeZiffern = RichtigeZiffern(z.jedeOperation, exakt);
    z.fehlerUlp = FehlerInUlp(z.jedeOperation, exakt, p, -100000);
    z.registerZiffern = RichtigeZiffern(z.register64, exakt);
    zeilen.push_back(std::move(z));
  }
  return zeilen;
}

// Takes the last row with zero digits, so an isolated earlier hit does not count: digits 0, 0.3,
// 0, 5 yield the third row's bits and 5. Rows must ascend by bits.
Umschlag ErsteRichtigeZiffern(const std::vector<Reihenzeile>& zeilen) {
  Umschlag u{kReiheVon - 1, 0.0};
  for (const Reihenzeile& z : zeilen)
    if (z.richtigeZiffern == 0) u.bisBits = z.bits;
  for (const Reihenzeile& z : zeilen)
    if (z.bits == u.bisBits + 1) u.dannZiffern = z.richtigeZiffern;
  return u;
}

std::string WertText(const mpq_class& f) { return DezimalText(f, 18); }

std::string ZiffernText(double ziffern) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", ziffern);
  std::string s = buf;
  const auto punkt = s.find('.');
  // An infinite digit count prints without a point, hence the check.
  if (punkt != std::string::npos) s.replace(punkt, 1, num::DecimalSeparator());
  return s;
}

// Only the number is computed; the explanation around it is fixed wording.
std::string WarumGleich() {
  const std::string wert = num::FloatToStr(Breit(davadur::BerechneTestpolynom().fS));
  return "Davadur zeigt für Single, Double und Extended dasselbe " + wert +
         ", weil das Register alle drei Auswertungen mit 64 Bit rechnet und erst das Speichern "
         "rundet: Single und Double erhalten das 64-Bit-Ergebnis auf 2^59 gerundet, Extended "
         "unverändert, und mit 15 Stellen gezeigt sind alle drei gleich.";
}

} // namespace lupe
