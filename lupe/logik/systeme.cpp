#include "lupe/logik/systeme.h"

#include "lupe/logik/dezimal.h"
#include "lupe/logik/extended.h"

#include "davadur/logik/gleichungen.h"
#include "stufenform/logik/gleichungssystem.h"
#include "numerik/fehler.h"
#include "numerik/ganzzahl.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace lupe {

using num::Extended;

namespace {

constexpr int kExtendedBits = 64;
constexpr long kExtendedKleinster = -16445;

using Matrix = std::vector<std::vector<mpz_class>>;

std::atomic<std::int64_t> anzahlVergleiche{0};

// Counts the steps of one comparison into its progress, when it has one.
struct Schritte {
  num::Fortschritt* fortschritt = nullptr;
  int position = 0;
  void weiter() {
    if (fortschritt) fortschritt->SetPosition(++position);
  }
};

std::optional<Gleichungen> ausSystem(const stufenform::TEquationSystem& s, bool gelesen) {
  if (!gelesen) return std::nullopt;
  Gleichungen g;
  g.n = s.n;
  for (int i = 1; i <= s.n; ++i) {
    for (int j = 1; j <= s.n; ++j) g.A.push_back(s.A(i, j));
    g.b.push_back(s.b[i]);
  }
  return g;
}

bool alleEndlich(const Gleichungen& g) {
  const auto endlich = [](Extended x) { return IstEndlich(x); };
  return std::all_of(g.A.begin(), g.A.end(), endlich) && std::all_of(g.b.begin(), g.b.end(), endlich);
}

// Every stored value is a multiple of 2^einheitVon(g): A and b as integers of
// that unit have the same solution and pivots scaled by 2^-Einheit.
long einheitVon(const Gleichungen& g) {
  long k = 0;
  for (const auto* werte : {&g.A, &g.b})
    for (const Extended x : *werte)
      if (x != Extended(0)) k = std::min(k, TiefsterExponent(x));
  return k;
}

// A rough measure of the work of one exact elimination: step k multiplies
// (n - k)^2 pairs of integers of about k times the entries' bits, at a cost
// that grows like their size to the power 1.5.
double aufwand(const Gleichungen& g) {
  const long einheit = einheitVon(g);
  long bits = 1;
  for (const auto* werte : {&g.A, &g.b})
    for (const Extended x : *werte)
      if (x != Extended(0)) bits = std::max(bits, TiefsterExponent(x) + 64 - einheit);
  double gesamt = 0;
  for (int k = 1; k < g.n; ++k)
    gesamt += static_cast<double>(g.n - k) * (g.n - k) * std::pow(static_cast<double>(k) * static_cast<double>(bits), 1.5);
  return gesamt;
}

// Here about half a second per elimination; four of them are done.
constexpr double kHoechsterAufwand = 1.5e10;
// The inverse's Gauss-Jordan works on all rows and twice the columns: about
// six times one elimination.
constexpr double kJordanFaktor = 6;

// One fraction-free (Bareiss) step on rows and columns after k: every entry
// becomes a minor of the starting matrix, so each division is exact.
void bareissSchritt(Matrix& m, std::size_t k, const mpz_class& vorher) {
  for (std::size_t i = k + 1; i < m.size(); ++i) {
    for (std::size_t j = k + 1; j < m[i].size(); ++j) {
      m[i][j] = m[i][j] * m[k][k] - m[i][k] * m[k][j];
      mpz_divexact(m[i][j].get_mpz_t(), m[i][j].get_mpz_t(), vorher.get_mpz_t());
    }
    m[i][k] = 0;
  }
}

// The exact solution, or nothing when the system is singular.
std::optional<std::vector<mpq_class>> exakteLoesung(const Gleichungen& g, Schritte& schritte) {
  const auto n = static_cast<std::size_t>(g.n);
  const long einheit = einheitVon(g);
  Matrix m(n, std::vector<mpz_class>(n + 1));
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) m[i][j] = AlsGanzzahl(g.A[i * n + j], einheit);
    m[i][n] = AlsGanzzahl(g.b[i], einheit);
  }
  mpz_class vorher = 1;
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t r = k;
    while (r < n && sgn(m[r][k]) == 0) ++r;
    if (r == n) return std::nullopt;
    std::swap(m[r], m[k]);
    bareissSchritt(m, k, vorher);
    vorher = m[k][k];
    schritte.weiter();
  }
  std::vector<mpq_class> x(n);
  for (std::size_t i = n; i-- > 0;) {
    mpq_class rest(m[i][n]);
    for (std::size_t j = i + 1; j < n; ++j) rest -= mpq_class(m[i][j]) * x[j];
    x[i] = rest / mpq_class(m[i][i]);
    x[i].canonicalize();
  }
  return x;
}

