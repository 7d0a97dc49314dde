#include "lupe/logik/rauschen.h"

#include "davadur/logik/horner.h"
#include "lupe/logik/dezimal.h"
#include "lupe/logik/extended.h"
#include "numerik/register.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace lupe {

using num::Extended;

namespace {

// Grid indices and P's coefficients as exact rationals. They are below 2^31
// (the largest grid has 2·10^8 steps), so GMP takes them as long, also where
// long has 32 bits and std::int64_t is no long (WebAssembly).
mpq_class ganz(std::int64_t k) { return mpq_class(static_cast<long>(k)); }

int vorzeichen(const mpq_class& v) { return sgn(v); }

// A binary format by its significant bits and the exponent of its smallest
// normal number.
struct Format {
  int bits;
  long kleinsterExponent;
};
constexpr Format kRegister{64, -16382};
constexpr Format kSingle{24, -126};
constexpr Format kDouble{53, -1022};

// The largest possible rounding error of one operation (to nearest) whose
// rounded result is v: u·|v| with u = 2^−bits when |v| is at least the
// smallest normal number 2^e (also when the exact result lay below 2^e and
// rounded up to it), else half the spacing of the subnormals, 2^(e − bits).
mpq_class rundungsfehler(const mpq_class& v, Format f) {
  const mpq_class b = abs(v);
  // log2|v| exceeds the difference of the bit lengths of numerator and
  // denominator less 1: far enough above 2^e, no exact comparison is needed.
  const auto laenge = [](const mpz_class& z) { return static_cast<long>(mpz_sizeinbase(z.get_mpz_t(), 2)); };
  if (b != 0 && laenge(b.get_num()) - laenge(b.get_den()) > f.kleinsterExponent + 1)
    return b * ZweiHoch(-f.bits);
  return b >= ZweiHoch(f.kleinsterExponent) ? mpq_class(b * ZweiHoch(-f.bits))
                                            : ZweiHoch(f.kleinsterExponent - f.bits);
}

template <class T> T alsTyp(Extended x) {
  if constexpr (std::is_same_v<T, num::Single>)
    return ZuSingle(x);
  else if constexpr (std::is_same_v<T, num::Double>)
    return ZuDouble(x);
  else
    return x;
}

// P at x as the scan in T computes it, with its running error bound.
//
// Horner's scheme in the register (u = 2^−64), x exact in it:
//   r_5 = c_5;  π_i = fl(r_(i+1)·x),  r_i = fl(π_i + c_i)   (i = 4 … 0).
// With the exact partial values p_5 = c_5, p_i = p_(i+1)·x + c_i and the
// rounding errors σ_i = r_(i+1)·x − π_i, ρ_i = π_i + c_i − r_i, the error
// e_i = r_i − p_i obeys e_5 = 0 and e_i = e_(i+1)·x − σ_i − ρ_i, so
//   |e_i| <= μ_i,   μ_5 = 0,   μ_i = |x|·μ_(i+1) + δ(π_i) + δ(r_i),
// where δ(v) bounds the error of an operation with the rounded result v
// (Rundungsfehler). The store of r_0 into T adds δ_T(p) (nothing for
// Extended, which is the register's own format):
//   |p − P(x)| <= μ_0 + δ_T(p).
// μ is summed exactly from the computed values, so the bound holds as it
// stands; it is not an estimate.
template <class T> Auswertung werteIn(Extended x) {
  const T xt = alsTyp<T>(x);
  if (!(Breit(xt) == x)) throw std::invalid_argument("Die Abszisse ist kein Wert des Typs");
  const mpq_class X = ExaktVon(x);
  // The scan's own steps (davadur::Horner), each product and sum seen.
  mpq_class mu = 0;
  davadur::Horner(num::Reg(x), [&](num::Reg pi, num::Reg r) {
    mu = abs(X) * mu + rundungsfehler(ExaktVon(pi.wert()), kRegister) +
         rundungsfehler(ExaktVon(r.wert()), kRegister);
  });
  // The stored value comes from the scan's own kernel.
  const Extended p = Breit(davadur::PolynomWert<T>(xt));
  if constexpr (std::is_same_v<T, num::Single>)
    mu += rundungsfehler(ExaktVon(p), kSingle);
  else if constexpr (std::is_same_v<T, num::Double>)
    mu += rundungsfehler(ExaktVon(p), kDouble);
  return {p, PExakt(X), mu};
}

// A real root of P: an approximation and whether x lies above it (exact).
struct Wurzel {
  double naeherung;
  bool (*darueber)(const mpq_class& x);
};
const Wurzel kWurzeln[] = {
    {45.0 / 17, [](const mpq_class& x) { return 17 * x > 45; }},
    {82.0 / 31, [](const mpq_class& x) { return 31 * x > 82; }},
    {37.0 / 14, [](const mpq_class& x) { return 14 * x > 37; }},
    {std::sqrt(7.0), [](const mpq_class& x) { return x > 0 && x * x > 7; }},
    {-std::sqrt(7.0), [](const mpq_class& x) { return x > 0 || x * x < 7; }},
};

// The smallest k in 0 … n with x_k above the root (n: none on the grid).
std::int64_t ersterDarueber(const davadur::Raster& r, const Wurzel& w) {
  // Estimate from the approximation, then step to the exact answer.
  const mpq_class t = (mpq_class(w.naeherung) - ExaktVon(r.x0)) / ExaktVon(r.d);
  std::int64_t k = 0;
  if (t >= ganz(r.n))
    k = r.n;
  else if (t > 0)
    k = std::min<std::int64_t>(r.n, static_cast<std::int64_t>(t.get_d()) + 1);
  while (k > 0 && w.darueber(AbszisseExakt(r, k - 1))) --k;
  while (k < r.n && !w.darueber(AbszisseExakt(r, k))) ++k;
  return k;
}

} // namespace

