// Vudari's window, its layout table (numerik/fensterplan.h): the memo of the
// numbers on the right, the panel across the top with the sum buttons, the
// count field, "Create Zahlen" and "Hilfe", the headings and result labels
// in the area left of the memo, the progress bar at the bottom. Panel, memo
// and bar follow the window's size; the memo keeps its width.
#pragma once

#include "numerik/fensterplan.h"

namespace vudari::plan {

using num::Steuerart;

inline constexpr int kBreite = 795;
inline constexpr int kHoehe = 480;
inline constexpr int kPanelHoehe = 45;
inline constexpr int kMemoBreite = 199;
inline constexpr int kBalkenHoehe = 16;

inline constexpr unsigned kRot = 0xFF0000;
inline constexpr unsigned kBlau = 0x0000FF;

// The memo first in the tab order, as in the window.
inline constexpr num::Steuerplan Memo1{.name = "Memo1",
                                       .art = Steuerart::Memo,
                                       .ort = {kBreite - kMemoBreite, kPanelHoehe, kMemoBreite,
                                               kHoehe - kPanelHoehe - kBalkenHoehe},
                                       .schrift = 16,
                                       .zugang = "Zahlen"};
inline constexpr num::Steuerplan Panel1{.name = "Panel1", .art = Steuerart::Panel, .ort = {0, 0, kBreite, kPanelHoehe}};
inline constexpr num::Steuerplan BnSumme1{
    .name = "BnSumme1", .art = Steuerart::Knopf, .ort = {52, 12, 75, 25}, .text = "Summe 1", .aktiv = false};
inline constexpr num::Steuerplan BnSumme2{
    .name = "BnSumme2", .art = Steuerart::Knopf, .ort = {148, 12, 75, 25}, .text = "Summe 2", .aktiv = false};
inline constexpr num::Steuerplan BnAbweichung{
    .name = "BnAbweichung", .art = Steuerart::Knopf, .ort = {244, 12, 75, 25}, .text = "Abweichung", .aktiv = false};
inline constexpr num::Steuerplan BncalcVector{
    .name = "BncalcVector", .art = Steuerart::Knopf, .ort = {564, 12, 89, 25}, .text = "Create Zahlen"};
inline constexpr num::Steuerplan Label1{
    .name = "Label1", .art = Steuerart::Label, .ort = {384, 16}, .text = "Anzahl ", .fuer = "Spe_Max"};
inline constexpr num::Steuerplan Spe_Max{.name = "Spe_Max", .art = Steuerart::Zahl, .ort = {428, 12, 101, 22}, .wert = 10000};
inline constexpr num::Steuerplan BnHilfe{.name = "BnHilfe", .art = Steuerart::Knopf, .ort = {692, 12, 75, 25}, .text = "Hilfe"};
inline constexpr num::Steuerplan ProgressBar1{.name = "ProgressBar1",
                                              .art = Steuerart::Fortschritt,
                                              .ort = {0, kHoehe - kBalkenHoehe, kBreite, kBalkenHoehe},
                                              .zugang = "Fortschritt"};

// A heading (red) or a result label (blue, its text from the experiment),
// 16 pixels bold.
constexpr num::Steuerplan Ergebnislabel(const char* name, int x, int y, const char* text, unsigned farbe) {
  return {.name = name, .art = Steuerart::Label, .ort = {x, y}, .text = text, .schrift = 16, .fett = true, .farbe = farbe};
}
inline constexpr num::Steuerplan Label7 = Ergebnislabel("Label7", 24, 80, "Single", kRot);
inline constexpr num::Steuerplan Label8 = Ergebnislabel("Label8", 24, 200, "Double", kRot);
inline constexpr num::Steuerplan Label9 = Ergebnislabel("Label9", 24, 332, "Extended", kRot);
inline constexpr num::Steuerplan LDifferenz = Ergebnislabel("LDifferenz", 280, 76, "", kRot);
inline constexpr num::Steuerplan LSingle1 = Ergebnislabel("LSingle1", 52, 108, "", kBlau);
inline constexpr num::Steuerplan LSingle2 = Ergebnislabel("LSingle2", 52, 140, "", kBlau);
inline constexpr num::Steuerplan LDouble1 = Ergebnislabel("LDouble1", 52, 228, "", kBlau);
inline constexpr num::Steuerplan LDouble2 = Ergebnislabel("LDouble2", 52, 260, "", kBlau);
inline constexpr num::Steuerplan LExtended1 = Ergebnislabel("LExtended1", 52, 364, "", kBlau);
inline constexpr num::Steuerplan LExtended2 = Ergebnislabel("LExtended2", 52, 396, "", kBlau);
inline constexpr num::Steuerplan LSingleDiff1 = Ergebnislabel("LSingleDiff1", 296, 108, "", kBlau);
inline constexpr num::Steuerplan LSingleDiff2 = Ergebnislabel("LSingleDiff2", 296, 140, "", kBlau);
inline constexpr num::Steuerplan LDoubleDiff1 = Ergebnislabel("LDoubleDiff1", 296, 228, "", kBlau);
inline constexpr num::Steuerplan LDoubleDiff2 = Ergebnislabel("LDoubleDiff2", 296, 260, "", kBlau);
inline constexpr num::Steuerplan LExtendedDiff1 = Ergebnislabel("LExtendedDiff1", 296, 364, "", kBlau);
inline constexpr num::Steuerplan LExtendedDiff2 = Ergebnislabel("LExtendedDiff2", 296, 396, "", kBlau);

inline constexpr num::Steuerplan kElemente[] = {
    Memo1, Panel1, BnSumme1, BnSumme2, BnAbweichung, BncalcVector, Label1,
    Spe_Max, BnHilfe, ProgressBar1, Label7, Label8, Label9, LDifferenz,
    LSingle1, LSingle2, LDouble1, LDouble2, LExtended1, LExtended2, LSingleDiff1,
    LSingleDiff2, LDoubleDiff1, LDoubleDiff2, LExtendedDiff1, LExtendedDiff2};
inline constexpr num::Fensterplan kFenster{"Vudaribeispiel", kBreite, kHoehe, 11, kElemente};

} // namespace vudari::plan
