// The help text of Vudari: written afresh into "help.txt" in the program
// directory on every request, then opened in the plain-text viewer.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace vudari {

// The 28 lines, without line ends (ASCII).
const std::array<const char*, 28>& HilfeZeilen();

// Creates or truncates the file and writes the lines, each ended by CR LF.
// A failure raises num::EAFehler at that point; later lines are not written.
void SchreibeHilfe(const std::string& pfad);

// Opening a program with a parameter text, as basis::ShellOpen does:
// (fileName, parameters, directory, showCmd) -> shell code, above 32 success.
using Oeffner = std::function<int(const std::string&, const std::string&, const std::string&, int)>;
// An error box: (caption, text).
using Fehlerbox = std::function<void(const std::string&, const std::string&)>;

// Writes ordner + "help.txt" (ordner with or without its trailing "/") and
// opens it with oeffner("Notepad.exe", full path, "", 5). A code of 32 or
// less is followed by fehlerbox("Fehler", "Fehler beim Aufruf des
// Hilfetextes"). A write failure raises num::EAFehler; nothing is opened then.
void ZeigeHilfe(const std::string& ordner, const Oeffner& oeffner, const Fehlerbox& fehlerbox);

} // namespace vudari
