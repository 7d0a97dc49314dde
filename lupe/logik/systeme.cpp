#include "lupe/logik/systeme.h"

#include "lupe/logik/dezimal.h"
#include "lupe/logik/extended.h"

#include "stufenform/logik/gleichungssystem.h"
#include "numerik/fehler.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>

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
  static constexpr const char* kNamen[3] = {"Gauss1", "Gauss2", "Gauss3"};
  Variante v;
  v.name = kNamen[variante];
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
    fortschritt->SetMax(4 * g.n);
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
