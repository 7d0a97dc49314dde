#include "basis/programm.h"

#include <fontconfig/fontconfig.h>

namespace tk {

// FcInit is safe on any thread: when Qt's font database asks for the
// configuration first, both load it and one result is kept.
Schriftvorlauf::Schriftvorlauf() : faden_([] { FcInit(); }) {}

Schriftvorlauf::~Schriftvorlauf() {
  if (faden_.joinable()) faden_.join();
}

} // namespace tk
