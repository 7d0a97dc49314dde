// Stufenform's equation systems against exact arithmetic.
//
// The system is taken as Extended stores it (the file's decimal numbers
// rounded by the suite's reader); everything called exact here is exact for
// those stored binary values. The exact solution comes from fraction-free
// elimination on integers; each of Gauss1, Gauss2 and Gauss3 is run as
// Stufenform runs it, and its pivots are compared with the pivots of the
// exact elimination in the same pivot order.
//
// Why digits are lost: the condition number cond(A) = ‖A‖∞·‖A⁻¹‖∞ of the
// stored matrix, exact from its exact inverse, and per run the relative
// residual η = ‖b − A·x̃‖∞ / (‖A‖∞·‖x̃‖∞) beside the relative error. Since
// x̃ − x = −A⁻¹(b − A·x̃), ‖x̃ − x‖∞ / ‖x̃‖∞ ≤ cond(A)·η: a small residual (a
// backward stable run) loses about log10 cond(A) digits, not more.
//
// Example: A = (5, 25, 1; 3, 15, 0; 0, 1, 1), b = (58, 33, 5) has the
// solution 1, 2, 3. Gauss1's second pivot is exactly 15 - 3·25/5 = 0, but
// 3/5 rounds, and the register leaves -2^-60 there.
#pragma once

#include "numerik/ausgabe.h"
#include "numerik/typen.h"

#include <gmpxx.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lupe {

// A system of n equations as Extended stores it: row-major A (n·n) and b.
struct Gleichungen {
  int n = 0;
  std::vector<num::Extended> A, b;

  num::Extended a(int i, int j) const { return A[static_cast<std::size_t>((i - 1) * n + (j - 1))]; }
};

// Caption and text of an error box.
using Fehlermeldung = std::function<void(const std::string& caption, const std::string& text)>;

// Reads an equation file with Stufenform's reader and its messages: a
// dimension outside 2..40 shows its error box and gives nothing; a file
// that cannot be read raises the reader's error ("Datei nicht gefunden",
// "Ungültige numerische Eingabe", ...).
std::optional<Gleichungen> LiesGleichungen(const std::string& pfad, const Fehlermeldung& errorBox);
// The same from a file's bytes.
std::optional<Gleichungen> LiesGleichungenAusText(const std::string& inhalt, const Fehlermeldung& errorBox);

// A system handed from one copy of this build to another (the Lupe's page
// to its worker) as bytes: n, then A and b as this build stores them.
// GleichungenAusBytes raises std::invalid_argument with
// kGleichungenUnvollstaendig for bytes that are not such a system.
inline constexpr const char* kGleichungenUnvollstaendig = "Das übergebene Gleichungssystem ist unvollständig.";
std::string GleichungenAlsBytes(const Gleichungen& g);
Gleichungen GleichungenAusBytes(std::string_view bytes);

struct Pivot {
  int index = 0; // q: row and column of A
  num::Extended berechnet = 0;
  // The exact pivot of the same step in the same order; nothing once an
  // exact pivot of 0 has ended the exact elimination.
  std::optional<mpq_class> exakt;
  double fehlerUlp = 0;       // in ulps of Extended at the exact pivot
  double richtigeZiffern = 0; // infinite when exact
  bool exaktNull = false;
  bool keineRichtigeZiffer = false; // less than one correct digit
  bool Markiert() const { return exaktNull || keineRichtigeZiffer; }
};

// The eliminations' names, in the order of the comparison.
inline constexpr const char* kVarianten[3] = {"Gauss1", "Gauss2", "Gauss3"};

struct Variante {
  std::string name; // one of kVarianten
  std::vector<Pivot> pivots;
  std::vector<num::Extended> loesung; // x1..xn; empty when the run ended early
  // Per unknown against the exact solution (when both exist).
  std::vector<double> fehlerUlp, richtigeZiffern;
  std::string abbruch;   // why the run ended early: "Pivotfehler" or the error's message
  int nullEintraege = 0; // Gauss2's warnings "_A[z,p0] = 0.0"
  // With a finite solution: ‖b − A·x̃‖∞ / (‖A‖∞·‖x̃‖∞), exact (none for
  // x̃ = 0); with the exact solution as well: ‖x̃ − x‖∞ / ‖x‖∞ (none for
  // x = 0) and ‖x̃ − x‖∞ / ‖x̃‖∞, the side that cond(A)·η bounds.
  std::optional<mpq_class> residuum, fehler, fehlerZuX;
};

struct Systemvergleich {
  int n = 0;
  // The exact solution; empty when the stored system has none (or not one).
  std::vector<mpq_class> exakt;
  std::string ohneLoesung; // the German reason when `exakt` is empty
  // Nothing exact was computed: the stored numbers span too many powers of
  // two for exact elimination in reasonable time (see ohneLoesung).
  bool zuAufwendig = false;
  // cond∞ of the stored matrix, exact; none when it is singular, holds an
  // infinite value or is too large to invert exactly (see zuAufwendig).
  std::optional<mpq_class> kondition;
  bool konditionZuAufwendig = false; // solved exactly, but not inverted
  std::array<Variante, 3> varianten;
};

// The rule of thumb: log10 cond(A), the decimal digits a solution loses.
double VerloreneZiffern(const mpq_class& kondition);
// Decimal digits of Extended's 64-bit significand, log10(2^64).
double ExtendedZiffern();

// Runs the whole comparison on a system of 2..40 equations. The exact part
// is left out when it would take more than a few seconds: exact elimination
// works on integers that grow to n times the bits of the widest stored
// entry, so a 40 by 40 system whose entries span 10^-100..10^100 already
// needs numbers of 27000 bits.
//
// With `fortschritt`, it reports its steps there (maximum first; a step is
// one elimination step or one run), so a window can show them and stop the
// comparison by throwing from SetPosition.
Systemvergleich VergleicheSystem(const Gleichungen& g, num::Fortschritt* fortschritt = nullptr);

// The exact inverse of the stored matrix (rows of n entries); nothing when it
// is singular or holds an infinite value.
std::optional<std::vector<std::vector<mpq_class>>> ExakteInverse(const Gleichungen& g);
// cond∞(A) = ‖A‖∞·‖A⁻¹‖∞ of the stored matrix, exact; nothing when singular.
std::optional<mpq_class> Konditionszahl(const Gleichungen& g);

// Davadur's four 2×2 systems (entries 1 to 4 of its list) as Extended stores
// them, and their text as Davadur writes it ("2*x + 3*y = -4", …).
Gleichungen DavadurSystem(int eintrag);
std::string DavadurSystemText(int eintrag);

// How often VergleicheSystem has started in this process: a window that
// reuses results can be checked by it.
std::int64_t AnzahlVergleiche();

// A file as it stands on disk: the key under which a window reuses the
// comparison of that file. Writing the file changes its modification time
// (to the nanosecond) or its size, replacing it changes the inode.
struct Dateistand {
  std::string pfad;
  std::int64_t geraet = 0, inode = 0, groesse = 0;
  std::int64_t sekunden = 0, nanosekunden = 0; // modification time
  bool operator==(const Dateistand&) const = default;
};
// The state of the file at `pfad` (links followed, as the reader does);
// nothing when it cannot be examined.
std::optional<Dateistand> StandVon(const std::string& pfad);

// The exact pivots of elimination without row exchanges in the order
// `reihenfolge` (row and column q of each step, 1-based): as many as the
// order names, or fewer when an exact pivot of 0 ends it (that 0 is the
// last one returned).
std::vector<mpq_class> ExaktePivots(const Gleichungen& g, const std::vector<int>& reihenfolge);

} // namespace lupe
