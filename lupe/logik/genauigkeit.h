// The three precisions by the names the programs show.
#pragma once

namespace lupe {

enum class Genauigkeit { Single,
                         Double,
                         Extended };

// "Single", "Double", "Extended"
inline const char* Name(Genauigkeit g) {
  switch (g) {
  case Genauigkeit::Single: return "Single";
  case Genauigkeit::Double: return "Double";
  case Genauigkeit::Extended: break;
  }
  return "Extended";
}

} // namespace lupe
