// The help text of Vudari: written afresh into "help.txt" in the program
// directory on every request, then opened in the plain-text viewer.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace vudari {

// The 28 lines, without line ends (ASCII).
const std::array<const char*, 28>& HilfeZeilen();

// Writes the lines, each ended by CR LF, into an open file. A failure raises
// num::EAFehler at that point; later lines are not written.
void SchreibeHilfeZeilen(int fd);

// Replaces the file `pfad` with the lines (basis::ErsetzeDatei: a new file
// in the same folder renamed over it, so a link, pipe or device of that name
// is never written through). A failure raises num::EAFehler and leaves an
// existing file as it was; with eigenerOrdner a folder that is a link,
// another user's or writable by all raises num::Fehler with the reason.
void SchreibeHilfe(const std::string& pfad, bool eigenerOrdner = false);

// Opening a program with a parameter text, as basis::ShellOpen does:
// (fileName, parameters, directory, showCmd) -> shell code, above 32 success.
using Oeffner = std::function<int(const std::string&, const std::string&, const std::string&, int)>;
// An error box: (caption, text).
using Fehlerbox = std::function<void(const std::string&, const std::string&)>;

// Writes ordner + "help.txt" (ordner with or without its trailing "/") and
// opens it with oeffner("Notepad.exe", full path, "", 5). A code of 32 or
// less is followed by fehlerbox("Fehler", "Fehler beim Aufruf des
// Hilfetextes"). A write failure raises num::EAFehler (a refused folder,
// eigenerOrdner as in SchreibeHilfe, num::Fehler); nothing is opened then.
void ZeigeHilfe(const std::string& ordner, const Oeffner& oeffner, const Fehlerbox& fehlerbox,
                bool eigenerOrdner = false);

} // namespace vudari
