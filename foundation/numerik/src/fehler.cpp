#include "numerik/fehler.h"

namespace num {

namespace {
const char* textFuer(FpArt art) {
  switch (art) {
  case FpArt::Ueberlauf:
    return kUeberlaufText;
  case FpArt::DivisionDurchNull:
    return kDivisionText;
  case FpArt::Ungueltig:
    return kUngueltigText;
  }
  return kUngueltigText;
}
} // namespace

GleitkommaFehler::GleitkommaFehler(FpArt art) : Fehler(textFuer(art)), art_(art) {}
IntegerUeberlauf::IntegerUeberlauf() : Fehler(kIntegerUeberlaufText) {}
BereichsFehler::BereichsFehler() : Fehler(kBereichText) {}

} // namespace num
