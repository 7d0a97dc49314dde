/*
 * Replays one fixed expression operation by operation in the 64-bit register and sets exact
 * rational arithmetic beside it. VerfolgeAusdruck picks the type, and verfolge loads the operand
 * pair and runs each operation through one lambda, which appends a Schritt to the trace and hands
 * the register result to the next operation. bewerte then turns result and exact values into error
 * figures. A raised num::Fehler ends the chain, so the trace stops at the failing step and
 * EndZiffern yields nothing.
 */
#include "lupe/logik/schrittspur.h"

#include "lupe/logik/dezimal.h"
#include "lupe/logik/extended.h"

#include "ausloeschung/logik/tabellen.h"
#include "numerik/fehler.h"
#include "numerik/register.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace lupe {

using num::Extended;
using num::Reg;

namespace {

// Fills the error figures of a step whose result and exact value are known.
void bewerte(Schritt& s, int bits, long kleinster) {
  // Set before the early return below, so a step with an infinite or NaN result, or without a
  // local exact value, still gets its drift figure. Only a step that raised has none.
  if (s.ergebnis)
    s.richtigeZiffernVomStart =
        IstEndlich(*s.ergebnis) ? RichtigeZiffern(ExaktVon(*s.ergebnis), s.exaktVomStart) : 0.0;
  if (!s.exakt || !s.ergebnis || !IstEndlich(*s.ergebnis)) return;
  const mpq_class wert = ExaktVon(*s.ergebnis);
  // A correctly rounded exact 0 is 0, so this is for safety only.
  if (sgn(*s.exakt) == 0 && wert != *s.exakt) return;
  s.fehlerUlp = FehlerInUlp(wert, *s.exakt, bits, kleinster);
  s.richtigeZiffern = RichtigeZiffern(wert, *s.exakt);
}

// T decides only the operands and the final store; the operations between them run in the register
// whatever T is.
template <class T> Schrittspur verfolge(Genauigkeit g, int paar) {
  const ausl::Paar<T> p = ausl::Operanden<T>(paar);
  // Widening into the register format is exact.
  Schrittspur spur{g, paar, static_cast<num::Extended>(p.a), static_cast<num::Extended>(p.b), {}, false};
  const Reg A(p.a), B(p.b);
  const mpq_class qA = ExaktVon(spur.a), qB = ExaktVon(spur.b);

  using Operation = std::function<Reg(Reg, Reg)>;
  // The exact operation; nothing for a division by zero.
  using MpqOp = std::function<std::optional<mpq_class>(const mpq_class&, const mpq_class&)>;
  // One operation of the register: its result, or the error it raised.
  auto schritt = [&](const char* nummer, const char* text, Reg x, Reg y, const Operation& op, const MpqOp& exakt,
                     bool addition, const mpq_class& vomStart) -> std::optional<Reg> {
    Schritt s;
    s.nummer = nummer;
    s.operation = text;
    s.exaktVomStart = vomStart;
    s.x = x.wert();
    s.y = y.wert();
    std::optional<Reg> r;
    try {
      r = op(x, y);
      s.ergebnis = r->wert();
    } catch (const num::Fehler& e) {
      s.fehler = e.what();
    }
    // Infinity and NaN have no rational value, so exakt stays empty for such operands and the
    // local figures stay unset.
    if (IstEndlich(s.x) && IstEndlich(*s.y)) {
      const mpq_class qx = ExaktVon(s.x), qy = ExaktVon(*s.y);
      s.exakt = exakt(qx, qy);
      if (addition && s.exakt) {
        const mpq_class groesster = cmp(abs(qx), abs(qy)) >= 0 ? abs(qx) : abs(qy);
        // For 7 − 6 = 1 this gives log10(7) − log10(1), about 0.85 digits lost. For 3 + 1 = 4 the
        // difference is negative and is clamped to 0.
        s.ausgeloeschteZiffern = sgn(*s.exakt) == 0
                                     ? std::numeric_limits<double>::infinity()
                                     : std::max(0.0, Log10Betrag(groesster) - Log10Betrag(*s.exakt));
      }
    }
    bewerte(s, 64, -16445);
    // A failing step is recorded too, with its error text and no result. The caller must return on
    // the empty optional, because the next step would dereference it.
    spur.schritte.push_back(std::move(s));
    if (!r) spur.abgestuerzt = true;
    return r;
  };
  const auto plus = [](Reg x, Reg y) { return x + y; };
  const auto minus = [](Reg x, Reg y) { return x - y; };
  const auto mal = [](Reg x, Reg y) { return x * y; };
  const auto durch = [](Reg x, Reg y) { return x / y; };
  // GMP's operators return expression objects that refer to their operands; building the
  // optional<mpq_class> here evaluates them before the lambda returns.
  const MpqOp qPlus = [](const mpq_class& x, const mpq_class& y) {
    return std::optional<mpq_class>(x + y);
  };
  const MpqOp qMinus = [](const mpq_class& x, const mpq_class& y) {
    return std::optional<mpq_class>(x - y);
  };
  const MpqOp qMal = [](const mpq_class& x, const mpq_class& y) {
    return std::optional<mpq_class>(x * y);
  };
  const MpqOp qDurch = [](const mpq_class& x, const mpq_class& y) {
    return sgn(y) == 0 ? std::nullopt : std::optional<mpq_class>(x / y);
  };

  // The order of the expression's evaluation; a raised error ends it. The
  // last argument is the step's exact value from the stored A and B.
  const mpq_class summe = qA + qB, zweiAB = 2 * qA * qB, bb = qB * qB;
  const auto s1 = schritt("1", "s1 = A + B", A, B, plus, qPlus, true, summe);
  if (!s1) return spur;
  const auto s2 = schritt("2", "s2 = A + B", A, B, plus, qPlus, true, summe);
  if (!s2) return spur;
  const auto pr = schritt("3", "p = s1 · s2", *s1, *s2, mal, qMal, false, summe * summe);
  if (!pr) return spur;
  const auto q = schritt("4", "q = A · A", A, A, mal, qMal, false, qA * qA);
  if (!q) return spur;
  // (A + B)² − A² leaves 2AB + B². With A = 3 and B = 1: 16 − 9 = 7 = 6 + 1, and step 7 then
  // leaves 7 − 6 = 1 = B².
  const auto d = schritt("5", "d = p − q", *pr, *q, minus, qMinus, true, zweiAB + bb);
  if (!d) return spur;
  const auto zweiA = schritt("6a", "2 · A", Reg(2), A, mal, qMal, false, 2 * qA);
  if (!zweiA) return spur;
  const auto t = schritt("6b", "t = (2 · A) · B", *zweiA, B, mal, qMal, false, zweiAB);
  if (!t) return spur;
  const auto n = schritt("7", "n = d − t", *d, *t, minus, qMinus, true, bb);
  if (!n) return spur;
  const auto r = schritt("8", "r = B · B", B, B, mal, qMal, false, bb);
  if (!r) return spur;
  const auto e = schritt("9", "e = n / r", *n, *r, durch, qDurch, false, mpq_class(1));
  if (!e) return spur;

  // The store: the only rounding to the chosen type.
  Schritt s;
  s.nummer = "10";
  s.operation = std::string("Speichern als ") + Name(g);
  s.exaktVomStart = 1;
  s.x = e->wert();
  // The local reference is the register value itself, so fehlerUlp shows the store's rounding
  // alone, while exaktVomStart = 1 shows the error of the whole chain.
  if (IstEndlich(s.x)) s.exakt = ExaktVon(s.x);
  try {
    T ergebnis{};
    num::store(ergebnis, *e);
    s.ergebnis = Breit(ergebnis);
  } catch (const num::Fehler& f) {
    s.fehler = f.what();
    spur.abgestuerzt = true;
  }
  constexpr int bits = std::numeric_limits<T>::digits;
  constexpr long kleinster = std::numeric_limits<T>::min_exponent - bits; // 2^-149, 2^-1074, 2^-16445
  bewerte(s, bits, kleinster);
  spur.schritte.push_back(std::move(s));

  // Mark the addition or subtraction that loses the most digits.
  Schritt* meiste = nullptr;
  // The strict comparison keeps the earliest step on a tie, also between two infinite losses. The
  // pointer goes into the vector, so nothing may be appended after this loop. A trace that ended
  // early never gets here and has no mark.
  for (Schritt& x : spur.schritte)
    if (x.ausgeloeschteZiffern && (!meiste || *x.ausgeloeschteZiffern > *meiste->ausgeloeschteZiffern))
      meiste = &x;
  if (meiste) meiste->meisteAusloeschung = true;
  return spur;
}

} // namespace

std::optional<double> Schrittspur::EndZiffern() const {
  // A store that raised also leaves "10" as the last step, so the number alone would not reveal
  // the crash.
  if (abgestuerzt || schritte.empty() || schritte.back().nummer != "10") return std::nullopt;
  return schritte.back().richtigeZiffernVomStart;
}

Schrittspur VerfolgeAusdruck(Genauigkeit g, int paar) {
  switch (g) {
  case Genauigkeit::Single: return verfolge<num::Single>(g, paar);
  case Genauigkeit::Double: return verfolge<num::Double>(g, paar);
  case Genauigkeit::Extended: break;
  }
  return verfolge<num::Extended>(g, paar);
}

} // namespace lupe
