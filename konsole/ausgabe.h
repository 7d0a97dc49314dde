// Output and wait of the console programs. Texts are Windows-1252 bytes.
#pragma once

#include <cstdio>

namespace konsole {

// Writes polylang's 13 lines to `aus`, flushing after every line.
void SchreibePolylang(std::FILE* aus);
// Writes polykurz's 8 lines.
void SchreibePolykurz(std::FILE* aus);

// polylang's wait: skip white space (line ends included), then read one word.
void WarteAufWort(std::FILE* ein);
// polykurz's wait: read one line.
void WarteAufZeile(std::FILE* ein);

} // namespace konsole
