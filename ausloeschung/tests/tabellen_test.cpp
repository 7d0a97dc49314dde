// The three cancellation tables: texts, stored results and the rounding model
// behind them, against the documented tables and an MPFR reference.
#include "ausloeschung/logik/tabellen.h"
#include "erwartet.h"

#include "numerik/fehler.h"
#include "numerik/format.h"

#include <gtest/gtest.h>
#if SUITE_MIT_MPFR
#include <mpfr.h>
#endif

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ausl::Tabellenzeile;
using num::Double;
using num::Extended;
using num::Single;

// Captions and rows go into separate vectors: each keeps its own order, but how the two were
// interleaved is lost.
struct Aufzeichnung : ausl::Empfaenger {
  std::vector<std::string> beschriftungen;
  std::vector<Tabellenzeile> zeilen;
  void Beschriftung(const std::string& t) override { beschriftungen.push_back(t); }
  void Zeile(const Tabellenzeile& z) override { zeilen.push_back(z); }
};

class Tabellen : public ::testing::Test {
protected:
  // The expected operand texts use a decimal comma, as in "0,0001", so the separator must be set
  // before a table is produced.
  void SetUp() override { num::SetDecimalSeparator(","); }
};

using ausl::test::ErwartetDouble;
using ausl::test::ErwartetExtended;
using ausl::test::ErwartetSingle;

TEST_F(Tabellen, AlleTexteDerDreiTabellen) {
  struct Fall {
    void (*tabelle)(ausl::Empfaenger&);
    const char* beschriftung;
    ausl::test::Tabelle zeilen;
  };
  for (const Fall& f : {Fall{ausl::TabelleSingle, "SINGLE", ErwartetSingle()},
                        Fall{ausl::TabelleDouble, "DOUBLE", ErwartetDouble()},
                        Fall{ausl::TabelleExtended, "EXTENDED", ErwartetExtended()}}) {
    Aufzeichnung a;
    f.tabelle(a);
    ASSERT_EQ(a.beschriftungen, std::vector<std::string>{f.beschriftung});
    // Must stop the test on failure, because the loop below indexes seven rows without checking
    // again.
    ASSERT_EQ(a.zeilen.size(), 7u) << f.beschriftung;
    for (std::size_t k = 0; k < 7; ++k) {
      SCOPED_TRACE(std::string(f.beschriftung) + " Paar " + std::to_string(k + 1));
      EXPECT_EQ(a.zeilen[k].a, f.zeilen[k].a);
      EXPECT_EQ(a.zeilen[k].b, f.zeilen[k].b);
      EXPECT_EQ(a.zeilen[k].ergebnis, f.zeilen[k].ergebnis);
    }
  }
}

#if SUITE_MIT_MPFR // (not in WebAssembly, which has no MPFR yet)

// ---- Reference: the x87 model in MPFR ----------------------------------------

