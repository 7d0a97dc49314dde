// The formats bit for bit: evaluations against encodings derived by hand
// and against the processor's own float, double and (x87) long double for
// the operations IEEE defines; the ordinal and the bits of error.
#include "ausdruck/logik/labor.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace {

using ausdruck::Format;

std::string Kodiert(const char* ausdruck, const char* x, Format f) {
  std::string m;
  const auto a = ausdruck::Lies(ausdruck, m);
  EXPECT_TRUE(a) << ausdruck << ": " << m;
  if (!a) return m;
  const auto xText = ausdruck::LiesZahl(x, "x", m);
  EXPECT_TRUE(xText) << m;
  if (!xText) return m;
  const auto w = ausdruck::Werte(*a, f, *xText);
  return ausdruck::Kodierung(f, w.back().get());
}

struct Fall {
  const char* ausdruck;
  const char* x;
  Format format;
  const char* kodierung;
};

// expression | x | format | encoding, derived by hand from the format's fields
const Fall kVonHand[] = {
    // Neighbours of 1: 1 + half an ulp is a tie and goes to even; a whole ulp stays.
    {"x", "1", Format::Binary16, "0x3C00"},
    {"1+x", "0,00048828125", Format::Binary16, "0x3C00"},  // 1 + 2^-11
    {"1+x", "0,0009765625", Format::Binary16, "0x3C01"},   // 1 + 2^-10
    {"1-x", "0,000244140625", Format::Binary16, "0x3C00"}, // 1 - 2^-12: tie below 1
    {"x", "0,1", Format::Binary16, "0x2E66"},
    {"x", "1", Format::Extended, "0x3FFF8000000000000000"},
    {"1+2^-63", "0", Format::Extended, "0x3FFF8000000000000001"},
    {"1+2^-64", "0", Format::Extended, "0x3FFF8000000000000000"},
    // Each node rounded once: (1 + 2^-64) + 2^-64 is 1, though 1 + 2^-63 exists.
    {"1+2^-64+2^-64", "0", Format::Extended, "0x3FFF8000000000000000"},
    // Subnormals: the smallest, half of it (a tie to 0), the boundary to the normals.
    {"x", "5,9604644775390625e-8", Format::Binary16, "0x0001"},
    {"x", "2,98023223876953125e-8", Format::Binary16, "0x0000"},
    {"x", "2,99e-8", Format::Binary16, "0x0001"},
    {"x/2", "6,103515625e-5", Format::Binary16, "0x0200"}, // 2^-14 / 2
    {"(2^-1000)^16*2^-445", "0", Format::Extended, "0x00000000000000000001"},
    {"(2^-1000)^16*2^-446", "0", Format::Extended, "0x00000000000000000000"},
    {"(2^-1000)^16*2^-383", "0", Format::Extended, "0x00004000000000000000"},
    {"(2^-1000)^16*2^-382", "0", Format::Extended, "0x00018000000000000000"},
    // Overflow: 65520 is the tie between 65504 and 2^16 and goes to infinity.
    {"x", "65519", Format::Binary16, "0x7BFF"},
    {"x", "65520", Format::Binary16, "0x7C00"},
    {"x*2", "65504", Format::Binary16, "0x7C00"},
    {"-x*2", "65504", Format::Binary16, "0xFC00"},
    {"(2^1000)^16*2^383", "0", Format::Extended, "0x7FFE8000000000000000"},
    {"(2^1000)^16*2^384", "0", Format::Extended, "0x7FFF8000000000000000"},
    {"exp(x)", "1000", Format::Double, "0x7FF0000000000000"},
    {"x^3", "1e103", Format::Double, "0x7FF0000000000000"},
    // Signed zeros and division by zero.
    {"-x", "0", Format::Binary16, "0x8000"},
    {"1/x", "-0", Format::Binary16, "0xFC00"},
    {"x-x", "1", Format::Single, "0x00000000"},
    // NaN: the quiet NaN with sign 0 in every format.
    {"sqrt(x)", "-1", Format::Binary16, "0x7E00"},
    {"sqrt(x)", "-1", Format::Single, "0x7FC00000"},
    {"ln(x)", "-1", Format::Double, "0x7FF8000000000000"},
    {"x*0", "1e5000", Format::Extended, "0x7FFFC000000000000000"},
    {"x/x", "0", Format::Extended, "0x7FFFC000000000000000"},
    // Constants rounded once.
    {"pi", "0", Format::Double, "0x400921FB54442D18"},
    {"pi", "0", Format::Extended, "0x4000C90FDAA22168C235"},
    {"e", "0", Format::Single, "0x402DF854"},
};

