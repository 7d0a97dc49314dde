// The four formats emulated with MPFR: the format's precision, its exponent
// range (mpfr_set_emin/emax) and mpfr_subnormalize after each correctly
// rounded operation give the same bits on every processor and in
// WebAssembly. Values of a format are MPFR numbers of its precision.
//
//   Kodierung(Double, 0.1)         -> "0x3FB999999999999A"
//   Kodierung(Extended, 1)         -> "0x3FFF8000000000000000"   (explicit integer bit)
//   Ordinal(binary16, 2^-24)       -> 1    (the smallest subnormal; ±0 -> 0)
//   Fehlerbits(Single, 1, 1+2^-23) -> log2(1 + 1) = 1
//   Kurztext(Double, 0.1)          -> "1E-1"   (the fewest digits that read back as the value)
#pragma once

#include <gmpxx.h>
#include <mpfr.h>

#include <string>

namespace ausdruck {

enum class Format { Binary16,
                    Single,
                    Double,
                    Extended };
inline constexpr Format kFormate[4] = {Format::Binary16, Format::Single, Format::Double, Format::Extended};

struct Formatdaten {
  const char* name; // "binary16", "Single", "Double", "Extended"
  int praezision;   // significant bits: 11, 24, 53, 64
  int exponentBits; // 5, 8, 11, 15
  int breite;       // bits of the encoding: 16, 32, 64, 80
  // MPFR's exponent range (value = 0.1b… · 2^exp): emin is the exponent of
  // the smallest subnormal 2^(emin-1), emax that of 2^emax, the first power
  // of two beyond the largest finite value.
  long emin, emax;
};
const Formatdaten& Daten(Format f);

// An MPFR number that frees itself.
class Zahl {
public:
  explicit Zahl(mpfr_prec_t p = 64) { mpfr_init2(v_, p); }
  Zahl(const Zahl& z) {
    mpfr_init2(v_, mpfr_get_prec(z.v_));
    mpfr_set(v_, z.v_, MPFR_RNDN);
  }
  Zahl& operator=(const Zahl& z) {
    if (this != &z) {
      mpfr_set_prec(v_, mpfr_get_prec(z.v_));
      mpfr_set(v_, z.v_, MPFR_RNDN);
    }
    return *this;
  }
  ~Zahl() { mpfr_clear(v_); }
  mpfr_ptr get() { return v_; }
  mpfr_srcptr get() const { return v_; }

private:
  mpfr_t v_;
};

// The format's exponent range for MPFR while the object lives (per thread).
class Formatbereich {
public:
  explicit Formatbereich(Format f);
  ~Formatbereich();
  Formatbereich(const Formatbereich&) = delete;
  Formatbereich& operator=(const Formatbereich&) = delete;

private:
  mpfr_exp_t emin_, emax_;
};

// r (set to the format's precision) = op(r) rounded to nearest-even in the
// format: op computes into r with MPFR_RNDN inside the format's range and
// returns MPFR's ternary value; gradual underflow by mpfr_subnormalize.
template <class Op> void ImFormat(Format f, mpfr_ptr r, Op op) {
  mpfr_set_prec(r, Daten(f).praezision);
  Formatbereich b(f);
  const int t = op(r);
  mpfr_subnormalize(r, t, MPFR_RNDN);
}

// A decimal text ("1.5e-3", also MPFR's hex "0x1.8p-3") rounded to the format.
void RundeText(Format f, mpfr_ptr r, const std::string& text);
// Any value rounded to the format.
void Runde(Format f, mpfr_ptr r, mpfr_srcptr wert);

// The encoding as the bit view reads it: "0x" and 4, 8, 16 or 20 capital
// hex digits, Extended with its explicit integer bit. NaN is the quiet NaN
// with sign 0 (0x7E00, 0x7FC00000, …).
std::string Kodierung(Format f, mpfr_srcptr v);

// The value's position among the format's values: 0 for ±0, k for the k-th
// value above zero (the smallest subnormal is 1, infinity comes after the
// largest finite value), negative below zero. v is no NaN.
mpz_class Ordinal(Format f, mpfr_srcptr v);

// The bits of error between two values of the format: log2(1 + |ordinal
// distance|); a NaN against a number counts the format's width, two NaNs 0.
double Fehlerbits(Format f, mpfr_srcptr a, mpfr_srcptr b);

// Whether a and b are the same value of the format (±0 alike, NaN = NaN).
bool Gleich(mpfr_srcptr a, mpfr_srcptr b);

// The value with the fewest significant digits that round back to it in
// the format, in the suite's exponent layout ("1,5E-3"); "0", "-0", "INF",
// "-INF", "NAN".
std::string Kurztext(Format f, mpfr_srcptr v);
// v with `stellen` significant digits (ties to even), the same layout.
std::string Dezimaltext(mpfr_srcptr v, int stellen);
// A figure with three significant digits: "0,313", "-7,00E36", "0".
std::string Dreistellig(mpfr_srcptr v);
std::string Dreistellig(double x);
// x with two decimals: "3,25".
std::string Zweistellig(double x);

// The ulp of the format at the value v (2^(exp-p), at least the smallest
// subnormal; that at 0), as a power of two: its exponent.
long UlpExponent(Format f, mpfr_srcptr v);

} // namespace ausdruck
