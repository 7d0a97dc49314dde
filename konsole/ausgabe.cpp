#include "konsole/ausgabe.h"

#include "numerik/fehler.h"
#include "numerik/konsole.h"
#include "konsole/polynome.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <string>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <sys/types.h>

// Node's own synchronous write of the bytes to descriptor 1; on an error the
// negated C errno of node's error code (no reader, closed, full, other).
EM_JS(int, schreibeRoh, (const char* text, int n, int epipe, int ebadf, int enospc, int eio), {
  try {
    return require('fs').writeSync(1, HEAPU8.subarray(text, text + n));
  } catch (e) {
    return -(e.code == 'EPIPE' ? epipe : e.code == 'EBADF' ? ebadf
                                     : e.code == 'ENOSPC'  ? enospc
                                                           : eio);
  }
});
#endif

namespace konsole {

namespace {

// errno of the first write that failed, 0 while none has.
int ersterFehler = 0;

void leere(std::FILE* aus) {
  if (std::fflush(aus) != 0 && ersterFehler == 0) ersterFehler = errno != 0 ? errno : EIO;
}
void zeile(std::FILE* aus, const char* text) {
  std::fputs(text, aus);
  std::fputc('\n', aus);
  leere(aus);
}
void ergebnis(std::FILE* aus, const char* format, double wert) {
  const std::string s = num::KonsolenFormat(format, wert);
  std::fwrite(s.data(), 1, s.size(), aus);
  leere(aus);
}

} // namespace

void IgnoriereGeschlosseneAusgabe() { std::signal(SIGPIPE, SIG_IGN); }

#if defined(__EMSCRIPTEN__)
std::FILE* Standardausgabe() {
  static std::FILE* const roh = [] {
    cookie_io_functions_t f{};
    f.write = [](void*, const char* text, std::size_t n) -> ssize_t {
      const int geschrieben = schreibeRoh(text, static_cast<int>(n), EPIPE, EBADF, ENOSPC, EIO);
      if (geschrieben >= 0) return geschrieben;
      errno = -geschrieben;
      return -1;
    };
    std::FILE* s = fopencookie(nullptr, "w", f);
    return s ? s : stdout;
  }();
  return roh;
}
#else
std::FILE* Standardausgabe() { return stdout; }
#endif

int Schlussstatus(std::FILE* aus, const char* programm) {
  leere(aus);
  if (!std::ferror(aus)) return 0;
  const int fehler = ersterFehler != 0 ? ersterFehler : EIO;
  // No reader (a pipe whose reader has gone, a closed descriptor): nobody
  // misses the output.
  if (fehler == EPIPE || fehler == EBADF) return 0;
  std::string text;
  try {
    num::RaiseEAFehler(fehler, num::EAVorgang::Schreiben);
  } catch (const num::EAFehler& e) {
    text = e.what();
  }
  std::fprintf(stderr, "%s: Fehler beim Schreiben der Ausgabe: %s\n", programm, text.c_str());
  return 1;
}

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
