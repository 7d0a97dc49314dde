// F12 in Vudari: the Lupe on the exact sums of the numbers generated last.
#pragma once

namespace vudari {
class TFMainVudari;
}

namespace lupe {

// F12 in the window opens its Genauigkeitslupe with what the window offers,
// and the window's tooltip says so.
void VerbindeLupe(vudari::TFMainVudari& fenster);

} // namespace lupe
