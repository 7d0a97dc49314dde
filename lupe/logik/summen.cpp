#include "lupe/logik/summen.h"

#include "lupe/logik/bitansicht.h"
#include "lupe/logik/dezimal.h"
#include "lupe/logik/extended.h"

#include "vudari/logik/experiment.h"
#include "numerik/register.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>

namespace lupe {

using num::Extended;
using num::Reg;

namespace {

// Outputs of an experiment that nobody reads.
struct OhneAusgabe final : num::Zeilenliste, num::Fortschritt, vudari::Ergebnistexte {
  void Clear() override {}
  void Add(const std::string&) override {}
  void SetMin(int) override {}
  void SetMax(int) override {}
  void SetPosition(int) override {}
  void Setze(vudari::Feld, const std::string&) override {}
};

// Exact sums of binary floating-point values as integers counting units of
// 2^kleinster; every value added must be a multiple of that unit.
class Festkomma {
public:
  explicit Festkomma(long kleinster) : kleinster_(kleinster) {}

  mpz_class Ganz(Extended x) const { return AlsGanzzahl(x, kleinster_); }
  void Addiere(Extended x) { summe_ += Ganz(x); }
  // x - sum, as a double (0 only when x equals the sum, barring underflow).
  double AbstandVon(Extended x) const {
    const mpz_class d = Ganz(x) - summe_;
    if (sgn(d) == 0) return 0.0;
    long e = 0;
    const double m = mpz_get_d_2exp(&e, d.get_mpz_t());
    return std::ldexp(m, static_cast<int>(std::clamp<long>(e + kleinster_, -100000, 100000)));
  }
  mpq_class Summe() const { return mpq_class(summe_) * ZweiHoch(kleinster_); }

private:
  long kleinster_;
  mpz_class summe_;
};

// The exponent of the lowest significand bit over all non-zero values: every
// value is a multiple of 2 to this power. 0 when all are zero.
template <class T> long kleinsterExponent(const std::vector<T>& werte, long bisher) {
  for (const T w : werte)
    if (w != T(0)) bisher = std::min(bisher, TiefsterExponent(Breit(w)));
  return bisher;
}

// The partial sums as Vudari forms them: the accumulator loaded exactly,
// the addition rounded to the 64-bit register, the result stored into T.
template <class T> std::vector<T> teilsummen(const std::vector<T>& x, bool rueckwaerts) {
  std::vector<T> s;
  s.reserve(x.size());
  T summe = 0;
  const auto schritt = [&](T xi) {
    num::store(summe, Reg(summe) + Reg(xi));
    s.push_back(summe);
  };
  if (rueckwaerts) std::for_each(x.rbegin(), x.rend(), schritt);
  else std::for_each(x.begin(), x.end(), schritt);
  return s;
}

template <class T> struct Format {
  static constexpr int bits = std::numeric_limits<T>::digits;
  static constexpr long kleinster = std::numeric_limits<T>::min_exponent - bits;
  static constexpr int groesster = std::numeric_limits<T>::max_exponent;
};

template <class T> void vergleiche(const std::vector<T>& x, Genauigkeit g, Summe* vor, Summe* rueck) {
  const T summeVor = x.empty() ? T(0) : teilsummen(x, false).back();
  const T summeRueck = x.empty() ? T(0) : teilsummen(x, true).back();
  Festkomma exakt(kleinsterExponent(x, 0));
  for (const T xi : x) exakt.Addiere(Breit(xi));
  const mpq_class summe = exakt.Summe();
  const mpq_class gerundet =
      ExaktVon(Runde(summe, Format<T>::bits, Format<T>::kleinster, Format<T>::groesster));
  for (auto [s, wert, rueckwaerts] : {std::tuple{vor, summeVor, false}, std::tuple{rueck, summeRueck, true}}) {
    s->genauigkeit = g;
    s->rueckwaerts = rueckwaerts;
    s->berechnet = ExaktVon(Breit(wert));
    s->exakt = summe;
    s->gerundet = gerundet;
    s->fehlerUlp = FehlerInUlp(s->berechnet, summe, Format<T>::bits, Format<T>::kleinster);
    s->richtigeZiffern = RichtigeZiffern(s->berechnet, summe);
  }
}

template <class T> LaufenderFehler laufend(const std::vector<T>& x) {
  const std::vector<T> vor = teilsummen(x, false), rueck = teilsummen(x, true);
  // Every partial sum is a multiple of the lowest bit of the numbers; taking
  // the sums into the minimum as well costs little and assumes nothing.
  const long kleinster = kleinsterExponent(rueck, kleinsterExponent(vor, kleinsterExponent(x, 0)));
  LaufenderFehler f;
  const auto fehler = [&](const std::vector<T>& teile, bool rueckwaerts, std::vector<double>& aus,
                          int& nullen) {
    Festkomma exakt(kleinster);
    aus.reserve(x.size());
    for (std::size_t k = 0; k < x.size(); ++k) {
      exakt.Addiere(Breit(x[rueckwaerts ? x.size() - 1 - k : k]));
      aus.push_back(std::fabs(exakt.AbstandVon(Breit(teile[k]))));
      if (aus.back() == 0.0) ++nullen;
    }
  };
  fehler(vor, false, f.vorwaerts, f.nullenVorwaerts);
  fehler(rueck, true, f.rueckwaerts, f.nullenRueckwaerts);
  return f;
}

// r when the decimal text stands for r/10^k with a whole r in 0..99999999
// (digits with "," or "." and an optional exponent, as Vudari's list writes
// them), else nothing.
std::optional<std::int32_t> ZaehlerBei(std::string_view text, int k) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\t'))
    text.remove_suffix(1);
  std::string ziffern; // significant digits, leading zeros dropped
  long hoch = k;       // the power of ten the digits are multiplied by
  bool gesehen = false, bruch = false;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      gesehen = true;
      if (!(ziffern.empty() && c == '0')) ziffern += c;
      if (bruch) --hoch;
      if (ziffern.size() > 40) return std::nullopt;
    } else if ((c == ',' || c == '.') && !bruch) {
      bruch = true;
    } else {
      break;
    }
  }
  if (!gesehen) return std::nullopt;
  if (i < text.size()) {
    if (text[i] != 'E' && text[i] != 'e') return std::nullopt;
    ++i;
    bool negativ = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativ = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    long exponent = 0;
    for (; i < text.size(); ++i) {
      if (text[i] < '0' || text[i] > '9' || exponent > 100000) return std::nullopt;
      exponent = exponent * 10 + (text[i] - '0');
    }
    hoch += negativ ? -exponent : exponent;
  }
  while (!ziffern.empty() && ziffern.back() == '0') {
    ziffern.pop_back();
    ++hoch;
  }
  if (ziffern.empty()) return 0;
  if (hoch < 0 || static_cast<long>(ziffern.size()) + hoch > 8) return std::nullopt;
  std::int32_t r = 0;
  for (const char c : ziffern) r = r * 10 + (c - '0');
  for (long j = 0; j < hoch; ++j) r *= 10;
  return r;
}

} // namespace

