#include "ausloeschung/logik/tabellen.h"

#include "numerik/fehler.h"
#include "numerik/format.h"
#include "numerik/ganzzahl.h"
#include "numerik/register.h"

#include <array>
#include <exception>
#include <limits>

namespace ausl {

using num::Double;
using num::Extended;
using num::Reg;
using num::Single;

namespace {

// The decimal constants of the pairs, each written as a literal of its own
// type so that the compiler rounds it once to the nearest value. 10^100 lies
// beyond Single's range: the constant assigned there is +infinity.
constexpr std::array<Paar<Single>, 7> kSingle{{{1.0f, 1.0f},
                                               {100.0f, 1.0f},
                                               {std::numeric_limits<Single>::infinity(), 0.0001f},
                                               {10000.0f, 0.0001f},
                                               {1e9f, 1.0f},
                                               {1000.0f, 0.001f},
                                               {1234567.0f, 0.00012345678f}}};
constexpr std::array<Paar<Double>, 7> kDouble{{{1.0, 1.0},
                                               {100.0, 1.0},
                                               {1e100, 0.0001},
                                               {10000.0, 0.0001},
                                               {1e9, 1.0},
                                               {1000.0, 0.001},
                                               {1234567.0, 0.00012345678}}};
constexpr std::array<Paar<Extended>, 7> kExtended{{{1.0L, 1.0L},
                                                   {100.0L, 1.0L},
                                                   {1e100L, 0.0001L},
                                                   {10000.0L, 0.0001L},
                                                   {1e9L, 1.0L},
                                                   {1000.0L, 0.001L},
                                                   {1234567.0L, 0.00012345678L}}};

// The general format of a variable's value, widened exactly.
template <class T> std::string Text(T wert) { return num::FloatToStr(static_cast<Extended>(wert)); }

// Result text, B text, A text: converted in this order.
template <class T> Tabellenzeile Zeile(T a, T b, T ergebnis) {
  Tabellenzeile z;
  z.ergebnis = Text(ergebnis);
  z.b = Text(b);
  z.a = Text(a);
  return z;
}

template <class T> void Tabelle(Empfaenger& empfaenger, const char* beschriftung) {
  empfaenger.Beschriftung(beschriftung);
  T a{}, b{}, ergebnis{};
  for (int k = 1; k <= 7; ++k) {
    const Paar<T> p = Operanden<T>(k);
    a = p.a;
    b = p.b;
    if (k != 3) {
      ergebnis = Ausdruck(a, b);
      empfaenger.Zeile(Zeile(a, b, ergebnis));
      continue;
    }
    // Pair 3 is guarded: an error of any kind skips the rest of the pair.
    // The register model keeps no pending flags or register stack, so there
    // is no arithmetic state to reset before the row is handed over.
    bool abgestuerzt = false;
    try {
      ergebnis = Ausdruck(a, b);
      empfaenger.Zeile(Zeile(a, b, ergebnis));
    } catch (const std::exception&) {
      abgestuerzt = true;
    }
    if (abgestuerzt) {
      Tabellenzeile z;
      z.b = Text(b);
      z.a = Text(a);
      z.ergebnis = kAbsturz;
      empfaenger.Zeile(z);
    }
  }
}

} // namespace

template <class T> Paar<T> Operanden(int k) {
  num::pruefeIndex(k, 1, 7);
  const auto i = static_cast<std::size_t>(k - 1);
  if constexpr (std::is_same_v<T, Single>) return kSingle[i];
  else if constexpr (std::is_same_v<T, Double>) return kDouble[i];
  else return kExtended[i];
}

template <class T> T Ausdruck(T a, T b) {
  const Reg s1 = Reg(a) + Reg(b);           // 1
  const Reg s2 = Reg(a) + Reg(b);           // 2
  const Reg p = s1 * s2;                    // 3
  const Reg q = Reg(a) * Reg(a);            // 4
  const Reg d = p - q;                      // 5
  const Reg t = (Reg(2) * Reg(a)) * Reg(b); // 6
  const Reg n = d - t;                      // 7
  const Reg r = Reg(b) * Reg(b);            // 8
  const Reg e = n / r;                      // 9
  T ergebnis{};
  num::store(ergebnis, e); // 10: the only rounding to T
  return ergebnis;
}

template Single Ausdruck(Single, Single);
template Double Ausdruck(Double, Double);
template Extended Ausdruck(Extended, Extended);
template Paar<Single> Operanden(int);
template Paar<Double> Operanden(int);
template Paar<Extended> Operanden(int);

void TabelleSingle(Empfaenger& empfaenger) { Tabelle<Single>(empfaenger, "SINGLE"); }
void TabelleDouble(Empfaenger& empfaenger) { Tabelle<Double>(empfaenger, "DOUBLE"); }
void TabelleExtended(Empfaenger& empfaenger) { Tabelle<Extended>(empfaenger, "EXTENDED"); }

} // namespace ausl
