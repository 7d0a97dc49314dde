#include "numerik/register.h"

namespace num {

void raise(FpArt art) { throw GleitkommaFehler(art); }

namespace detail {

void pruefeErgebnis(Op op, long double a, long double b, long double r) {
  const bool operandenEndlich = endlich(a) && endlich(b);
  if (std::isnan(r)) {
    // inf - inf, 0 * inf, 0 / 0, inf / inf: invalid unless a NaN came in.
    if (!std::isnan(a) && !std::isnan(b)) raise(FpArt::Ungueltig);
    return;
  }
  // r is an infinity.
  if (op == Op::Div && endlich(a) && b == 0.0L) raise(FpArt::DivisionDurchNull);
  if (operandenEndlich) raise(FpArt::Ueberlauf);
}

void ueberlaufBeimSpeichern() { raise(FpArt::Ueberlauf); }

} // namespace detail
} // namespace num