// Every operation rounded to a 64-bit significand, the result once to `bits`.
// Operands are the decimal constants rounded once to `bits` by MPFR.
struct Referenz {
  mpfr_t a, b, s1, s2, p, q, d, t, n, r, e;
  explicit Referenz(const char* ad, const char* bd, mpfr_prec_t bits) {
    // All variables start at 64 bits, since MPFR rounds each result to the precision of its
    // destination. Only a and b are then narrowed, and that must come before they are set because
    // mpfr_set_prec discards the value.
    for (mpfr_ptr x : {a, b, s1, s2, p, q, d, t, n, r, e}) mpfr_init2(x, 64);
    mpfr_set_prec(a, bits);
    mpfr_set_prec(b, bits);
    mpfr_set_str(a, ad, 10, MPFR_RNDN);
    mpfr_set_str(b, bd, 10, MPFR_RNDN);
    // The steps compute ((a+b)² - a² - 2ab) / b², which is exactly 1 in real arithmetic for
    // nonzero b. Any distance from 1 in e is therefore rounding error.
    mpfr_add(s1, a, b, MPFR_RNDN);
    mpfr_add(s2, a, b, MPFR_RNDN);
    mpfr_mul(p, s1, s2, MPFR_RNDN);
    mpfr_mul(q, a, a, MPFR_RNDN);
    mpfr_sub(d, p, q, MPFR_RNDN);
    // Doubling is exact in binary, so t is rounded only in the multiplication by b that follows.
    mpfr_mul_ui(t, a, 2, MPFR_RNDN);
    mpfr_mul(t, t, b, MPFR_RNDN);
    mpfr_sub(n, d, t, MPFR_RNDN);
    mpfr_mul(r, b, b, MPFR_RNDN);
    mpfr_div(e, n, r, MPFR_RNDN);
    // This is a second rounding, because the division already rounded e to 64 bits. With bits = 64
    // it changes nothing.
    mpfr_prec_round(e, bits, MPFR_RNDN);
  }
  // The object owns the memory of its MPFR variables, so it must not be copied: two destructors
  // would release the same memory.
  ~Referenz() {
    for (mpfr_ptr x : {a, b, s1, s2, p, q, d, t, n, r, e}) mpfr_clear(x);
  }
};

bool Gleich(mpfr_srcptr x, const char* dezimal) {
  mpfr_t y;
  mpfr_init2(y, 400);
  mpfr_set_str(y, dezimal, 10, MPFR_RNDN); // exact for these short binary fractions
  const bool gleich = mpfr_cmp(x, y) == 0;
  mpfr_clear(y);
  return gleich;
}

// Pair k is at index k - 1 in both arrays, in the order of ausl::Operanden. The values are strings
// so that MPFR does the only rounding of the decimals.
const char* const kA[7] = {"1", "100", "1e100", "10000", "1e9", "1000", "1234567"};
const char* const kB[7] = {"1", "1", "0.0001", "0.0001", "1", "0.001", "0.00012345678"};

TEST(Referenzmodell, ReproduziertDasDurchgerechneteBeispiel) {
  // Single, pair 4: the worked example, every intermediate exact.
  Referenz r("10000", "0.0001", 24);
  EXPECT_TRUE(Gleich(r.s1, "10000.0000999999974737875163555145263671875"));
  EXPECT_TRUE(Gleich(r.p, "100000001.999999959472916088998317718505859375"));
  // Subtracting a² = 100000000 from p removes the leading digits and leaves about 2. Subtracting t
  // then leaves about 1e-8, the size of b², so the earlier rounding errors show up in the fourth
  // decimal of e.
  EXPECT_TRUE(Gleich(r.d, "1.999999959472916088998317718505859375"));
  EXPECT_TRUE(Gleich(r.t, "1.99999994947575032711029052734375"));
  EXPECT_TRUE(Gleich(r.n, "0.000000009997165761888027191162109375"));
  EXPECT_TRUE(Gleich(r.e, "0.99971663951873779296875"));
}

template <class T> void PruefeGegenReferenz(mpfr_prec_t bits) {
  for (int k = 1; k <= 7; ++k) {
    SCOPED_TRACE("Paar " + std::to_string(k));
    const ausl::Paar<T> p = ausl::Operanden<T>(k);
    Referenz ref(kA[k - 1], kB[k - 1], bits);
    // Comparing the operands first separates a wrong constant from a wrong evaluation. b is finite
    // in every pair, so it is checked before the special case for pair 3.
    EXPECT_EQ(mpfr_cmp_ld(ref.b, static_cast<long double>(p.b)), 0);
    if constexpr (std::is_same_v<T, Single>) {
      if (k == 3) { // 10^100 beyond Single's range: the constant is +infinity
        EXPECT_TRUE(std::isinf(p.a) && p.a > 0);
        // MPFR's exponent range holds 1e100 even at 24 bits, so the reference stays finite and
        // can't be compared with infinity.
        continue;
      }
    }
    EXPECT_EQ(mpfr_cmp_ld(ref.a, static_cast<long double>(p.a)), 0);
    // The result must match the reference exactly; there is no tolerance.
    const T e = ausl::Ausdruck(p.a, p.b);
    EXPECT_EQ(mpfr_cmp_ld(ref.e, static_cast<long double>(e)), 0) << std::hexfloat << static_cast<long double>(e);
  }
}

