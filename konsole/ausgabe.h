// Output and wait of the console programs. Texts are Windows-1252 bytes.
#pragma once

#include <cstdio>

namespace konsole {

// A closed output is no error: SIGPIPE is ignored, so writing to a pipe
// whose reader has gone fails quietly and the program still ends with
// status 0. Called first thing in main.
void IgnoriereGeschlosseneAusgabe();

// The stream of the programs' texts: stdout. In WebAssembly under Node.js a
// stream that writes its bytes unchanged to descriptor 1, since Emscripten's
// stdout decodes them as UTF-8 (0xF6 would become U+FFFD); a write that
// fails there sets errno as on Linux, so Schlussstatus judges it alike.
std::FILE* Standardausgabe();

// The exit status after the last output: 0 when every write went through or
// the output has no reader (a closed pipe or descriptor); otherwise, such as
// on a full disk, 1 after the line "<programm>: Fehler beim Schreiben der
// Ausgabe: <I/O message>" on standard error.
int Schlussstatus(std::FILE* aus, const char* programm);

// Writes polylang's 13 lines to `aus`, flushing after every line.
void SchreibePolylang(std::FILE* aus);
// Writes polykurz's 8 lines.
void SchreibePolykurz(std::FILE* aus);

// polylang's wait: skip white space (line ends included), then read one word.
void WarteAufWort(std::FILE* ein);
// polykurz's wait: read one line.
void WarteAufZeile(std::FILE* ein);

} // namespace konsole
