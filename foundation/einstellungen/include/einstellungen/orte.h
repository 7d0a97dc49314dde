// Where a program finds the suite's data and keeps the user's files. No Qt.
//
// Run from its build folder, a program keeps everything in its program
// directory. An installed program (<prefix>/bin/<name>) finds the suite's data
// folder <prefix>/share/genauigkeit/ beside it; it reads the user's settings
// from $XDG_CONFIG_HOME/genauigkeit/ and writes only into
// $XDG_DATA_HOME/genauigkeit/, never into a system folder.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace basis {

// Name of the suite's folders: share/<name>/, the user's config and data.
extern const char* const kSuiteOrdner;

// The process environment as a lookup: nothing when the variable is unset.
using Umgebung = std::function<std::optional<std::string>(const std::string&)>;
// std::getenv, with the home folder of the user's account standing in for a
// missing or relative HOME.
std::optional<std::string> ProzessUmgebung(const std::string& variable);

// A base folder of the desktop (XDG_DATA_HOME, XDG_CONFIG_HOME), with trailing "/": the value of
// `variable` when it is an absolute path, else $HOME/`standardUnterHome`.
// "" when neither gives an absolute path.
//   XdgOrdner("XDG_DATA_HOME", ".local/share", {HOME=/home/a}) -> "/home/a/.local/share/"
std::string XdgOrdner(const std::string& variable, const std::string& standardUnterHome,
                      const Umgebung& umgebung);

struct Orte {
  // Program directory, with trailing "/".
  std::string exeDir;
  // Installed: the suite's data folder, with trailing "/"; else "".
  std::string datenOrdner;
  // Installed: $XDG_CONFIG_HOME/genauigkeit/ and $XDG_DATA_HOME/genauigkeit/
  // ("" when the user has no home folder); else "".
  std::string benutzerEinstellungen;
  std::string benutzerDaten;

  bool Installiert() const { return !datenOrdner.empty(); }
};

// The data folder of a program in `exeDir` at `relativ` (the installed
// layout's way from bin/ to share/genauigkeit/), "" when there is none.
std::string DatenordnerBei(const std::string& exeDir, const std::string& relativ);

// The places of a program in `exeDir`, with the installed layout of this build.
Orte BestimmeOrte(const std::string& exeDir, const Umgebung& umgebung);
// The same with the layout given as the way from bin/ to share/genauigkeit/.
Orte BestimmeOrte(const std::string& exeDir, const std::string& relativ, const Umgebung& umgebung);

// The settings files "KRT.INI", the first to be asked for a key first:
// installed, the user's and then the program directory's; else the program
// directory's alone.
std::vector<std::string> Einstellungsdateien(const Orte& orte);

// Folder of Vudari's "help.txt": installed, the user's data folder ("" when
// the user has none); else the program directory.
std::string HilfeOrdner(const Orte& orte);

// HilfeOrdner, ready to be written into. Installed: the user's data folder,
// created when missing (LegeOrdnerAn); raises num::EAFehler for the cause
// when there is none or it cannot be created ("Zugriff verweigert" for a
// folder the user may not write), and num::Fehler with the text of
// EigenerOrdnerMangel when it is a link, another user's or writable by all.
std::string HilfeOrdnerAnlegen(const Orte& orte);

// Folder in which the open dialog for equation files starts: the program
// directory when equation files (*.dat, any letter case) lie there or the
// installed examples folder datenOrdner + "beispiele/" does not exist; else
// that examples folder.
std::string BeispielOrdner(const Orte& orte);

// Creates the folder and its missing parents, each new one with mode 0700 (the
// user's own folders, readable by nobody else). 0 when the folder exists
// afterwards, else the errno value of the failing step.
int LegeOrdnerAn(const std::string& pfad);

} // namespace basis
