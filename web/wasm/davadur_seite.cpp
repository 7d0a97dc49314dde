// Davadur's page as a WebAssembly module (exports: davadur.exporte). The
// page's own copy shows the examples and replays a root scan; copies in Web
// Workers compute the scan's blocks (davadur::Blocksuche), which travel to
// the page as bytes and are replayed in block order, so the memo lines and
// progress positions are those of one loop. Texts and positions wait in the
// module's memory until the page takes them.
#include "davadur_exporte.h"

#include "davadur/logik/beispiele.h"
#include "davadur/logik/fensterplan.h"
#include "davadur/logik/nullstellen.h"

#include "numerik/format.h"
#include "web/wasm/json.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Positions handed in since the page last took them.
class Fortschrittsliste final : public num::Fortschritt {
public:
  std::vector<int> positionen;
  void SetMin(int) override {}
  void SetMax(int) override {}
  void SetPosition(int v) override { positionen.push_back(v); }
};

num::Genauigkeit genauigkeit(int g) {
  return g == 0 ? num::Genauigkeit::Single : g == 1 ? num::Genauigkeit::Double
                                                    : num::Genauigkeit::Extended;
}

// Lines added since the page last took them.
seite::Memotext memo;
Fortschrittsliste balken;
std::vector<int> abgeholt; // the positions the page took last
// The scan of each precision in this copy, built when first needed.
std::unique_ptr<davadur::Blocksuche> suchen[3];
std::string block;
std::string filter;
int angezeigt = -1; // the precision of the scan being replayed
// The replayed scan's reports, which F12 hands to the Lupe.
std::vector<davadur::Meldung> meldungen;
std::int64_t exakt = 0; // of the last ended scan

davadur::Blocksuche& suche(int g) {
  const int i = g < 0 || g > 2 ? 2 : g;
  if (!suchen[i]) suchen[i] = std::make_unique<davadur::Blocksuche>(genauigkeit(i));
  return *suchen[i];
}

} // namespace

extern "C" {

// The decimal separator of the page's language, for every number text.
void DavadurTrenner(const char* trenner) { num::SetDecimalSeparator(trenner); }

// The window's layout table (seite::SchreibePlan).
const char* DavadurFensterplan() {
  return seite::Gib([](seite::Json& j) { seite::SchreibePlan(j, davadur::plan::kFenster); });
}

// The example list's entries.
const char* DavadurEintraege() {
  return seite::Gib([](seite::Json& j) {
    j.feldAuf("eintraege");
    for (const char* e : davadur::Beispiele()) j.wert(std::string_view(e));
    j.feldZu();
  });
}

// Example 0 … 4 in precision g (0 Single, 1 Double, 2 Extended) into the memo.
void DavadurBeispiel(int eintrag, int g) {
  memo.Clear();
  davadur::ZeigeBeispiel(memo, eintrag, genauigkeit(g));
}

// The lines added since the last call.
const char* DavadurNeueZeilen() {
  return seite::Gib([](seite::Json& j) {
    j.paar("zeilen", memo.text);
    memo.text.clear();
  });
}

// The progress positions added since the last call.
const seite::Bytes* DavadurPositionen() {
  abgeholt.swap(balken.positionen);
  balken.positionen.clear();
  return seite::AlsBytes(std::string_view(reinterpret_cast<const char*>(abgeholt.data()), abgeholt.size() * sizeof(int)));
}

// In a worker: block i as bytes.
const seite::Bytes* DavadurRechneBlock(int g, int i) {
  block = suche(g).RechneBlock(static_cast<std::size_t>(i));
  return seite::AlsBytes(block);
}

// The scan's filter in g as bytes, built once on the page; a worker takes
// it over before its first block instead of building it with exact
// arithmetic.
const seite::Bytes* DavadurFilterdaten(int g) {
  filter = suche(g).Filterdaten();
  return seite::AlsBytes(filter);
}
void DavadurUebernimmFilter(int g, const char* daten, int laenge) {
  suche(g).UebernimmFilter(std::string_view(daten, static_cast<std::size_t>(laenge)));
}

// On the page: begins the scan in g (header, position 0); the number of
// blocks to hand in, 0 when DavadurSucheEnde scans it in one loop.
int DavadurSucheBeginne(int g) {
  angezeigt = g;
  meldungen.clear();
  suche(g).Beginne(memo, balken, &meldungen);
  return static_cast<int>(suche(g).Bloecke());
}

// Replays the next block (bytes at `daten`); 1 while more blocks are needed.
int DavadurNimm(const char* daten, int laenge) {
  return suche(angezeigt).Nimm(std::string_view(daten, static_cast<std::size_t>(laenge))) ? 1 : 0;
}

// Ends the scan: the rest in one loop if a block did not fit, the count
// line, position 0. Returns the number of reported sign changes.
int DavadurSucheEnde() {
  const davadur::Suchergebnis e = suche(angezeigt).Beende();
  exakt = e.exakt;
  return e.gefunden;
}
// The ended scan's steps whose value was evaluated exactly (the rest the
// filter decided), for the benchmark.
int DavadurExakt() { return static_cast<int>(exakt); }

// The replayed scan's reports as bytes (each Meldung as this build stores
// it; the Lupe's module is the same build).
const seite::Bytes* DavadurMeldungen() {
  return seite::AlsBytes(std::string_view(reinterpret_cast<const char*>(meldungen.data()),
                                          meldungen.size() * sizeof(davadur::Meldung)));
}

} // extern "C"