std::int32_t SaatZufall::Ziehe() {
  constexpr std::uint64_t kBereich = 100000000;
  constexpr std::uint64_t kGrenze = UINT64_MAX - UINT64_MAX % kBereich; // whole blocks below it
  std::uint64_t x = gen_();
  while (x >= kGrenze) x = gen_();
  return static_cast<std::int32_t>(x % kBereich);
}

Summendaten AusExperiment(const vudari::Experiment& e) {
  Summendaten d;
  const int n = e.Anzahl();
  d.vecSingle.reserve(static_cast<std::size_t>(n));
  d.vecDouble.reserve(static_cast<std::size_t>(n));
  d.vecExtended.reserve(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) {
    d.vecSingle.push_back(e.VecSingle(i));
    d.vecDouble.push_back(e.VecDouble(i));
    d.vecExtended.push_back(e.VecExtended(i));
  }
  return d;
}

Summendaten SummendatenAusText(std::string_view zeilen) {
  // No more numbers than Vudari generates, counted before any is read.
  long anzahl = 0;
  for (std::size_t a = 0; a < zeilen.size();) {
    const std::size_t ende = std::min(zeilen.find('\n', a), zeilen.size());
    anzahl += ende > a;
    a = ende + 1;
  }
  if (anzahl > vudari::kMaxAnzahl)
    throw std::invalid_argument("Vudari erzeugt höchstens " + std::to_string(vudari::kMaxAnzahl) +
                                " Zahlen, hier sind es " + std::to_string(anzahl) + ".");
  Summendaten d;
  std::string_view rest(zeilen);
  Extended teiler = 1.0L;
  int nummer = 0;
  while (!rest.empty()) {
    const std::size_t ende = std::min(rest.find('\n'), rest.size());
    const std::string_view zeile = rest.substr(0, ende);
    rest.remove_prefix(std::min(ende + 1, rest.size()));
    if (zeile.empty()) continue;
    std::string meldung;
    const auto e = LiesZahl(zeile, meldung);
    if (!e) throw std::invalid_argument(meldung);
    // Number i of the list is r/10^k, k = (i − 1) div 1000: Vudari's own
    // division by its own 10^k gives back what it stored (from 10^28 on its
    // divisor is rounded, and the nearest Extended to the digits can differ).
    ++nummer;
    const auto r = ZaehlerBei(zeile, (nummer - 1) / 1000);
    const Extended x = r ? vudari::Zahl(*r, teiler) : e->wert;
    if (nummer % 1000 == 0) teiler = vudari::NaechsterTeiler(teiler);
    d.vecExtended.push_back(x);
    num::Double dd;
    num::store(dd, Reg(x));
    d.vecDouble.push_back(dd);
    d.vecSingle.push_back(vudari::AlsSingle(x));
  }
  if (d.vecExtended.empty()) throw std::invalid_argument("Vudari hat noch keine Zahlen erzeugt");
  return d;
}

Summendaten ErzeugeWieVudari(int n, vudari::Zufallsquelle* quelle) {
  OhneAusgabe aus;
  vudari::Experiment e(aus, aus, aus);
  e.SetzeQuelle(quelle);
  e.CalcVector(n);
  return AusExperiment(e);
}

std::array<Summe, 6> SechsSummen(const Summendaten& d) {
  std::array<Summe, 6> s;
  vergleiche(d.vecSingle, Genauigkeit::Single, &s[0], &s[1]);
  vergleiche(d.vecDouble, Genauigkeit::Double, &s[2], &s[3]);
  vergleiche(d.vecExtended, Genauigkeit::Extended, &s[4], &s[5]);
  return s;
}

LaufenderFehler LaufendeFehler(const Summendaten& d, Genauigkeit g) {
  switch (g) {
  case Genauigkeit::Single: return laufend(d.vecSingle);
  case Genauigkeit::Double: return laufend(d.vecDouble);
  case Genauigkeit::Extended: break;
  }
  return laufend(d.vecExtended);
}

} // namespace lupe
