// The 18-digit decomposition and both float formats against MPFR, which
// rounds exactly: a few hundred thousand values of the 80-bit format across the whole
// exponent range, plus the boundaries of the digit rounding.
#include "numerik/format.h"
#include "numerik/typen.h"
#include "testhilfe/exakt.h"

#include <gtest/gtest.h>
#include <gmp.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

// Under an emulator the sets are a tenth as large (see CMakeLists.txt).
#ifndef REFERENZ_TEILER
#define REFERENZ_TEILER 1
#endif

namespace {

using num::Extended;
using testhilfe::Exakt;

// The exact value of an Extended in an MPFR number of 64 bits.
void setzeExakt(mpfr_t m, Extended x) {
  const num::Bits80 b = num::bitsVon(x);
  mpfr_set_uj(m, b.signifikand, MPFR_RNDN);
  const long e = b.exponentFeld == 0 ? -16445 : static_cast<long>(b.exponentFeld) - 16383 - 63;
  mpfr_mul_2si(m, m, e, MPFR_RNDN);
  if (b.negativ) mpfr_neg(m, m, MPFR_RNDN);
}

// 18 correctly rounded digits (ties to even) and E with |x| = 0.d1..d18 * 10^E.
struct Referenz {
  std::string ziffern;
  long exponent;
};

Referenz referenz18(Extended betrag) {
  mpfr_t m;
  mpfr_init2(m, 64);
  setzeExakt(m, betrag);
  mpfr_exp_t e;
  char* s = mpfr_get_str(nullptr, &e, 10, 18, m, MPFR_RNDN);
  Referenz r{s, static_cast<long>(e)};
  mpfr_free_str(s);
  mpfr_clear(m);
  return r;
}

// The general format built from the reference digits in decimal string
// arithmetic: round 18 digits to 15 (16th digit >= 5 rounds up), drop
// trailing zeros, fixed notation for -3 <= E <= 15, else scientific.
std::string allgemeinReferenz(Extended x) {
  if (x == 0) return "0";
  Referenz r = referenz18(num::abs(x));
  std::string d = r.ziffern.substr(0, 15);
  long e = r.exponent;
  if (r.ziffern[15] >= '5') {
    int i = 14;
    while (i >= 0 && d[static_cast<size_t>(i)] == '9') d[static_cast<size_t>(i--)] = '0';
    if (i < 0) {
      d = "1" + std::string(14, '0');
      ++e;
    } else {
      ++d[static_cast<size_t>(i)];
    }
  }
  while (d.size() > 1 && d.back() == '0') d.pop_back();
  std::string s = x < 0 ? "-" : "";
  if (e >= -3 && e <= 15) {
    if (e <= 0) {
      s += "0," + std::string(static_cast<size_t>(-e), '0') + d;
    } else {
      std::string ganz = d.size() >= static_cast<size_t>(e) ? d.substr(0, static_cast<size_t>(e))
                                                            : d + std::string(static_cast<size_t>(e) - d.size(), '0');
      s += ganz;
      if (d.size() > static_cast<size_t>(e)) s += "," + d.substr(static_cast<size_t>(e));
    }
  } else {
    s += d.substr(0, 1);
    if (d.size() > 1) s += "," + d.substr(1);
    s += "E" + std::to_string(e - 1);
  }
  return s;
}

std::string exp18Referenz(Extended x) {
  Referenz r = referenz18(num::abs(x));
  const long e = r.exponent - 1;
  return std::string(x < 0 ? "-" : "") + r.ziffern.substr(0, 1) + "," + r.ziffern.substr(1) + "E" +
         (e < 0 ? "-" : "+") + std::to_string(std::labs(e));
}

Extended ausBits(bool negativ, int exponent, std::uint64_t mantisse) {
  // exponent: biased 15-bit field; mantisse with the explicit integer bit.
#ifndef SUITE_HARDWARE_EXTENDED
  return num::SoftExtended::ausBits(negativ, static_cast<unsigned>(exponent), mantisse);
#else
  unsigned char b[16] = {};
  std::memcpy(b, &mantisse, 8);
  const std::uint16_t se = static_cast<std::uint16_t>((negativ ? 0x8000 : 0) | (exponent & 0x7FFF));
  std::memcpy(b + 8, &se, 2);
  long double x;
  std::memcpy(&x, b, sizeof x);
  return x;
#endif
}

// The decimal text t rounded once to the 80-bit format (subnormals included).
Extended naechstes(const char* t) {
  const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
  mpfr_set_emin(-16444);
  mpfr_set_emax(16384);
  mpfr_t m;
  mpfr_init2(m, 64);
  const int ternaer = mpfr_strtofr(m, t, nullptr, 10, MPFR_RNDN);
  mpfr_subnormalize(m, ternaer, MPFR_RNDN);
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
  mpz_t z;
  mpz_init(z);
  const long e = static_cast<long>(mpfr_get_z_2exp(z, m)); // value = z * 2^e, 64 bits
  const bool negativ = mpz_sgn(z) < 0;
  mpz_abs(z, z);
  std::uint64_t sig = mpz_get_ui(z);
  long feld = e + 63 + 16383;
  if (feld < 1) { // subnormal: exact after mpfr_subnormalize
    sig >>= (1 - feld);
    feld = 0;
  }
  mpz_clear(z);
  mpfr_clear(m);
  return ausBits(negativ, static_cast<int>(feld), sig);
}

// The next positive finite value of the 80-bit format above (richtung > 0) or
// below x > 0, across binades and into the subnormals.
Extended nachbar(Extended x, int richtung) {
  constexpr std::uint64_t kEins = std::uint64_t{1} << 63;
  const num::Bits80 b = num::bitsVon(x);
  std::uint64_t m = b.signifikand;
  unsigned e = b.exponentFeld;
  if (richtung > 0) {
    if (++m == 0) {
      m = kEins;
      ++e;
    } else if (e == 0 && m == kEins) {
      e = 1;
    }
  } else if (m == kEins && e > 1) {
    m = ~std::uint64_t{0};
    --e;
  } else if (m == kEins && e == 1) {
    m = kEins - 1;
    e = 0;
  } else {
    --m;
  }
  return ausBits(false, static_cast<int>(e), m);
}

std::vector<Extended> zufallswerte(std::size_t n) {
  std::mt19937_64 g(20261214);
  std::vector<Extended> v;
  v.reserve(n);
  std::uniform_int_distribution<int> ganzerBereich(1, 0x7FFE);
  std::uniform_int_distribution<int> demoBereich(16383 - 120, 16383 + 120); // about 1e-36 .. 1e36
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t m = g() | 0x8000000000000000ULL;
    const int e = (i % 3 == 0) ? ganzerBereich(g) : demoBereich(g);
    v.push_back(ausBits(g() & 1, e, m));
  }
  // Values as Vudari generates them: r / 10^k, r < 10^8, k = 0..99.
  Extended teiler = 1;
  for (int k = 0; k < 100; ++k, teiler = teiler * Extended(10))
    for (int j = 0; j < 200; ++j) v.push_back(Extended(static_cast<std::int64_t>(g() % 100000000)) / teiler);
  // A few subnormals of the extended format.
  for (int i = 0; i < 200; ++i) v.push_back(ausBits(false, 0, (g() >> (i % 63 + 1)) | 1));
  return v;
}

