// The Lupe's tab "Ausdruck" on the page, part of the Lupe's module
// (exports: lupe.exporte): the expression lab (ausdruck/logik) hands the page
// its fixed texts, the display of an expression at x and a sweep over a
// range, each as one JSON text with the cells the desktop's tab shows
// (ausdruck/logik/ansicht.h). The sweep runs in a copy of the module in a
// Web Worker; its progress goes to the worker's script through the module's
// `fortschritt`.
#include "lupe_exporte.h"

#include "ausdruck/logik/ansicht.h"
#include "ausdruck/logik/ausdruck.h"
#include "ausdruck/logik/labor.h"
#include "lupe/ansicht/ansicht.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace {

using seite::Json;

// Reports `fertig` of `gesamt` samples to the worker's script, when it
// asked for it (the page's copy never sweeps).
EM_JS(void, fortschritt, (double fertig, double gesamt), {
  if (Module['fortschritt']) Module['fortschritt'](fertig, gesamt);
});

using seite::Gib;

using lupe::OhneKuerzel;

bool leer(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

std::string getrimmt(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// The expression (or the rewrite) read; its message, named for the rewrite.
std::optional<ausdruck::Ausdruck> lies(const std::string& text, bool umformung, std::string& meldung) {
  auto a = ausdruck::Lies(text, meldung);
  if (!a && umformung) meldung = ausdruck::FuerUmformung(meldung);
  return a;
}

void tabelle(Json& j, const char* name, const char* const* kopf, int spalten, const ausdruck::Zeilen& zeilen) {
  seite::tabelle(j, name, std::vector<std::string>(kopf, kopf + spalten), zeilen);
}

} // namespace

extern "C" {

// The tab's fixed texts, the examples and the limits of its fields.
const char* LupeAusdruckTexte() {
  return Gib([](Json& j) {
    j.objektAuf("felder")
        .paar("beispiel", OhneKuerzel(ausdruck::kLabelBeispiel))
        .paar("ausdruck", OhneKuerzel(ausdruck::kLabelAusdruck))
        .paar("x", OhneKuerzel(ausdruck::kLabelX))
        .paar("umformung", OhneKuerzel(ausdruck::kLabelUmformung))
        .paar("von", OhneKuerzel(ausdruck::kLabelVon))
        .paar("bis", OhneKuerzel(ausdruck::kLabelBis))
        .paar("proben", OhneKuerzel(ausdruck::kLabelProben))
        .paar("startwert", OhneKuerzel(ausdruck::kLabelStartwert))
        .zu();
    j.objektAuf("knoepfe")
        .paar("rechnen", OhneKuerzel(ausdruck::kKnopfRechnen))
        .paar("abbrechen", OhneKuerzel(ausdruck::kKnopfAbbrechen))
        .paar("link", OhneKuerzel(ausdruck::kKnopfLink))
        .zu();
    j.paar("beispielWaehlen", ausdruck::kBeispielWaehlen)
        .paar("umformungLeer", ausdruck::kUmformungLeer)
        .paar("startwertLeer", ausdruck::kStartwertLeer);
    j.feldAuf("titel").wert(std::string_view(ausdruck::kTitelAusdruck)).wert(std::string_view(ausdruck::kTitelUmformung)).feldZu();
    j.feldAuf("formattabellen")
        .wert(ausdruck::Formattabellenname(ausdruck::kTitelAusdruck))
        .wert(ausdruck::Formattabellenname(ausdruck::kTitelUmformung))
        .feldZu();
    j.feldAuf("spurtabellen")
        .wert(ausdruck::Spurtabellenname(ausdruck::kTitelAusdruck))
        .wert(ausdruck::Spurtabellenname(ausdruck::kTitelUmformung))
        .feldZu();
    j.paar("erklaerung", std::string(ausdruck::kErklaerung) + "\n" + ausdruck::kBitansichtHinweis)
        .paar("tastetAb", ausdruck::kTastetAb)
        .paar("abgebrochen", ausdruck::kAbgebrochen)
        .paar("plotTitel", ausdruck::kPlotTitel);
    // The page's own: its progress bar and the clipboard's answer.
    j.paar("fortschritt", "Fortschritt der Abtastung")
        .paar("linkKopiert", "Der Link steht in der Zwischenablage.")
        .paar("linkNichtKopiert",
              "Die Zwischenablage nimmt den Link nicht an; die Adresse in der Adressleiste ist der Link.");
    j.paar("standardProben", static_cast<double>(ausdruck::kStandardProben))
        .paar("hoechstProben", static_cast<double>(ausdruck::kHoechstProben))
        .paar("hoechstZeichen", static_cast<double>(ausdruck::kHoechstLaenge));
    j.feldAuf("beispiele");
    for (const ausdruck::Beispiel& b : ausdruck::Beispiele())
      j.auf()
          .paar("text", ausdruck::Beispieltext(b))
          .paar("satz", b.satz)
          .paar("ausdruck", b.ausdruck)
          .paar("umformung", b.umformung)
          .paar("x", b.x)
          .paar("von", b.von)
          .paar("bis", b.bis)
          .zu();
    j.feldZu();
  });
}

// The display of the expression (`umformung`: the rewrite) at x: the
// per-format table, the trace and κ; only the reading when x is empty;
// {"meldung"} for bad input.
const char* LupeAusdruckZeige(const char* text, const char* x, int umformung) {
  return Gib([&](Json& j) {
    std::string meldung;
    const auto a = lies(text, umformung != 0, meldung);
    if (!a) {
      j.paar("meldung", meldung);
      return;
    }
    if (leer(x)) return;
    const auto anzeige = ausdruck::Zeige(*a, getrimmt(x), meldung);
    if (!anzeige) {
      j.paar("meldung", umformung ? ausdruck::FuerUmformung(meldung) : meldung);
      return;
    }
    tabelle(j, "formate", ausdruck::kSpalten, 7, ausdruck::Formatzeilen(*anzeige));
    tabelle(j, "spur", ausdruck::kSpurTabellenSpalten, 8, ausdruck::Spurtabelle(*anzeige));
    j.paar("kondition", ausdruck::Konditionszeile(anzeige->kondition));
  });
}

// The sweep of the expression and, when not empty, its rewrite over
// [von, bis]: the tab's lines and the plot (one series per format and
// expression); {"meldung"} for bad input. Progress through `fortschritt`.
const char* LupeAusdruckTaste(const char* text, const char* umformung, const char* von,
                              const char* bis, const char* proben, const char* startwert) {
  return Gib([&](Json& j) {
    std::string meldung;
    std::vector<ausdruck::Ausdruck> ausdruecke;
    for (const char* t : {text, umformung}) {
      if (t == umformung && leer(t)) break;
      auto a = lies(t, t == umformung, meldung);
      if (!a) {
        j.paar("meldung", meldung);
        return;
      }
      ausdruecke.push_back(std::move(*a));
    }
    ausdruck::Bereich bereich;
    bereich.a = getrimmt(von);
    bereich.b = getrimmt(bis);
    if (!ausdruck::LiesProben(proben, bereich.proben, meldung) ||
        !ausdruck::LiesStartwert(startwert, bereich.startwert, meldung)) {
      j.paar("meldung", meldung);
      return;
    }
    const double gesamt = static_cast<double>(ausdruecke.size()) * static_cast<double>(bereich.proben);
    std::vector<ausdruck::Abtastung> ergebnis;
    for (std::size_t e = 0; e < ausdruecke.size(); ++e) {
      const double vorher = static_cast<double>(e) * static_cast<double>(bereich.proben);
      auto t = ausdruck::Taste(ausdruecke[e], bereich, meldung, [&](long fertig, long) {
        fortschritt(vorher + static_cast<double>(fertig), gesamt);
        return true;
      });
      if (!t) {
        j.paar("meldung", meldung);
        return;
      }
      ergebnis.push_back(std::move(*t));
    }
    fortschritt(gesamt, gesamt);
    j.feldAuf("zeilen");
    for (std::size_t e = 0; e < ergebnis.size(); ++e) {
      const std::string zeile = ausdruck::Bereichszeile(ergebnis[e], bereich);
      j.wert(e ? ausdruck::FuerUmformung(zeile) : zeile);
    }
    j.feldZu();
    std::vector<seite::Reihe> reihen;
    for (std::size_t e = 0; e < ergebnis.size(); ++e) {
      const ausdruck::Abtastung& t = ergebnis[e];
      for (std::size_t f = 0; f < 4; ++f) {
        // The rewrite's series as points, so both stay apart where they meet.
        seite::Reihe r{ausdruck::Reihenname(f, e > 0), e ? "punkte" : "linie", seite::Farbe(ausdruck::kFarben[f]), {}};
        for (std::size_t k = 0; k < t.x.size() && k < t.bits[f].size(); ++k)
          if (!std::isnan(t.bits[f][k])) {
            r.punkte.push_back(t.x[k]);
            r.punkte.push_back(t.bits[f][k]);
          }
        reihen.push_back(std::move(r));
      }
    }
    seite::plot(j, ausdruck::kPlotTitel, ausdruck::kPlotAchseX, ausdruck::kPlotAchseY, reihen);
  });
}

} // extern "C"
