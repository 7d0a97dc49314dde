// The pages' answers to their modules' callers: JSON texts (a writer,
// tables of column headers and rows of texts, plot series as the Lupe's plot
// web/lupe/plot.ts reads them, a window's layout table as the page's window
// web/gemeinsam/fenster.ts places it, the step runner) and byte answers
// (Bytes). What each export answers is declared in the module's list of
// exports (web/wasm/<liste>.exporte), from which its facade is made.
#pragma once

#include "numerik/ausgabe.h"
#include "numerik/fensterplan.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace seite {

// A JSON text written piece by piece; commas between members and elements
// come by themselves.
class Json {
public:
  Json& auf() { return oeffne('{'); }
  Json& zu() { return schliesse('}'); }
  Json& feldAuf(const char* name) { return schluessel(name).oeffne('['); }
  Json& feld() { return oeffne('['); }
  Json& feldZu() { return schliesse(']'); }
  Json& objektAuf(const char* name) { return schluessel(name).oeffne('{'); }
  Json& schluessel(const char* name) {
    trenne();
    text(name);
    t_ += ':';
    frisch_ = true;
    return *this;
  }
  Json& wert(std::string_view s) {
    trenne();
    text(s);
    return *this;
  }
  Json& wert(double x) {
    trenne();
    if (std::isfinite(x)) {
      char b[32];
      std::snprintf(b, sizeof b, "%.17g", x);
      t_ += b;
    } else {
      t_ += "null";
    }
    return *this;
  }
  Json& wert(int x) { return wert(static_cast<double>(x)); }
  Json& wert(bool x) {
    trenne();
    t_ += x ? "true" : "false";
    return *this;
  }
  template <class T> Json& paar(const char* name, const T& w) { return schluessel(name).wert(w); }
  Json& paar(const char* name, const char* w) { return schluessel(name).wert(std::string_view(w)); }
  Json& texte(const char* name, const std::vector<std::string>& z) {
    feldAuf(name);
    for (const auto& s : z) wert(s);
    return feldZu();
  }
  const std::string& str() const { return t_; }
  // The text, taken out of the writer.
  std::string Nimm() && { return std::move(t_); }

private:
  Json& oeffne(char c) {
    trenne();
    t_ += c;
    frisch_ = true;
    return *this;
  }
  Json& schliesse(char c) {
    t_ += c;
    frisch_ = false;
    return *this;
  }
  void trenne() {
    if (!frisch_) t_ += ',';
    frisch_ = false;
  }
  void text(std::string_view s) {
    t_ += '"';
    for (const char c : s) {
      const auto u = static_cast<unsigned char>(c);
      if (c == '"' || c == '\\') {
        t_ += '\\';
        t_ += c;
      } else if (c == '\n') {
        t_ += "\\n";
      } else if (u < 0x20) {
        char b[8];
        std::snprintf(b, sizeof b, "\\u%04x", u);
        t_ += b;
      } else {
        t_ += c;
      }
    }
    t_ += '"';
  }
  std::string t_;
  bool frisch_ = true;
};

// A table: column headers and rows of texts; `fett` the rows shown bold.
inline void tabelle(Json& j, const char* name, const std::vector<std::string>& kopf,
                    const std::vector<std::vector<std::string>>& zeilen, const std::vector<int>& fett = {}) {
  j.objektAuf(name).texte("kopf", kopf).feldAuf("zeilen");
  for (const auto& z : zeilen) {
    j.feld();
    for (const auto& s : z) j.wert(s);
    j.feldZu();
  }
  j.feldZu().feldAuf("fett");
  for (const int r : fett) j.wert(r);
  j.feldZu().zu();
}

// A plot series: its legend, "linie", "stufen" or "punkte", a CSS colour and
// its points (x, y, x, y, …).
struct Reihe {
  std::string name, art, farbe;
  std::vector<double> punkte;
};
inline void plot(Json& j, const std::string& titel, const std::string& xAchse, const std::string& yAchse,
                 const std::vector<Reihe>& reihen, bool logY = false) {
  j.objektAuf("plot").paar("titel", titel).paar("x", xAchse).paar("y", yAchse).paar("logY", logY);
  j.feldAuf("reihen");
  for (const Reihe& r : reihen) {
    j.auf().paar("name", r.name).paar("art", r.art).paar("farbe", r.farbe).feldAuf("punkte");
    for (const double p : r.punkte) j.wert(p);
    j.feldZu().zu();
  }
  j.feldZu().zu();
}

