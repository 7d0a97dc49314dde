// Vudari's page as a WebAssembly module (exports: vudari.exporte), run in a
// Web Worker so that a generation of 100000 numbers never holds up the page:
// the experiment, the count field's rules and the help file, all from
// vudari/logik. Progress goes to the worker's hook
// Module.fortschritt(min, max, position).
#include "vudari_exporte.h"

#include "vudari/logik/anzahl.h"
#include "vudari/logik/experiment.h"
#include "vudari/logik/fensterplan.h"
#include "vudari/logik/hilfe.h"

#include "numerik/format.h"
#include "web/wasm/json.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

// clang-format off
EM_JS(void, meldeFortschritt, (int min, int max, int position), {
  if (Module['fortschritt']) Module['fortschritt'](min, max, position);
});
// clang-format on

namespace {

// The progress bar: a position reaches the page at either end of the range
// and whenever it moves by a five-hundredth of the range, which a bar on
// any screen shows as well as every single position.
class Fortschrittsmelder final : public num::Fortschritt {
public:
  void SetMin(int v) override {
    min_ = v;
    gemeldet_ = -1;
  }
  void SetMax(int v) override {
    max_ = v;
    gemeldet_ = -1;
  }
  void SetPosition(int v) override {
    const long long spanne = static_cast<long long>(max_) - min_;
    const long long stufe = spanne > 0 ? (static_cast<long long>(v) - min_) * 500 / spanne : 0;
    if (stufe == gemeldet_ && v != min_ && v != max_) return;
    gemeldet_ = stufe;
    meldeFortschritt(min_, max_, v);
  }

private:
  int min_ = 0, max_ = 100;
  long long gemeldet_ = -1;
};

class Ergebnisfelder final : public vudari::Ergebnistexte {
public:
  std::array<std::string, vudari::kFelder> feld;
  void Setze(vudari::Feld f, const std::string& text) override { feld[static_cast<std::size_t>(f)] = text; }
};

seite::Memotext zeilen;
Fortschrittsmelder balken;
Ergebnisfelder texte;
std::unique_ptr<vudari::Experiment> experiment;
std::string hilfe; // help.txt's bytes

vudari::Experiment& versuch() {
  if (!experiment) experiment = std::make_unique<vudari::Experiment>(zeilen, balken, texte);
  return *experiment;
}

} // namespace

extern "C" {

// The decimal separator of the page's language, for every number text.
void VudariTrenner(const char* trenner) { num::SetDecimalSeparator(trenner); }

// The window's layout table (seite::SchreibePlan).
const char* VudariFensterplan() {
  return seite::Gib([](seite::Json& j) { seite::SchreibePlan(j, vudari::plan::kFenster); });
}

// The count a text of the count field stands for (10 … 100000).
int VudariAnzahl(const char* text) { return vudari::AnzahlAusText(text); }

// The count field's text after it loses the focus: an integer outside
// 10 … 100000 becomes the nearer limit, any other text stays as typed.
const char* VudariFeldVerlassen(const char* text) {
  return seite::Gib([text](seite::Json& j) {
    const std::optional<int> n = vudari::GanzzahlAusText(text);
    j.paar("feld", n && vudari::Begrenze(*n) != *n ? num::IntToStr(vudari::Begrenze(*n)) : std::string(text));
  });
}

// "Create Zahlen": generates n numbers; the memo's lines.
const char* VudariErzeuge(int n) {
  return seite::Gib([n](seite::Json& j) {
    versuch().CalcVector(n);
    j.paar("zeilen", zeilen.text);
  });
}

void VudariSumme1() { versuch().Summe1(); }
void VudariSumme2() { versuch().Summe2(); }
void VudariAbweichung() { versuch().Abweichung(); }
void VudariLeeren() { versuch().ClearResults(); }

// The twelve result texts and the heading, in the order of vudari::Feld.
const char* VudariErgebnisse() {
  return seite::Gib([](seite::Json& j) {
    j.feldAuf("texte");
    for (const std::string& t : texte.feld) j.wert(t);
    j.feldZu();
  });
}

// "Hilfe": the help file, written as the desktop writes it (into the
// module's own memory file system) and read back byte for byte. No bytes:
// the file could not be written.
const seite::Bytes* VudariHilfe() {
  hilfe.clear();
  try {
    vudari::SchreibeHilfe("/tmp/help.txt");
    std::ifstream ein("/tmp/help.txt", std::ios::binary);
    hilfe.assign(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
  } catch (...) {
    hilfe.clear();
  }
  return seite::AlsBytes(hilfe);
}

} // extern "C"
