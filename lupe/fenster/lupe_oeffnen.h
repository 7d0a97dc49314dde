// Opening the Lupe from another window: one Lupe per process, raised and
// switched to the wanted tab when it is already open.
#pragma once

class QWidget;

namespace lupe {

class TFLupe;

enum class Thema { Testpolynom,
                   Ausloeschung,
                   Bitansicht };

// The process's Lupe window on the tab `thema`, created when needed.
TFLupe& OeffneLupe(Thema thema);

// F12 in `fenster` opens the Lupe on the tab `thema`.
void MitF12(QWidget* fenster, Thema thema);

} // namespace lupe
