// The Genauigkeitslupe's page as a WebAssembly module over lupe/logik
// (exports: lupe.exporte, with ausdruck_seite.cpp's). Each tab asks for what
// its desktop tab shows and gets it as one JSON text:
// the labels' texts, the tables (column headers and rows, the texts the
// desktop's cells hold) and the plots' series. The page only lays them out.
// Copies of the module in Web Workers compute the blocks of a root scan
// (davadur::Blocksuche); the page's copy replays them in order, collects the
// reports and judges them.
#include "lupe_exporte.h"

#include "lupe/ansicht/ausloeschung.h"
#include "lupe/ansicht/bitansicht.h"
#include "lupe/ansicht/gleichungen.h"
#include "lupe/ansicht/nullstellen.h"
#include "lupe/ansicht/summen.h"
#include "lupe/ansicht/testpolynom.h"
#include "lupe/logik/bitansicht.h"
#include "lupe/logik/dezimal.h"
#include "lupe/logik/extended.h"
#include "lupe/logik/praezisionsreihe.h"
#include "lupe/logik/rauschen.h"
#include "lupe/logik/schrittspur.h"
#include "lupe/logik/summen.h"
#include "lupe/logik/systeme.h"

#include "davadur/logik/nullstellen.h"
#include "numerik/ausgabe.h"
#include "numerik/format.h"
#include "numerik/register.h"
#include "web/wasm/json.h"
#include "vudari/logik/anzahl.h"
#include "vudari/logik/experiment.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using num::Extended;

using seite::Json;

// The one writer of what a tab shows (lupe/ansicht): each text, number
// and table under its name, the plot under "plot".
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
  for (const auto& [name, zahl] : a.zahlen) j.paar(name.c_str(), zahl);
  for (const auto& [name, t] : a.tabellen) schreibe(j.schluessel(name.c_str()), t);
  for (const auto& [name, liste] : a.tabellenlisten) {
    j.feldAuf(name.c_str());
    for (const lupe::Tabelle& t : liste) schreibe(j, t);
    j.feldZu();
  }
  if (a.plot) schreibe(j.schluessel("plot"), *a.plot);
}

lupe::Genauigkeit genauigkeit(int g) {
  return g == 0 ? lupe::Genauigkeit::Single : g == 1 ? lupe::Genauigkeit::Double
                                                     : lupe::Genauigkeit::Extended;
}

using seite::Gib;

// ---- Bitansicht

std::optional<lupe::Eingabe> aktuell; // the value the Bitansicht shows

lupe::Bitformat bitformat(int f) { return lupe::kBitformate[std::clamp(f, 0, 3)]; }
void formatTeil(Json& j, int f);

// The value in the four formats; the bits, the neighbour buttons and the
// number line of format f.
void bitansicht(Json& j, const lupe::Eingabe& e, const std::string& quelle, int f) {
  aktuell = e;
  j.paar("quelle", quelle).paar("text", e.text);
  schreibe(j, lupe::BitAnzeige(e));
  formatTeil(j, f);
}

void formatTeil(Json& j, int f) {
  if (!aktuell) return;
  const lupe::Bitformat fmt = bitformat(f);
  const lupe::Feldlaengen l = lupe::Felder(fmt);
  j.paar("format", static_cast<int>(fmt)).paar("bits", lupe::Kodierung(fmt, *aktuell));
  j.feldAuf("felder").wert(l.vorzeichen).wert(l.exponent).wert(l.ganzzahl).wert(l.bruch).feldZu();
  j.paar("darunter", lupe::Nachbar(fmt, *aktuell, false).has_value());
  j.paar("darueber", lupe::Nachbar(fmt, *aktuell, true).has_value());
  j.paar("strahl", lupe::StrahlText(fmt, *aktuell));
}

// ---- Auslöschung

lupe::Schrittspur spur;

// ---- Summen

std::optional<lupe::Summendaten> summen;

// ---- Nullstellen

