// ShellOpen on Linux: how a file or program is opened, and the seam through
// which programs are started.
//
// A program (a regular file with execute permission that is an ELF binary or
// a "#!" script, or a bare name found in PATH) is started detached, with the
// parameter text as ONE argument (none when it is empty); no shell is
// involved. A document is opened by the desktop's opener "xdg-open", started
// detached with the full path as its one argument; the parameter text does
// not apply. The opener's result is waited for, at most OeffnerFrist() (the
// window keeps painting meanwhile); an opener still running then counts as
// started, since some openers stay until the viewer is closed. "Notepad.exe" (any letter case) stands for the desktop's
// plain-text viewer, the first of TextBetrachter() found in PATH; when none
// is installed, the opener gets the file of the parameter text (a full path).
// ShowCmd has no counterpart and is ignored.
//
// Codes that can occur here (the shell's codes, texts of ShellFehlerText):
//   42  started (every success gives 42)
//    2  file not found; also: empty file name, "Notepad.exe" with neither a
//       viewer nor the opener, or without a file to show
//    3  path not found: the working directory or the file's folder is missing
//    5  access denied: no permission to read the file or search its folder,
//       or to execute the program
//   11  invalid program: the program could not be started
//   31  no application associated: "xdg-open" is not installed, or it
//       ended with 4 (action failed: no application for the file's type)
//   27  association incomplete: "xdg-open" ended with 3 (a tool it needs
//       is missing)
//    2  also: "xdg-open" ended with 2 (file not found)
//   11  also: "xdg-open" ended with 1 (syntax) or any other failure
//    8  out of memory while preparing the start
//    0  any other unexpected failure (out of resources)
// Codes 26 to 30 and 32 cannot occur on this platform; their texts are kept
// all the same.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace basis {

inline constexpr int kShellErfolg = 42;

// Starts programs. The production implementation uses posix_spawn, so paths
// and arguments reach the program as raw bytes (also when not UTF-8); tests
// install a fake so that no real program is ever started.
class Starter {
public:
  virtual ~Starter() = default;
  // Full path of the program `name` found in PATH, or "".
  virtual std::string SucheProgramm(const std::string& name) = 0;
  // Starts `programm` (a full path) detached with `argumente` in
  // `verzeichnis` ("" = the current one). Returns kShellErfolg, or a code.
  virtual int Starte(const std::string& programm, const std::vector<std::string>& argumente,
                     const std::string& verzeichnis) = 0;
  // Starts the desktop's opener like Starte and waits for its result, at
  // most OeffnerFrist(): kShellErfolg when it succeeded or still runs, else
  // the code for its exit status. Stand-ins that only record need not wait.
  virtual int StarteOeffner(const std::string& programm, const std::vector<std::string>& argumente,
                            const std::string& verzeichnis) {
    return Starte(programm, argumente, verzeichnis);
  }
};
Starter& AktiverStarter();
// Installs s (nullptr: the production starter again). Not owned.
void SetzeStarter(Starter* s);

// How long StarteOeffner waits for the opener (default 5 s); tests shorten it.
std::chrono::milliseconds OeffnerFrist();
void SetzeOeffnerFrist(std::chrono::milliseconds frist);

// The shell's code for the opener's wait status (as from waitpid):
// kShellErfolg for exit status 0, else a failure code (see the table above).
int OeffnerCode(int status);

// Plain-text viewers that stand for "Notepad.exe", in order of preference.
const std::vector<std::string>& TextBetrachter();

// Opens the file or starts the program; the shell's result, no message.
int ShellAusfuehren(const std::string& fileName, const std::string& parameters,
                    const std::string& directory);

// The message for a failure code r (<= 32) of fileName, or nothing when the
// code table shows none (code 2 for a file whose extension, in upper case, is
// neither ".EXE" nor ".COM").
std::optional<std::string> ShellFehlerText(int r, const std::string& fileName);

} // namespace basis
