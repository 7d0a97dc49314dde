// Opening the Lupe from another window: one Lupe per process, raised and
// switched to the wanted tab when it is already open.
#pragma once

#include "lupe/logik/genauigkeit.h"
#include "davadur/logik/nullstellen.h"

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace lupe {

class TFLupe;
struct Summendaten;

enum class Thema { Testpolynom,
                   Ausloeschung,
                   Bitansicht,
                   Nullstellen,
                   Summen,
                   Gleichungssysteme };

// The process's Lupe window on the tab `thema`, created when needed.
TFLupe& OeffneLupe(Thema thema);

// F12 in `fenster` opens the Lupe on the tab `thema`.
void MitF12(QWidget* fenster, Thema thema);

// The Lupe on "Nullstellen" with the reports of Davadur's scan in g.
TFLupe& OeffneNullstellen(Genauigkeit g, const std::vector<davadur::Meldung>& meldungen);

// F12 in `fenster` calls `oeffne`, which chooses the tab and its data.
void MitF12(QWidget* fenster, std::function<void()> oeffne);

// The Lupe on "Summen" with these numbers (with none: its own).
TFLupe& OeffneSummen(const Summendaten& daten);
// The Lupe on "Gleichungssysteme" with this equation file (with an empty
// path: the system it shows). The file's errors are raised as Stufenform's.
TFLupe& OeffneGleichungen(const std::string& pfad);

} // namespace lupe