std::unique_ptr<davadur::Blocksuche> suchen[3];
std::string block;
int angezeigt = 2;
std::vector<davadur::Meldung> meldungen;
std::optional<lupe::Suchlauf> suchlaeufe[3];

davadur::Blocksuche& suche(int g) {
  const int i = std::clamp(g, 0, 2);
  if (!suchen[i]) suchen[i] = std::make_unique<davadur::Blocksuche>(genauigkeit(i));
  return *suchen[i];
}

num::Verworfen verworfen;

void nullstellen(Json& j, int g) {
  const int i = std::clamp(g, 0, 2);
  schreibe(j, lupe::NullstellenAnzeige(genauigkeit(i), suchlaeufe[i] ? &*suchlaeufe[i] : nullptr, "die Seite"));
}

void umgebung(Json& j, int g, int zeile) {
  const int i = std::clamp(g, 0, 2);
  if (suchlaeufe[i]) schreibe(j, lupe::UmgebungAnzeige(genauigkeit(i), *suchlaeufe[i], zeile));
}

// Reports handed over as bytes: each Meldung's two Extended values as this
// build stores them (the pages' modules are one build).
std::vector<davadur::Meldung> meldungenAus(std::string_view bytes) {
  std::vector<davadur::Meldung> m(bytes.size() / sizeof(davadur::Meldung));
  if (!m.empty()) std::memcpy(static_cast<void*>(m.data()), bytes.data(), m.size() * sizeof(davadur::Meldung));
  return m;
}

// ---- Gleichungssysteme

std::optional<lupe::Gleichungen> gleichungssystem;

} // namespace

