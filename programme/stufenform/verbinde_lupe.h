// F12 in Stufenform: the Lupe on the exact view of the file opened last.
#pragma once

namespace stufenform {
class TFMainRadud4;
}

namespace lupe {

// F12 in the window opens its Genauigkeitslupe with what the window offers,
// and the window's tooltip says so.
void VerbindeLupe(stufenform::TFMainRadud4& fenster);

} // namespace lupe
