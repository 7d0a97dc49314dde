// F12 in Ausloeschung: the Lupe on the steps of the current cell's table and pair.
#pragma once

namespace ausl {
class TFMain;
}

namespace lupe {

// F12 in the window opens its Genauigkeitslupe with what the window offers,
// and the window's tooltip says so.
void VerbindeLupe(ausl::TFMain& fenster);

} // namespace lupe