extern "C" {

// The decimal separator of the page's language, for every number text.
void LupeTrenner(const char* trenner) { num::SetDecimalSeparator(trenner); }

// A decimal constant with the page's separator ("0,1" -> "0.1" in English).
const char* LupeMitTrenner(const char* text) {
  return Gib([text](Json& j) { j.paar("text", lupe::MitSeparator(text)); });
}

// Bitansicht: a typed number (decimal, fraction, inf, nan, 0x… encoding),
// shown with format f's bits: {meldung} or {quelle, text, tabelle, bits, …}.
const char* LupeBitansicht(const char* text, int f) {
  return Gib([&](Json& j) {
    std::string meldung;
    const auto e = lupe::LiesZahl(text, meldung);
    if (!e) {
      j.paar("meldung", meldung);
      return;
    }
    if (e->kodiert) f = static_cast<int>(*e->kodiert);
    bitansicht(j, *e, lupe::QuelleEingabe(*e), f);
  });
}
// Another format chosen: its bits, neighbour buttons and number line.
const char* LupeBitformat(int f) {
  return Gib([&](Json& j) { formatTeil(j, f); });
}
// Bit `bit` (0: the most significant) of format f's encoding flipped;
// {hinweis} says when the processor refuses that Extended encoding.
const char* LupeBitKippen(int f, int bit) {
  return Gib([&](Json& j) {
    if (!aktuell) return;
    std::string hinweis;
    const lupe::Eingabe e = lupe::KippeBit(bitformat(f), *aktuell, bit, hinweis);
    bitansicht(j, e, lupe::QuelleGekippt(bit, bitformat(f)), f);
    j.paar("hinweis", hinweis);
  });
}
// The next value of format f up or down.
const char* LupeBitNachbar(int f, int aufwaerts) {
  return Gib([&](Json& j) {
    if (!aktuell) return;
    const auto n = lupe::Nachbar(bitformat(f), *aktuell, aufwaerts != 0);
    if (!n) return;
    bitansicht(j, *n, lupe::QuelleNachbar(aufwaerts != 0, bitformat(f)), f);
  });
}

// Auslöschung in g (0 Single, 1 Double, 2 Extended) for pair 1..7, and the
// pairs' texts for the choice.
const char* LupeAusloeschung(int g, int paar) {
  return Gib([&](Json& j) {
    spur = lupe::VerfolgeAusdruck(genauigkeit(g), std::clamp(paar, 1, 7));
    schreibe(j, lupe::AusloeschungAnzeige(spur));
  });
}
const char* LupePaare() {
  return Gib([](Json& j) { j.texte("paare", lupe::PaarTexte()); });
}
// The Bitansicht of a cell of the step table shown last, with its source
// text; {} for a cell without a value.
const char* LupeSpurWert(int zeile, int spalte, const char* kopf, int format) {
  return Gib([&](Json& j) {
    const auto w = lupe::SpurWert(spur, zeile, spalte);
    if (w) bitansicht(j, *w, lupe::SpurWertQuelle(spur, zeile, kopf, *w), format);
  });
}

// The fixed explanation of tab r (in the order of the tab bar).
const char* LupeErklaerung(int r) {
  return Gib([&](Json& j) { j.paar("erklaerung", lupe::Erklaerung(static_cast<lupe::Reiter>(std::clamp(r, 0, 5)))); });
}

const char* LupeTestpolynom() {
  return Gib([](Json& j) { schreibe(j, lupe::TestpolynomAnzeige()); });
}

// Vudari's count field's rule (10 … 100000, the nearer limit in place of an
// integer outside, 10 for other texts), for the Summen tab's field and the
// count of numbers Vudari hands over.
int LupeAnzahl(const char* text) { return vudari::AnzahlAusText(text); }

// Summen: n numbers generated as Vudari does (from the start value `saat`
// when it is a number text, else from the time), or Vudari's numbers as the
// page's lines (one number per line, as Vudari's list shows them).
const char* LupeSummenErzeuge(int n, const char* saat) {
  return Gib([&](Json& j) {
    const std::string s(saat);
    if (!s.empty() && s.size() <= 19 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      const std::uint64_t wert = std::stoull(s);
      lupe::SaatZufall quelle(wert);
      summen = lupe::ErzeugeWieVudari(n, &quelle);
      schreibe(j, lupe::SummenAnzeige(*summen, lupe::QuelleErzeugt(wert)));
    } else {
      summen = lupe::ErzeugeWieVudari(n);
      schreibe(j, lupe::SummenAnzeige(*summen, lupe::QuelleErzeugt(std::nullopt)));
    }
  });
}
const char* LupeSummenAusVudari(const char* zeilen) {
  return Gib([&](Json& j) {
    // Each of Vudari's numbers is r/10^k with r < 10^8, rounded once to
    // Extended; its list shows more than eight digits, so reading the line
    // back rounds the same exact value r/10^k to the same Extended.
    lupe::Summendaten d;
    std::string_view rest(zeilen);
    while (!rest.empty()) {
      const std::size_t ende = std::min(rest.find('\n'), rest.size());
      const std::string zeile(rest.substr(0, ende));
      rest.remove_prefix(std::min(ende + 1, rest.size()));
      if (zeile.empty()) continue;
      std::string meldung;
      const auto e = lupe::LiesZahl(zeile, meldung);
      if (!e) throw std::invalid_argument(meldung);
      const Extended x = e->wert;
      d.vecExtended.push_back(x);
      num::Double dd;
      num::store(dd, num::Reg(x));
      d.vecDouble.push_back(dd);
      d.vecSingle.push_back(vudari::AlsSingle(x));
    }
    if (d.vecExtended.empty()) throw std::invalid_argument("Vudari hat noch keine Zahlen erzeugt");
    summen = std::move(d);
    schreibe(j, lupe::SummenAnzeige(*summen, lupe::QuelleVudari()));
  });
}
const char* LupeSummenPlot(int g) {
  return Gib([&](Json& j) {
    if (summen) schreibe(j, lupe::SummenPlot(*summen, genauigkeit(g)));
  });
}
// Number i (1-based) of the summed numbers in Extended, Double and Single.
const char* LupeSummenZahl(int i) {
  return Gib([&](Json& j) {
    if (!summen || i < 1 || i > summen->Anzahl()) return;
    const auto k = static_cast<std::size_t>(i - 1);
    j.paar("e", num::FloatToStr(summen->vecExtended[k]))
        .paar("d", num::FloatToStr(static_cast<Extended>(summen->vecDouble[k])))
        .paar("s", num::FloatToStr(static_cast<Extended>(summen->vecSingle[k])));
  });
}

// Nullstellen, in a worker: block i of the scan in g as bytes.
const seite::Bytes* LupeRechneBlock(int g, int i) {
  block = suche(g).RechneBlock(static_cast<std::size_t>(i));
  return seite::AlsBytes(block);
}
// On the page: begins the scan in g; the number of blocks to hand in.
int LupeSucheBeginne(int g) {
  angezeigt = std::clamp(g, 0, 2);
  meldungen.clear();
  suche(g).Beginne(verworfen, verworfen, &meldungen);
  return static_cast<int>(suche(g).Bloecke());
}
// Replays the next block; 1 while more blocks are needed.
int LupeNimm(const char* daten, int laenge) {
  return suche(angezeigt).Nimm(std::string_view(daten, static_cast<std::size_t>(laenge))) ? 1 : 0;
}
// Ends the scan and judges its reports: the tab's texts and table.
const char* LupeSucheEnde() {
  return Gib([](Json& j) {
    suche(angezeigt).Beende();
    const davadur::Raster r = lupe::RasterVon(genauigkeit(angezeigt));
    suchlaeufe[angezeigt] = lupe::Suchlauf{r, lupe::Beurteile(genauigkeit(angezeigt), r, meldungen), lupe::QuelleEigeneSuche()};
    nullstellen(j, angezeigt);
  });
}
// The size of one report in those bytes: a hand-over whose length is no
// whole number of them is refused before it gets here.
int LupeMeldungGroesse() { return static_cast<int>(sizeof(davadur::Meldung)); }
// Davadur's reports of its scan in g, as bytes (see meldungenAus).
const char* LupeUebernimmMeldungen(int g, const char* daten, int laenge) {
  return Gib([&](Json& j) {
    if (laenge < 0 || static_cast<std::size_t>(laenge) % sizeof(davadur::Meldung) != 0)
      throw std::invalid_argument("Die Meldungen aus Davadur sind unvollständig.");
    const int i = std::clamp(g, 0, 2);
    const davadur::Raster r = lupe::RasterVon(genauigkeit(i));
    suchlaeufe[i] = lupe::Suchlauf{
        r, lupe::Beurteile(genauigkeit(i), r, meldungenAus(std::string_view(daten, static_cast<std::size_t>(laenge)))),
        lupe::QuelleDavadur()};
    nullstellen(j, i);
  });
}
const char* LupeNullstellen(int g) {
  return Gib([&](Json& j) { nullstellen(j, g); });
}
const char* LupeUmgebung(int g, int zeile) {
  return Gib([&](Json& j) { umgebung(j, g, zeile); });
}

// Gleichungssysteme: an equation file's bytes and name, read with
// Stufenform's reader: {n, datei} or {titel, meldung} with the error box's
// text; then the comparison.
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
// One of Davadur's four 2×2 systems (1..4), and the texts of its list.
const char* LupeDavadurSystem(int eintrag) {
  return Gib([&](Json& j) {
    if (eintrag < 1 || eintrag > 4) return;
    gleichungssystem = lupe::DavadurSystem(eintrag);
    j.paar("n", 2).paar("datei", lupe::DavadurSystemDatei(eintrag));
  });
}
const char* LupeDavadurSysteme() {
  return Gib([](Json& j) {
    j.feldAuf("systeme");
    for (int k = 1; k <= 4; ++k) j.wert(std::to_string(k) + ": " + lupe::DavadurSystemText(k));
    j.feldZu();
  });
}
const char* LupeSystemVergleich() {
  return Gib([](Json& j) {
    if (!gleichungssystem) return;
    schreibe(j, lupe::GleichungenAnzeige(lupe::VergleicheSystem(*gleichungssystem)));
  });
}

} // extern "C"