TEST(Formate, KodierungenVonHand) {
  for (const Fall& f : kVonHand)
    EXPECT_EQ(Kodiert(f.ausdruck, f.x, f.format), f.kodierung)
        << f.ausdruck << " at " << f.x << " in " << ausdruck::Daten(f.format).name;
}

template <class T> std::string HardwareHex(T v) {
  char puffer[32];
  if constexpr (sizeof(T) == 4) {
    std::uint32_t b;
    std::memcpy(&b, &v, 4);
    std::snprintf(puffer, sizeof puffer, "0x%08X", b);
  } else {
    std::uint64_t b;
    std::memcpy(&b, &v, 8);
    std::snprintf(puffer, sizeof puffer, "0x%016llX", static_cast<unsigned long long>(b));
  }
  return puffer;
}

// The operations IEEE rounds correctly (+ - * / sqrt), in the processor's
// own types: float and double, with the x87 long double where it is one.
template <class T> struct Hardware {
  const char* ausdruck;
  T(*f)
  (T);
};
template <class T> const Hardware<T> kHardware[] = {
    {"(1+x)-1", [](T x) { return (T(1) + x) - T(1); }},
    {"x*x-2*x+1", [](T x) { return x * x - T(2) * x + T(1); }},
    {"sqrt(x+1)-sqrt(x)", [](T x) { return std::sqrt(x + T(1)) - std::sqrt(x); }},
    {"1/(sqrt(x+1)+sqrt(x))", [](T x) { return T(1) / (std::sqrt(x + T(1)) + std::sqrt(x)); }},
    {"x/3*3-x", [](T x) { return x / T(3) * T(3) - x; }},
    {"x^2", [](T x) { return x * x; }},
    {"x^-1", [](T x) { return T(1) / x; }},
    {"-x*x/7", [](T x) { return -x * x / T(7); }},
};

template <class T> void VergleicheMitHardware(Format format) {
  // Neighbours of 1, ordinary values, subnormals and values near overflow.
  const T werte[] = {T(1),
                     std::nextafter(T(1), T(2)),
                     std::nextafter(T(1), T(0)),
                     T(0.1),
                     T(3),
                     T(1e8),
                     std::numeric_limits<T>::denorm_min(),
                     std::numeric_limits<T>::min() * T(0.75),
                     std::numeric_limits<T>::max() / T(2),
                     std::numeric_limits<T>::max()};
  for (const auto& h : kHardware<T>) {
    for (T x : werte) {
      char text[64];
      std::snprintf(text, sizeof text, "%.*Lg", std::numeric_limits<T>::max_digits10, static_cast<long double>(x));
      const T y = h.f(x);
      if (std::isnan(y)) continue; // the processor's NaN carries its own sign
      EXPECT_EQ(Kodiert(h.ausdruck, text, format), HardwareHex(y)) << h.ausdruck << " at x = " << text;
    }
  }
}

TEST(Formate, SingleWieDieHardware) { VergleicheMitHardware<float>(Format::Single); }
TEST(Formate, DoubleWieDieHardware) { VergleicheMitHardware<double>(Format::Double); }

#if defined(__x86_64__) || defined(__i386__)
TEST(Formate, ExtendedWieDerX87) {
  static_assert(LDBL_MANT_DIG == 64, "long double is the x87 format here");
  const long double werte[] = {1.0L, std::nextafter(1.0L, 2.0L), 0.1L, 1e8L,
                               LDBL_TRUE_MIN, LDBL_MIN * 0.75L, LDBL_MAX / 2, LDBL_MAX};
  for (const auto& h : kHardware<long double>) {
    for (long double x : werte) {
      char text[64];
      std::snprintf(text, sizeof text, "%.21Lg", x);
      const long double y = h.f(x);
      if (std::isnan(y)) continue;
      unsigned char bytes[16] = {};
      std::memcpy(bytes, &y, 10);
      char hex[32];
      std::snprintf(hex, sizeof hex, "0x");
      for (int i = 9; i >= 0; --i) std::snprintf(hex + 2 + 2 * (9 - i), 3, "%02X", bytes[i]);
      EXPECT_EQ(Kodiert(h.ausdruck, text, Format::Extended), hex) << h.ausdruck << " at x = " << text;
    }
  }
}
#endif

// A value of format f from an expression without x.
ausdruck::Zahl Wert(const char* ausdruck, Format f) {
  std::string m;
  const auto a = ausdruck::Lies(ausdruck, m);
  auto w = ausdruck::Werte(*a, f, "0");
  return w.back();
}

