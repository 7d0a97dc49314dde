/*
 * Parses a count and clamps it; unreadable text gives the minimum.
 */
#include "vudari/logik/anzahl.h"

#include "vudari/logik/experiment.h"

namespace vudari {

int AnzahlAusText(std::string_view text) {
  const std::optional<int> n = GanzzahlAusText(text);
  return n ? Begrenze(*n) : kMinAnzahl;
}

} // namespace vudari
