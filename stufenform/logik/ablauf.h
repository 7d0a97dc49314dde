// What the window of the elimination lab does, without the window: loading
// a file, printing the system and the solution, and the three runs with
// their steps in order. The window forwards its clicks here.
#pragma once

#include "stufenform/logik/gleichungssystem.h"

#include "numerik/ausgabe.h"

#include <functional>
#include <string>

namespace stufenform {

// Line i of the printed system: per term "+" unless the coefficient is
// negative, the coefficient, "·x", j and three blanks; then "   =  " and b[i].
//   A = (1, 2 | 5)  ->  "+1·x1   +2·x2      =  5"
std::string Gleichungszeile(const TEquationSystem& s, std::int32_t i);
// Line i of the solution: "x1  =  -4".
std::string Loesungszeile(const TEquationSystem& s, std::int32_t i);

class Ablauf {
public:
  // memo: the output lines; titel: sets the window caption; errorBox and
  // warningBox: the modal message boxes.
  Ablauf(num::Zeilenliste& memo, std::function<void(const std::string&)> titel,
         Meldung errorBox, Meldung warningBox);

  // After the open dialog: clear the output, load the file, print the system
  // and remember the path. False when the file was rejected for its
  // dimension (the error box has been shown; nothing else changes).
  bool Oeffnen(const std::string& pfad);

  void Gauss1(); // EliminateForward, system, SubstituteBackward, solution
  void Gauss2(); // EliminatePivot, SubstituteForward in the order p, solution
  void Gauss3(); // EliminateBackward, system, SubstituteForward, solution

  // The full path of the last file opened through the dialog.
  const std::string& SystemFile() const { return systemFile_; }
  const TEquationSystem& System() const { return system_; }

private:
  bool Laden(const std::string& pfad);
  void ShowSystem();
  void ZeigeLoesung(const char* ueberschrift);

  num::Zeilenliste& memo_;
  std::function<void(const std::string&)> titel_;
  Meldung errorBox_;
  Meldung warningBox_;
  TEquationSystem system_;
  std::string systemFile_;
};

} // namespace stufenform
