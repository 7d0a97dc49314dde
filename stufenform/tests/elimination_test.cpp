// The three eliminations on small systems whose values are exact in
// Extended, so every eliminated entry and every solution is known exactly.
#include "stufenform/logik/gleichungssystem.h"

#include "numerik/fehler.h"

#include <gtest/gtest.h>
#if SUITE_MIT_MPFR
#include <mpfr.h>
#endif

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using stufenform::Indexvektor;
using stufenform::TEquationSystem;

enum class Variante { Gauss1,
                      Gauss2,
                      Gauss3 };
enum class Schritt { Keiner,
                     Elimination,
                     Substitution };

const char* kDivision = "Gleitkommadivision durch Null";
const char* kUngueltig = "Ungültige Gleitkommaoperation";
const char* kUeberlauf = "Gleitkommaüberlauf";

TEquationSystem system(std::int32_t n, const std::vector<long double>& A,
                       const std::vector<long double>& b) {
  TEquationSystem s;
  s.n = n;
  for (std::int32_t i = 1; i <= n; ++i) {
    for (std::int32_t j = 1; j <= n; ++j) s.A(i, j) = A[static_cast<std::size_t>((i - 1) * n + j - 1)];
    s.b[i] = b[static_cast<std::size_t>(i - 1)];
  }
  return s;
}

struct Lauf {
  std::string fehler;
  Schritt schritt = Schritt::Keiner;
  bool abgebrochen = false; // Pivotfehler
  std::vector<std::string> warnungen;
  Indexvektor p;
};

// Elimination, then substitution, as the window runs them.
Lauf fuehreAus(TEquationSystem& s, Variante v) {
  Lauf l;
  const stufenform::Meldung warnung = [&l](const std::string& c, const std::string& t) {
    EXPECT_EQ(c, "Fehler");
    l.warnungen.push_back(t);
  };
  l.schritt = Schritt::Elimination;
  try {
    switch (v) {
    case Variante::Gauss1:
      s.EliminateForward();
      l.schritt = Schritt::Substitution;
      s.SubstituteBackward();
      break;
    case Variante::Gauss2:
      if (!s.EliminatePivot(l.p, warnung)) {
        l.abgebrochen = true;
        break;
      }
      l.schritt = Schritt::Substitution;
      s.SubstituteForward(l.p);
      break;
    case Variante::Gauss3:
      s.EliminateBackward();
      l.schritt = Schritt::Substitution;
      s.SubstituteForward();
      break;
    }
    l.schritt = Schritt::Keiner;
  } catch (const num::Fehler& f) {
    l.fehler = f.what();
  }
  return l;
}

// Columns: case, n, A, b, variant, A and b after the elimination (empty: not
// checked), x (empty: no solution), "_A[z,p0] = 0.0" warnings, Pivotfehler,
// error text and the step that raises it.
struct Fall {
  const char* name;
  std::int32_t n;
  std::vector<long double> A, b;
  Variante variante;
  std::vector<long double> Anach, bNach, x;
  int nullWarnungen;
  bool pivotfehler;
  const char* fehler;
  Schritt schritt;
};
// The case's name stands for it in test listings (not its bytes).
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