mpq_class PExakt(const mpq_class& x) {
  const auto& c = davadur::kKoeffizienten;
  mpq_class r = ganz(c[0]);
  for (int i = 1; i < 6; ++i) r = r * x + ganz(c[i]);
  return r;
}

davadur::Raster RasterVon(Genauigkeit g) {
  switch (g) {
  case Genauigkeit::Single: return davadur::RasterDerSuche<num::Single>();
  case Genauigkeit::Double: return davadur::RasterDerSuche<num::Double>();
  case Genauigkeit::Extended: break;
  }
  return davadur::RasterDerSuche<Extended>();
}

mpq_class AbszisseExakt(const davadur::Raster& r, std::int64_t k) {
  return ExaktVon(r.x0) + ganz(k) * ExaktVon(r.d);
}

// Exact in the register: the grid's guarantee (davadur::Raster).
Extended Abszisse(const davadur::Raster& r, std::int64_t k) {
  return r.x0 + static_cast<Extended>(k) * r.d;
}

std::vector<davadur::Meldung> Suche(Genauigkeit g, num::Fortschritt& balken, int faeden) {
  struct Verworfen final : num::Zeilenliste {
    void Clear() override {}
    void Add(const std::string&) override {}
  } memo;
  std::vector<davadur::Meldung> m;
  switch (g) {
  case Genauigkeit::Single: davadur::polynom_single(memo, balken, faeden, &m); break;
  case Genauigkeit::Double: davadur::polynom_double(memo, balken, faeden, &m); break;
  case Genauigkeit::Extended: davadur::polynom_extended(memo, balken, faeden, &m); break;
  }
  return m;
}

Blockwiedergabe::Blockwiedergabe() = default;
Blockwiedergabe::~Blockwiedergabe() = default;

davadur::Blocksuche& Blockwiedergabe::suche(Genauigkeit g) {
  auto& s = suchen_[static_cast<std::size_t>(g)];
  if (!s) s = std::make_unique<davadur::Blocksuche>(g);
  return *s;
}

std::string Blockwiedergabe::RechneBlock(Genauigkeit g, std::size_t i) { return suche(g).RechneBlock(i); }

std::size_t Blockwiedergabe::Beginne(Genauigkeit g) {
  gewaehlt_ = g;
  meldungen_.clear();
  suche(g).Beginne(stand_, stand_, &meldungen_);
  return suche(g).Bloecke();
}

bool Blockwiedergabe::Nimm(std::string_view block) { return suche(gewaehlt_).Nimm(block); }

Rauschbild Blockwiedergabe::Beende() {
  exakt_ = suche(gewaehlt_).Beende().exakt;
  return Beurteile(gewaehlt_, RasterVon(gewaehlt_), meldungen_);
}

std::vector<davadur::Meldung> MeldungenAusBytes(std::string_view bytes) {
  if (bytes.size() % sizeof(davadur::Meldung) != 0) throw std::invalid_argument(kMeldungenUnvollstaendig);
  std::vector<davadur::Meldung> m(bytes.size() / sizeof(davadur::Meldung));
  if (!m.empty()) std::memcpy(static_cast<void*>(m.data()), bytes.data(), m.size() * sizeof(davadur::Meldung));
  return m;
}

Auswertung Werte(Genauigkeit g, Extended x) {
  switch (g) {
  case Genauigkeit::Single: return werteIn<num::Single>(x);
  case Genauigkeit::Double: return werteIn<num::Double>(x);
  case Genauigkeit::Extended: break;
  }
  return werteIn<Extended>(x);
}