// A colour 0xRRGGBB as CSS writes it, "#rrggbb".
inline std::string Farbe(unsigned rgb) {
  char b[8];
  std::snprintf(b, sizeof b, "#%06x", rgb & 0xFFFFFFu);
  return b;
}

// A window's layout table (numerik/fensterplan.h): {titel, breite, hoehe,
// schrift, elemente}, each element {name, art, ort} with what it sets of
// text, schrift {px, fett, farbe}, aktiv (false), verborgen (true), wert,
// fuer, zugang, spalten, kopf and zeilenhoehe. A label that sizes itself has
// the place [x, y] only.
inline void SchreibePlan(Json& j, const num::Fensterplan& f) {
  static constexpr const char* kArten[] = {"panel", "knopf", "label", "memo", "zahl", "auswahl", "fortschritt", "gitter"};
  j.paar("titel", f.titel).paar("breite", f.breite).paar("hoehe", f.hoehe).paar("schrift", f.schrift);
  j.feldAuf("elemente");
  for (const num::Steuerplan& s : f.elemente) {
    const bool label = s.art == num::Steuerart::Label;
    j.auf().paar("name", s.name).paar("art", kArten[static_cast<int>(s.art)]).feldAuf("ort").wert(s.ort.x).wert(s.ort.y);
    if (!label || s.ort.breite || s.ort.hoehe) j.wert(s.ort.breite).wert(s.ort.hoehe);
    j.feldZu();
    if (label || s.art == num::Steuerart::Knopf) j.paar("text", s.text);
    if (s.schrift || s.fett || s.farbe != num::kFensterfarbe) {
      j.objektAuf("schrift").paar("px", s.schrift ? s.schrift : f.schrift);
      if (s.fett) j.paar("fett", true);
      if (s.farbe != num::kFensterfarbe) j.paar("farbe", Farbe(s.farbe));
      j.zu();
    }
    if (!s.aktiv) j.paar("aktiv", false);
    if (!s.sichtbar) j.paar("verborgen", true);
    if (s.art == num::Steuerart::Zahl) j.paar("wert", std::to_string(s.wert));
    if (*s.fuer) j.paar("fuer", s.fuer);
    if (*s.zugang) j.paar("zugang", s.zugang);
    if (!s.spalten.empty()) {
      j.feldAuf("spalten");
      for (const int b : s.spalten) j.wert(b);
      j.feldZu();
    }
    if (!s.kopf.empty()) {
      j.feldAuf("kopf");
      for (const char* k : s.kopf) j.wert(std::string_view(k));
      j.feldZu();
    }
    if (s.zeilenhoehe) j.paar("zeilenhoehe", s.zeilenhoehe);
    j.zu();
  }
  j.feldZu();
}

// The answer of a module's last step; it stays valid until the next step.
inline std::string& Antwort() {
  static std::string antwort;
  return antwort;
}

// Runs one step of a page's module: its answer is the JSON object the step
// writes, or {"fehler": text} for an error it raises (one that is no
// std::exception: "Unbekannter Fehler").
template <class Aufgabe> const char* Gib(Aufgabe aufgabe) {
  const auto fehler = [](const char* text) {
    Json j;
    j.auf().paar("fehler", text).zu();
    Antwort() = std::move(j).Nimm();
  };
  try {
    Json j;
    j.auf();
    aufgabe(j);
    j.zu();
    Antwort() = std::move(j).Nimm();
  } catch (const std::exception& e) {
    fehler(e.what());
  } catch (...) {
    fehler("Unbekannter Fehler");
  }
  return Antwort().c_str();
}

// A memo of a program's logic as one text: its lines, each ended by "\n".
struct Memotext final : num::Zeilenliste {
  std::string text;
  void Clear() override { text.clear(); }
  void Add(const std::string& zeile) override {
    text += zeile;
    text += '\n';
  }
};

// A byte answer: where its bytes stand in the module's memory, and how many
// (the facade reads both and copies the bytes).
struct Bytes {
  const char* daten;
  int laenge;
};

// The answer for `bytes`, which must stay where they are until the page has
// read them; it stays valid until the next byte answer.
inline const Bytes* AlsBytes(std::string_view bytes) {
  static Bytes b;
  b = {bytes.data(), static_cast<int>(bytes.size())};
  return &b;
}

} // namespace seite