const std::vector<Fall>& faelle() {
  using enum Variante;
  using enum Schritt;
  static const std::vector<Fall> f = {
      // The example: rows (1, 2 | 5) and (3, 4 | 6).
      {"Beispiel_Gauss1", 2, {1, 2, 3, 4}, {5, 6}, Gauss1, {1, 2, 0, -2}, {5, -9}, {-4, 4.5L}, 0, false, "", Keiner},
      // Pivot A[2,2] = 4, multiplier 0.5: row 1 becomes (-0.5 | 2), row 2 stays.
      {"Beispiel_Gauss2", 2, {1, 2, 3, 4}, {5, 6}, Gauss2, {-0.5L, 2, 3, 4}, {2, 6}, {-4, 4.5L}, 0, false, "", Keiner},
      // Column 2 above the diagonal keeps its 2 from the file.
      {"Beispiel_Gauss3", 2, {1, 2, 3, 4}, {5, 6}, Gauss3, {-0.5L, 2, 3, 4}, {2, 6}, {-4, 4.5L}, 0, false, "", Keiner},
      // A[1,1] = 0.
      {"NullOben_Gauss1", 2, {0, 1, 1, 1}, {1, 2}, Gauss1, {}, {}, {}, 0, false, kDivision, Elimination},
      {"NullOben_Gauss2", 2, {0, 1, 1, 1}, {1, 2}, Gauss2, {}, {}, {1, 1}, 0, false, "", Keiner},
      {"NullOben_Gauss3", 2, {0, 1, 1, 1}, {1, 2}, Gauss3, {}, {}, {1, 1}, 0, false, "", Keiner},
      // A[2,2] = 0.
      {"NullUnten_Gauss1", 2, {1, 1, 1, 0}, {2, 1}, Gauss1, {}, {}, {1, 1}, 0, false, "", Keiner},
      {"NullUnten_Gauss2", 2, {1, 1, 1, 0}, {2, 1}, Gauss2, {}, {}, {1, 1}, 0, false, "", Keiner},
      {"NullUnten_Gauss3", 2, {1, 1, 1, 0}, {2, 1}, Gauss3, {}, {}, {}, 0, false, kDivision, Elimination},
      // Regular with a zero diagonal.
      {"NullDiagonale_Gauss1", 2, {0, 1, 1, 0}, {1, 1}, Gauss1, {}, {}, {}, 0, false, kDivision, Elimination},
      {"NullDiagonale_Gauss2", 2, {0, 1, 1, 0}, {1, 1}, Gauss2, {0, 1, 1, 0}, {1, 1}, {}, 0, true, "", Keiner},
      {"NullDiagonale_Gauss3", 2, {0, 1, 1, 0}, {1, 1}, Gauss3, {}, {}, {}, 0, false, kDivision, Elimination},
      // Identity: Gauss2 warns twice in its first step and once in its second.
      {"Einheit_Gauss1", 3, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 2, 3}, Gauss1, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 2, 3}, {1, 2, 3}, 0, false, "", Keiner},
      {"Einheit_Gauss2", 3, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 2, 3}, Gauss2, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 2, 3}, {1, 2, 3}, 3, false, "", Keiner},
      {"Einheit_Gauss3", 3, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 2, 3}, Gauss3, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 2, 3}, {1, 2, 3}, 0, false, "", Keiner},
      // The eliminated entry is the computed 4 - 2·2.
      {"Rest_Gauss1", 2, {2, 1, 4, 3}, {3, 7}, Gauss1, {2, 1, 0, 1}, {3, 1}, {1, 1}, 0, false, "", Keiner},
      // 0/0 for the multiplier.
      {"NullSpalte_Gauss1", 2, {0, 1, 0, 1}, {1, 1}, Gauss1, {}, {}, {}, 0, false, kUngueltig, Elimination},
      {"NullSpalte_Gauss3", 2, {1, 0, 1, 0}, {1, 1}, Gauss3, {}, {}, {}, 0, false, kUngueltig, Elimination},
      // Singular: the zero diagonal is met during substitution.
      {"Singulaer_Gauss1", 2, {1, 1, 1, 1}, {2, 3}, Gauss1, {1, 1, 0, 0}, {2, 1}, {}, 0, false, kDivision, Substitution},
      {"Singulaer00_Gauss1", 2, {1, 1, 1, 1}, {2, 2}, Gauss1, {1, 1, 0, 0}, {2, 0}, {}, 0, false, kUngueltig, Substitution},
      {"Singulaer_Gauss3", 2, {1, 1, 1, 1}, {2, 3}, Gauss3, {0, 1, 1, 1}, {-1, 3}, {}, 0, false, kDivision, Substitution},
      // The last diagonal entry of Gauss2 is not tested: 1/0 and 0/0 there.
      {"Singulaer_Gauss2", 2, {1, 1, 1, 1}, {2, 3}, Gauss2, {1, 1, 1, 0}, {2, 1}, {}, 0, false, kDivision, Substitution},
      {"Singulaer00_Gauss2", 2, {1, 1, 1, 1}, {2, 2}, Gauss2, {1, 1, 1, 0}, {2, 0}, {}, 0, false, kUngueltig, Substitution},
      // A huge multiplier.
      {"Ueberlauf_Gauss1", 2, {1e-4000L, 1, 1e4000L, 1}, {1, 1}, Gauss1, {}, {}, {}, 0, false, kUeberlauf, Elimination},
      {"Ueberlauf_Gauss3", 2, {1, 1e4000L, 1, 1e-4000L}, {1, 1}, Gauss3, {}, {}, {}, 0, false, kUeberlauf, Elimination},
      // The pivot test: below 1E-11 ends the run, 1E-11 itself passes.
      {"PivotKlein_Gauss2", 2, {1e-12L, 0, 0, 1e-12L}, {1, 1}, Gauss2, {}, {}, {}, 0, true, "", Keiner},
      {"PivotSchwelle_Gauss2", 2, {1e-11L, 0, 0, 1e-11L}, {1e-11L, 1e-11L}, Gauss2, {}, {}, {1, 1}, 1, false, "", Keiner},
      {"PivotKnappDarunter_Gauss2", 2, {0x1.5fp-37L, 0, 0, 0x1.5fp-37L}, {1, 1}, Gauss2, {}, {}, {}, 0, true, "", Keiner},
  };
  return f;
}

