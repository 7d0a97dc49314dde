// The three precisions by the names the programs show.
#pragma once

namespace num {

// GCC's -Wshadow takes these scoped enumerators for the type names Single,
// Double and Extended (numerik/typen.h); they are only ever written
// qualified (Genauigkeit::Single), so the two never meet.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class Genauigkeit { Single,
                         Double,
                         Extended };
#pragma GCC diagnostic pop

// "Single", "Double", "Extended"
inline const char* Name(Genauigkeit g) {
  switch (g) {
  case Genauigkeit::Single: return "Single";
  case Genauigkeit::Double: return "Double";
  case Genauigkeit::Extended: break;
  }
  return "Extended";
}

} // namespace num
