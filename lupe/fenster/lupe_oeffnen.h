// Opening the Lupe from another window: one Lupe per process, raised and
// switched to the wanted tab when it is already open.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace lupe {

class TFLupe;
struct Summendaten;

enum class Thema { Testpolynom,
                   Ausloeschung,
                   Bitansicht,
                   Summen,
                   Gleichungssysteme };

// The process's Lupe window on the tab `thema`, created when needed.
TFLupe& OeffneLupe(Thema thema);

// F12 in `fenster` opens the Lupe on the tab `thema`.
void MitF12(QWidget* fenster, Thema thema);

// The Lupe on "Summen" with these numbers (with none: its own).
TFLupe& OeffneSummen(const Summendaten& daten);
// The Lupe on "Gleichungssysteme" with this equation file (with an empty
// path: the system it shows). The file's errors are raised as Stufenform's.
TFLupe& OeffneGleichungen(const std::string& pfad);
// F12 in `fenster` runs `oeffnen`, which hands the window's data over.
void MitF12(QWidget* fenster, std::function<void()> oeffnen);

} // namespace lupe
