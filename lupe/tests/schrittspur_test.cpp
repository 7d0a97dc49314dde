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

} // namespace
