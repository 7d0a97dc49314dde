#include "konsole/ausgabe.h"

#include "numerik/konsole.h"
#include "konsole/polynome.h"

#include <cctype>
#include <csignal>
#include <string>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <sys/types.h>

// Node's own synchronous write of the bytes to descriptor 1; -1 on an error.
EM_JS(int, schreibeRoh, (const char* text, int n), {
  try {
    return require('fs').writeSync(1, HEAPU8.subarray(text, text + n));
  } catch (e) {
    return -1;
  }
});
#endif

namespace konsole {

namespace {
void zeile(std::FILE* aus, const char* text) {
  std::fputs(text, aus);
  std::fputc('\n', aus);
  std::fflush(aus);
}
void ergebnis(std::FILE* aus, const char* format, double wert) {
  const std::string s = num::KonsolenFormat(format, wert);
  std::fwrite(s.data(), 1, s.size(), aus);
  std::fflush(aus);
}
} // namespace

void IgnoriereGeschlosseneAusgabe() { std::signal(SIGPIPE, SIG_IGN); }

#if defined(__EMSCRIPTEN__)
std::FILE* Standardausgabe() {
  static std::FILE* const roh = [] {
    cookie_io_functions_t f{};
    f.write = [](void*, const char* text, std::size_t n) -> ssize_t {
      const int geschrieben = schreibeRoh(text, static_cast<int>(n));
      return geschrieben < 0 ? -1 : geschrieben;
    };
    std::FILE* s = fopencookie(nullptr, "w", f);
    return s ? s : stdout;
  }();
  return roh;
}
#else
std::FILE* Standardausgabe() { return stdout; }
#endif

void SchreibePolylang(std::FILE* aus) {
  zeile(aus, "f = 333,75b^6 a2*(11a^2b^2 - b^6-121b^4 - 2) + 5,5b^8 + a/(2b)");
  zeile(aus, "  a = 77617");
  zeile(aus, "  b = 33096");
  zeile(aus, "L\xF6sung:  f = [ -0.8273961, -0.8273960 ]\n"); // ö in Windows-1252
  const PolylangErgebnis e = BerechnePolylang();
  ergebnis(aus, "Ergebnis Single: %10.8e\n\n", e.single);
  ergebnis(aus, "Ergebnis Double: %14.12e\n\n", e.doppelt);
  ergebnis(aus, "Ergebnis Extended: %19.15e\n\n", e.extended);
  ergebnis(aus, "Ergebnis Extended2: %19.15e\n\n", e.extended2);
}

void SchreibePolykurz(std::FILE* aus) {
  const PolykurzErgebnis e = BerechnePolykurz();
  ergebnis(aus, "Ergebnis Single: %e\n\n", e.single);
  ergebnis(aus, "Ergebnis Double: %e\n\n", e.doppelt);
  ergebnis(aus, "Ergebnis Extended: %e\n\n", e.extended);
  ergebnis(aus, "Ergebnis Extended2: %e\n\n", e.extended2);
}

// Nothing read is kept, so input of any length is harmless.
void WarteAufWort(std::FILE* ein) {
  int c;
  do c = std::getc(ein);
  while (c != EOF && std::isspace(c));
  while (c != EOF && !std::isspace(c)) c = std::getc(ein);
  if (c != EOF) std::ungetc(c, ein); // the white space after the word stays unread
}

void WarteAufZeile(std::FILE* ein) {
  int c;
  do c = std::getc(ein);
  while (c != EOF && c != '\n');
}

} // namespace konsole