// 24, 53 and 64 are the significand widths of the three formats, counting the leading bit.
TEST(Referenzmodell, GespeicherteErgebnisseSingle) { PruefeGegenReferenz<Single>(24); }
TEST(Referenzmodell, GespeicherteErgebnisseDouble) { PruefeGegenReferenz<Double>(53); }
TEST(Referenzmodell, GespeicherteErgebnisseExtended) { PruefeGegenReferenz<Extended>(64); }

#endif // SUITE_MIT_MPFR

std::string Ziffern(long double x, int stellen) {
  char puffer[64];
  // The e format prints one digit before the point, so 20 significant digits need a precision of
  // 19.
  std::snprintf(puffer, sizeof puffer, "%.*Le", stellen - 1, x);
  return puffer;
}

TEST(GespeicherteWerte, WieDokumentiert) {
#if SUITE_MIT_MPFR
  // Exact Single values.
  mpfr_t x;
  mpfr_init2(x, 64);
  mpfr_set_flt(x, ausl::Ausdruck(1e4f, 0.0001f), MPFR_RNDN);
  EXPECT_TRUE(Gleich(x, "0.99971663951873779296875"));
  mpfr_set_flt(x, ausl::Ausdruck(1234567.0f, 0.00012345678f), MPFR_RNDN);
  EXPECT_TRUE(Gleich(x, "-0.84590971469879150390625"));
  mpfr_set_ld(x, static_cast<long double>(ausl::Ausdruck<num::Extended>(10000.0L, 0.0001L)), MPFR_RNDN);
  EXPECT_TRUE(Gleich(x, "0.9997165761888027191162109375"));
  mpfr_clear(x);
#endif

  // Double to 20 and Extended to 21 significant digits.
  struct Fall {
    int paar;
    long double wert;
    int stellen;
    const char* text;
  };
  // Widening a Double to long double is exact, so the 20 digits show the stored value itself.
  const Fall faelle[] = {
      {3, static_cast<long double>(ausl::Ausdruck(1e100, 0.0001)), 20, "-2.0000000000000000038e+104"},
      {4, static_cast<long double>(ausl::Ausdruck(10000.0, 0.0001)), 20, "9.9971656660445540332e-01"},
      {6, static_cast<long double>(ausl::Ausdruck(1000.0, 0.001)), 20, "9.9999999743360934445e-01"},
      {7, static_cast<long double>(ausl::Ausdruck(1234567.0, 0.00012345678)), 20, "8.3135018075712574515e-01"},
      {3, static_cast<long double>(ausl::Ausdruck<num::Extended>(1e100L, 0.0001L)), 21, "-1.99999999999999999995e+104"},
      {6, static_cast<long double>(ausl::Ausdruck<num::Extended>(1000.0L, 0.001L)), 21, "9.99999997475351128150e-01"},
      {7, static_cast<long double>(ausl::Ausdruck<num::Extended>(1234567.0L, 0.00012345678L)), 21, "8.31351078531627963447e-01"},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(Ziffern(f.wert, f.stellen), f.text) << "Paar " << f.paar;
}

// ---- The rounding model is what makes pair 5 come out as 1 ------------------

// Every intermediate rounded to T (each float/double operation rounds on SSE2).
template <class T> T JedeOperationGerundet(T a, T b) {
  const T s1 = a + b, s2 = a + b;
  const T p = s1 * s2, q = a * a;
  const T d = p - q;
  const T t = (T(2) * a) * b;
  const T n = d - t;
  const T r = b * b;
  return n / r;
}

TEST(Paar5, NurDieRegisterauswertungErgibtEins) {
  // Single values near 1e9 are 64 apart, so a + b stays 1e9 and p - q is 0. What remains is -2ab /
  // b² = -2000000000.
  EXPECT_EQ(JedeOperationGerundet<Single>(1e9f, 1.0f), -2000000000.0f);
  // Double holds 1000000001, but its square needs a final 1 where the spacing is 128. So d and t
  // are both 2000000000 and the result is 0.
  EXPECT_EQ(JedeOperationGerundet<Double>(1e9, 1.0), 0.0);
  // With 64 bits the spacing near 1e18 is 1/16, so the final 1 of the square survives and n / r is
  // 1 / 1.
  EXPECT_EQ(ausl::Ausdruck<Single>(1e9f, 1.0f), 1.0f);
  EXPECT_EQ(ausl::Ausdruck<Double>(1e9, 1.0), 1.0);
  EXPECT_EQ(ausl::Ausdruck<Extended>(1e9L, 1.0L), 1.0L);
  // Pair 6 in Single: e is just above 1 and rounds to 1 at the store.
  EXPECT_EQ(ausl::Ausdruck<Single>(1000.0f, 0.001f), 1.0f);
}

// ---- The guard around pair 3 -----------------------------------------------

TEST_F(Tabellen, Paar3SingleIstUngueltigeOperation) {
  try {
    // a is +infinity here, so both squares are infinite and their difference is an invalid
    // operation.
    ausl::Ausdruck(ausl::Operanden<Single>(3).a, ausl::Operanden<Single>(3).b);
    // Without this line the test would pass when nothing is thrown.
    FAIL() << "kein Fehler";
  } catch (const num::GleitkommaFehler& f) {
    EXPECT_EQ(f.art(), num::FpArt::Ungueltig);
    EXPECT_STREQ(f.what(), "Ungültige Gleitkommaoperation");
  }
}

// A receiver that fails when handed its n-th row (counted from 1).
struct Scheitert : Aufzeichnung {
  int bei;
  int gezaehlt = 0;
  explicit Scheitert(int n) : bei(n) {}
  void Zeile(const Tabellenzeile& z) override {
    // The throw comes before recording, so the failed row is not stored. The counter has still
    // moved on, so later calls succeed.
    if (++gezaehlt == bei) throw num::IntegerUeberlauf();
    Aufzeichnung::Zeile(z);
  }
};

TEST_F(Tabellen, FehlerBeiDerUebergabeVonPaar3WirdAbsturz) {
  Scheitert s(3);
  ausl::TabelleDouble(s);
  // The third call throws and the replacement row arrives as the fourth, so eight calls leave
  // seven stored rows.
  ASSERT_EQ(s.zeilen.size(), 7u);
  EXPECT_EQ(s.zeilen[2], (Tabellenzeile{"1E100", "0,0001", "Absturz"}));
  EXPECT_EQ(s.zeilen[3], ErwartetDouble()[3]);
}

TEST_F(Tabellen, FehlerAusserhalbDesSchutzesBeendetDieTabelle) {
  Scheitert s(2);
  EXPECT_THROW(ausl::TabelleExtended(s), num::IntegerUeberlauf);
  // Only row 1 was stored: the exception at row 2 leaves the table function, and no replacement or
  // later row follows.
  ASSERT_EQ(s.zeilen.size(), 1u);
  EXPECT_EQ(s.zeilen[0], ErwartetExtended()[0]);
}

TEST(Operanden, NurPaare1Bis7) {
  // 0 and 8 are the nearest values outside the valid range on either side.
  EXPECT_THROW(ausl::Operanden<Double>(0), num::BereichsFehler);
  EXPECT_THROW(ausl::Operanden<Double>(8), num::BereichsFehler);
}

} // namespace
