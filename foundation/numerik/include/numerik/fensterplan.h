// A window's layout table, the one place of its design: the caption, the
// outer size and the font, and for each control its design name, kind,
// place and size in the client area, font, caption and state. The window
// builds its controls from it; the web page gets it from its module and
// places its own controls there. No Qt here.
#pragma once

#include <span>

namespace num {

enum class Steuerart { Panel,
                       Knopf,
                       Label,
                       Memo,
                       Zahl,
                       Auswahl,
                       Fortschritt,
                       Gitter };

// Left, top, width and height in the client area at the table's size. A
// label of width and height 0 sizes itself to its text.
struct Platz {
  int x = 0, y = 0, breite = 0, hoehe = 0;
};

// A text colour as 0xRRGGBB; kFensterfarbe: the window's.
inline constexpr unsigned kFensterfarbe = 0xFFFFFFFFu;

struct Steuerplan {
  const char* name; // the design's component name
  Steuerart art;
  Platz ort;
  const char* text = ""; // a button's or label's caption
  int schrift = 0;       // font height in pixels; 0: the window's font
  bool fett = false;
  unsigned farbe = kFensterfarbe;
  bool aktiv = true;
  bool sichtbar = true;
  int wert = 0;          // a number field's value at the start
  const char* fuer = ""; // the control a label names
  // The name a screen reader gives a control whose caption names none (the
  // page's; the window's controls carry their design names).
  const char* zugang = "";
  std::span<const int> spalten = {};      // a grid's column widths
  std::span<const char* const> kopf = {}; // a grid's header row
  int zeilenhoehe = 0;                    // a grid's rows once filled
};

struct Fensterplan {
  const char* titel;
  int breite, hoehe;                    // outer size, frame included: all client area on a page
  int schrift;                          // the window's font height in pixels
  std::span<const Steuerplan> elemente; // in the page's order, its tab order
};

} // namespace num
