#include "numerik/register.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using num::Double;
using num::Extended;
using num::FpArt;
using num::GleitkommaFehler;
using num::Reg;
using num::Single;

// The limits of the register format (not of long double, which is wider on
// some processors).
const Extended kInf = std::numeric_limits<Extended>::infinity();
const Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
const Extended kMax = std::numeric_limits<Extended>::max();

// Which error an operation raises, if any.
std::optional<FpArt> fehlerVon(const std::function<void()>& f) {
  try {
    f();
  } catch (const GleitkommaFehler& e) {
    return e.art();
  }
  return std::nullopt;
}

// Table: description, operation, expected error (nullopt = none).
TEST(Register, FehlerTabelle) {
  struct Fall {
    const char* name;
    std::function<void()> op;
    std::optional<FpArt> erwartet;
  } faelle[] = {
      {"inf - inf", [] { (void)(Reg(kInf) - Reg(kInf)); }, FpArt::Ungueltig},
      {"inf + -inf", [] { (void)(Reg(kInf) + Reg(-kInf)); }, FpArt::Ungueltig},
      {"0 * inf", [] { (void)(Reg(0.0L) * Reg(kInf)); }, FpArt::Ungueltig},
      {"0 / 0", [] { (void)(Reg(0.0L) / Reg(0.0L)); }, FpArt::Ungueltig},
      {"inf / inf", [] { (void)(Reg(kInf) / Reg(kInf)); }, FpArt::Ungueltig},
      {"1 / 0", [] { (void)(Reg(1.0L) / Reg(0.0L)); }, FpArt::DivisionDurchNull},
      {"-5 / -0", [] { (void)(Reg(-5.0L) / Reg(-0.0L)); }, FpArt::DivisionDurchNull},
      {"max * 2", [] { (void)(Reg(kMax) * Reg(2)); }, FpArt::Ueberlauf},
      {"max + max", [] { (void)(Reg(kMax) + Reg(kMax)); }, FpArt::Ueberlauf},
      {"-max - max", [] { (void)(Reg(-kMax) - Reg(kMax)); }, FpArt::Ueberlauf},
      {"max / 0.5", [] { (void)(Reg(kMax) / Reg(0.5L)); }, FpArt::Ueberlauf},
      // IEEE rules on existing infinities and NaNs raise nothing.
      {"inf * 2", [] { (void)(Reg(kInf) * Reg(2)); }, std::nullopt},
      {"inf + 1", [] { (void)(Reg(kInf) + Reg(1)); }, std::nullopt},
      {"inf / 0", [] { (void)(Reg(kInf) / Reg(0.0L)); }, std::nullopt},
      {"nan + 1", [] { (void)(Reg(kNaN) + Reg(1)); }, std::nullopt},
      {"nan * 0", [] { (void)(Reg(kNaN) * Reg(0)); }, std::nullopt},
      {"1 / inf", [] { (void)(Reg(1) / Reg(kInf)); }, std::nullopt},
      // Underflow is silent.
      {"min * min", [] { (void)(Reg(LDBL_MIN) * Reg(LDBL_MIN)); }, std::nullopt},
      {"1e39 * 1", [] { (void)(Reg(1e39L) * Reg(1)); }, std::nullopt},
  };
  for (const auto& f : faelle) EXPECT_EQ(fehlerVon(f.op), f.erwartet) << f.name;
}

TEST(Register, Meldungstexte) {
  EXPECT_STREQ(GleitkommaFehler(FpArt::Ueberlauf).what(), "Gleitkommaüberlauf");
  EXPECT_STREQ(GleitkommaFehler(FpArt::DivisionDurchNull).what(), "Gleitkommadivision durch Null");
  EXPECT_STREQ(GleitkommaFehler(FpArt::Ungueltig).what(), "Ungültige Gleitkommaoperation");
}

TEST(Speichern, UeberlaufLaesstVariableUnveraendert) {
  Single s = 7.0f;
  const Reg gross = Reg(1e20f) * Reg(1e19f); // 1e39 in the register, no error there
  EXPECT_EQ(fehlerVon([&] { num::store(s, gross); }), FpArt::Ueberlauf);
  EXPECT_EQ(s, 7.0f);
  Double d = 0;
  EXPECT_EQ(fehlerVon([&] { num::store(d, gross); }), std::nullopt);
  EXPECT_EQ(d, static_cast<double>(Reg(1e20f).wert() * static_cast<long double>(1e19f)));

  Double d2 = 3.0;
  EXPECT_EQ(fehlerVon([&] { num::store(d2, Reg(1e308L) * Reg(10)); }), FpArt::Ueberlauf);
  EXPECT_EQ(d2, 3.0);
  Extended e = 0;
  EXPECT_EQ(fehlerVon([&] { num::store(e, Reg(1e308L) * Reg(10)); }), std::nullopt);
}

TEST(Speichern, GrenzenUndSonderwerte) {
  // Just below the rounding boundary to infinity: rounds to FLT_MAX, no error.
  const long double knappUnter = static_cast<long double>(FLT_MAX) * (1.0L + 0x1p-25L);
  Single s = 0;
  EXPECT_EQ(fehlerVon([&] { num::store(s, Reg(knappUnter)); }), std::nullopt);
  EXPECT_EQ(s, FLT_MAX);
  const long double grenze = static_cast<long double>(FLT_MAX) * (1.0L + 0x1p-24L);
  EXPECT_EQ(fehlerVon([&] { num::store(s, Reg(grenze)); }), FpArt::Ueberlauf);
  // Existing infinities and NaNs are stored without error.
  EXPECT_EQ(fehlerVon([&] { num::store(s, Reg(kInf)); }), std::nullopt);
  EXPECT_TRUE(std::isinf(s));
  EXPECT_EQ(fehlerVon([&] { num::store(s, Reg(kNaN)); }), std::nullopt);
  EXPECT_TRUE(std::isnan(s));
  // Underflow to a subnormal or zero is silent.
  EXPECT_EQ(fehlerVon([&] { num::store(s, Reg(1e-40L)); }), std::nullopt);
  EXPECT_EQ(std::fpclassify(s), FP_SUBNORMAL);
  EXPECT_EQ(fehlerVon([&] { num::store(s, Reg(1e-50L)); }), std::nullopt);
  EXPECT_EQ(s, 0.0f);
}

// One rounding to 64 bits in the register, a second at the store.
TEST(Register, RundetAufVierundsechzigBit) {
  const Reg eins(1.0L);
  const Reg klein(0x1p-64L);
  EXPECT_EQ((eins + klein).wert(), 1.0L); // tie to even
  EXPECT_EQ((eins + Reg(0x1p-63L)).wert(), 1.0L + 0x1p-63L);
  // (1e9 + 1)^2 is exact in 64 bits, not in 53.
  const Reg a(1e9f), b(1.0f);
  const Reg s = a + b;
  EXPECT_EQ((s * s).wert(), 1000000002000000001.0L);
}

} // namespace