class Eliminationen : public ::testing::TestWithParam<Fall> {};

TEST_P(Eliminationen, Ergebnis) {
  const Fall& f = GetParam();
  TEquationSystem s = system(f.n, f.A, f.b);
  s.x.fill(-99);
  const Lauf l = fuehreAus(s, f.variante);

  EXPECT_EQ(l.fehler, f.fehler);
  EXPECT_EQ(l.schritt, f.schritt);
  EXPECT_EQ(l.abgebrochen, f.pivotfehler);
  std::vector<std::string> erwartet(static_cast<std::size_t>(f.nullWarnungen), "_A[z,p0] = 0.0");
  if (f.pivotfehler) erwartet.push_back("Pivotfehler");
  EXPECT_EQ(l.warnungen, erwartet);

  for (std::int32_t i = 1; i <= f.n; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    for (std::int32_t j = 1; j <= f.n && !f.Anach.empty(); ++j) {
      EXPECT_EQ(s.A(i, j), f.Anach[k * static_cast<std::size_t>(f.n) + static_cast<std::size_t>(j - 1)])
          << "A[" << i << "," << j << "]";
    }
    if (!f.bNach.empty()) {
      EXPECT_EQ(s.b[i], f.bNach[k]) << "b[" << i << "]";
    }
    if (!f.x.empty()) {
      EXPECT_EQ(s.x[i], f.x[k]) << "x[" << i << "]";
    }
  }
  if (f.pivotfehler) {
    EXPECT_EQ(s.x[1], -99.0L);
  }
}

INSTANTIATE_TEST_SUITE_P(Stufenform, Eliminationen, ::testing::ValuesIn(faelle()),
                         [](const auto& fall) { return std::string(fall.param.name); });

// Gauss2 reorders p, never the rows: on a tie the lower position wins.
TEST(EliminatePivot, Reihenfolge) {
  struct PivotFall {
    std::vector<long double> A;
    std::vector<std::int32_t> p;
  };
  const PivotFall faelle[] = {
      {{2, 1, 1, -2}, {2, 1}}, // |2| = |-2|: position 1, q = 1
      {{1, 2, 3, 4}, {1, 2}},  // 4 is larger: position 2, no exchange
      {{5, 1, 1, 3}, {2, 1}},
  };
  for (const PivotFall& f : faelle) {
    TEquationSystem s = system(2, f.A, {1, 1});
    Indexvektor p;
    ASSERT_TRUE(s.EliminatePivot(p, [](const std::string&, const std::string&) {}));
    EXPECT_EQ(p[1], f.p[0]);
    EXPECT_EQ(p[2], f.p[1]);
    for (std::int32_t r = 3; r <= 40; ++r) EXPECT_EQ(p[r], r);
  }
}

// n above 40 never indexes past the arrays: the range check stops it.
TEST(Eliminationen, BereichsPruefung) {
  for (const Variante v : {Variante::Gauss1, Variante::Gauss2, Variante::Gauss3}) {
    TEquationSystem s;
    for (std::int32_t i = 1; i <= 40; ++i) s.A(i, i) = 1;
    s.n = 41;
    EXPECT_EQ(fuehreAus(s, v).fehler, "Fehler bei Bereichsprüfung");
  }
}

#if SUITE_MIT_MPFR // (not in WebAssembly, which has no MPFR yet)

// ---- Grouping, against the same steps carried out in MPFR -----------------------

// Values that are not exact in binary make every grouping visible: a·b/c
// and a·(b/c), b - f·a and (b - f)·a differ in the last bits.
class Referenz {
public:
  explicit Referenz(const TEquationSystem& s) : n_(s.n) {
    for (std::int32_t i = 1; i <= n_; ++i) {
      for (std::int32_t j = 1; j <= n_; ++j) setze(A(i, j), static_cast<long double>(s.A(i, j)));
      setze(b(i), static_cast<long double>(s.b[i]));
      setze(x(i), 0.0L);
    }
    mpfr_init2(f_, 64);
    mpfr_init2(t_, 64);
  }
  ~Referenz() {
    for (auto& v : werte_) mpfr_clear(v.m);
    mpfr_clear(f_);
    mpfr_clear(t_);
  }

