// Stufenform's page as a WebAssembly module (exports: stufenform.exporte):
// the window's steps (stufenform/logik/ablauf.h) over a file the page has put
// into the module's memory file system. Each step answers with what the
// window does, in order ({ereignisse: […]}), so that the page can replay it
// with its modal boxes where the desktop shows them.
#include "stufenform_exporte.h"

#include "stufenform/logik/ablauf.h"
#include "stufenform/logik/fensterplan.h"

#include "numerik/ausgabe.h"
#include "numerik/format.h"
#include "web/wasm/json.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The events of the step running, written into its answer's list.
seite::Json* ereignisse = nullptr;

void melde(const char* art) {
  if (ereignisse) ereignisse->auf().paar("art", art).zu();
}
void meldeText(const char* art, const char* name, const std::string& text) {
  if (ereignisse) ereignisse->auf().paar("art", art).paar(name, text).zu();
}
void meldeBox(const char* art, const std::string& titel, const std::string& text) {
  if (ereignisse) ereignisse->auf().paar("art", art).paar("titel", titel).paar("text", text).zu();
}

class Memoereignisse final : public num::Zeilenliste {
public:
  void Clear() override { melde("leeren"); }
  void Add(const std::string& zeile) override { meldeText("zeile", "text", zeile); }
};

Memoereignisse memo;
stufenform::Ablauf ablauf(
    memo, [](const std::string& pfad) { meldeText("titel", "pfad", pfad); },
    [](const std::string& c, const std::string& t) { meldeBox("fehler", c, t); },
    [](const std::string& c, const std::string& t) { meldeBox("warnung", c, t); });

// A step of the window; an error it raises ends it with the error box the
// desktop's toolkit shows, captioned with the program's name.
template <class Aufgabe> const char* schritt(Aufgabe aufgabe) {
  return seite::Gib([&](seite::Json& j) {
    j.feldAuf("ereignisse");
    ereignisse = &j;
    try {
      aufgabe();
    } catch (const std::exception& e) {
      meldeBox("fehler", "Stufenform", e.what());
    } catch (...) {
      meldeBox("fehler", "Stufenform", "Unbekannter Fehler");
    }
    ereignisse = nullptr;
    j.feldZu();
  });
}

} // namespace

extern "C" {

// The decimal separator of the page's language, for every number text.
void StufenformTrenner(const char* trenner) { num::SetDecimalSeparator(trenner); }

// The window's layout table (seite::SchreibePlan).
const char* StufenformFensterplan() {
  return seite::Gib([](seite::Json& j) { seite::SchreibePlan(j, stufenform::plan::kFenster); });
}

// Puts a file chosen or dropped on the page into the folder /dateien under
// its own name (without any folder part, which a browser's file name never
// has anyway): {pfad} its path there, "" when it cannot be written.
const char* StufenformDatei(const char* name, const char* daten, int laenge) {
  return seite::Gib([&](seite::Json& j) {
    std::string n = std::filesystem::path(name).filename().string();
    if (n.empty() || n == "." || n == "..") n = "datei.dat";
    std::string pfad = "/dateien/" + n;
    std::error_code f;
    std::filesystem::create_directories("/dateien", f);
    std::ofstream aus(pfad, std::ios::binary | std::ios::trunc);
    if (laenge > 0) aus.write(daten, laenge);
    aus.close();
    if (!aus) pfad.clear();
    j.paar("pfad", pfad);
  });
}

// "Öffnen" after the file was chosen: clear, load, print the system. Then
// every file of /dateien but the open system's leaves the module's memory:
// the Gauss steps read that one again, as the window reads its file again;
// a refused file or one replaced by a newer goes at once.
const char* StufenformOeffnen(const char* pfad) {
  const char* ergebnis = schritt([pfad] {
    if (ablauf.Oeffnen(pfad)) melde("geoeffnet");
  });
  std::error_code f;
  std::vector<std::filesystem::path> weg;
  for (const auto& e : std::filesystem::directory_iterator("/dateien", f))
    if (e.path().string() != ablauf.SystemFile()) weg.push_back(e.path());
  for (const auto& p : weg) std::filesystem::remove(p, f);
  return ergebnis;
}

// How many files /dateien holds (the tests look that it stays one at most).
int StufenformDateien() {
  std::error_code f;
  int n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/dateien", f)) ++n;
  return n;
}

// "Gauss1", "Gauss2", "Gauss3": 1, 2 or 3.
const char* StufenformGauss(int welcher) {
  return schritt([welcher] {
    if (welcher == 1) ablauf.Gauss1();
    if (welcher == 2) ablauf.Gauss2();
    if (welcher == 3) ablauf.Gauss3();
  });
}

} // extern "C"
