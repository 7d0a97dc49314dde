// F12 in Davadur: the Lupe on the root scan, a 2×2 system or the test polynomial.
#pragma once

namespace davadur {
class TFMainDavadur;
}

namespace lupe {

// F12 in the window opens its Genauigkeitslupe with what the window offers,
// and the window's tooltip says so.
void VerbindeLupe(davadur::TFMainDavadur& fenster);

} // namespace lupe