  mpfr_ptr A(std::int32_t i, std::int32_t j) { return wert((i - 1) * 40 + j - 1); }
  mpfr_ptr b(std::int32_t i) { return wert(1600 + i - 1); }
  mpfr_ptr x(std::int32_t i) { return wert(1640 + i - 1); }

  void Gauss1() {
    for (std::int32_t k = 1; k <= n_ - 1; ++k)
      for (std::int32_t i = k + 1; i <= n_; ++i) {
        mpfr_div(f_, A(i, k), A(k, k), MPFR_RNDN);
        minusProdukt(b(i), b(k), f_);
        for (std::int32_t j = k; j <= n_; ++j) minusProdukt(A(i, j), A(k, j), f_);
      }
    for (std::int32_t i = 1; i <= n_; ++i) mpfr_set(x(i), b(i), MPFR_RNDN);
    for (std::int32_t i = n_; i >= 1; --i) {
      for (std::int32_t j = i + 1; j <= n_; ++j) minusProdukt(x(i), x(j), A(i, j));
      mpfr_div(x(i), x(i), A(i, i), MPFR_RNDN);
    }
  }

  void Gauss3() {
    for (std::int32_t m = n_; m >= 2; --m)
      for (std::int32_t i = 1; i <= m - 1; ++i) {
        minusProduktDurch(b(i), b(m), A(i, m), A(m, m));
        for (std::int32_t j = 1; j <= m - 1; ++j) minusProduktDurch(A(i, j), A(i, m), A(m, j), A(m, m));
      }
    for (std::int32_t i = 1; i <= n_; ++i) mpfr_set(x(i), b(i), MPFR_RNDN);
    for (std::int32_t i = 1; i <= n_; ++i) {
      for (std::int32_t j = 1; j <= i - 1; ++j) minusProdukt(x(i), x(j), A(i, j));
      mpfr_div(x(i), x(i), A(i, i), MPFR_RNDN);
    }
  }

  // Gauss2 with the order p the tested code chose (checked separately).
  void Gauss2(const Indexvektor& p) {
    for (std::int32_t m = n_; m >= 2; --m) {
      const std::int32_t q = p[m];
      for (std::int32_t i = 1; i <= m - 1; ++i) {
        const std::int32_t r = p[i];
        if (mpfr_zero_p(A(r, q))) continue;
        mpfr_div(f_, A(r, q), A(q, q), MPFR_RNDN);
        minusProdukt(b(r), f_, b(q));
        for (std::int32_t j = 1; j <= m - 1; ++j) minusProdukt(A(r, p[j]), f_, A(q, p[j]));
      }
    }
    for (std::int32_t i = 1; i <= n_; ++i) mpfr_set(x(i), b(i), MPFR_RNDN);
    for (std::int32_t i = 1; i <= n_; ++i) {
      const std::int32_t r = p[i];
      for (std::int32_t j = 1; j <= i - 1; ++j) minusProdukt(x(r), x(p[j]), A(r, p[j]));
      mpfr_div(x(r), x(r), A(r, r), MPFR_RNDN);
    }
  }

  static long double ld(mpfr_srcptr v) { return mpfr_get_ld(v, MPFR_RNDN); }

private:
  struct Wert {
    Wert() { mpfr_init2(m, 64); }
    mpfr_t m;
  };
  mpfr_ptr wert(std::int32_t k) { return werte_[static_cast<std::size_t>(k)].m; }
  static void setze(mpfr_ptr v, long double w) { mpfr_set_ld(v, w, MPFR_RNDN); }
  // z := z - (a·b), each operation rounded.
  void minusProdukt(mpfr_ptr z, mpfr_srcptr a, mpfr_srcptr b) {
    mpfr_mul(t_, a, b, MPFR_RNDN);
    mpfr_sub(z, z, t_, MPFR_RNDN);
  }
  // z := z - (a·b)/c, each operation rounded.
  void minusProduktDurch(mpfr_ptr z, mpfr_srcptr a, mpfr_srcptr b, mpfr_srcptr c) {
    mpfr_mul(t_, a, b, MPFR_RNDN);
    mpfr_div(t_, t_, c, MPFR_RNDN);
    mpfr_sub(z, z, t_, MPFR_RNDN);
  }