// Fraction-free Gauss-Jordan on [A | I] with A as integers of the common
// unit: each step turns every other row's entry in the pivot column to 0 and
// divides by the previous pivot, exactly, as in Bareiss' elimination. At the
// end the left block is d·I and the right block, the product of all row
// operations, is d·A⁻¹ (A as integers). False when A is singular.
bool jordan(const Gleichungen& g, Matrix& m, mpz_class& d, Schritte& schritte) {
  const auto n = static_cast<std::size_t>(g.n);
  const long einheit = einheitVon(g);
  m.assign(n, std::vector<mpz_class>(2 * n));
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) m[i][j] = AlsGanzzahl(g.A[i * n + j], einheit);
    m[i][n + i] = 1;
  }
  mpz_class vorher = 1;
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t r = k;
    while (r < n && sgn(m[r][k]) == 0) ++r;
    if (r == n) return false;
    std::swap(m[r], m[k]);
    for (std::size_t i = 0; i < n; ++i) {
      if (i == k) continue;
      for (std::size_t j = 0; j < 2 * n; ++j) {
        if (j == k) continue;
        m[i][j] = m[i][j] * m[k][k] - m[i][k] * m[k][j];
        mpz_divexact(m[i][j].get_mpz_t(), m[i][j].get_mpz_t(), vorher.get_mpz_t());
      }
      m[i][k] = 0;
    }
    vorher = m[k][k];
    schritte.weiter();
  }
  d = vorher;
  return true;
}

// ‖v‖∞ of exact values.
mpq_class betragsmaximum(const std::vector<mpq_class>& v) {
  mpq_class m = 0;
  for (const mpq_class& x : v)
    if (cmp(abs(x), m) > 0) m = abs(x);
  return m;
}

// ‖A‖∞ of the stored matrix: the largest row sum of magnitudes.
mpq_class zeilensummennorm(const Gleichungen& g) {
  mpq_class norm = 0;
  for (int i = 1; i <= g.n; ++i) {
    mpq_class summe = 0;
    for (int j = 1; j <= g.n; ++j) summe += abs(ExaktVon(g.a(i, j)));
    if (cmp(summe, norm) > 0) norm = summe;
  }
  return norm;
}

std::optional<mpq_class> kondition(const Gleichungen& g, Schritte& schritte) {
  Matrix m;
  mpz_class d;
  if (!alleEndlich(g) || !jordan(g, m, d, schritte)) return std::nullopt;
  // cond does not change with the unit: both norms of the integer matrix.
  const auto n = static_cast<std::size_t>(g.n);
  const long einheit = einheitVon(g);
  mpz_class normA = 0, normAdj = 0;
  for (std::size_t i = 0; i < n; ++i) {
    mpz_class a = 0, adj = 0;
    for (std::size_t j = 0; j < n; ++j) {
      a += abs(AlsGanzzahl(g.A[i * n + j], einheit));
      adj += abs(m[i][n + j]);
    }
    normA = std::max(normA, a);
    normAdj = std::max(normAdj, adj);
  }
  mpq_class c(normA * normAdj, abs(d));
  c.canonicalize();
  return c;
}

