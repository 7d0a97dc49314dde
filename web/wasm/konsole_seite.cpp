// A console program as a page's WebAssembly module (exports: konsole.exporte).
// The page calls KonsoleStart once: the program writes its text into memory,
// and the page takes the bytes unchanged (Windows-1252, as the console gets
// them; a browser module has no descriptor 1 that passes bytes through).
// Each line typed on the page then goes to KonsoleEingabe, which runs the
// program's own wait over all lines typed so far, as the console would have
// delivered them, until the wait is over.
#include "konsole_exporte.h"

#include "konsole/ausgabe.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

#if defined(SEITE_POLYLANG)
void schreibe(std::FILE* aus) { konsole::SchreibePolylang(aus); }
void warte(std::FILE* ein) { konsole::WarteAufWort(ein); }
#elif defined(SEITE_POLYKURZ)
void schreibe(std::FILE* aus) { konsole::SchreibePolykurz(aus); }
void warte(std::FILE* ein) { konsole::WarteAufZeile(ein); }
#else
#error "SEITE_POLYLANG or SEITE_POLYKURZ"
#endif

// The program's text, and every line typed so far, each with its line end.
std::string ausgabe;
std::string eingabe;

} // namespace

extern "C" {

// The program's text.
const seite::Bytes* KonsoleStart() {
  char* puffer = nullptr;
  std::size_t laenge = 0;
  std::FILE* aus = open_memstream(&puffer, &laenge);
  if (aus != nullptr) {
    schreibe(aus);
    std::fclose(aus);
    ausgabe.assign(puffer, laenge);
  }
  std::free(puffer);
  return seite::AlsBytes(ausgabe);
}

// 1 when the wait has ended with this line, 0 while it goes on (polylang
// waits past lines of white space for a word).
int KonsoleEingabe(const char* zeile) {
  eingabe += zeile;
  eingabe += '\n';
  std::FILE* ein = fmemopen(eingabe.data(), eingabe.size(), "r");
  if (ein == nullptr) return 0;
  warte(ein);
  // The wait ran into the end of the lines typed so far: it goes on.
  const bool fertig = std::feof(ein) == 0;
  std::fclose(ein);
  return fertig ? 1 : 0;
}

} // extern "C"
