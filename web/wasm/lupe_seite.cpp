// The Genauigkeitslupe's page as a WebAssembly module over lupe/ansicht and
// lupe/logik (exports: lupe.exporte, with ausdruck_seite.cpp's). Each tab
// asks for what its desktop tab shows and gets it as one JSON text
// (lupe::Anzeige): texts, tables and plot series; the page only lays them
// out. Copies of the module in Web Workers compute the blocks of a root
// scan, which the page's copy replays in order (lupe::Blockwiedergabe).
#include "lupe_exporte.h"

#include "lupe/ansicht/ausloeschung.h"
#include "lupe/ansicht/bitansicht.h"
#include "lupe/ansicht/gleichungen.h"
#include "lupe/ansicht/nullstellen.h"
#include "lupe/ansicht/summen.h"
#include "lupe/ansicht/testpolynom.h"
#include "lupe/ansicht/texte.h"
#include "lupe/logik/rauschen.h"

#include "numerik/format.h"
#include "vudari/logik/anzahl.h"
#include "web/wasm/json.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using seite::Gib;
using seite::Json;

// The one writer of what a tab shows: each text, list, number and table
// under its name, the plot under "plot".
void schreibe(Json& j, const lupe::Tabelle& t) {
  j.auf().paar("name", t.name).paar("titel", t.titel).texte("kopf", t.kopf).feldAuf("zeilen");
  for (const auto& z : t.zeilen) {
    j.feld();
    for (const auto& s : z) j.wert(s);
    j.feldZu();
  }
  j.feldZu().feldAuf("fett");
  for (const int r : t.fett) j.wert(r);
  j.feldZu().zu();
}
void schreibe(Json& j, const lupe::Plot& p) {
  static constexpr const char* kArten[] = {"linie", "stufen", "punkte", "band"};
  j.auf().paar("titel", p.titel).paar("x", p.x).paar("y", p.y).paar("logY", p.logY).feldAuf("reihen");
  for (const lupe::Reihe& r : p.reihen) {
    const std::string farbe = "rgb(" + std::to_string(r.farbe.r) + "," + std::to_string(r.farbe.g) + "," +
                              std::to_string(r.farbe.b) + ")";
    j.auf().paar("name", r.name).paar("art", kArten[static_cast<int>(r.art)]).paar("farbe", farbe).feldAuf("punkte");
    for (const double x : r.punkte) j.wert(x);
    j.feldZu().zu();
  }
  j.feldZu().zu();
}
void schreibe(Json& j, const lupe::Anzeige& a) {
  for (const auto& [name, text] : a.texte) j.paar(name.c_str(), text);
  for (const auto& [name, liste] : a.textlisten) j.texte(name.c_str(), liste);
  for (const auto& [name, zahl] : a.zahlen) j.paar(name.c_str(), zahl);
  for (const auto& [name, t] : a.tabellen) schreibe(j.schluessel(name.c_str()), t);
  for (const auto& [name, liste] : a.tabellenlisten) {
    j.feldAuf(name.c_str());
    for (const lupe::Tabelle& t : liste) schreibe(j, t);
    j.feldZu();
  }
  if (a.plot) schreibe(j.schluessel("plot"), *a.plot);
}

lupe::Genauigkeit genauigkeit(int g) { return static_cast<lupe::Genauigkeit>(std::clamp(g, 0, 2)); }
lupe::Bitformat bitformat(int f) { return lupe::kBitformate[std::clamp(f, 0, 3)]; }

lupe::Bitstand bitstand;
lupe::Schrittspur spur;
std::optional<lupe::Summendaten> summen;
lupe::Blockwiedergabe wiedergabe;
std::string block;
std::string systembytes;
lupe::Suchlaeufe suchlaeufe;
std::optional<lupe::Gleichungen> gleichungssystem;

// The Bitansicht in format f: {format, bits, felder, darunter, darueber,
// strahl}; after a step that shows a value also {quelle, text, hinweis,
// tabelle}.
void formatTeil(Json& j, int f) {
  bitstand.WaehleFormat(bitformat(f));
  const auto s = bitstand.Stand();
  if (!s) return;
  j.paar("format", static_cast<int>(bitstand.Format())).paar("bits", s->bits);
  j.feldAuf("felder").wert(s->felder.vorzeichen).wert(s->felder.exponent).wert(s->felder.ganzzahl).wert(s->felder.bruch).feldZu();
  j.paar("darunter", s->darunter).paar("darueber", s->darueber).paar("strahl", s->strahl);
}
void bitansicht(Json& j) {
  const lupe::Eingabe& e = *bitstand.Aktuell();
  j.paar("quelle", bitstand.Quelle()).paar("text", e.text).paar("hinweis", bitstand.Meldung());
  schreibe(j, lupe::BitAnzeige(e));
  formatTeil(j, static_cast<int>(bitstand.Format()));
}

} // namespace