// The residual and the errors of a run with a finite solution.
void bewerteLoesung(Variante& v, const Gleichungen& g, const std::vector<mpq_class>& exakt) {
  if (v.loesung.empty() || !alleEndlich(g)) return;
  std::vector<mpq_class> x;
  for (const Extended w : v.loesung) {
    if (!IstEndlich(w)) return;
    x.push_back(ExaktVon(w));
  }
  const mpq_class normX = betragsmaximum(x);
  std::vector<mpq_class> r;
  for (int i = 1; i <= g.n; ++i) {
    mpq_class ri = ExaktVon(g.b[static_cast<std::size_t>(i - 1)]);
    for (int j = 1; j <= g.n; ++j) ri -= ExaktVon(g.a(i, j)) * x[static_cast<std::size_t>(j - 1)];
    r.push_back(ri);
  }
  const mpq_class normA = zeilensummennorm(g);
  if (sgn(normX) != 0 && sgn(normA) != 0) v.residuum = betragsmaximum(r) / (normA * normX);
  if (exakt.empty()) return;
  std::vector<mpq_class> differenz;
  for (std::size_t i = 0; i < x.size(); ++i) differenz.push_back(x[i] - exakt[i]);
  const mpq_class normD = betragsmaximum(differenz), normExakt = betragsmaximum(exakt);
  if (sgn(normExakt) != 0) v.fehler = normD / normExakt;
  if (sgn(normX) != 0) v.fehlerZuX = normD / normX;
}

void bewerte(Pivot& p) {
  if (!p.exakt) return;
  p.exaktNull = sgn(*p.exakt) == 0;
  if (!IstEndlich(p.berechnet)) {
    p.fehlerUlp = std::numeric_limits<double>::infinity();
    p.keineRichtigeZiffer = true;
    return;
  }
  const mpq_class wert = ExaktVon(p.berechnet);
  p.fehlerUlp = FehlerInUlp(wert, *p.exakt, kExtendedBits, kExtendedKleinster);
  p.richtigeZiffern = RichtigeZiffern(wert, *p.exakt);
  p.keineRichtigeZiffer = p.richtigeZiffern < 1.0;
}

// Runs one variant as Stufenform does, on a fresh copy of the system.
Variante lauf(const Gleichungen& g, int variante) {
  Variante v;
  v.name = kVarianten[variante];
  auto s = std::make_unique<stufenform::TEquationSystem>();
  s->n = g.n;
  for (int i = 1; i <= g.n; ++i) {
    for (int j = 1; j <= g.n; ++j) s->A(i, j) = g.a(i, j);
    s->b[i] = g.b[static_cast<std::size_t>(i - 1)];
  }
  const stufenform::Pivotmelder melder = [&v](std::int32_t q, Extended wert) {
    Pivot p;
    p.index = q;
    p.berechnet = wert;
    v.pivots.push_back(p);
  };
  const stufenform::Meldung warnung = [&v](const std::string&, const std::string& text) {
    if (text == stufenform::kNullEintragText) ++v.nullEintraege;
    else v.abbruch = text;
  };
  try {
    switch (variante) {
    case 0:
      s->EliminateForward(melder);
      s->SubstituteBackward();
      break;
    case 1: {
      stufenform::Indexvektor p;
      if (!s->EliminatePivot(p, warnung, melder)) return v;
      s->SubstituteForward(p);
      break;
    }
    default:
      s->EliminateBackward(melder);
      s->SubstituteForward();
      break;
    }
  } catch (const num::Fehler& e) {
    v.abbruch = e.what();
    return v;
  }
  for (int i = 1; i <= g.n; ++i) v.loesung.push_back(s->x[i]);
  return v;
}

} // namespace

std::optional<Gleichungen> LiesGleichungen(const std::string& pfad, const Fehlermeldung& errorBox) {
  auto s = std::make_unique<stufenform::TEquationSystem>();
  const bool gelesen = s->ReadSystem(pfad, errorBox);
  return ausSystem(*s, gelesen);
}

std::optional<Gleichungen> LiesGleichungenAusText(const std::string& inhalt, const Fehlermeldung& errorBox) {
  auto s = std::make_unique<stufenform::TEquationSystem>();
  const bool gelesen = s->ReadSystemAusText(inhalt, errorBox);
  return ausSystem(*s, gelesen);
}

std::string GleichungenAlsBytes(const Gleichungen& g) {
  static_assert(std::is_trivially_copyable_v<num::Extended>);
  const std::int32_t n = g.n;
  std::string bytes(sizeof n + (g.A.size() + g.b.size()) * sizeof(num::Extended), '\0');
  std::memcpy(bytes.data(), &n, sizeof n);
  std::memcpy(bytes.data() + sizeof n, g.A.data(), g.A.size() * sizeof(num::Extended));
  std::memcpy(bytes.data() + sizeof n + g.A.size() * sizeof(num::Extended), g.b.data(), g.b.size() * sizeof(num::Extended));
  return bytes;
}

