// The three Gaussian eliminations. Every operation is one x87 operation
// rounded to Extended (num::Reg), in exactly the grouping shown; division by
// zero, invalid operation and overflow raise where they occur.
#include "stufenform/logik/gleichungssystem.h"

#include "numerik/register.h"

namespace stufenform {

using num::Reg;
using num::store;

// ---- Gauss1 ------------------------------------------------------------------

// Unknown 1 first, downwards. The update starts at the pivot column, so the
// eliminated entry is recomputed (zero or a rounding residue).
void TEquationSystem::EliminateForward(const Pivotmelder& melder) {
  Extended f;
  for (std::int32_t k = 1; k <= num::isub(n, 1); ++k) {
    if (melder) melder(k, A(k, k));
    for (std::int32_t i = k + 1; i <= n; ++i) {
      store(f, Reg(A(i, k)) / A(k, k));
      store(b[i], Reg(b[i]) - Reg(b[k]) * f);
      for (std::int32_t j = k; j <= n; ++j) store(A(i, j), Reg(A(i, j)) - Reg(A(k, j)) * f);
    }
  }
  if (melder && n >= 1) melder(n, A(n, n));
}

void TEquationSystem::SubstituteBackward() {
  for (std::int32_t i = 1; i <= n; ++i) x[i] = b[i];
  for (std::int32_t i = n; i >= 1; --i) {
    for (std::int32_t j = i + 1; j <= n; ++j) store(x[i], Reg(x[i]) - Reg(x[j]) * A(i, j));
    store(x[i], Reg(x[i]) / A(i, i));
  }
}

// ---- Gauss2 ------------------------------------------------------------------

// The last position first, upwards; the pivot is the largest remaining
// diagonal entry (strict comparison: on a tie the lowest position). Rows and
// columns stay where they are; only p is reordered.
bool TEquationSystem::EliminatePivot(Indexvektor& p, const Meldung& warningBox, const Pivotmelder& melder) {
  const Reg kSchwelle(1e-11L);
  Extended f;
  for (std::int32_t r = 1; r <= kMaxDimension; ++r) p[r] = r;
  for (std::int32_t m = n; m >= 2; --m) {
    std::int32_t k = 1;
    for (std::int32_t r = 2; r <= m; ++r)
      if (num::abs(Reg(A(p[r], p[r]))) > num::abs(Reg(A(p[k], p[k])))) k = r;
    const std::int32_t tausch = p[k];
    p[k] = p[m];
    p[m] = tausch;
    const std::int32_t q = p[m];
    if (melder) melder(q, A(q, q));

    if (num::abs(Reg(A(q, q))) < kSchwelle) {
      warningBox(kFehlerTitel, kPivotfehlerText);
      return false;
    }
    for (std::int32_t i = 1; i <= num::isub(m, 1); ++i) {
      const std::int32_t r = p[i];
      if (A(r, q) == 0.0L) {
        warningBox(kFehlerTitel, kNullEintragText);
        continue;
      }
      store(f, Reg(A(r, q)) / A(q, q));
      store(b[r], Reg(b[r]) - Reg(f) * b[q]);
      for (std::int32_t j = 1; j <= num::isub(m, 1); ++j)
        store(A(r, p[j]), Reg(A(r, p[j])) - Reg(f) * A(q, p[j]));
    }
  }
  if (melder && n >= 1) melder(p[1], A(p[1], p[1]));
  return true;
}

// Row p[i] involves only the unknowns p[1]..p[i].
void TEquationSystem::SubstituteForward(const Indexvektor& p) {
  for (std::int32_t i = 1; i <= n; ++i) x[i] = b[i];
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t r = p[i];
    for (std::int32_t j = 1; j <= num::isub(i, 1); ++j)
      store(x[r], Reg(x[r]) - Reg(x[p[j]]) * A(r, p[j]));
    store(x[r], Reg(x[r]) / A(r, r));
  }
}

void TEquationSystem::SubstituteForward() {
  Indexvektor p;
  for (std::int32_t r = 1; r <= kMaxDimension; ++r) p[r] = r;
  SubstituteForward(p);
}

// ---- Gauss3 ------------------------------------------------------------------

// Unknown n first, upwards. Each update forms the product, then divides it by
// the pivot; column m above the diagonal keeps its value from the file.
void TEquationSystem::EliminateBackward(const Pivotmelder& melder) {
  for (std::int32_t m = n; m >= 2; --m) {
    if (melder) melder(m, A(m, m));
    for (std::int32_t i = 1; i <= num::isub(m, 1); ++i) {
      store(b[i], Reg(b[i]) - (Reg(b[m]) * A(i, m)) / A(m, m));
      for (std::int32_t j = 1; j <= num::isub(m, 1); ++j)
        store(A(i, j), Reg(A(i, j)) - (Reg(A(i, m)) * A(m, j)) / A(m, m));
    }
  }
  if (melder && n >= 1) melder(1, A(1, 1));
}

} // namespace stufenform
