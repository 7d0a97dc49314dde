// Davadur's window, its layout table (numerik/fensterplan.h): the panel
// across the top with the three precision buttons, the label and the list of
// examples; the memo between the panel and the progress bar at the bottom.
// Panel, memo and bar take the window's width, memo and bar follow its
// height; the list keeps its right margin.
#pragma once

#include "numerik/fensterplan.h"

namespace davadur::plan {

using num::Steuerart;

inline constexpr int kBreite = 951;
inline constexpr int kHoehe = 610;
inline constexpr int kPanelHoehe = 45;
inline constexpr int kBalkenHoehe = 18;

inline constexpr num::Steuerplan Panel1{.name = "Panel1", .art = Steuerart::Panel, .ort = {0, 0, kBreite, kPanelHoehe}};
inline constexpr num::Steuerplan Bn_bsp1_single{
    .name = "Bn_bsp1_single", .art = Steuerart::Knopf, .ort = {16, 12, 100, 25}, .text = "Bsp Single"};
inline constexpr num::Steuerplan Bn_bsp1_double{
    .name = "Bn_bsp1_double", .art = Steuerart::Knopf, .ort = {124, 12, 100, 25}, .text = "Bsp Double", .aktiv = false};
inline constexpr num::Steuerplan Bn_bsp1_extended{.name = "Bn_bsp1_extended",
                                                  .art = Steuerart::Knopf,
                                                  .ort = {232, 12, 100, 25},
                                                  .text = "Bsp Extended",
                                                  .aktiv = false};
inline constexpr num::Steuerplan Label1{.name = "Label1",
                                        .art = Steuerart::Label,
                                        .ort = {352, 12, 77, 24},
                                        .text = "Beispiele",
                                        .schrift = 19,
                                        .fuer = "cbEquation"};
// FormResize: the list ends 10 pixels before the panel's right edge.
inline constexpr num::Steuerplan cbEquation{
    .name = "cbEquation", .art = Steuerart::Auswahl, .ort = {436, 6, kBreite - 436 - 10, 32}, .schrift = 19};
inline constexpr num::Steuerplan Memo1{.name = "Memo1",
                                       .art = Steuerart::Memo,
                                       .ort = {0, kPanelHoehe, kBreite, kHoehe - kPanelHoehe - kBalkenHoehe},
                                       .schrift = 19,
                                       .zugang = "Ausgabe"};
inline constexpr num::Steuerplan ProgressBar1{.name = "ProgressBar1",
                                              .art = Steuerart::Fortschritt,
                                              .ort = {0, kHoehe - kBalkenHoehe, kBreite, kBalkenHoehe},
                                              .zugang = "Fortschritt"};

// The tab order: in the panel the three buttons, then the list; then the
// memo and the bar.
inline constexpr num::Steuerplan kElemente[] = {Panel1, Bn_bsp1_single, Bn_bsp1_double, Bn_bsp1_extended,
                                                Label1, cbEquation, Memo1, ProgressBar1};
inline constexpr num::Fensterplan kFenster{
    "NUmerische Beispiele / Lösen von lineares Gleichungsystemen", kBreite, kHoehe, 11, kElemente};

// The list's right margin, which it keeps when the window is resized.
inline constexpr int kListeRand = kBreite - cbEquation.ort.x - cbEquation.ort.breite;

} // namespace davadur::plan
