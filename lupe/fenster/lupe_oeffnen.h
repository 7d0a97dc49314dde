// Opening the Lupe from another program's window: one Lupe per process,
// owned by that window (it closes with it and never keeps the program
// running), raised and switched to the wanted tab when it is already open.
//
// The windows know nothing of the Lupe, nor the Lupe of them: each window
// offers what it has through its signal LupeGewuenscht, and the program's
// composition above both (programme/<name>/verbinde_lupe.cpp) connects that
// signal to these functions.
#pragma once

#include "lupe/fenster/FLupe.h"
#include "lupe/logik/genauigkeit.h"
#include "davadur/logik/nullstellen.h"

#include <string>
#include <vector>

class QWidget;

namespace lupe {

struct Summendaten;

// The Lupe of `besitzer` on the tab `thema`, created when needed.
TFLupe& OeffneLupe(QWidget* besitzer, Thema thema);
// The Lupe on "Auslöschung" with the steps of precision g and pair `paar`.
TFLupe& OeffneAusloeschung(QWidget* besitzer, Genauigkeit g, int paar);
// The Lupe on "Nullstellen" with the reports of Davadur's scan in g.
TFLupe& OeffneNullstellen(QWidget* besitzer, Genauigkeit g, const std::vector<davadur::Meldung>& meldungen);
// The Lupe on "Summen" with these numbers (with none: its own).
TFLupe& OeffneSummen(QWidget* besitzer, const Summendaten& daten);
// The Lupe on "Gleichungssysteme" with this equation file (with an empty
// path: the system it shows). The file's errors are raised as Stufenform's.
TFLupe& OeffneGleichungen(QWidget* besitzer, const std::string& pfad);

// The tooltip of a window whose F12 opens the Lupe, shown over every control
// without one of its own; the controls keep their places.
inline constexpr const char* kF12Hinweis = "F12 öffnet die Genauigkeitslupe";
void ZeigeF12Hinweis(QWidget& fenster);

} // namespace lupe
