// BASIS and FBASIS: the base units of the windowed programs. Start-up tables,
// paths, message boxes, the settings file and opening files and programs.
//
// On this platform the directory separator is "/": the path operations keep
// their names and rules with "/" in place of the backslash, and the root "/"
// takes the place of a drive root.
//
// Stand-ins for the Windows services (nothing in the programs' features uses
// them): the platform identifier is 2 (NT family), the system directory is
// "/usr/bin/", the Windows directory "/etc/", the temporary directory
// TemporaererOrdner() ("/tmp" when no folder is writable), and CommandPath names
// "command.com" in the system directory.
#pragma once

#include "einstellungen/einstellungen.h"
#include "einstellungen/orte.h"
#include "einstellungen/pfade.h"
#include "numerik/ganzzahl.h"

#include <cstdint>
#include <string>

namespace basis {

// ---- Start-up tables and paths (filled by Starte) ----------------------------

using MonatsZahlen = num::Feld<std::uint8_t, 1, 12>;
using MonatsTexte = num::Feld<std::string, 1, 12>;

// Days of the months before month m in a common year, less 28 for each.
const MonatsZahlen& MonthDayOffsets();
// "Januar" … "Dezember".
const MonatsTexte& MonthNames();
// "I" … "XII".
const MonatsTexte& RomanNumerals();

// Program directory with trailing "/" (directory of the running executable).
const std::string& ExeDir();
// ExeDir without its trailing "/" (the root "/" keeps it).
const std::string& ExeDirShort();
// Platform identifier: 0 Win32s, 1 Windows 95 family, 2 NT family.
inline constexpr int kPlattform = 2;
bool IsNT();
// Directory for temporary files, with trailing "/".
const std::string& TempDir();
// Full name of the command interpreter "command.com".
const std::string& CommandPath();

// ---- Installed program: data and the user's files (basis/orte.h) -------------

// The program's places, found from ExeDir and the environment at start-up.
const Orte& ProgrammOrte();
// Folder for Vudari's "help.txt": the program directory, or for an installed
// program the user's data folder, created when missing and refused when it
// is not the user's own (HilfeOrdnerAnlegen). Raises the I/O error of the
// cause ("Pfad nicht gefunden" when the user has no home folder, "Zugriff
// verweigert" when the folder may not be created).
std::string HilfeOrdner();
// Start folder of the open dialog for equation files.
std::string BeispielOrdner();

// ---- Message boxes ------------------------------------------------------------

// Modal message boxes with an OK button: error icon / warning icon.
void ErrorBox(const std::string& caption, const std::string& text);
void WarningBox(const std::string& caption, const std::string& text);

// ---- System directories ------------------------------------------------------

// The system directory with trailing "/" and true. When the lookup fails: an
// error box "Fehler bei der Bestimmung des Windowssystemverzeichnisses",
// "C:\WINDOWS\" and false.
bool GetSystemDir(std::string& verzeichnis);
// The same for the Windows directory ("Fehler bei der Bestimmung des
// Windowsverzeichnisses").
bool GetWindowsDir(std::string& verzeichnis);
// The lookup of both: `kandidat` with trailing "/" when it is a directory,
// else the error box with `fehlertext` and the fallback.
bool SchlageVerzeichnisNach(const std::string& kandidat, const std::string& fehlertext,
                            std::string& verzeichnis);

// ---- Opening files and programs ---------------------------------------------

// Hands a file or program to the desktop with the verb "open". Returns the
// shell's result: above 32 for success, else a failure code, reported to the
// user in German as the code table says (see basis/shell.h).
int ShellOpen(const std::string& fileName, const std::string& parameters,
              const std::string& directory, int showCmd);

// ---- Settings ("KRT.INI") -----------------------------------------------------

// General settings, read by ReadSettings.
const Einstellungen& Settings();
// Printer settings, read by ReadPrinterSettings (Vudari only).
const Druckereinstellungen& PrinterSettings();
// Full name of the settings file in the program directory: ExeDir + "KRT.INI".
const std::string& IniFileName();

// Reads the general settings from ExeDir + "KRT.INI"; an installed program
// takes a key from the user's $XDG_CONFIG_HOME/genauigkeit/KRT.INI first.
void ReadSettings();
// IniFileName := ExeDir + "KRT.INI", then the printer settings from the same
// files as ReadSettings.
void ReadPrinterSettings();

// ---- Start-up ----------------------------------------------------------------

struct Startweise {
  // Whether FBASIS reads the printer settings (Vudari).
  bool druckerEinstellungen = false;
  // Command interpreter directory when the system directory lookup fails.
  std::string befehlsFallback = "C:\\windows\\system32";
};

// Start-up of BASIS (tables, paths, settings), then FBASIS. Runs before the
// main window; may show error boxes.
void Starte(const Startweise& weise);
// Vudari (druckerEinstellungen = true) has its own interpreter fallback
// "C:\winnt\system32"; the other three "C:\windows\system32".
void Starte(bool druckerEinstellungen);

} // namespace basis