Gleichungen GleichungenAusBytes(std::string_view bytes) {
  std::int32_t n = 0;
  if (bytes.size() >= sizeof n) std::memcpy(&n, bytes.data(), sizeof n);
  // As many equations as Stufenform's reader takes.
  const auto m = static_cast<std::size_t>(n);
  if (n < 2 || n > stufenform::kMaxDimension || bytes.size() != sizeof n + (m * m + m) * sizeof(num::Extended))
    throw std::invalid_argument(kGleichungenUnvollstaendig);
  Gleichungen g;
  g.n = n;
  g.A.resize(m * m);
  g.b.resize(m);
  std::memcpy(static_cast<void*>(g.A.data()), bytes.data() + sizeof n, g.A.size() * sizeof(num::Extended));
  std::memcpy(static_cast<void*>(g.b.data()), bytes.data() + sizeof n + g.A.size() * sizeof(num::Extended),
              g.b.size() * sizeof(num::Extended));
  return g;
}

namespace {

std::vector<mpq_class> exaktePivots(const Gleichungen& g, const std::vector<int>& reihenfolge, Schritte& schritte) {
  const auto n = static_cast<std::size_t>(g.n);
  // The order first, the remaining indices after it: they do not change the
  // leading minors that give the pivots asked for.
  std::vector<std::size_t> folge;
  std::vector<bool> genommen(n, false);
  for (const int q : reihenfolge) {
    if (q < 1 || q > g.n || genommen[static_cast<std::size_t>(q - 1)] || folge.size() == n) break;
    folge.push_back(static_cast<std::size_t>(q - 1));
    genommen[folge.back()] = true;
  }
  const std::size_t gefragt = folge.size();
  for (std::size_t q = 0; q < n; ++q)
    if (!genommen[q]) folge.push_back(q);

  const long einheit = einheitVon(g);
  Matrix m(n, std::vector<mpz_class>(n));
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) m[i][j] = AlsGanzzahl(g.A[folge[i] * n + folge[j]], einheit);

  // After k steps m[k][k] is the leading minor D(k+1); the pivot is
  // D(k+1) / D(k), times the unit.
  std::vector<mpq_class> pivots;
  mpz_class vorher = 1;
  for (std::size_t k = 0; k < gefragt; ++k) {
    mpq_class p(m[k][k], vorher);
    p.canonicalize();
    pivots.push_back(p * ZweiHoch(einheit));
    if (sgn(m[k][k]) == 0 || k + 1 == gefragt) break;
    bareissSchritt(m, k, vorher);
    vorher = m[k][k];
    schritte.weiter();
  }
  return pivots;
}

} // namespace

std::vector<mpq_class> ExaktePivots(const Gleichungen& g, const std::vector<int>& reihenfolge) {
  Schritte ohne;
  return exaktePivots(g, reihenfolge, ohne);
}

std::optional<std::vector<std::vector<mpq_class>>> ExakteInverse(const Gleichungen& g) {
  Matrix m;
  mpz_class d;
  Schritte ohne;
  if (!alleEndlich(g) || !jordan(g, m, d, ohne)) return std::nullopt;
  const auto n = static_cast<std::size_t>(g.n);
  // A = 2^e·Z, so A⁻¹ = 2^-e·Z⁻¹ = 2^-e·(right block)/d.
  const mpq_class faktor = ZweiHoch(-einheitVon(g)) / mpq_class(d);
  std::vector<std::vector<mpq_class>> inverse(n, std::vector<mpq_class>(n));
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) inverse[i][j] = mpq_class(m[i][n + j]) * faktor;
  return inverse;
}

std::optional<mpq_class> Konditionszahl(const Gleichungen& g) {
  Schritte ohne;
  return kondition(g, ohne);
}

double VerloreneZiffern(const mpq_class& kondition) { return Log10Betrag(kondition); }

double ExtendedZiffern() { return 64 * std::log10(2.0); }

Gleichungen DavadurSystem(int eintrag) {
  const auto k = davadur::KoeffizientenVon<Extended>(eintrag);
  Gleichungen g;
  g.n = 2;
  g.A = {k.a11, k.a12, k.a21, k.a22};
  g.b = {k.b1, k.b2};
  return g;
}