TEST(Ordinal, PositionUnterDenWertenDesFormats) {
  const struct {
    const char* wert;
    Format f;
    long long ordinal;
  } faelle[] = {
      {"0", Format::Binary16, 0},
      {"-0", Format::Binary16, 0},
      {"2^-24", Format::Binary16, 1},
      {"-2^-24", Format::Binary16, -1},
      {"1", Format::Binary16, 0x3C00},
      {"65504", Format::Binary16, 0x7BFF},
      {"2*65504", Format::Binary16, 0x7C00}, // infinity right after the largest finite value
      {"-2*65504", Format::Binary16, -0x7C00},
      {"1", Format::Double, 0x3FF0000000000000},
  };
  for (const auto& c : faelle) {
    const auto z = Wert(c.wert, c.f);
    EXPECT_EQ(ausdruck::Ordinal(c.f, z.get()), mpz_class(std::to_string(c.ordinal))) << c.wert;
  }
}

// Extended: the explicit integer bit counts once; the subnormal and normal
// ranges meet without a gap.
TEST(Ordinal, ExtendedUeberDieGrenzeDerSubnormalen) {
  const auto normal = Wert("(2^-1000)^16*2^-382", Format::Extended);
  const auto subnormal = Wert("(2^-1000)^16*2^-382-(2^-1000)^16*2^-445", Format::Extended);
  EXPECT_EQ(ausdruck::Ordinal(Format::Extended, normal.get()), mpz_class(1) << 63);
  EXPECT_EQ(ausdruck::Ordinal(Format::Extended, subnormal.get()), (mpz_class(1) << 63) - 1);
  EXPECT_EQ(ausdruck::Fehlerbits(Format::Extended, normal.get(), subnormal.get()), 1.0);
  const auto eins = Wert("1", Format::Extended);
  EXPECT_EQ(ausdruck::Ordinal(Format::Extended, eins.get()), mpz_class(16383) << 63);
}

TEST(Fehlerbits, NachbarnNullenUnendlichUndNaN) {
  const struct {
    const char* a;
    const char* b;
    Format f;
    double bits;
  } faelle[] = {
      {"1", "1", Format::Single, 0.0},
      {"1", "1+2^-23", Format::Single, 1.0}, // neighbours
      {"1", "1-2^-24", Format::Single, 1.0}, // neighbours across the binade
      {"1", "1+2^-20", Format::Single, std::log2(9.0)},
      {"0", "-0", Format::Binary16, 0.0}, // both zeros count 0
      {"2^-24", "-2^-24", Format::Binary16, std::log2(3.0)},
      {"65504", "2*65504", Format::Binary16, 1.0}, // the largest finite value against infinity
      {"1", "sqrt(-1)", Format::Binary16, 16.0},   // NaN against a number: the width
      {"1", "sqrt(-1)", Format::Single, 32.0},
      {"0/0", "1", Format::Double, 64.0},
      {"0/0", "-1", Format::Extended, 80.0},
      {"0/0", "sqrt(-1)", Format::Extended, 0.0}, // two NaNs
  };
  for (const auto& c : faelle) {
    const auto a = Wert(c.a, c.f), b = Wert(c.b, c.f);
    EXPECT_DOUBLE_EQ(ausdruck::Fehlerbits(c.f, a.get(), b.get()), c.bits) << c.a << " against " << c.b;
    EXPECT_DOUBLE_EQ(ausdruck::Fehlerbits(c.f, b.get(), a.get()), c.bits) << c.b << " against " << c.a;
  }
}

TEST(Texte, KurzUndDreistellig) {
  EXPECT_EQ(ausdruck::Kurztext(Format::Double, Wert("0,1", Format::Double).get()), "1E-1");
  EXPECT_EQ(ausdruck::Kurztext(Format::Single, Wert("0,1", Format::Single).get()), "1E-1");
  EXPECT_EQ(ausdruck::Kurztext(Format::Double, Wert("0,1*3", Format::Double).get()), "3,0000000000000004E-1");
  EXPECT_EQ(ausdruck::Kurztext(Format::Binary16, Wert("2^-24", Format::Binary16).get()), "6E-8");
  EXPECT_EQ(ausdruck::Kurztext(Format::Binary16, Wert("0", Format::Binary16).get()), "0");
  EXPECT_EQ(ausdruck::Kurztext(Format::Binary16, Wert("-x", Format::Binary16).get()), "-0");
  EXPECT_EQ(ausdruck::Dreistellig(0.31262), "0,313");
  EXPECT_EQ(ausdruck::Dreistellig(-7.0e36), "-7,00E+36");
  EXPECT_EQ(ausdruck::Dreistellig(0.0), "0");
  EXPECT_EQ(ausdruck::Dreistellig(1234.0), "1230");
  EXPECT_EQ(ausdruck::Zweistellig(2.005), "2,00"); // 2.005 is 2.00499… as a double
}

} // namespace
