// BASIS and FBASIS: the base units of the windowed programs. Start-up tables,
// paths, message boxes, the settings file and opening files and programs.
//
// On this platform the directory separator is "/": the path operations keep
// their names and rules with "/" in place of the backslash.
#pragma once

#include <string>

namespace basis {

// Program directory with trailing "/" (directory of the running executable).
const std::string& ExeDir();

// Modal message boxes with an OK button: error icon / warning icon.
void ErrorBox(const std::string& caption, const std::string& text);
void WarningBox(const std::string& caption, const std::string& text);

// Hands a file or program to the desktop with the verb "open". Returns the
// shell's result: above 32 for success, else a failure code, reported to the
// user in German as the code table says.
int ShellOpen(const std::string& fileName, const std::string& parameters,
              const std::string& directory, int showCmd);

// General settings from "KRT.INI" (only the value a feature uses is shown here).
struct Einstellungen {
  int MaxBreiteOptimal = 0;
};
const Einstellungen& Settings();

// Start-up of BASIS, then FBASIS. druckerEinstellungen: whether FBASIS reads
// the printer settings (Vudari only).
void Starte(bool druckerEinstellungen);

} // namespace basis