std::string DavadurSystemText(int eintrag) {
  static constexpr const char* kTexte[4][2] = {
      {"2*x + 3*y = -4", "4*x + 1*y = +2"},
      {"0.780*x + 0.563*y = +0.217", "0.913*x + 0.659*y = +0.254"},
      {"64919121.0*x - 159018721.0*y = +1.0", "41869520.5*x - 102558961.0*y = 0.0"},
      {"714110331.0*x - 2067243373.0*y = +143.0", "460564725.5*x - 1333266493.0*y = 0.0"},
  };
  num::pruefeIndex(eintrag, 1, 4);
  return std::string(kTexte[eintrag - 1][0]) + ",  " + kTexte[eintrag - 1][1];
}

std::int64_t AnzahlVergleiche() { return anzahlVergleiche.load(); }

std::optional<Dateistand> StandVon(const std::string& pfad) {
  struct stat st {};
  if (::stat(pfad.c_str(), &st) != 0) return std::nullopt;
  Dateistand d;
  d.pfad = pfad;
  d.geraet = static_cast<std::int64_t>(st.st_dev);
  d.inode = static_cast<std::int64_t>(st.st_ino);
  d.groesse = static_cast<std::int64_t>(st.st_size);
  d.sekunden = static_cast<std::int64_t>(st.st_mtim.tv_sec);
  d.nanosekunden = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
  return d;
}

Systemvergleich VergleicheSystem(const Gleichungen& g, num::Fortschritt* fortschritt) {
  ++anzahlVergleiche;
  // The exact solution's n steps, then per run the run and the up to n - 1
  // steps of its exact pivots.
  Schritte schritte{fortschritt};
  if (fortschritt) {
    fortschritt->SetMin(0);
    fortschritt->SetMax(5 * g.n);
    fortschritt->SetPosition(0);
  }
  Systemvergleich v;
  v.n = g.n;
  bool rechneExakt = alleEndlich(g);
  if (!rechneExakt) {
    v.ohneLoesung = "Das gespeicherte System enthält einen unendlichen Wert; exakt ist es nicht lösbar.";
  } else if (aufwand(g) > kHoechsterAufwand) {
    rechneExakt = false;
    v.zuAufwendig = true;
    v.ohneLoesung = "Die Zahlen der Datei liegen zu viele Zweierpotenzen auseinander: die exakte Rechnung "
                    "bräuchte sehr lange Ganzzahlen und unterbleibt. Gezeigt sind nur die Läufe.";
  } else if (auto x = exakteLoesung(g, schritte)) {
    v.exakt = std::move(*x);
    if (aufwand(g) * kJordanFaktor <= kHoechsterAufwand) v.kondition = kondition(g, schritte);
    else v.konditionZuAufwendig = true;
  } else {
    v.ohneLoesung = "Das gespeicherte System ist singulär: es hat keine eindeutige Lösung.";
  }
  for (int k = 0; k < 3; ++k) {
    Variante& var = v.varianten[static_cast<std::size_t>(k)];
    var = lauf(g, k);
    schritte.weiter();
    if (rechneExakt) {
      std::vector<int> reihenfolge;
      for (const Pivot& p : var.pivots) reihenfolge.push_back(p.index);
      const std::vector<mpq_class> exakt = exaktePivots(g, reihenfolge, schritte);
      for (std::size_t t = 0; t < var.pivots.size() && t < exakt.size(); ++t) {
        var.pivots[t].exakt = exakt[t];
        bewerte(var.pivots[t]);
      }
    }
    if (rechneExakt) bewerteLoesung(var, g, v.exakt);
    if (!v.exakt.empty() && !var.loesung.empty())
      for (std::size_t i = 0; i < var.loesung.size(); ++i) {
        const Extended x = var.loesung[i];
        const bool ok = IstEndlich(x);
        var.fehlerUlp.push_back(ok ? FehlerInUlp(ExaktVon(x), v.exakt[i], kExtendedBits, kExtendedKleinster)
                                   : std::numeric_limits<double>::infinity());
        var.richtigeZiffern.push_back(ok ? RichtigeZiffern(ExaktVon(x), v.exakt[i]) : 0.0);
      }
  }
  return v;
}

} // namespace lupe
