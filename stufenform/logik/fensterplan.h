// Stufenform's window, its layout table (numerik/fensterplan.h): the panel
// with "Öffnen" and the elimination buttons across the top, the memo below
// it over the rest of the client area. Panel and memo follow the window's
// size. Gauss3 is never shown.
#pragma once

#include "numerik/fensterplan.h"

namespace stufenform::plan {

using num::Steuerart;

inline constexpr int kBreite = 752;
inline constexpr int kHoehe = 640;
inline constexpr int kPanelHoehe = 45;

inline constexpr num::Steuerplan Panel1{.name = "Panel1", .art = Steuerart::Panel, .ort = {0, 0, kBreite, kPanelHoehe}};
inline constexpr num::Steuerplan BnGauss1{
    .name = "BnGauss1", .art = Steuerart::Knopf, .ort = {188, 12, 100, 25}, .text = "Gauss1", .aktiv = false};
inline constexpr num::Steuerplan BnGauss2{
    .name = "BnGauss2", .art = Steuerart::Knopf, .ort = {356, 12, 100, 25}, .text = "Gauss2", .aktiv = false};
inline constexpr num::Steuerplan Memo1{.name = "Memo1",
                                       .art = Steuerart::Memo,
                                       .ort = {0, kPanelHoehe, kBreite, kHoehe - kPanelHoehe},
                                       .schrift = 19,
                                       .zugang = "Ausgabe"};
inline constexpr num::Steuerplan BnOpen{.name = "BnOpen", .art = Steuerart::Knopf, .ort = {28, 12, 75, 25}, .text = "Öffnen"};
inline constexpr num::Steuerplan BnGauss3{.name = "BnGauss3",
                                          .art = Steuerart::Knopf,
                                          .ort = {500, 12, 100, 25},
                                          .text = "Gauss3",
                                          .aktiv = false,
                                          .sichtbar = false};

// The design's components in their order.
inline constexpr num::Steuerplan kElemente[] = {Panel1, BnGauss1, BnGauss2, Memo1, BnOpen, BnGauss3};
inline constexpr num::Fensterplan kFenster{"Radud 4", kBreite, kHoehe, 11, kElemente};

} // namespace stufenform::plan
