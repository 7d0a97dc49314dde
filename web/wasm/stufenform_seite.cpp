// Stufenform's page as a WebAssembly module: the window's steps
// (stufenform/logik/ablauf.h) over a file the page has put into the module's
// memory file system. Each step returns what the window shows, in order, so
// that the page can replay it with its modal boxes where the desktop shows
// them: records separated by 0x1E, fields by 0x1F, the first field the kind
//   L           the memo cleared
//   Z text      a memo line appended
//   T path      the caption set to the path
//   E caption text / W caption text   an error box / a warning box
//   O           the file was opened (the buttons become enabled)
#include "stufenform/logik/ablauf.h"
#include "stufenform/logik/fensterplan.h"

#include "numerik/ausgabe.h"
#include "numerik/format.h"
#include "web/wasm/json.h"

#include <emscripten/emscripten.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr char kSatz = '\x1e', kFeld = '\x1f';

std::string ereignisse;

void melde(char art, const std::string& a = {}, const std::string& b = {}) {
  ereignisse += art;
  if (art == 'Z' || art == 'T' || art == 'E' || art == 'W') ereignisse += kFeld + a;
  if (art == 'E' || art == 'W') ereignisse += kFeld + b;
  ereignisse += kSatz;
}

class Memoereignisse final : public num::Zeilenliste {
public:
  void Clear() override { melde('L'); }
  void Add(const std::string& zeile) override { melde('Z', zeile); }
};

Memoereignisse memo;
stufenform::Ablauf ablauf(
    memo, [](const std::string& pfad) { melde('T', pfad); },
    [](const std::string& c, const std::string& t) { melde('E', c, t); },
    [](const std::string& c, const std::string& t) { melde('W', c, t); });

// A step of the window; an error it raises ends it with the error box the
// desktop's toolkit shows, captioned with the program's name.
template <class Aufgabe> const char* schritt(Aufgabe aufgabe) {
  ereignisse.clear();
  try {
    aufgabe();
  } catch (const std::exception& e) {
    melde('E', "Stufenform", e.what());
  } catch (...) {
    melde('E', "Stufenform", "Unbekannter Fehler");
  }
  return ereignisse.c_str();
}

std::string antwort;

} // namespace

extern "C" {

// The decimal separator of the page's language, for every number text.
EMSCRIPTEN_KEEPALIVE void StufenformTrenner(const char* trenner) { num::SetDecimalSeparator(trenner); }

// The window's layout table (seite::SchreibePlan).
EMSCRIPTEN_KEEPALIVE const char* StufenformFensterplan() {
  return seite::Gib([](seite::Json& j) { seite::SchreibePlan(j, stufenform::plan::kFenster); });
}

// Puts a file chosen or dropped on the page into the folder /dateien under
// its own name (without any folder part, which a browser's file name never
// has anyway) and returns its path there; "" when it cannot be written.
EMSCRIPTEN_KEEPALIVE const char* StufenformDatei(const char* name, const char* daten, int laenge) {
  std::string n = std::filesystem::path(name).filename().string();
  if (n.empty() || n == "." || n == "..") n = "datei.dat";
  antwort = "/dateien/" + n;
  std::error_code f;
  std::filesystem::create_directories("/dateien", f);
  std::ofstream aus(antwort, std::ios::binary | std::ios::trunc);
  if (laenge > 0) aus.write(daten, laenge);
  aus.close();
  if (!aus) antwort.clear();
  return antwort.c_str();
}

// "Öffnen" after the file was chosen: clear, load, print the system. Then
// every file of /dateien but the open system's leaves the module's memory:
// the Gauss steps read that one again, as the window reads its file again;
// a refused file or one replaced by a newer goes at once.
EMSCRIPTEN_KEEPALIVE const char* StufenformOeffnen(const char* pfad) {
  const char* ergebnis = schritt([pfad] {
    if (ablauf.Oeffnen(pfad)) melde('O');
  });
  std::error_code f;
  std::vector<std::filesystem::path> weg;
  for (const auto& e : std::filesystem::directory_iterator("/dateien", f))
    if (e.path().string() != ablauf.SystemFile()) weg.push_back(e.path());
  for (const auto& p : weg) std::filesystem::remove(p, f);
  return ergebnis;
}

// How many files /dateien holds (the tests look that it stays one at most).
EMSCRIPTEN_KEEPALIVE int StufenformDateien() {
  std::error_code f;
  int n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/dateien", f)) ++n;
  return n;
}

// "Gauss1", "Gauss2", "Gauss3": 1, 2 or 3.
EMSCRIPTEN_KEEPALIVE const char* StufenformGauss(int welcher) {
  return schritt([welcher] {
    if (welcher == 1) ablauf.Gauss1();
    if (welcher == 2) ablauf.Gauss2();
    if (welcher == 3) ablauf.Gauss3();
  });
}

} // extern "C"
