#include "numerik/register.h"

namespace num {

void raise(FpArt art) { throw GleitkommaFehler(art); }

namespace detail {

template <class E> void pruefeErgebnis(Op op, E a, E b, E r) {
  const bool operandenEndlich = endlich(a) && endlich(b);
  if (isnan(r)) {
    // inf - inf, 0 * inf, 0 / 0, inf / inf: invalid unless a NaN came in.
    if (!isnan(a) && !isnan(b)) raise(FpArt::Ungueltig);
    return;
  }
  // r is an infinity.
  if (op == Op::Div && endlich(a) && b == E(0)) raise(FpArt::DivisionDurchNull);
  if (operandenEndlich) raise(FpArt::Ueberlauf);
}

template void pruefeErgebnis<SoftExtended>(Op, SoftExtended, SoftExtended, SoftExtended);
#ifdef SUITE_X87_LONG_DOUBLE
template void pruefeErgebnis<long double>(Op, long double, long double, long double);
#endif

void ueberlaufBeimSpeichern() { raise(FpArt::Ueberlauf); }

} // namespace detail
} // namespace num