  std::int32_t n_;
  std::vector<Wert> werte_ = std::vector<Wert>(1680);
  mpfr_t f_, t_;
};

TEST(Eliminationen, GruppierungWieBeschrieben) {
  // A 5-by-5 system of decimal fractions (no value exact in binary).
  const char* text = "5\n"
                     "0.3 1.7 2.9 -0.11 4.3 1.1\n"
                     "2.3 0.7 -1.9 3.13 0.37 2.2\n"
                     "1.9 -2.1 0.13 0.7 1.3 3.3\n"
                     "-0.7 3.1 1.1 2.9 0.3 4.4\n"
                     "0.1 0.2 0.3 0.4 9.5 5.5\n";
  for (const Variante v : {Variante::Gauss1, Variante::Gauss2, Variante::Gauss3}) {
    TEquationSystem s;
    ASSERT_TRUE(s.ReadSystemAusText(text, [](const std::string&, const std::string&) {}));
    Referenz r(s);
    const Lauf l = fuehreAus(s, v);
    ASSERT_EQ(l.fehler, "");
    if (v == Variante::Gauss1) r.Gauss1();
    if (v == Variante::Gauss2) r.Gauss2(l.p);
    if (v == Variante::Gauss3) r.Gauss3();
    for (std::int32_t i = 1; i <= 5; ++i) {
      for (std::int32_t j = 1; j <= 5; ++j) EXPECT_EQ(s.A(i, j), Referenz::ld(r.A(i, j)));
      EXPECT_EQ(s.b[i], Referenz::ld(r.b(i)));
      EXPECT_EQ(s.x[i], Referenz::ld(r.x(i))) << "Variante " << static_cast<int>(v) << " x" << i;
    }
  }
}

#endif // SUITE_MIT_MPFR

// The pivot report: each pivot in the order of use with its value as its
// step begins, the substitution's last diagonal entry included, and the
// pivot at which a run ends. A = (1, 2; 3, 4): Gauss1 uses 1, then
// 4 - 3·2 = -2; Gauss2 and Gauss3 use 4, then 1 - 0.5·3 = -0.5.
TEST(Pivotmelder, ReihenfolgeUndWerte) {
  using Gemeldet = std::vector<std::pair<std::int32_t, long double>>;
  struct Meldefall {
    Variante v;
    std::vector<long double> A, b;
    Gemeldet pivots;
    std::string fehler;
  };
  const Meldefall faelle[] = {
      {Variante::Gauss1, {1, 2, 3, 4}, {5, 6}, {{1, 1.0L}, {2, -2.0L}}, ""},
      {Variante::Gauss2, {1, 2, 3, 4}, {5, 6}, {{2, 4.0L}, {1, -0.5L}}, ""},
      {Variante::Gauss3, {1, 2, 3, 4}, {5, 6}, {{2, 4.0L}, {1, -0.5L}}, ""},
      // The run ends at a zero pivot, which has been reported.
      {Variante::Gauss1, {0, 1, 1, 1}, {1, 2}, {{1, 0.0L}}, kDivision},
      {Variante::Gauss3, {1, 1, 1, 0}, {2, 1}, {{2, 0.0L}}, kDivision},
      // Pivotfehler: the failing pivot is reported before its test.
      {Variante::Gauss2, {0, 1, 1, 0}, {1, 1}, {{1, 0.0L}}, ""},
  };
  for (const Meldefall& f : faelle) {
    TEquationSystem s = system(2, f.A, f.b);
    Gemeldet gemeldet;
    const stufenform::Pivotmelder melder = [&](std::int32_t q, num::Extended p) { gemeldet.emplace_back(q, p); };
    const stufenform::Meldung still = [](const std::string&, const std::string&) {};
    std::string fehler;
    try {
      switch (f.v) {
      case Variante::Gauss1: s.EliminateForward(melder); break;
      case Variante::Gauss2: {
        Indexvektor p;
        s.EliminatePivot(p, still, melder);
        break;
      }
      case Variante::Gauss3: s.EliminateBackward(melder); break;
      }
    } catch (const num::Fehler& e) {
      fehler = e.what();
    }
    EXPECT_EQ(gemeldet, f.pivots) << "Variante " << static_cast<int>(f.v);
    EXPECT_EQ(fehler, f.fehler);
  }
}

} // namespace
