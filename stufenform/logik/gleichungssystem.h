// The equation system of the elimination lab, its reader and the three
// Gaussian eliminations. No Qt: the window forwards to this.
#pragma once

#include "numerik/ganzzahl.h"
#include "numerik/typen.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace stufenform {

using num::Extended;

// A message box shown by the logic: caption, text (ErrorBox / WarningBox).
using Meldung = std::function<void(const std::string& caption, const std::string& text)>;

inline constexpr int kMaxDimension = 40;

// Positions of Gauss2: p[r] names row and column p[r] of A.
using Indexvektor = num::Feld<std::int32_t, 1, kMaxDimension>;

inline constexpr const char* kFehlerTitel = "Fehler";
inline constexpr const char* kDimensionText = "Die Datei hat eine zu große Dimension";
inline constexpr const char* kGroesseText = "Die Datei ist zu groß";
// Largest equation file read (bytes); a valid one of dimension 40 with
// numbers of 64 characters is about 107 KB.
inline constexpr long long kMaxDateigroesse = 1 << 20;
inline constexpr const char* kPivotfehlerText = "Pivotfehler";
inline constexpr const char* kNullEintragText = "_A[z,p0] = 0.0";

// Told of every pivot of an elimination in the order of use: its index q
// (row and column of A) and its value as the step begins. The last report
// is the diagonal entry that only the substitution divides by. Gauss2
// reports a pivot before it tests it; a run that ends early has reported
// the pivot at which it ended.
using Pivotmelder = std::function<void(std::int32_t q, Extended pivot)>;

// n equations in n unknowns, 2 <= n <= 40; only the leading n-by-n block of
// A and the first n entries of b and x belong to the current system. Every
// index is checked against 1..40 ("Fehler bei Bereichsprüfung").
struct TEquationSystem {
  num::Feld2<Extended, 1, kMaxDimension, 1, kMaxDimension> A;
  num::Feld<Extended, 1, kMaxDimension> b;
  num::Feld<Extended, 1, kMaxDimension> x;
  std::int32_t n = 0;

  // Reads n, A and b from an equation file. A dimension outside 2..40 shows
  // errorBox("Fehler", "Die Datei hat eine zu große Dimension"), leaves A and
  // b as they were and returns false; so does a file over kMaxDateigroesse
  // bytes (errorBox("Fehler", "Die Datei ist zu groß"), n unchanged, nothing
  // read). Reading stops after the last number the dimension asks for.
  // True when the system is usable.
  // Raises num::EAFehler ("Datei nicht gefunden", "Ungültige numerische
  // Eingabe", ...) and the overflow error of a number beyond Extended's range.
  bool ReadSystem(const std::string& pfad, const Meldung& errorBox);
  // The same from the bytes of a file already in memory (the same limit).
  bool ReadSystemAusText(std::string_view inhalt, const Meldung& errorBox);

  // Gauss1: forward elimination without pivot choice, then back substitution.
  void EliminateForward(const Pivotmelder& melder = {});
  void SubstituteBackward();

  // Gauss2: elimination from the last position upwards with the largest
  // remaining diagonal entry as pivot. Fills p; returns false after the
  // warning "Pivotfehler" (pivot below 1E-11), which ends the run.
  bool EliminatePivot(Indexvektor& p, const Meldung& warningBox, const Pivotmelder& melder = {});
  // Forward substitution in the order p (Gauss2) or 1..n (Gauss3).
  void SubstituteForward(const Indexvektor& p);
  void SubstituteForward();

  // Gauss3: elimination from the last unknown upwards without pivot choice.
  void EliminateBackward(const Pivotmelder& melder = {});
};

} // namespace stufenform
