#include "lupe/logik/extended.h"
#include "lupe/logik/schrittspur.h"

#include "ausloeschung/logik/tabellen.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <string>

namespace {

using lupe::ExaktVon;
using lupe::Genauigkeit;
using lupe::VerfolgeAusdruck;

// A decimal text as an exact rational.
mpq_class Dezimal(const std::string& text) {
  const auto punkt = text.find('.');
  const std::string ziffern = text.substr(0, punkt) + text.substr(punkt + 1);
  mpz_class zehn;
  mpz_ui_pow_ui(zehn.get_mpz_t(), 10, text.size() - punkt - 1);
  mpq_class q(mpz_class(ziffern, 10), zehn);
  q.canonicalize();
  return q;
}

// Single, pair 4: the values of every step are known exactly.
TEST(Schrittspur, SinglePaar4Exakt) {
  const auto spur = VerfolgeAusdruck(Genauigkeit::Single, 4);
  ASSERT_EQ(spur.schritte.size(), 11u); // ten operations and the store
  EXPECT_FALSE(spur.abgestuerzt);
  struct Fall {
    std::size_t schritt;
    const char* wert;
  };
  const Fall faelle[] = {
      {0, "10000.0000999999974737875163555145263671875"},    // s1
      {2, "100000001.999999959472916088998317718505859375"}, // p
      {3, "100000000.0"},                                    // q
      {4, "1.999999959472916088998317718505859375"},         // d
      {5, "20000.0"},                                        // 2·A
      {6, "1.99999994947575032711029052734375"},             // t
      {7, "0.000000009997165761888027191162109375"},         // n
      {10, "0.99971663951873779296875"},                     // stored
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(spur.schritte[f.schritt].operation);
    ASSERT_TRUE(spur.schritte[f.schritt].ergebnis);
    EXPECT_EQ(ExaktVon(*spur.schritte[f.schritt].ergebnis), Dezimal(f.wert));
  }
  // p is the square of s1 rounded to 64 bits; d, t and n are exact.
  const auto& p = spur.schritte[2];
  EXPECT_EQ(*p.exakt, Dezimal(faelle[0].wert) * Dezimal(faelle[0].wert));
  EXPECT_NE(*p.fehlerUlp, 0.0);
  EXPECT_EQ(*spur.schritte[4].fehlerUlp, 0.0);
  EXPECT_TRUE(std::isinf(*spur.schritte[4].richtigeZiffern));
  EXPECT_EQ(spur.schritte[10].operation, "Speichern als Single");
  EXPECT_EQ(spur.schritte[10].nummer, "10");
}

// The subtraction n = d − t loses log10(max(|d|, |t|) / |n|) digits, the most
// of all additions and subtractions in this pair.
TEST(Schrittspur, AusloeschungMarkiert) {
  const auto spur = VerfolgeAusdruck(Genauigkeit::Single, 4);
  mpfr_t d, n;
  mpfr_inits2(200, d, n, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_str(d, "1.999999959472916088998317718505859375", 10, MPFR_RNDN);
  mpfr_set_str(n, "0.000000009997165761888027191162109375", 10, MPFR_RNDN);
  mpfr_div(d, d, n, MPFR_RNDN);
  mpfr_log10(d, d, MPFR_RNDN);
  const double erwartet = mpfr_get_d(d, MPFR_RNDN);
  mpfr_clears(d, n, static_cast<mpfr_ptr>(nullptr));

  int markiert = 0;
  for (const auto& s : spur.schritte) markiert += s.meisteAusloeschung ? 1 : 0;
  EXPECT_EQ(markiert, 1);
  const auto& schrittN = spur.schritte[7];
  EXPECT_EQ(schrittN.operation, "n = d − t");
  EXPECT_TRUE(schrittN.meisteAusloeschung);
  EXPECT_NEAR(*schrittN.ausgeloeschteZiffern, erwartet, 1e-12);
  EXPECT_FALSE(spur.schritte[2].ausgeloeschteZiffern); // a product
}

// Double, pair 3: A + B rounds back to A, so d = p − q is exactly 0: every
// digit cancels.
TEST(Schrittspur, DoublePaar3VolleAusloeschung) {
  const auto spur = VerfolgeAusdruck(Genauigkeit::Double, 3);
  const auto& d = spur.schritte[4];
  EXPECT_EQ(ExaktVon(*d.ergebnis), 0);
  EXPECT_TRUE(std::isinf(*d.ausgeloeschteZiffern));
  EXPECT_TRUE(d.meisteAusloeschung);
}

// Single, pair 3: A is infinite; d = inf − inf raises, nothing is stored.
TEST(Schrittspur, SinglePaar3Absturz) {
  const auto spur = VerfolgeAusdruck(Genauigkeit::Single, 3);
  EXPECT_TRUE(spur.abgestuerzt);
  ASSERT_EQ(spur.schritte.size(), 5u);
  EXPECT_EQ(spur.schritte[4].fehler, "Ungültige Gleitkommaoperation");
  EXPECT_FALSE(spur.schritte[4].ergebnis);
  EXPECT_FALSE(spur.schritte[0].exakt); // no exact value of an infinite operand
}

// Over all precisions and pairs: each operation is rounded correctly (at
// most half an ulp), and the store gives what the tables store.
template <class T> void PruefeAllePaare(Genauigkeit g) {
  for (int paar = 1; paar <= 7; ++paar) {
    SCOPED_TRACE(std::string(lupe::Name(g)) + " Paar " + std::to_string(paar));
    const auto spur = VerfolgeAusdruck(g, paar);
    if (spur.abgestuerzt) continue;
    for (const auto& s : spur.schritte) {
      if (s.fehlerUlp) {
        EXPECT_LE(std::fabs(*s.fehlerUlp), 0.5) << s.operation;
      }
    }
    const auto op = ausl::Operanden<T>(paar);
    EXPECT_EQ(*spur.schritte.back().ergebnis, lupe::Breit(ausl::Ausdruck(op.a, op.b)));
  }
}

TEST(Schrittspur, HoechstensEinHalbesUlpUndDasGespeicherteErgebnis) {
  PruefeAllePaare<num::Single>(Genauigkeit::Single);
  PruefeAllePaare<num::Double>(Genauigkeit::Double);
  PruefeAllePaare<num::Extended>(Genauigkeit::Extended);
}

// Single, pair 7 (A = 1234567, B = 0,00012345678 as Singles): every step of
// the register is rounded correctly, yet n = d − t ends with the wrong sign
// against its value from the start, B·B, and the stored result against the
// exact 1 has no correct digit. The register chain is replayed in MPFR at 64
// bits, the values from the start in exact rationals.
TEST(Schrittspur, SinglePaar7VomStart) {
  const auto spur = VerfolgeAusdruck(Genauigkeit::Single, 7);
  ASSERT_EQ(spur.schritte.size(), 11u);
  const float a = 1234567.0f, b = 0.00012345678f;
  mpfr_t A, B, s, p, q, d, t, n, r, e;
  mpfr_inits2(64, A, B, s, p, q, d, t, n, r, e, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_flt(A, a, MPFR_RNDN);
  mpfr_set_flt(B, b, MPFR_RNDN);
  mpfr_add(s, A, B, MPFR_RNDN);
  mpfr_mul(p, s, s, MPFR_RNDN);
  mpfr_mul(q, A, A, MPFR_RNDN);
  mpfr_sub(d, p, q, MPFR_RNDN);
  mpfr_mul_ui(t, A, 2, MPFR_RNDN);
  mpfr_mul(t, t, B, MPFR_RNDN);
  mpfr_sub(n, d, t, MPFR_RNDN);
  mpfr_mul(r, B, B, MPFR_RNDN);
  mpfr_div(e, n, r, MPFR_RNDN);
  mpq_class nQ, bQ, aQ;
  mpfr_get_q(nQ.get_mpq_t(), n);
  mpfr_get_q(aQ.get_mpq_t(), A);
  mpfr_get_q(bQ.get_mpq_t(), B);
  const float gespeichert = mpfr_get_flt(e, MPFR_RNDN);
  mpfr_clears(A, B, s, p, q, d, t, n, r, e, static_cast<mpfr_ptr>(nullptr));

  const auto& schritt7 = spur.schritte[7];
  ASSERT_EQ(schritt7.nummer, "7");
  EXPECT_EQ(ExaktVon(*schritt7.ergebnis), nQ);
  EXPECT_NEAR(nQ.get_d(), -1.289e-8, 0.001e-8);
  EXPECT_EQ(schritt7.exaktVomStart, bQ * bQ);
  EXPECT_NEAR(schritt7.exaktVomStart.get_d(), 1.524e-8, 0.001e-8);
  EXPECT_EQ(*schritt7.richtigeZiffernVomStart, 0.0);
  // Locally the subtraction itself is exact.
  EXPECT_EQ(*schritt7.fehlerUlp, 0.0);

  // The values from the start of the other steps, and their digits: s1
  // and r = B·B only carry one rounding of the register (at least 18 digits).
  EXPECT_EQ(spur.schritte[0].exaktVomStart, aQ + bQ);
  EXPECT_GE(*spur.schritte[0].richtigeZiffernVomStart, 18.0);
  EXPECT_EQ(spur.schritte[4].exaktVomStart, 2 * aQ * bQ + bQ * bQ);
  EXPECT_EQ(spur.schritte[6].exaktVomStart, 2 * aQ * bQ);
  EXPECT_GE(*spur.schritte[8].richtigeZiffernVomStart, 18.0);
  EXPECT_EQ(spur.schritte[9].exaktVomStart, 1);

  const auto& ende = spur.schritte[10];
  EXPECT_EQ(ExaktVon(*ende.ergebnis), mpq_class(gespeichert));
  EXPECT_NEAR(gespeichert, -0.8459, 0.0001);
  EXPECT_EQ(ende.exaktVomStart, 1);
  ASSERT_TRUE(spur.EndZiffern());
  EXPECT_EQ(*spur.EndZiffern(), 0.0);
}

// An addition of two numbers of the same sign cancels nothing: no pair loses
// digits in s1 = A + B (log10(max / sum) alone would be negative, down to
// log10(1/2) for A = B = 1). A crash leaves no final digits.
TEST(Schrittspur, GleichesVorzeichenLoeschtNichtsAus) {
  for (const Genauigkeit g : {Genauigkeit::Single, Genauigkeit::Double, Genauigkeit::Extended})
    for (int paar = 1; paar <= 7; ++paar) {
      const auto spur = VerfolgeAusdruck(g, paar);
      SCOPED_TRACE(std::string(lupe::Name(g)) + " Paar " + std::to_string(paar));
      if (!spur.schritte[0].ausgeloeschteZiffern) continue; // an infinite operand
      EXPECT_EQ(*spur.schritte[0].ausgeloeschteZiffern, 0.0);
      EXPECT_EQ(*spur.schritte[1].ausgeloeschteZiffern, 0.0);
    }
  EXPECT_FALSE(VerfolgeAusdruck(Genauigkeit::Single, 3).EndZiffern());
  // Pair 1 (A = B = 1) is exact in every step: all digits right.
  EXPECT_TRUE(std::isinf(*VerfolgeAusdruck(Genauigkeit::Double, 1).EndZiffern()));
}

} // namespace