double FehlerUlp(Genauigkeit g, Extended p, const mpq_class& exakt) {
  // Significant bits and the exponent of the smallest spacing of each type.
  const int bits = g == Genauigkeit::Single ? 24 : g == Genauigkeit::Double ? 53
                                                                            : 64;
  const long kleinster = g == Genauigkeit::Single ? -149 : g == Genauigkeit::Double ? -1074
                                                                                    : -16445;
  return mpq_class((ExaktVon(p) - exakt) / UlpBei(exakt, bits, kleinster)).get_d();
}

double RichtigeZiffern(Extended p, const mpq_class& exakt) {
  const mpq_class fehler = ExaktVon(p) - exakt;
  if (fehler == 0) return std::numeric_limits<double>::infinity();
  return std::max(0.0, Log10Betrag(exakt) - Log10Betrag(fehler));
}

Rauschbild Beurteile(Genauigkeit g, const davadur::Raster& r,
                     const std::vector<davadur::Meldung>& meldungen) {
  Rauschbild b;
  std::set<std::int64_t> gemeldet;
  const mpq_class x0 = ExaktVon(r.x0), d = ExaktVon(r.d);
  for (const davadur::Meldung& m : meldungen) {
    const mpq_class q = (ExaktVon(m.x) - x0) / d;
    // A report is never at x0: the first iteration compares P(x0) with itself.
    if (q.get_den() != 1 || q < 1 || q >= ganz(r.n))
      throw std::invalid_argument("Eine Meldung liegt nicht auf den Abszissen der Suche");
    const std::int64_t k = q.get_num().get_si();
    Wechsel w{k, Abszisse(r, k - 1), m.x, Werte(g, Abszisse(r, k - 1)), Werte(g, m.x), false};
    if (!(w.bei.p == m.p))
      throw std::invalid_argument("Eine Meldung passt nicht zum Wert der Suche an ihrer Abszisse");
    w.echt = vorzeichen(w.vorher.exakt) * vorzeichen(w.bei.exakt) < 0;
    ++(w.echt ? b.echt : b.rauschen);
    gemeldet.insert(k);
    b.wechsel.push_back(std::move(w));
  }
  b.exakteWechsel = ExakteWechsel(r);
  for (const std::int64_t k : b.exakteWechsel)
    if (!gemeldet.count(k)) ++b.verpasst;
  return b;
}

std::vector<std::int64_t> ExakteWechsel(const davadur::Raster& r) {
  // Between two abscissas with no root in [x_(k−1), x_k] P keeps its sign,
  // so only the steps that hold a root can change it: there the exact signs
  // decide (two roots in one step would cancel).
  std::set<std::int64_t> schritte;
  for (const Wurzel& w : kWurzeln) {
    const std::int64_t k = ersterDarueber(r, w);
    if (k >= 1 && k < r.n) schritte.insert(k);
  }
  std::vector<std::int64_t> wechsel;
  for (const std::int64_t k : schritte)
    if (vorzeichen(PExakt(AbszisseExakt(r, k - 1))) * vorzeichen(PExakt(AbszisseExakt(r, k))) < 0)
      wechsel.push_back(k);
  return wechsel;
}

std::string Zaehlzeile(const Rauschbild& b) {
  return "echt: " + std::to_string(b.echt) + "   Rundungsrauschen: " + std::to_string(b.rauschen) +
         "   verpasst: " + std::to_string(b.verpasst);
}

std::vector<Umgebungspunkt> Umgebung(Genauigkeit g, const davadur::Raster& r, std::int64_t mitte,
                                     int breite) {
  std::vector<Umgebungspunkt> punkte;
  const std::int64_t von = std::max<std::int64_t>(0, mitte - breite);
  const std::int64_t bis = std::min<std::int64_t>(r.n - 1, mitte + breite);
  for (std::int64_t k = von; k <= bis; ++k) {
    const Extended x = Abszisse(r, k);
    punkte.push_back({k, x, Werte(g, x)});
  }
  return punkte;
}

std::string PolynomText() {
  static constexpr const char* kPotenz[6] = {"x⁵", "x⁴", "x³", "x²", "x", ""};
  std::string t = "P(x) = ";
  for (int i = 0; i < 6; ++i) {
    const std::int64_t c = davadur::kKoeffizienten[i];
    if (i > 0) t += c < 0 ? " − " : " + ";
    else if (c < 0) t += "−";
    t += std::to_string(c < 0 ? -c : c) + kPotenz[i];
  }
  return t + " = (17x − 45)(31x − 82)(14x − 37)(x² − 7)";
}

std::string WarumKeinVorzeichen() {
  return "Wo das Band die Null einschließt, kann der Rundungsfehler der Auswertung größer sein als "
         "|P(x)| selbst, und der berechnete Wert kann dort jedes Vorzeichen haben: Sein Vorzeichen "
         "sagt nichts über das Vorzeichen von P(x).";
}

} // namespace lupe
