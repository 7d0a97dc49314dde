// Ausloeschung's window, its layout table (numerik/fensterplan.h): the panel
// with "Beispiel Ausloeschung" across the top, the result grid below it over
// the rest of the client area, with FormCreate's header row and column
// widths. Panel and grid follow the window's size.
#pragma once

#include "numerik/fensterplan.h"

namespace ausl::plan {

using num::Steuerart;

inline constexpr int kBreite = 783;
inline constexpr int kHoehe = 540;
inline constexpr int kPanelHoehe = 41;

inline constexpr int kSpalten[] = {140, 230, 270, 230};
inline constexpr const char* kKopf[] = {"", "A", "B", "Ergebnis"};

inline constexpr num::Steuerplan Panel1{.name = "Panel1", .art = Steuerart::Panel, .ort = {0, 0, kBreite, kPanelHoehe}};
inline constexpr num::Steuerplan BnBsp1{
    .name = "BnBsp1", .art = Steuerart::Knopf, .ort = {308, 8, 117, 25}, .text = "Beispiel Ausloeschung"};
// BnBsp1Click: every row 30 pixels high once the tables are shown.
inline constexpr num::Steuerplan Grid{.name = "Grid",
                                      .art = Steuerart::Gitter,
                                      .ort = {0, kPanelHoehe, kBreite, kHoehe - kPanelHoehe},
                                      .schrift = 21,
                                      .spalten = kSpalten,
                                      .kopf = kKopf,
                                      .zeilenhoehe = 30};

inline constexpr num::Steuerplan kElemente[] = {Panel1, BnBsp1, Grid};
inline constexpr num::Fensterplan kFenster{"FMain", kBreite, kHoehe, 11, kElemente};

} // namespace ausl::plan