extern "C" {

// The decimal separator of the page's language, for every number text.
void LupeTrenner(const char* trenner) { num::SetDecimalSeparator(trenner); }

// The tabs' fixed texts (lupe::FesteTexte), one object per tab.
const char* LupeTexte() {
  return Gib([](Json& j) {
    for (const auto& [name, a] : lupe::FesteTexte()) {
      j.objektAuf(name.c_str());
      schreibe(j, a);
      j.zu();
    }
  });
}

// Bitansicht in format f (0 Single, 1 Double, 2 Extended, 3 binary16): "Zeigen"
// with the field's text (`getippt`: typed since the last value), a bit
// flipped, the next value; {meldung} for a text that is no number.
const char* LupeBitansicht(const char* text, int f, int getippt) {
  return Gib([&](Json& j) {
    bitstand.WaehleFormat(bitformat(f));
    if (bitstand.Zeige(text, getippt != 0))
      bitansicht(j);
    else
      j.paar("meldung", bitstand.Meldung());
  });
}
const char* LupeBitformat(int f) {
  return Gib([&](Json& j) { formatTeil(j, f); });
}
const char* LupeBitKippen(int f, int bit) {
  return Gib([&](Json& j) {
    bitstand.WaehleFormat(bitformat(f));
    if (bitstand.Kippe(bit)) bitansicht(j);
  });
}
const char* LupeBitNachbar(int f, int aufwaerts) {
  return Gib([&](Json& j) {
    bitstand.WaehleFormat(bitformat(f));
    if (bitstand.Nachbar(aufwaerts != 0)) bitansicht(j);
  });
}

// Auslöschung in g (0 Single, 1 Double, 2 Extended) for pair 1..7; a cell of
// its step table in the Bitansicht ({} for a cell without a value).
const char* LupeAusloeschung(int g, int paar) {
  return Gib([&](Json& j) {
    spur = lupe::VerfolgeAusdruck(genauigkeit(g), std::clamp(paar, 1, 7));
    schreibe(j, lupe::AusloeschungAnzeige(spur));
  });
}
const char* LupeSpurWert(int zeile, int spalte, const char* kopf, int format) {
  return Gib([&](Json& j) {
    const auto w = lupe::SpurWert(spur, zeile, spalte);
    if (!w) return;
    bitstand.WaehleFormat(bitformat(format));
    bitstand.Zeige(*w, lupe::SpurWertQuelle(spur, zeile, kopf, *w));
    bitansicht(j);
  });
}

const char* LupeTestpolynom() {
  return Gib([](Json& j) { schreibe(j, lupe::TestpolynomAnzeige()); });
}

// Vudari's count field's rule (10 … 100000, the nearer limit in place of an
// integer outside, 10 for other texts).
int LupeAnzahl(const char* text) { return vudari::AnzahlAusText(text); }

// Summen: n numbers generated as Vudari does (from the start value `saat`
// when it is one), or Vudari's numbers as the lines of its list; the errors
// of the partial sums in g; number i (1-based) in the three precisions.
const char* LupeSummenErzeuge(int n, const char* saat) {
  return Gib([&](Json& j) {
    lupe::Erzeugt e = lupe::Erzeuge(n, lupe::StartwertAusText(saat));
    summen = std::move(e.daten);
    schreibe(j, lupe::SummenAnzeige(*summen, e.quelle));
  });
}
const char* LupeSummenAusVudari(const char* zeilen) {
  return Gib([&](Json& j) {
    summen = lupe::SummendatenAusText(zeilen);
    schreibe(j, lupe::SummenAnzeige(*summen, lupe::QuelleVudari()));
  });
}
const char* LupeSummenPlot(int g) {
  return Gib([&](Json& j) {
    if (summen) schreibe(j, lupe::SummenPlot(*summen, genauigkeit(g)));
  });
}
const char* LupeSummenZahl(int i) {
  return Gib([&](Json& j) {
    if (!summen || i < 1 || i > summen->Anzahl()) return;
    const auto t = lupe::ZahlTexte(*summen, i);
    j.paar("e", t[0]).paar("d", t[1]).paar("s", t[2]);
  });
}

// Nullstellen, in a worker: block i of the scan in g as bytes.
const seite::Bytes* LupeRechneBlock(int g, int i) {
  block = wiedergabe.RechneBlock(genauigkeit(g), static_cast<std::size_t>(i));
  return seite::AlsBytes(block);
}
// On the page: begins the scan in g; the number of blocks to hand in.
int LupeSucheBeginne(int g) { return static_cast<int>(wiedergabe.Beginne(genauigkeit(g))); }
// Replays the next block; 1 while more blocks are needed.
int LupeNimm(const char* daten, int laenge) {
  return wiedergabe.Nimm(std::string_view(daten, static_cast<std::size_t>(laenge))) ? 1 : 0;
}
// Ends the scan and judges its reports: the tab's texts and table.
const char* LupeSucheEnde() {
  return Gib([](Json& j) {
    suchlaeufe.Eigene(wiedergabe.Gewaehlt(), wiedergabe.Beende());
    schreibe(j, suchlaeufe.Zeige(wiedergabe.Gewaehlt(), "die Seite"));
  });
}
// The bar's position as the replayed scan's loop set it.
int LupePosition() { return wiedergabe.Position(); }
// The last ended scan's steps whose value was evaluated exactly (the rest
// the filter decided), for the benchmark.
int LupeExakt() { return static_cast<int>(wiedergabe.Exakt()); }
// Davadur's reports of its scan in g, as bytes (lupe::MeldungenAusBytes).
const char* LupeUebernimmMeldungen(int g, const char* daten, int laenge) {
  return Gib([&](Json& j) {
    if (laenge < 0) throw std::invalid_argument(lupe::kMeldungenUnvollstaendig);
    suchlaeufe.Uebernimm(genauigkeit(g), lupe::MeldungenAusBytes(std::string_view(daten, static_cast<std::size_t>(laenge))));
    schreibe(j, suchlaeufe.Zeige(genauigkeit(g), "die Seite"));
  });
}
const char* LupeNullstellen(int g) {
  return Gib([&](Json& j) { schreibe(j, suchlaeufe.Zeige(genauigkeit(g), "die Seite")); });
}
const char* LupeUmgebung(int g, int zeile) {
  return Gib([&](Json& j) { schreibe(j, suchlaeufe.Umgebung(genauigkeit(g), zeile)); });
}

// Gleichungssysteme: an equation file's bytes and name, read with
// Stufenform's reader: {n, datei} or {titel, meldung} with the error box's
// text; one of Davadur's four 2×2 systems (1..4); then, in a worker, the
// comparison of the system read, handed over as bytes.
const char* LupeSystemLesen(const char* inhalt, const char* name) {
  return Gib([&](Json& j) {
    std::string titel, text;
    gleichungssystem = lupe::LiesGleichungenAusText(inhalt, [&](const std::string& c, const std::string& t) {
      titel = c;
      text = t;
    });
    if (!gleichungssystem) {
      j.paar("titel", titel).paar("meldung", text);
      return;
    }
    j.paar("n", gleichungssystem->n).paar("datei", lupe::DateiText(name ? name : "", gleichungssystem->n));
  });
}
const char* LupeDavadurSystem(int eintrag) {
  return Gib([&](Json& j) {
    if (eintrag < 1 || eintrag > 4) return;
    gleichungssystem = lupe::DavadurSystem(eintrag);
    j.paar("n", 2).paar("datei", lupe::DavadurSystemDatei(eintrag));
  });
}
// The system read last as bytes, for a worker's copy; none without one.
const seite::Bytes* LupeSystemBytes() {
  systembytes = gleichungssystem ? lupe::GleichungenAlsBytes(*gleichungssystem) : std::string();
  return seite::AlsBytes(systembytes);
}
// In a worker: the comparison of the system the page's copy handed over
// (LupeSystemBytes); nothing for no system.
const char* LupeSystemVergleich(const char* daten, int laenge) {
  return Gib([&](Json& j) {
    if (laenge > 0)
      schreibe(j, lupe::GleichungenAnzeige(lupe::VergleicheSystem(
                      lupe::GleichungenAusBytes(std::string_view(daten, static_cast<std::size_t>(laenge))))));
  });
}

} // extern "C"