class FormatReferenz : public ::testing::Test {
protected:
  void SetUp() override { num::SetDecimalSeparator(","); }
};

TEST_F(FormatReferenz, ZerlegungKorrektGerundet) {
  std::size_t fehler = 0;
  for (Extended x : zufallswerte(300000 / REFERENZ_TEILER)) {
    const num::Dezimal18 d = num::Zerlege18(num::abs(x));
    const Referenz r = referenz18(num::abs(x));
    if (std::to_string(d.ziffern) != r.ziffern || d.exponent != r.exponent) {
      if (++fehler <= 5)
        ADD_FAILURE() << Exakt(x) << ": " << d.ziffern << " E" << d.exponent << " statt "
                      << r.ziffern << " E" << r.exponent;
    }
  }
  EXPECT_EQ(fehler, 0u);
}

TEST_F(FormatReferenz, BeideFormateUeberVieleWerte) {
  std::size_t fehler = 0;
  for (Extended x : zufallswerte(100000 / REFERENZ_TEILER)) {
    const std::string a = num::FloatToStr(x), ar = allgemeinReferenz(x);
    const std::string e = num::FloatToStrExp18(x), er = exp18Referenz(x);
    if (a != ar || e != er) {
      if (++fehler <= 5) ADD_FAILURE() << Exakt(x) << ": " << a << " / " << ar << "  " << e << " / " << er;
    }
  }
  EXPECT_EQ(fehler, 0u);
}

// Values next to the rounding boundaries, each checked together with its
// neighbours one unit in the last place below and above.
TEST_F(FormatReferenz, Rundungsgrenzen) {
  const char* dezimal[] = {
      "1.234567890123454999",
      "1.2345678901234550",
      "1.23456789012345499999", // 16th digit 4 / 5
      "0.1234567890123445",
      "9.999999999999995",
      "9.999999999999994999", // carry out of d1
      "999999999999999.5",
      "999999999999999.4999",
      "1e15",
      "1e14", // 1E15 boundary
      "0.0001",
      "0.000099999999999999995",
      "0.00009999999999999949", // 1E-4 boundary
      "99999999999999999.5",
      "999999999999999999.5",
      "1e18",
      "1e17", // 18-digit carry
      "1234567890123456785",
      "1234567890123456775", // exact ties at digit 19
      "4.94065645841246544e-324",
      "1.18973149535723176502e4932",
      "3.64519953188247460253e-4951",
  };
  std::size_t fehler = 0;
  for (const char* t : dezimal) {
    const Extended mitte = naechstes(t);
    for (Extended x : {nachbar(mitte, -1), mitte, nachbar(mitte, +1)}) {
      if (!num::isfinite(x) || x == Extended(0)) continue;
      for (Extended v : {x, -x}) {
        if (num::FloatToStr(v) != allgemeinReferenz(v) || num::FloatToStrExp18(v) != exp18Referenz(v)) {
          ++fehler;
          ADD_FAILURE() << t << " " << Exakt(v) << ": " << num::FloatToStr(v) << " / "
                        << allgemeinReferenz(v);
        }
      }
    }
  }
  EXPECT_EQ(fehler, 0u);
}

} // namespace
