#include "davadur/logik/nullstellen.h"

#include "davadur/logik/bloecke.h"
#include "davadur/logik/filter.h"
#include "davadur/logik/horner.h"

#include "numerik/format.h"
#include "numerik/ganzzahl.h"
#include "numerik/register.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace davadur {

using num::Double;
using num::Extended;
using num::Reg;
using num::Single;
using num::store;

namespace {

// Everything a scan needs besides the coefficients; all values of type T.
template <class T> struct Suche {
  T x0, xe, h;
  const char* schrittText;
};

const char* const kSchrittFein = "Schrittweite: 0.0000000001";

Suche<Single> sucheSingle() { return {2.636f, 2.656f, 0.000001f, "Schrittweite: 0.000001"}; }
Suche<Double> sucheDouble(Double x0 = 2.636, Double xe = 2.656) {
  return {x0, xe, 0.0000000001, kSchrittFein};
}
Suche<Extended> sucheExtended(Extended x0 = 2.636L, Extended xe = 2.656L) {
  return {x0, xe, 0.0000000001L, kSchrittFein};
}

// The program's scan in T, or the same over [x0, xe).
template <class T> Suche<T> sucheIn(T x0, T xe) {
  if constexpr (std::is_same_v<T, Single>)
    return {x0, xe, sucheSingle().h, sucheSingle().schrittText};
  else if constexpr (std::is_same_v<T, Double>)
    return sucheDouble(x0, xe);
  else
    return sucheExtended(x0, xe);
}
template <class T> Suche<T> sucheIn() {
  if constexpr (std::is_same_v<T, Single>)
    return sucheSingle();
  else if constexpr (std::is_same_v<T, Double>)
    return sucheDouble();
  else
    return sucheExtended();
}

// A value of T widened exactly into the register format.
template <class T> constexpr Extended weit(T v) { return static_cast<Extended>(v); }

// P(x) by Horner's scheme in the register; only the result is rounded to T.
// x is a value of T, widened. Checked: every step raises the x87 unit's
// errors (num::Reg, num::store). Unchecked: the same arithmetic on Extended
// without the checks, for a scan in which no step can fail (ohneFehler); with
// Extended in software the value stays taken apart through the ten steps.
template <bool Geprueft, class T> [[gnu::always_inline]] inline T P(Extended x) {
  if constexpr (Geprueft) {
    T p;
    store(p, Horner(Reg(x)));
    return p;
  } else if constexpr (num::kExtendedInSoftware) {
    return HornerEntpackt<T>(x);
  } else {
    return static_cast<T>(Horner(x));
  }
}

// x + h in the register, stored into T (x and h: values of T, widened).
// Unchecked with Extended in software: held apart, for x and h positive and
// far from the subnormals (ohneFehler).
template <bool Geprueft, class T>
[[gnu::always_inline]] inline T plus(Extended x, Extended h) {
  if constexpr (Geprueft) {
    T y;
    store(y, Reg(x) + Reg(h));
    return y;
  } else if constexpr (num::kExtendedInSoftware) {
    return inT<T>(num::entpacke(x) + num::entpacke(h));
  } else {
    return static_cast<T>(x + h);
  }
}

// Whether no operation of the scan can fail, so that the loop needs no check:
// the loop runs only while x0 <= x < xe (h > 0), and on that interval every
// step of Horner's scheme stays below the bound computed here from |c_i| and
// max(|x0|, |xe|) (the largest intermediate bound; twice it covers the
// rounding of the ten steps, each off by at most 2^-64 relative). The same
// for x + h. Both must stay below T's largest value, so that neither the
// register nor the store into T overflows. With Extended in software also
// x0, h >= 2^-16000, so that no step meets a subnormal (HornerEntpackt, and
// x + h held apart). Holds for the program's scans; other intervals take the
// checked loop.
template <class T> bool ohneFehler(const Suche<T>& s) {
  using K = Koeff<T>;
  const Extended grenze = weit(std::numeric_limits<T>::max());
  if (!(s.h > 0 && num::isfinite(weit(s.x0)) && num::isfinite(weit(s.xe))))
    return false;
  if constexpr (num::kExtendedInSoftware)
    if (!(weit(s.x0) >= num::ldexp(Extended(1), -16000) && weit(s.h) >= num::ldexp(Extended(1), -16000)))
      return false;
  const Extended X = std::max(num::abs(weit(s.x0)), num::abs(weit(s.xe)));
  Extended b = num::abs(weit(K::c5)) * X, groesste = b;
  for (const T c : {K::c4, K::c3, K::c2, K::c1}) {
    b = b + num::abs(weit(c));
    groesste = std::max(groesste, b);
    b = b * X;
    groesste = std::max(groesste, b);
  }
  b = b + num::abs(weit(K::c0));
  groesste = std::max(groesste, b);
  return 2 * groesste < grenze && 2 * (X + weit(s.h)) < grenze;
}

template <class T> inline int vorzeichen(T v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Progress position: (x − x0)/(xe − x0)·100 in the register, truncated.
template <class T> int stelle(const Suche<T>& s, T x) {
  const Reg r = (Reg(x) - s.x0) / (Reg(s.xe) - s.x0) * Reg(100);
  const Extended t = num::trunc(r.wert());
  if (!(t >= INT32_MIN && t <= INT32_MAX))
    num::integerUeberlauf();
  return static_cast<int>(t);
}

// The loop's state between two iterations: the next abscissa, the sign of
// P at the one before (all the loop keeps of that value), the progress
// count and the iterations done.
template <class T> struct Zustand {
  T x;
  std::int32_t vz;
  std::int32_t tick;
  std::int64_t schritte;
  bool operator==(const Zustand&) const = default;
};

// Whether a value of P has the sign Vz (1 or -1), as vorzeichen(v) == Vz:
// one fixed comparison. Held apart (num::Entpackt), a zero has m == 0.
template <int Vz, class V> [[gnu::always_inline]] inline bool mitVorzeichen(V v) {
  static_assert(Vz == 1 || Vz == -1);
  if constexpr (std::is_same_v<V, num::Entpackt>)
    return v.m != 0 && v.neg == (Vz < 0);
  else if constexpr (Vz > 0)
    return v > 0;
  else
    return v < 0;
}

// The inner loop of scanne while P keeps the sign Vz: at most `frei`
// iterations at x < xe, each P, the comparison with Vz and x + h, none of
// which can report. It leaves alone an iteration after which x would reach
// xe, so that the next iteration, and the scan's last, is always the outer
// loop's. Advances x; returns the number of iterations.
//
// On the x87 (and checked), x is held widened (exactly) in the register, so
// that it need not pass through an SSE register for the comparison.
// Unchecked with Extended in software: x, xe and h held apart (all positive
// and far from the subnormals, ohneFehler). Rounding into T changes neither
// the sign of P nor whether it is 0 (Horner), so the sign is read before the
// store. x + h comes before P, which frees an x87 register for Horner's
// scheme; checked, where both could fail at one x, both overflow.
//
// A function of its own (one call per up to 1000 iterations): the filtered
// scan never runs it, and where code is compiled as it runs (WebAssembly in
// the browser), the scan that calls it is then the smaller to compile.
template <int Vz, bool Geprueft, class T>
[[gnu::noinline]] std::int64_t innen(T& x, T xe, T h, std::int64_t frei) {
  std::int64_t k = 0;
  if constexpr (!Geprueft && num::kExtendedInSoftware) {
    using num::Entpackt;
    const auto kleiner = [](Entpackt a, Entpackt b) { return a.e < b.e || (a.e == b.e && a.m < b.m); };
    const Entpackt xeE = num::entpacke(weit(xe)), hE = num::entpacke(weit(h));
    Entpackt xE = num::entpacke(weit(x));
    if (!kleiner(xE, xeE))
      return 0;
    while (k < frei) {
      Entpackt weiter = xE + hE;
      if constexpr (!std::is_same_v<T, Extended>)
        weiter = num::entpacke(weit(inT<T>(weiter))); // stored into x
      if (!kleiner(weiter, xeE))
        break;
      if (!mitVorzeichen<Vz>(Horner(xE)))
        break;
      xE = weiter;
      ++k;
    }
    x = inT<T>(xE);
  } else {
    const Extended xeL = weit(xe), hL = weit(h);
    Extended xL = weit(x);
    if (!(xL < xeL))
      return 0;
    while (k < frei) {
      const Extended weiter = weit(plus<Geprueft, T>(xL, hL));
      if (!(weiter < xeL))
        break;
      if (!mitVorzeichen<Vz>(P<Geprueft, T>(xL)))
        break;
      xL = weiter;
      ++k;
    }
    x = static_cast<T>(xL);
  }
  return k;
}

template <class T, class Ausgabe>
void scanneGefiltert(const Suche<T>& s, Zustand<T>& z, std::int64_t grenze, Ausgabe& aus, const Filter& f);

// The scan loop from state z until x reaches xe or `grenze` iterations are
// done. `aus` receives the progress positions and the reports in order.
//
// Each pass of the outer loop is one full iteration (tick, progress, P,
// report, step); after it, the inner loop runs the iterations that can
// neither update the progress nor report, as long as the sign stays the
// same. It makes no calls, so that the compiler keeps x, xe, h and the
// constants in registers; an iteration with a sign change is left to the
// outer loop, which evaluates it again. With a filter (unchecked scans
// only), scanneGefiltert scans instead.
template <bool Geprueft, class T, class Ausgabe>
void scanne(const Suche<T>& s, Zustand<T>& z, std::int64_t grenze, Ausgabe& aus,
            const Filter* filter = nullptr) {
  if constexpr (!Geprueft)
    if (filter)
      return scanneGefiltert(s, z, grenze, aus, *filter);
  T x = z.x;
  std::int32_t vz = z.vz, tick = z.tick;
  std::int64_t schritte = z.schritte;
  const T xe = s.xe, h = s.h;
  while (x < xe && schritte < grenze) {
    tick = num::iadd(tick, 1);
    if (tick > 1000) {
      aus.position(stelle(s, x));
      tick = 0;
    }
    const T p = P<Geprueft, T>(weit(x));
    ++aus.exakt;
    if (vz != vorzeichen(p))
      aus.bericht(x, p);
    vz = vorzeichen(p);
    x = plus<Geprueft, T>(weit(x), weit(h));
    ++schritte;

    // tick stays <= 1000 here, so no progress update falls into these; one
    // iteration before grenze is left to the outer loop (innen). The inner
    // loop knows the sign it keeps, so its test is a fixed comparison; after
    // a value of exactly 0 the outer loop goes on alone.
    const std::int64_t frei = std::min<std::int64_t>(1000 - tick, grenze - schritte - 1);
    std::int64_t k = 0;
    if (vz > 0)
      k = innen<1, Geprueft>(x, xe, h, frei);
    else if (vz < 0)
      k = innen<-1, Geprueft>(x, xe, h, frei);
    aus.exakt += k;
    tick += static_cast<std::int32_t>(k);
    schritte += k;
  }
  z = {x, vz, tick, schritte};
}

// The positions i0 <= i < i1 of stellen (at iteration j0 + 1001·i), given
// v0 at i0 and v1 at i1.
template <class Stelle, class Ausgabe>
void gleicheStellen(std::int64_t j0, std::int64_t i0, std::int64_t i1, int v0, int v1, const Stelle& stelleBei,
                    Ausgabe& aus) {
  if (v0 == v1 || i1 - i0 == 1) {
    for (std::int64_t i = i0; i < i1; ++i) aus.position(v0);
    return;
  }
  const std::int64_t mitte = i0 + (i1 - i0) / 2;
  const int vm = stelleBei(j0 + 1001 * mitte);
  gleicheStellen(j0, i0, mitte, v0, vm, stelleBei, aus);
  gleicheStellen(j0, mitte, i1, vm, v1, stelleBei, aus);
}

// The progress positions of the iterations j with von <= j < bis and
// j ≡ erste (mod 1001), in order, to aus.position; stelleBei(j) is the
// position at iteration j, non-decreasing in j. So the positions of a run
// are evaluated at its ends, and where those differ, by halving: the
// positions between two equal ones are equal.
template <class Stelle, class Ausgabe>
void stellen(std::int64_t von, std::int64_t bis, std::int64_t erste, const Stelle& stelleBei, Ausgabe& aus) {
  const std::int64_t j0 = von + ((erste - von) % 1001 + 1001) % 1001;
  if (j0 >= bis) return;
  const std::int64_t q = (bis - 1 - j0) / 1001 + 1;
  const int v0 = stelleBei(j0);
  if (q == 1) return aus.position(v0);
  const int v1 = stelleBei(j0 + 1001 * (q - 1));
  gleicheStellen(j0, 0, q - 1, v0, v1, stelleBei, aus);
  aus.position(v1);
}

// The scan of scanne from state z, with a filter (filter.h; unchecked scans
// only): the same iterations, progress positions and reports. The abscissa
// after j steps is x + j·d (d = f.d, gleicherSchritt), so the filter takes
// whole runs of steps that keep the sign of the step before, and P is
// evaluated exactly (counted in aus.exakt) only at the steps it leaves
// open, each once. Positions go out where scanne's tick reaches 1001, with
// stelle's values found as in stellen: stelle is monotone in x, each of its
// register operations being so with the other operand fixed. A state off
// the filter's interval, or more steps than a double counts exactly, take
// scanne.
template <class T, class Ausgabe>
void scanneGefiltert(const Suche<T>& s, Zustand<T>& z, std::int64_t grenze, Ausgabe& aus, const Filter& f) {
  const Extended xL = weit(z.x), xeL = weit(s.xe), d = f.d;
  const Extended weite = xL < xeL ? (xeL - xL) / d : Extended(0);
  if (!(f.aktiv && d > 0 && xL >= weit(s.x0) && z.tick >= 0 && z.tick <= 1000 && weite < num::ldexp(Extended(1), 50)))
    return scanne<false>(s, z, grenze, aus);
  const auto abszisse = [&](std::int64_t j) { return static_cast<T>(xL + static_cast<Extended>(j) * d); };
  // The iterations: j with x + j·d < xe, at most grenze − schritte.
  std::int64_t n = 0;
  if (xL < xeL && z.schritte < grenze) {
    n = static_cast<std::int64_t>(num::ceil(weite));
    while (n > 0 && !(weit(abszisse(n - 1)) < xeL)) --n;
    while (weit(abszisse(n)) < xeL) ++n;
    n = std::min(n, grenze - z.schritte);
  }
  const auto stelleBei = [&](std::int64_t j) { return stelle(s, abszisse(j)); };
  const std::int64_t erste = 1000 - z.tick; // the first iteration with a position
  const double c = static_cast<double>(xL - f.mE);
  std::int32_t vz = z.vz;
  std::int64_t j = 0;
  while (j < n) {
    if (vz != 0) {
      const std::int64_t bewiesen = SichereSchritte(f, c, vz, n - j, j);
      if (bewiesen > 0) {
        stellen(j, j + bewiesen, erste, stelleBei, aus);
        j += bewiesen;
        if (j == n) break;
      }
    }
    stellen(j, j + 1, erste, stelleBei, aus);
    const T x = abszisse(j);
    const T p = P<false, T>(weit(x));
    ++aus.exakt;
    if (vorzeichen(p) != vz) aus.bericht(x, p);
    vz = vorzeichen(p);
    ++j;
  }
  z = {abszisse(n), vz, static_cast<std::int32_t>((z.tick + n) % 1001), z.schritte + n};
}

// Writes straight to the memo and the progress indicator, and collects the
// reports when asked to.
template <class T> struct Direkt {
  num::Zeilenliste& memo;
  num::Fortschritt& balken;
  std::vector<Meldung>* meldungen = nullptr;
  std::int32_t gefunden = 0;
  std::int64_t exakt = 0; // steps evaluated exactly

  void position(int v) { balken.SetPosition(v); }
  void bericht(T x, T p) {
    memo.Add(num::FloatToStr(weit(x)) + "       " + num::FloatToStr(weit(p)));
    if (meldungen) meldungen->push_back({weit(x), weit(p)});
    gefunden = num::iadd(gefunden, 1);
  }
};

// ---- Split scan ---------------------------------------------------------------
//
// x advances by x := x + h rounded to T. Between 2 and 4 every grid value of T
// is a multiple of one unit u, so every step adds the same amount d (a whole
// number of units) unless h falls exactly half-way between two multiples of
// u. Then the abscissa after k steps is x0 + k·d exactly, and blocks of the
// iteration range can be scanned independently. Each block records its
// positions and reports; the calling thread replays them in block order, so
// the lines and positions come out as from one loop. Before a block is
// replayed, its start state is checked against the end state of the block
// before it; on any difference the rest is scanned in one loop from there.

constexpr std::int64_t kBlock = std::int64_t{1} << 20;

template <class T> struct Ereignis {
  T x, p;              // a report when position < 0
  int position;        // else a progress position,
  std::int32_t anzahl; // given this many times in a row
};

template <class T> struct Block {
  Zustand<T> anfang{};
  Zustand<T> ende{};
  std::vector<Ereignis<T>> ereignisse;
  std::int64_t exakt = 0; // steps evaluated exactly

  // Equal positions in a row are one event: most of a block's thousand
  // positions are the same.
  void position(int v) {
    if (!ereignisse.empty() && ereignisse.back().position == v)
      ++ereignisse.back().anzahl;
    else
      ereignisse.push_back({T{}, T{}, v, 1});
  }
  void bericht(T x, T p) { ereignisse.push_back({x, p, -1, 0}); }
};

// The constant step d when the block split is exact for this scan, else 0.
template <class T> Extended gleicherSchritt(const Suche<T>& s) {
  if (!(s.x0 > 0 && s.x0 < s.xe && s.h > 0))
    return 0;
  T x1;
  store(x1, Reg(s.x0) + s.h);
  const Extended d = weit(x1) - weit(s.x0);
  // One binade from x0 to beyond the last abscissa.
  const int e = num::ilogb(weit(s.x0));
  if (d <= 0 || num::ilogb(weit(s.xe) + 2 * d) != e)
    return 0;
  // Unit in the last place of T there; the register sum rounds first to 64
  // bits, then to T: neither may fall on a midpoint of u.
  const Extended u = num::ldexp(Extended(1), e - (std::numeric_limits<T>::digits - 1));
  const Extended g = (Reg(s.x0) + s.h).wert() - weit(s.x0);
  for (const Extended q : {weit(s.h) / u, g / u})
    if (q - num::floor(q) == Extended(0.5))
      return 0;
  return d;
}

// The blocks of a scan whose steps are all equal (d > 0).
template <class T> std::size_t anzahlBloecke(const Suche<T>& s, Extended d) {
  const Extended n = num::ceil((weit(s.xe) - weit(s.x0)) / d);
  return static_cast<std::size_t>(n / kBlock) + 2;
}

// The sign of P at x (a value of T in the scan's interval, widened): the
// filter's where it proves one, else the exact evaluation's (counted in
// exakt).
template <class T> std::int32_t vorzeichenBei(Extended x, const Filter* filter, std::int64_t& exakt) {
  if (filter) {
    const double c = static_cast<double>(x - filter->mE);
    for (const int vz : {1, -1})
      if (SichereSchritte(*filter, c, vz, 1) == 1)
        return vz;
  }
  ++exakt;
  return vorzeichen(P<false, T>(x));
}

// Block i: its start state, computed from the grid alone, then the scan of
// its kBlock iterations.
template <class T>
void rechneBlock(const Suche<T>& s, Extended d, const Filter* filter, std::size_t i, Block<T>& b) {
  const std::int64_t anfang = static_cast<std::int64_t>(i) * kBlock;
  T x, vorher;
  store(x, Reg(s.x0) + Reg(static_cast<Extended>(anfang)) * Reg(d));
  store(vorher, Reg(x) - Reg(d));
  b.anfang = {x, vorzeichenBei<T>(weit(anfang == 0 ? s.x0 : vorher), filter, b.exakt),
              static_cast<std::int32_t>(anfang % 1001), anfang};
  b.ende = b.anfang;
  scanne<false>(s, b.ende, anfang + kBlock, b, filter);
}

enum class Abspiel { weiter,
                     fertig,
                     abgewichen };

// Replays block b after state z (which becomes its end state), unless it
// does not start there; a block's exception comes after its events.
template <class T, class Ausgabe>
Abspiel spieleAb(const Suche<T>& s, const Block<T>& b, const std::exception_ptr& fehler,
                 Zustand<T>& z, Ausgabe& aus) {
  if (!(b.anfang == z))
    return Abspiel::abgewichen; // not the state the single loop would have here
  for (const Ereignis<T>& e : b.ereignisse) {
    if (e.position >= 0)
      for (std::int32_t i = 0; i < e.anzahl; ++i) aus.position(e.position);
    else
      aus.bericht(e.x, e.p);
  }
  if (fehler) std::rethrow_exception(fehler);
  aus.exakt += b.exakt;
  z = b.ende;
  return z.x < s.xe ? Abspiel::weiter : Abspiel::fertig;
}

// Scans the blocks on the given threads and replays them into `aus`; z is
// the state after the loop's initialisation and becomes the end state.
// Returns the number of blocks replayed.
template <class T, class Ausgabe>
std::int32_t geteilteSuche(const Suche<T>& s, Extended d, const Filter* filter, int faeden,
                           Zustand<T>& z, Ausgabe& aus) {
  Blockplan<Block<T>> plan(anzahlBloecke(s, d), faeden, [&s, d, filter](std::size_t i, Block<T>& b) {
    rechneBlock(s, d, filter, i, b);
  });
  Abspiel stand = Abspiel::weiter;
  std::int32_t ausgegeben = 0;
  plan.laufe([&](const Block<T>& b, const std::exception_ptr& fehler) {
    stand = spieleAb(s, b, fehler, z, aus);
    if (stand == Abspiel::abgewichen) return false;
    ++ausgegeben;
    return stand == Abspiel::weiter;
  });
  // A start state that differs, or more iterations than blocks were
  // planned: the rest in one loop.
  if (stand != Abspiel::fertig) scanne<false>(s, z, INT64_MAX, aus, filter);
  return ausgegeben;
}

int anzahlFaeden(int faeden) {
  if (faeden > 0)
    return faeden;
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

// The memo's header, the progress's start and the loop's initial state.
template <class T>
Zustand<T> beginne(const Suche<T>& s, bool sicher, num::Zeilenliste& memo, num::Fortschritt& balken) {
  memo.Clear();
  memo.Add("Lösungen:");
  memo.Add("  No.  x(i)");
  memo.Add("  1    2.64705882352941176471~");
  memo.Add("  2    2.64575131106459059050~");
  memo.Add("  3    2.64516129032258064516~");
  memo.Add("  4    2.64285714285714285714~");
  memo.Add("  5   -2.64575131106459059050~");
  memo.Add("");
  memo.Add("7378*x^5 -58545*x^4  +103207*x^3 +273285*x^2 -1083971.0*x +955710.0");
  memo.Add(s.schrittText);
  memo.Add("");

  balken.SetPosition(0);
  balken.SetMax(100);

  Zustand<T> z{s.x0, vorzeichen(sicher ? P<false, T>(weit(s.x0)) : P<true, T>(weit(s.x0))), 0, 0};
  if (s.x0 < s.xe) {
    // A step below the resolution of x would never end the loop.
    T x1;
    store(x1, Reg(s.x0) + s.h);
    if (!(x1 > s.x0))
      throw std::invalid_argument("Schrittweite unter der Auflösung von x");
  }
  return z;
}

void beende(num::Zeilenliste& memo, num::Fortschritt& balken, std::int32_t gefunden) {
  balken.SetPosition(0);
  memo.Add("");
  memo.Add("Gefundene Nullstellen: " + num::IntToStr(gefunden));
}

// The step d of a split, or 0 when the scan runs in one loop: a split needs
// equal steps and pays only for scans of several blocks.
template <class T> Extended teilschritt(const Suche<T>& s, bool sicher) {
  const Extended d = sicher ? gleicherSchritt(s) : Extended(0);
  return d > 0 && (weit(s.xe) - weit(s.x0)) / d > 4 * kBlock ? d : Extended(0);
}

// The filter of an unchecked scan whose steps are all equal; off otherwise,
// or when the exact evaluation is asked for (the reference).
template <class T>
Filter filterFuer(const Suche<T>& s, bool sicher, Entscheid entscheid, double faktorB = 1) {
  if (entscheid != Entscheid::Gefiltert || !sicher)
    return {};
  const Extended d = gleicherSchritt(s);
  if (!(d > 0))
    return {};
  // The store into T keeps a nonzero value nonzero above T's smallest normal.
  const double kleinste = std::is_same_v<T, Extended> ? 0.0 : static_cast<double>(std::numeric_limits<T>::min());
  return FilterFuer(kKoeffizienten, weit(s.x0), weit(s.xe), d, kleinste, faktorB);
}

template <class T>
Suchergebnis nullstellensuche(const Suche<T>& s, num::Zeilenliste& memo, num::Fortschritt& balken,
                              int faeden, std::vector<Meldung>* meldungen, Entscheid entscheid) {
  const bool sicher = ohneFehler(s);
  const Filter filter = filterFuer(s, sicher, entscheid);
  const Filter* f = filter.aktiv ? &filter : nullptr;
  Zustand<T> z = beginne(s, sicher, memo, balken);
  Direkt<T> aus{memo, balken, meldungen};
  faeden = anzahlFaeden(faeden);
  const Extended d = faeden > 1 ? teilschritt(s, sicher) : Extended(0);
  std::int32_t bloecke = 0;
  if (d > 0)
    bloecke = geteilteSuche(s, d, f, faeden, z, aus);
  else if (sicher)
    scanne<false>(s, z, INT64_MAX, aus, f);
  else
    scanne<true>(s, z, INT64_MAX, aus);

  beende(memo, balken, aus.gefunden);
  return {aus.gefunden, z.schritte, bloecke, aus.exakt};
}

// A block as bytes between copies of the program: the two states, then the
// events. All three are plain values of this build's types.
template <class T> std::string packe(const Block<T>& b) {
  static_assert(std::is_trivially_copyable_v<Zustand<T>> && std::is_trivially_copyable_v<Ereignis<T>>);
  constexpr std::size_t kZ = sizeof(Zustand<T>), kKopf = 2 * kZ + sizeof(std::int64_t);
  std::string bytes(kKopf + b.ereignisse.size() * sizeof(Ereignis<T>), '\0');
  std::memcpy(bytes.data(), &b.anfang, kZ);
  std::memcpy(bytes.data() + kZ, &b.ende, kZ);
  std::memcpy(bytes.data() + 2 * kZ, &b.exakt, sizeof(std::int64_t));
  if (!b.ereignisse.empty())
    std::memcpy(bytes.data() + kKopf, b.ereignisse.data(), b.ereignisse.size() * sizeof(Ereignis<T>));
  return bytes;
}

template <class T> Block<T> entpacke(std::string_view bytes) {
  constexpr std::size_t kZ = sizeof(Zustand<T>), kKopf = 2 * kZ + sizeof(std::int64_t);
  if (bytes.size() < kKopf || (bytes.size() - kKopf) % sizeof(Ereignis<T>) != 0)
    throw std::invalid_argument("Block der Nullstellensuche unvollständig");
  Block<T> b;
  std::memcpy(&b.anfang, bytes.data(), kZ);
  std::memcpy(&b.ende, bytes.data() + kZ, kZ);
  std::memcpy(&b.exakt, bytes.data() + 2 * kZ, sizeof(std::int64_t));
  b.ereignisse.resize((bytes.size() - kKopf) / sizeof(Ereignis<T>));
  if (!b.ereignisse.empty())
    std::memcpy(b.ereignisse.data(), bytes.data() + kKopf, b.ereignisse.size() * sizeof(Ereignis<T>));
  // A block holds at most one position per 1001 of its steps.
  std::int64_t positionen = 0;
  for (const Ereignis<T>& e : b.ereignisse)
    if (e.position >= 0) {
      positionen += e.anzahl;
      if (e.anzahl < 1 || positionen > kBlock / 1001 + 1)
        throw std::invalid_argument("Block der Nullstellensuche fehlerhaft");
    }
  return b;
}

} // namespace

class Blocksuche::Art {
public:
  virtual ~Art() = default;
  virtual std::size_t bloecke() const = 0;
  virtual std::string rechneBlock(std::size_t i) const = 0;
  virtual std::string filterdaten() const = 0;
  virtual void uebernimmFilter(std::string_view daten) = 0;
  virtual void beginne(num::Zeilenliste& memo, num::Fortschritt& balken, std::vector<Meldung>* m) = 0;
  virtual bool nimm(std::string_view block) = 0;
  virtual Suchergebnis beende() = 0;
};

namespace {

template <class T> class ArtIn final : public Blocksuche::Art {
public:
  ArtIn(const Suche<T>& s, Entscheid entscheid)
      : s_(s), sicher_(ohneFehler(s)), entscheid_(entscheid), d_(teilschritt(s, sicher_)),
        bloecke_(d_ > 0 ? anzahlBloecke(s, d_) : 0) {}

  std::size_t bloecke() const override { return bloecke_; }

  std::string rechneBlock(std::size_t i) const override {
    if (i >= bloecke_) throw std::out_of_range("Block der Nullstellensuche außerhalb der Suche");
    Block<T> b;
    davadur::rechneBlock(s_, d_, filter(), i, b);
    return packe(b);
  }

  std::string filterdaten() const override {
    static_assert(std::is_trivially_copyable_v<Filter>);
    std::string bytes(sizeof(Filter), '\0');
    std::memcpy(bytes.data(), &gebaut(), sizeof(Filter));
    return bytes;
  }

  // Another copy's filter of the same scan: the same step, in the scan's
  // interval, and one only where this copy would build one.
  void uebernimmFilter(std::string_view daten) override {
    Filter f;
    if (daten.size() != sizeof(Filter))
      throw std::invalid_argument("Filter der Nullstellensuche unvollständig");
    std::memcpy(&f, daten.data(), sizeof(Filter));
    if (f.aktiv && !(entscheid_ == Entscheid::Gefiltert && sicher_ && f.d == gleicherSchritt(s_) &&
                     f.mE >= weit(s_.x0) && f.mE <= weit(s_.xe)))
      throw std::invalid_argument("Filter gehört nicht zu dieser Nullstellensuche");
    filter_ = f;
  }

  void beginne(num::Zeilenliste& memo, num::Fortschritt& balken, std::vector<Meldung>* m) override {
    z_ = davadur::beginne(s_, sicher_, memo, balken);
    aus_.emplace(Direkt<T>{memo, balken, m});
    stand_ = bloecke_ > 0 ? Abspiel::weiter : Abspiel::abgewichen;
    genommen_ = 0;
  }

  bool nimm(std::string_view block) override {
    if (!aus_) throw std::logic_error("Nullstellensuche nicht begonnen");
    if (stand_ != Abspiel::weiter || genommen_ >= bloecke_) return false;
    stand_ = spieleAb(s_, entpacke<T>(block), nullptr, z_, *aus_);
    if (stand_ == Abspiel::abgewichen) return false;
    ++genommen_;
    return stand_ == Abspiel::weiter && genommen_ < bloecke_;
  }

  Suchergebnis beende() override {
    if (!aus_) throw std::logic_error("Nullstellensuche nicht begonnen");
    if (stand_ != Abspiel::fertig) {
      if (sicher_)
        scanne<false>(s_, z_, INT64_MAX, *aus_, filter());
      else
        scanne<true>(s_, z_, INT64_MAX, *aus_);
    }
    davadur::beende(aus_->memo, aus_->balken, aus_->gefunden);
    const Suchergebnis e{aus_->gefunden, z_.schritte, static_cast<std::int32_t>(genommen_), aus_->exakt};
    aus_.reset();
    return e;
  }

private:
  // The filter, built when first needed (a copy that only replays blocks
  // never needs it).
  const Filter& gebaut() const {
    if (!filter_) filter_ = filterFuer(s_, sicher_, entscheid_);
    return *filter_;
  }
  const Filter* filter() const { return gebaut().aktiv ? &*filter_ : nullptr; }

  Suche<T> s_;
  bool sicher_;
  Entscheid entscheid_;
  mutable std::optional<Filter> filter_;
  Extended d_;
  std::size_t bloecke_;
  Zustand<T> z_{};
  std::optional<Direkt<T>> aus_;
  Abspiel stand_ = Abspiel::abgewichen;
  std::size_t genommen_ = 0;
};

std::unique_ptr<Blocksuche::Art> artVon(num::Genauigkeit g, const Extended* x0, const Extended* xe,
                                        Entscheid e) {
  switch (g) {
  case num::Genauigkeit::Single:
    return std::make_unique<ArtIn<Single>>(
        x0 ? sucheIn<Single>(static_cast<Single>(*x0), static_cast<Single>(*xe)) : sucheIn<Single>(), e);
  case num::Genauigkeit::Double:
    return std::make_unique<ArtIn<Double>>(
        x0 ? sucheIn<Double>(static_cast<Double>(*x0), static_cast<Double>(*xe)) : sucheIn<Double>(), e);
  case num::Genauigkeit::Extended: break;
  }
  return std::make_unique<ArtIn<Extended>>(x0 ? sucheIn<Extended>(*x0, *xe) : sucheIn<Extended>(), e);
}

} // namespace

Blocksuche::Blocksuche(num::Genauigkeit g, Entscheid e) : art_(artVon(g, nullptr, nullptr, e)) {}
Blocksuche::Blocksuche(num::Genauigkeit g, Extended x0, Extended xe, Entscheid e)
    : art_(artVon(g, &x0, &xe, e)) {}
Blocksuche::~Blocksuche() = default;
std::size_t Blocksuche::Bloecke() const { return art_->bloecke(); }
std::string Blocksuche::RechneBlock(std::size_t i) const { return art_->rechneBlock(i); }
std::string Blocksuche::Filterdaten() const { return art_->filterdaten(); }
void Blocksuche::UebernimmFilter(std::string_view daten) { art_->uebernimmFilter(daten); }
void Blocksuche::Beginne(num::Zeilenliste& memo, num::Fortschritt& balken, std::vector<Meldung>* meldungen) {
  art_->beginne(memo, balken, meldungen);
}
bool Blocksuche::Nimm(std::string_view block) { return art_->nimm(block); }
Suchergebnis Blocksuche::Beende() { return art_->beende(); }

Suchergebnis polynom_single(num::Zeilenliste& memo, num::Fortschritt& balken, int faeden,
                            std::vector<Meldung>* meldungen, Entscheid e) {
  return nullstellensuche(sucheSingle(), memo, balken, faeden, meldungen, e);
}
Suchergebnis polynom_double(num::Zeilenliste& memo, num::Fortschritt& balken, int faeden,
                            std::vector<Meldung>* meldungen, Entscheid e) {
  return nullstellensuche(sucheDouble(), memo, balken, faeden, meldungen, e);
}
Suchergebnis polynom_extended(num::Zeilenliste& memo, num::Fortschritt& balken, int faeden,
                              std::vector<Meldung>* meldungen, Entscheid e) {
  return nullstellensuche(sucheExtended(), memo, balken, faeden, meldungen, e);
}
Suchergebnis TeilsucheDouble(num::Zeilenliste& memo, num::Fortschritt& balken, double x0,
                             double xe, int faeden, std::vector<Meldung>* meldungen, Entscheid e) {
  return nullstellensuche(sucheDouble(x0, xe), memo, balken, faeden, meldungen, e);
}
Suchergebnis TeilsucheExtended(num::Zeilenliste& memo, num::Fortschritt& balken, Extended x0,
                               Extended xe, int faeden, std::vector<Meldung>* meldungen, Entscheid e) {
  return nullstellensuche(sucheExtended(x0, xe), memo, balken, faeden, meldungen, e);
}

namespace {
// The grid of a scan whose steps are all equal (gleicherSchritt). x0 + k·d
// is exact in the register for the k of the scan: k·d needs fewer than 64
// bits, and the sum is a multiple of T's unit in x0's binade.
template <class T> Raster raster(const Suche<T>& s) {
  const Extended d = gleicherSchritt(s);
  if (!(d > 0))
    throw std::invalid_argument("Die Abszissen der Suche liegen nicht in gleichen Schritten");
  const Extended x0 = weit(s.x0), xe = weit(s.xe);
  const auto x = [&](std::int64_t k) { return x0 + static_cast<Extended>(k) * d; };
  // n = the number of k with x_k < xe; the quotient's rounding is mended
  // by looking at the two abscissas around the end.
  auto n = static_cast<std::int64_t>(num::ceil((xe - x0) / d));
  while (n > 0 && !(x(n - 1) < xe)) --n;
  while (x(n) < xe) ++n;
  return {x0, d, n};
}
} // namespace

template <class T> Raster RasterDerSuche() { return raster(sucheIn<T>()); }
template <class T> Raster RasterDerSuche(T x0, T xe) { return raster(sucheIn<T>(x0, xe)); }
template <class T> T PolynomWert(T x) { return P<true, T>(weit(x)); }
template <class T> Filter FilterDerSuche(double faktorB) {
  const Suche<T> s = sucheIn<T>();
  return filterFuer(s, ohneFehler(s), Entscheid::Gefiltert, faktorB);
}

template Raster RasterDerSuche<Single>();
template Raster RasterDerSuche<Double>();
template Raster RasterDerSuche<Extended>();
template Raster RasterDerSuche<Single>(Single, Single);
template Raster RasterDerSuche<Double>(Double, Double);
template Raster RasterDerSuche<Extended>(Extended, Extended);
template Single PolynomWert<Single>(Single);
template Double PolynomWert<Double>(Double);
template Extended PolynomWert<Extended>(Extended);
template Filter FilterDerSuche<Single>(double);
template Filter FilterDerSuche<Double>(double);
template Filter FilterDerSuche<Extended>(double);

} // namespace davadur
