// The Genauigkeitslupe's page as a WebAssembly module over lupe/logik. Each
// tab asks for what its desktop tab shows and gets it as one JSON text:
// the labels' texts, the tables (column headers and rows, the texts the
// desktop's cells hold) and the plots' series. The page only lays them out.
// Copies of the module in Web Workers compute the blocks of a root scan
// (davadur::Blocksuche); the page's copy replays them in order, collects the
// reports and judges them.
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
#include "vudari/logik/anzahl.h"
#include "vudari/logik/experiment.h"

#include <emscripten/emscripten.h>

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

using lupe::Genauigkeit;
using num::Extended;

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
void tabelle(Json& j, const char* name, const std::vector<std::string>& kopf,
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
void plot(Json& j, const std::string& titel, const std::string& xAchse, const std::string& yAchse,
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

Genauigkeit genauigkeit(int g) {
  return g == 0 ? Genauigkeit::Single : g == 1 ? Genauigkeit::Double
                                               : Genauigkeit::Extended;
}

// The texts of the desktop's cells (lupe/fenster/seitenhilfen.h).
std::string ziffernOderExakt(double z, const char* unendlich) {
  return std::isinf(z) ? unendlich : lupe::ZiffernText(z);
}
std::string exaktText(const mpq_class& x) {
  return lupe::HatHoechstens(x, 30) ? lupe::DezimalVoll(x) : "≈ " + lupe::DezimalText(x, 30);
}
std::string mitSeparator(std::string s) {
  const std::string t = num::DecimalSeparator();
  std::string r;
  for (const char c : s) r += c == ',' ? t : std::string(1, c);
  return r;
}

std::string antwort;

// Runs a tab's step; an error it raises becomes {"fehler": text}.
template <class F> const char* gib(F f) {
  try {
    Json j;
    j.auf();
    f(j);
    j.zu();
    antwort = j.str();
  } catch (const std::exception& e) {
    Json j;
    j.auf().paar("fehler", e.what()).zu();
    antwort = j.str();
  }
  return antwort.c_str();
}

// ---- Bitansicht

std::optional<lupe::Eingabe> aktuell; // the value the Bitansicht shows

lupe::Bitformat bitformat(int f) { return lupe::kBitformate[std::clamp(f, 0, 3)]; }
void formatTeil(Json& j, int f);

// The value in the four formats; the bits, the neighbour buttons and the
// number line of format f.
void bitansicht(Json& j, const lupe::Eingabe& e, const std::string& quelle, int f) {
  aktuell = e;
  j.paar("quelle", quelle).paar("text", e.text);
  const auto a = lupe::Ansicht(e);
  struct Zeile {
    const char* name;
    std::string lupe::FormatAnsicht::*feld;
  };
  const Zeile zeilen[] = {
      {"Vorzeichen", &lupe::FormatAnsicht::vorzeichen},
      {"Exponent (Bits)", &lupe::FormatAnsicht::exponentBits},
      {"Exponent", &lupe::FormatAnsicht::exponentWert},
      {"Ganzzahlbit", &lupe::FormatAnsicht::ganzzahlBit},
      {"Signifikand (Bits nach dem Ganzzahlbit)", &lupe::FormatAnsicht::signifikandBits},
      {"Hexadezimal", &lupe::FormatAnsicht::hex},
      {"Exakter Wert", &lupe::FormatAnsicht::exakterWert},
      {"Nächstkleinere Zahl", &lupe::FormatAnsicht::darunter},
      {"Nächstgrößere Zahl", &lupe::FormatAnsicht::darueber},
      {"ulp", &lupe::FormatAnsicht::ulp},
      {"Differenz gespeichert − Eingabe", &lupe::FormatAnsicht::differenz},
      {"Rundung", &lupe::FormatAnsicht::richtung},
      {"Gleichstand", &lupe::FormatAnsicht::gleichstand},
  };
  std::vector<std::vector<std::string>> texte;
  for (const Zeile& z : zeilen)
    texte.push_back({z.name, a[0].*z.feld, a[1].*z.feld, a[2].*z.feld, a[3].*z.feld});
  tabelle(j, "tabelle", {"Eigenschaft", "Single", "Double", "Extended", "binary16"}, texte);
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
  // The neighbours as distances from the value w, as the desktop's line.
  const auto strahl = lupe::StrahlVon(fmt, *aktuell);
  const auto versatz = [](const mpq_class& d) {
    return std::string(sgn(d) < 0 ? "− " : "+ ") + lupe::DezimalText(abs(d), 4);
  };
  std::string text;
  if (strahl) {
    const mpq_class& w = strahl->wert;
    text = std::string(lupe::FormatName(fmt)) + ", um den Wert w: darunter w " + versatz(strahl->darunter - w) +
           " | Mitte w " + versatz(strahl->mitteUnten - w) + " | Mitte w " + versatz(strahl->mitteOben - w) +
           " | darüber w " + versatz(strahl->darueber - w);
    if (strahl->eingabe) text += " | Eingabe w " + versatz(*strahl->eingabe - w);
  }
  j.paar("strahl", text);
}

// ---- Auslöschung

constexpr const char* kPaare[7][2] = {{"1", "1"}, {"100", "1"}, {"1E100", "0,0001"}, {"10000", "0,0001"}, {"1000000000", "1"}, {"1000", "0,001"}, {"1234567", "0,00012345678"}};

lupe::Schrittspur spur;

std::string reg18(Extended v) { return num::FloatToStrExp18(v); }

// The columns of the step table, as on the desktop.
enum SpurSpalte { kNummer,
                  kOperation,
                  kZiffernStart,
                  kZiffern,
                  kAusgeloescht,
                  kUlp,
                  kErgebnis,
                  kExaktStart,
                  kExakt,
                  kX,
                  kY,
                  kSpalten };

void ausloeschung(Json& j, int g, int paar) {
  const Genauigkeit gen = genauigkeit(g);
  paar = std::clamp(paar, 1, 7);
  spur = lupe::VerfolgeAusdruck(gen, paar);
  j.paar("operanden", "A = " + reg18(spur.a) + ", B = " + reg18(spur.b) + " (die Konstanten als " +
                          lupe::Name(gen) + " gespeichert)");
  const std::optional<double> ende = spur.EndZiffern();
  if (ende)
    j.paar("endergebnis", "Endergebnis " + reg18(*spur.schritte.back().ergebnis) +
                              " gegen das exakte Ergebnis 1: " + ziffernOderExakt(*ende, "alle") +
                              " richtige Ziffern.");
  else
    j.paar("endergebnis", "Kein Endergebnis: Schritt " + spur.schritte.back().nummer + " bricht mit „" +
                              spur.schritte.back().fehler + "“ ab.");
  std::vector<std::vector<std::string>> zeilen;
  std::vector<int> fett;
  for (const lupe::Schritt& s : spur.schritte) {
    std::vector<std::string> z(kSpalten);
    z[kNummer] = s.nummer;
    z[kOperation] = s.operation;
    if (s.richtigeZiffernVomStart) z[kZiffernStart] = ziffernOderExakt(*s.richtigeZiffernVomStart, "exakt");
    if (s.richtigeZiffern) z[kZiffern] = ziffernOderExakt(*s.richtigeZiffern, "exakt");
    if (s.ausgeloeschteZiffern) z[kAusgeloescht] = ziffernOderExakt(*s.ausgeloeschteZiffern, "alle");
    if (s.fehlerUlp) z[kUlp] = lupe::Kurz(*s.fehlerUlp);
    z[kErgebnis] = s.ergebnis ? reg18(*s.ergebnis) : s.fehler;
    z[kExaktStart] = exaktText(s.exaktVomStart);
    z[kExakt] = s.exakt ? exaktText(*s.exakt) : "—";
    z[kX] = reg18(s.x);
    if (s.y) z[kY] = reg18(*s.y);
    if (s.meisteAusloeschung) {
      z[kAusgeloescht] += "  ◀ größter Verlust";
      fett.push_back(static_cast<int>(zeilen.size()));
    }
    zeilen.push_back(z);
  }
  if (spur.abgestuerzt && spur.schritte.back().nummer != "10") {
    std::vector<std::string> z(kSpalten);
    z[kNummer] = "10";
    z[kOperation] = std::string("Speichern als ") + lupe::Name(gen);
    z[kErgebnis] = "Absturz";
    zeilen.push_back(z);
  }
  tabelle(j, "tabelle",
          {"Schritt", "Operation", "Richtige Ziffern vom Start", "Richtige Ziffern des Schritts",
           "Ausgelöschte Ziffern", "Rundungsfehler in ulp", "Ergebnis (Register, Schritt 10 gespeichert)",
           "Exakt vom Start (aus A und B)", "Exaktes Ergebnis des Schritts", "x im Register", "y im Register"},
          zeilen, fett);
}

// The value of a cell of the step table for the Bitansicht; nothing for the
// other columns.
std::optional<lupe::Eingabe> spurWert(int zeile, int spalte) {
  if (zeile < 0 || zeile >= static_cast<int>(spur.schritte.size())) return std::nullopt;
  const lupe::Schritt& s = spur.schritte[static_cast<std::size_t>(zeile)];
  switch (spalte) {
  case kX: return lupe::AusWert(s.x);
  case kY: return s.y ? std::optional(lupe::AusWert(*s.y)) : std::nullopt;
  case kErgebnis: return s.ergebnis ? std::optional(lupe::AusWert(*s.ergebnis)) : std::nullopt;
  case kExakt: return s.exakt ? std::optional(lupe::AusExakt(*s.exakt, exaktText(*s.exakt))) : std::nullopt;
  case kExaktStart: return lupe::AusExakt(s.exaktVomStart, exaktText(s.exaktVomStart));
  default: return std::nullopt;
  }
}

// ---- Testpolynom

void testpolynom(Json& j) {
  const mpq_class exakt = lupe::TestpolynomExakt();
  j.paar("exakt", "Exakter Wert, exakt für die dezimalen Eingaben a = 77617, b = 33096 und die "
                  "Konstanten (die jedes Format exakt speichert):  f = " +
                      exakt.get_num().get_str() + "/" + exakt.get_den().get_str() + " = " +
                      lupe::DezimalText(exakt, 30));
  j.paar("warum", lupe::WarumGleich());
  std::vector<std::vector<std::string>> zeilen;
  // Correct digits over the precision: where the direct form turns right,
  // and that the register's result never is.
  Reihe stufen{"Jede Operation gerundet", "stufen", "rgb(0,70,200)", {}};
  Reihe register64{"Register 64 Bit, gespeichert", "linie", "rgb(200,0,0)", {}};
  const std::vector<lupe::Reihenzeile> reihe = lupe::Praezisionsreihe();
  for (const lupe::Reihenzeile& z : reihe) {
    zeilen.push_back({std::to_string(z.bits), lupe::ZiffernText(z.richtigeZiffern), lupe::Kurz(z.fehlerUlp),
                      lupe::WertText(z.jedeOperation), lupe::WertText(z.register64)});
    stufen.punkte.insert(stufen.punkte.end(), {static_cast<double>(z.bits), z.richtigeZiffern});
    register64.punkte.insert(register64.punkte.end(), {static_cast<double>(z.bits), z.registerZiffern});
  }
  tabelle(j, "tabelle",
          {"Bits", "Richtige Ziffern", "Fehler in ulp", "Jede Operation gerundet", "Register 64 Bit, gespeichert"},
          zeilen);
  const lupe::Umschlag u = lupe::ErsteRichtigeZiffern(reihe);
  plot(j,
       "Richtige Ziffern: 0 bis " + std::to_string(u.bisBits) + " Bit, dann " +
           std::to_string(static_cast<int>(std::floor(u.dannZiffern))),
       "p (Bits)", "Richtige Ziffern", {stufen, register64});
}

// ---- Summen

std::optional<lupe::Summendaten> summen;

void summenTabelle(Json& j, const std::string& quelle) {
  const lupe::Summendaten& d = *summen;
  j.paar("quelle", std::to_string(d.Anzahl()) + " Zahlen, " + quelle);
  j.paar("anzahl", d.Anzahl());
  std::vector<std::vector<std::string>> zeilen;
  const auto wert = [](const mpq_class& x) { return lupe::DezimalText(x, 20); };
  for (const lupe::Summe& s : lupe::SechsSummen(d))
    zeilen.push_back({lupe::Name(s.genauigkeit), s.rueckwaerts ? "rückwärts (Summe 2)" : "vorwärts (Summe 1)",
                      ziffernOderExakt(s.richtigeZiffern, "exakt"), lupe::Kurz(s.fehlerUlp), wert(s.berechnet),
                      wert(s.gerundet), exaktText(s.exakt)});
  tabelle(j, "tabelle",
          {"Genauigkeit", "Reihenfolge", "Richtige Ziffern", "Fehler in ulp", "Berechnete Summe",
           "Exakte Summe, auf den Typ gerundet", "Exakte Summe (30 Stellen, „≈“: gerundet)"},
          zeilen);
}

void summenPlot(Json& j, int g) {
  if (!summen) return;
  const Genauigkeit gen = genauigkeit(g);
  const lupe::LaufenderFehler f = lupe::LaufendeFehler(*summen, gen);
  const auto reihe = [](const char* name, const char* farbe, const std::vector<double>& fehler) {
    Reihe r{name, "linie", farbe, {}};
    r.punkte.reserve(2 * fehler.size());
    for (std::size_t k = 0; k < fehler.size(); ++k) r.punkte.insert(r.punkte.end(), {static_cast<double>(k + 1), fehler[k]});
    return r;
  };
  plot(j, std::string("Fehler der Teilsummen in ") + lupe::Name(gen), "k (Anzahl addierter Zahlen)",
       "|Teilsumme − exakte Teilsumme|",
       {reihe("vorwärts", "rgb(0,70,200)", f.vorwaerts), reihe("rückwärts", "rgb(200,0,0)", f.rueckwaerts)}, true);
  j.paar("nullen", f.nullenVorwaerts + f.nullenRueckwaerts == 0
                       ? std::string("Keine Teilsumme ist exakt; alle Punkte sind gezeigt.")
                       : "Eine exakte Teilsumme hat den Fehler 0, der auf der logarithmischen Achse keinen "
                         "Platz hat: ausgelassen sind vorwärts " +
                             std::to_string(f.nullenVorwaerts) + " und rückwärts " +
                             std::to_string(f.nullenRueckwaerts) + " Punkte.");
}

// ---- Nullstellen

std::unique_ptr<davadur::Blocksuche> suchen[3];
std::string block;
int angezeigt = 2;
std::vector<davadur::Meldung> meldungen;
struct Lauf {
  davadur::Raster raster;
  lupe::Rauschbild bild;
  std::string quelle;
};
std::optional<Lauf> suchlaeufe[3];

davadur::Blocksuche& suche(int g) {
  const int i = std::clamp(g, 0, 2);
  if (!suchen[i]) suchen[i] = std::make_unique<davadur::Blocksuche>(genauigkeit(i));
  return *suchen[i];
}

num::Verworfen verworfen;

std::string zahlText(Extended v) { return num::FloatToStr(v); }

void nullstellen(Json& j, int g) {
  const Genauigkeit gen = genauigkeit(g);
  j.paar("polynom", lupe::PolynomText()).paar("warum", lupe::WarumKeinVorzeichen());
  const auto& lauf = suchlaeufe[std::clamp(g, 0, 2)];
  if (!lauf) {
    j.paar("status", std::string("Die Suche in ") + lupe::Name(gen) + " hat " +
                         std::to_string(lupe::RasterVon(gen).n) +
                         " Schritte und braucht einige Sekunden bis Minuten. „Suche starten“ rechnet sie "
                         "im Hintergrund; die Seite bleibt bedienbar.");
    return;
  }
  j.paar("status", lauf->quelle + ", Suche in " + lupe::Name(gen) + ": " + std::to_string(lauf->raster.n) +
                       " Schritte der Weite " + zahlText(lauf->raster.d) + " ab x0 = " + zahlText(lauf->raster.x0) + ".");
  j.paar("zaehlung", lupe::Zaehlzeile(lauf->bild));
  std::vector<std::vector<std::string>> zeilen;
  int nr = 0;
  for (const lupe::Wechsel& w : lauf->bild.wechsel) {
    const double ziffern = lupe::RichtigeZiffern(w.bei.p, w.bei.exakt);
    zeilen.push_back({std::to_string(++nr), w.echt ? "echt" : "Rundungsrauschen",
                      std::isinf(ziffern) ? "exakt" : lupe::ZiffernText(ziffern),
                      lupe::Kurz(lupe::FehlerUlp(gen, w.bei.p, w.bei.exakt)), lupe::Kurz(w.bei.schranke.get_d()),
                      std::to_string(w.k), zahlText(w.xVorher), zahlText(w.x), zahlText(w.vorher.p),
                      zahlText(w.bei.p), lupe::DezimalText(w.vorher.exakt, 6), lupe::DezimalText(w.bei.exakt, 6)});
  }
  tabelle(j, "tabelle",
          {"Nr.", "Urteil", "Richtige Ziffern von p", "Fehler von p in ulp", "Schranke bei x", "Schritt k",
           "x davor", "x (gemeldet)", "p davor (berechnet)", "p (berechnet)", "P davor (exakt)", "P (exakt)"},
          zeilen);
}

void umgebung(Json& j, int g, int zeile) {
  const Genauigkeit gen = genauigkeit(g);
  const auto& lauf = suchlaeufe[std::clamp(g, 0, 2)];
  if (!lauf || zeile < 0 || zeile >= static_cast<int>(lauf->bild.wechsel.size())) return;
  const lupe::Wechsel& w = lauf->bild.wechsel[static_cast<std::size_t>(zeile)];
  const mpq_class xm = lupe::ExaktVon(w.x);
  Reihe berechnet{std::string("p berechnet (") + lupe::Name(gen) + ")", "punkte", "rgb(0,70,200)", {}};
  Reihe exakt{"P(x) exakt", "linie", "rgb(200,0,0)", {}};
  Reihe unten{"Fehlerschranke um P(x) exakt", "band", "rgb(255,210,140)", {}};
  std::vector<double> oben;
  for (const lupe::Umgebungspunkt& u : lupe::Umgebung(gen, lauf->raster, w.k)) {
    const double dx = mpq_class(lupe::ExaktVon(u.x) - xm).get_d();
    berechnet.punkte.insert(berechnet.punkte.end(), {dx, lupe::ExaktVon(u.a.p).get_d()});
    exakt.punkte.insert(exakt.punkte.end(), {dx, u.a.exakt.get_d()});
    unten.punkte.insert(unten.punkte.end(), {dx, mpq_class(u.a.exakt - u.a.schranke).get_d()});
    oben.insert(oben.end(), {dx, mpq_class(u.a.exakt + u.a.schranke).get_d()});
  }
  // The band: its lower edge left to right, then its upper edge back.
  for (std::size_t i = oben.size(); i >= 2; i -= 2) unten.punkte.insert(unten.punkte.end(), {oben[i - 2], oben[i - 1]});
  Reihe null{"Null", "linie", "rgb(120,120,120)", {exakt.punkte.front(), 0.0, exakt.punkte[exakt.punkte.size() - 2], 0.0}};
  plot(j, "Vorzeichenwechsel Nr. " + std::to_string(zeile + 1) + " bei xₘ = " + zahlText(w.x) + ", ±50 Schritte",
       "x − xₘ", "P(x)", {unten, null, exakt, berechnet});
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
std::string systemFehler;

void gleichungen(Json& j, const lupe::Systemvergleich& v) {
  const auto wert = [](Extended x) {
    return lupe::IstEndlich(x) ? lupe::DezimalText(lupe::ExaktVon(x), 20) : num::FloatToStr(x);
  };
  const char* nichts = "—";
  j.paar("exakt", v.exakt.empty() ? v.ohneLoesung
                                  : std::string("Exakte Lösung des gespeicherten Systems: Spalte „Exakt“ (20 Stellen)."));
  std::string laeufe;
  for (const lupe::Variante& var : v.varianten) {
    std::string t = var.name + ": ";
    if (var.abbruch == "Pivotfehler")
      t += "„Pivotfehler“ (ein Pivot unter 1E-11), keine Lösung";
    else if (!var.abbruch.empty())
      t += "abgebrochen mit „" + var.abbruch + "“, keine Lösung";
    else
      t += "gelöst";
    if (var.nullEintraege > 0) t += "; " + std::to_string(var.nullEintraege) + "-mal die Warnung „_A[z,p0] = 0.0“";
    if (!laeufe.empty()) laeufe += '\n';
    laeufe += t + '.';
  }
  j.paar("laeufe", laeufe);

  if (v.kondition) {
    const double verloren = lupe::VerloreneZiffern(*v.kondition);
    j.paar("kondition", "Konditionszahl cond(A) = " + lupe::DezimalText(*v.kondition, 3) +
                            ". Faustregel: verlorene Ziffern ≈ log10 cond(A) = " + lupe::ZiffernText(verloren) +
                            "; von den etwa " + lupe::ZiffernText(lupe::ExtendedZiffern()) +
                            " Ziffern des Extended bleiben etwa " +
                            lupe::ZiffernText(std::max(0.0, lupe::ExtendedZiffern() - verloren)) + " richtige.");
  } else {
    j.paar("kondition", v.zuAufwendig || v.konditionZuAufwendig
                            ? "Konditionszahl nicht berechnet (zu aufwendig)."
                            : "Keine Konditionszahl: die Matrix ist nicht invertierbar.");
  }
  const auto zahl = [&](const std::optional<mpq_class>& x) { return x ? lupe::DezimalText(*x, 3) : std::string(nichts); };
  std::vector<std::vector<std::string>> rz;
  for (const lupe::Variante& var : v.varianten) {
    const std::string ziffern = !var.fehler             ? std::string(nichts)
                                : sgn(*var.fehler) == 0 ? std::string("exakt")
                                                        : lupe::ZiffernText(std::max(0.0, -lupe::Log10Betrag(*var.fehler)));
    rz.push_back({var.name, ziffern, zahl(var.fehler), zahl(var.residuum),
                  v.kondition && var.residuum ? zahl(mpq_class(*v.kondition * *var.residuum)) : std::string(nichts),
                  zahl(var.fehlerZuX)});
  }
  tabelle(j, "residuen",
          {"Variante", "Richtige Ziffern (Norm)", "Fehler ‖x̃ − x‖ / ‖x‖", "Residuum η", "Schranke cond(A)·η",
           "‖x̃ − x‖ / ‖x̃‖"},
          rz);

  // The digits of every run first, then their errors, then the values.
  std::vector<std::string> kopf{"Unbekannte"};
  for (const lupe::Variante& var : v.varianten) kopf.push_back("Richtige Ziffern " + var.name);
  for (const lupe::Variante& var : v.varianten) kopf.push_back("Fehler in ulp " + var.name);
  kopf.push_back("Exakt");
  for (const lupe::Variante& var : v.varianten) kopf.push_back(var.name);
  std::vector<std::vector<std::string>> zeilen;
  for (std::size_t i = 0; i < static_cast<std::size_t>(v.n); ++i) {
    std::vector<std::string> z{"x" + std::to_string(i + 1)};
    for (const lupe::Variante& var : v.varianten)
      z.push_back(var.richtigeZiffern.empty() ? "" : ziffernOderExakt(var.richtigeZiffern[i], "exakt"));
    for (const lupe::Variante& var : v.varianten) z.push_back(var.fehlerUlp.empty() ? "" : lupe::Kurz(var.fehlerUlp[i]));
    z.push_back(v.exakt.empty() ? nichts : lupe::DezimalText(v.exakt[i], 20));
    for (const lupe::Variante& var : v.varianten) z.push_back(var.loesung.empty() ? nichts : wert(var.loesung[i]));
    zeilen.push_back(z);
  }
  tabelle(j, "loesung", kopf, zeilen);
  j.feldAuf("pivots");
  for (const lupe::Variante& var : v.varianten) {
    std::vector<std::vector<std::string>> pz;
    std::vector<int> markiert;
    for (std::size_t t = 0; t < var.pivots.size(); ++t) {
      const lupe::Pivot& p = var.pivots[t];
      const std::string marke = p.exaktNull ? "◀ exakt 0" : p.keineRichtigeZiffer ? "◀ keine richtige Ziffer"
                                                                                  : "";
      if (p.Markiert()) markiert.push_back(static_cast<int>(t));
      pz.push_back({std::to_string(t + 1), "A[" + std::to_string(p.index) + "," + std::to_string(p.index) + "]", marke,
                    p.exakt ? ziffernOderExakt(p.richtigeZiffern, "exakt") : "",
                    p.exakt ? lupe::Kurz(p.fehlerUlp) : "", wert(p.berechnet),
                    p.exakt         ? lupe::DezimalText(*p.exakt, 20)
                    : v.zuAufwendig ? "nicht berechnet"
                                    : "nicht definiert"});
    }
    j.auf().paar("name", var.name);
    tabelle(j, "tabelle",
            {"Schritt", "Pivot", "Markierung", "Richtige Ziffern", "Fehler in ulp", "Berechnet",
             "Exakt, gleiche Reihenfolge"},
            pz, markiert);
    j.zu();
  }
  j.feldZu();
}

} // namespace

extern "C" {

// The decimal separator of the page's language, for every number text.
EMSCRIPTEN_KEEPALIVE void LupeTrenner(const char* trenner) { num::SetDecimalSeparator(trenner); }

// A decimal constant with the page's separator ("0,1" -> "0.1" in English).
EMSCRIPTEN_KEEPALIVE const char* LupeMitTrenner(const char* text) {
  antwort = mitSeparator(text);
  return antwort.c_str();
}

// Bitansicht: a typed number (decimal, fraction, inf, nan, 0x… encoding),
// shown with format f's bits: {meldung} or {quelle, text, tabelle, bits, …}.
EMSCRIPTEN_KEEPALIVE const char* LupeBitansicht(const char* text, int f) {
  return gib([&](Json& j) {
    std::string meldung;
    const auto e = lupe::LiesZahl(text, meldung);
    if (!e) {
      j.paar("meldung", meldung);
      return;
    }
    if (e->kodiert) f = static_cast<int>(*e->kodiert);
    bitansicht(j, *e,
               e->kodiert ? std::string("Kodierung in ") + lupe::FormatName(*e->kodiert) + ": " + e->text
                          : "Eingabe: " + e->text,
               f);
  });
}
// Another format chosen: its bits, neighbour buttons and number line.
EMSCRIPTEN_KEEPALIVE const char* LupeBitformat(int f) {
  return gib([&](Json& j) { formatTeil(j, f); });
}
// Bit `bit` (0: the most significant) of format f's encoding flipped;
// {hinweis} says when the processor refuses that Extended encoding.
EMSCRIPTEN_KEEPALIVE const char* LupeBitKippen(int f, int bit) {
  return gib([&](Json& j) {
    if (!aktuell) return;
    std::string hinweis;
    const lupe::Eingabe e = lupe::KippeBit(bitformat(f), *aktuell, bit, hinweis);
    bitansicht(j, e, "Bit " + std::to_string(bit) + " der Kodierung in " + lupe::FormatName(bitformat(f)) + " gekippt", f);
    j.paar("hinweis", hinweis);
  });
}
// The next value of format f up or down.
EMSCRIPTEN_KEEPALIVE const char* LupeBitNachbar(int f, int aufwaerts) {
  return gib([&](Json& j) {
    if (!aktuell) return;
    const auto n = lupe::Nachbar(bitformat(f), *aktuell, aufwaerts != 0);
    if (!n) return;
    bitansicht(j, *n,
               std::string(aufwaerts ? "Nächstgrößere" : "Nächstkleinere") + " Zahl in " + lupe::FormatName(bitformat(f)),
               f);
  });
}

// Auslöschung in g (0 Single, 1 Double, 2 Extended) for pair 1..7, and the
// pairs' texts for the choice.
EMSCRIPTEN_KEEPALIVE const char* LupeAusloeschung(int g, int paar) {
  return gib([&](Json& j) { ausloeschung(j, g, paar); });
}
EMSCRIPTEN_KEEPALIVE const char* LupePaare() {
  return gib([](Json& j) {
    j.feldAuf("paare");
    for (int k = 0; k < 7; ++k)
      j.wert(std::to_string(k + 1) + ": A = " + mitSeparator(kPaare[k][0]) + ", B = " + mitSeparator(kPaare[k][1]));
    j.feldZu();
  });
}
// The Bitansicht of a cell of the step table shown last, with its source
// text; {} for a cell without a value.
EMSCRIPTEN_KEEPALIVE const char* LupeSpurWert(int zeile, int spalte, const char* kopf, int format) {
  return gib([&](Json& j) {
    const auto w = spurWert(zeile, spalte);
    if (!w) return;
    bitansicht(j, *w,
               std::string("Aus „Auslöschung“, ") + lupe::Name(spur.genauigkeit) + ", Paar " + std::to_string(spur.paar) +
                   ", Schritt " + spur.schritte[static_cast<std::size_t>(zeile)].nummer + ", " + kopf + ": " + w->text,
               format);
  });
}

EMSCRIPTEN_KEEPALIVE const char* LupeTestpolynom() { return gib(testpolynom); }

// Vudari's count field's rule (10 … 100000, the nearer limit in place of an
// integer outside, 10 for other texts), for the Summen tab's field and the
// count of numbers Vudari hands over.
EMSCRIPTEN_KEEPALIVE int LupeAnzahl(const char* text) { return vudari::AnzahlAusText(text); }

// Summen: n numbers generated as Vudari does (from the start value `saat`
// when it is a number text, else from the time), or Vudari's numbers as the
// page's lines (one number per line, as Vudari's list shows them).
EMSCRIPTEN_KEEPALIVE const char* LupeSummenErzeuge(int n, const char* saat) {
  return gib([&](Json& j) {
    const std::string s(saat);
    if (!s.empty() && s.size() <= 19 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      const std::uint64_t wert = std::stoull(s);
      lupe::SaatZufall quelle(wert);
      summen = lupe::ErzeugeWieVudari(n, &quelle);
      summenTabelle(j, "in der Lupe erzeugt wie in Vudari, Startwert " + std::to_string(wert));
    } else {
      summen = lupe::ErzeugeWieVudari(n);
      summenTabelle(j, "in der Lupe erzeugt wie in Vudari");
    }
  });
}
EMSCRIPTEN_KEEPALIVE const char* LupeSummenAusVudari(const char* zeilen) {
  return gib([&](Json& j) {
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
    summenTabelle(j, "aus Vudari übernommen");
  });
}
EMSCRIPTEN_KEEPALIVE const char* LupeSummenPlot(int g) {
  return gib([&](Json& j) { summenPlot(j, g); });
}
// Number i (1-based) of the summed numbers in Extended, Double and Single.
EMSCRIPTEN_KEEPALIVE const char* LupeSummenZahl(int i) {
  return gib([&](Json& j) {
    if (!summen || i < 1 || i > summen->Anzahl()) return;
    const auto k = static_cast<std::size_t>(i - 1);
    j.paar("e", num::FloatToStr(summen->vecExtended[k]))
        .paar("d", num::FloatToStr(static_cast<Extended>(summen->vecDouble[k])))
        .paar("s", num::FloatToStr(static_cast<Extended>(summen->vecSingle[k])));
  });
}

// Nullstellen, in a worker: the number of blocks of the scan in g and block
// i as bytes (address here, length by LupeBlockLaenge).
EMSCRIPTEN_KEEPALIVE int LupeBloecke(int g) { return static_cast<int>(suche(g).Bloecke()); }
EMSCRIPTEN_KEEPALIVE const char* LupeRechneBlock(int g, int i) {
  block = suche(g).RechneBlock(static_cast<std::size_t>(i));
  return block.data();
}
EMSCRIPTEN_KEEPALIVE int LupeBlockLaenge() { return static_cast<int>(block.size()); }
// On the page: begins the scan in g; the number of blocks to hand in.
EMSCRIPTEN_KEEPALIVE int LupeSucheBeginne(int g) {
  angezeigt = std::clamp(g, 0, 2);
  meldungen.clear();
  suche(g).Beginne(verworfen, verworfen, &meldungen);
  return static_cast<int>(suche(g).Bloecke());
}
// Replays the next block; 1 while more blocks are needed.
EMSCRIPTEN_KEEPALIVE int LupeNimm(const char* daten, int laenge) {
  return suche(angezeigt).Nimm(std::string_view(daten, static_cast<std::size_t>(laenge))) ? 1 : 0;
}
// Ends the scan and judges its reports: the tab's texts and table.
EMSCRIPTEN_KEEPALIVE const char* LupeSucheEnde() {
  return gib([](Json& j) {
    suche(angezeigt).Beende();
    const davadur::Raster r = lupe::RasterVon(genauigkeit(angezeigt));
    suchlaeufe[angezeigt] = Lauf{r, lupe::Beurteile(genauigkeit(angezeigt), r, meldungen), "Eigene Suche"};
    nullstellen(j, angezeigt);
  });
}
// The size of one report in those bytes: a hand-over whose length is no
// whole number of them is refused before it gets here.
EMSCRIPTEN_KEEPALIVE int LupeMeldungGroesse() { return static_cast<int>(sizeof(davadur::Meldung)); }
// Davadur's reports of its scan in g, as bytes (see meldungenAus).
EMSCRIPTEN_KEEPALIVE const char* LupeUebernimmMeldungen(int g, const char* daten, int laenge) {
  return gib([&](Json& j) {
    if (laenge < 0 || static_cast<std::size_t>(laenge) % sizeof(davadur::Meldung) != 0)
      throw std::invalid_argument("Die Meldungen aus Davadur sind unvollständig.");
    const int i = std::clamp(g, 0, 2);
    const davadur::Raster r = lupe::RasterVon(genauigkeit(i));
    suchlaeufe[i] = Lauf{r, lupe::Beurteile(genauigkeit(i), r, meldungenAus(std::string_view(daten, static_cast<std::size_t>(laenge)))),
                         "Meldungen aus Davadur"};
    nullstellen(j, i);
  });
}
EMSCRIPTEN_KEEPALIVE const char* LupeNullstellen(int g) {
  return gib([&](Json& j) { nullstellen(j, g); });
}
EMSCRIPTEN_KEEPALIVE const char* LupeUmgebung(int g, int zeile) {
  return gib([&](Json& j) { umgebung(j, g, zeile); });
}

// Gleichungssysteme: an equation file's bytes, read with Stufenform's reader:
// {n} or {fehler, titel} with the error box's text; then the comparison.
EMSCRIPTEN_KEEPALIVE const char* LupeSystemLesen(const char* inhalt) {
  return gib([&](Json& j) {
    std::string titel, text;
    gleichungssystem = lupe::LiesGleichungenAusText(inhalt, [&](const std::string& c, const std::string& t) {
      titel = c;
      text = t;
    });
    if (!gleichungssystem) {
      j.paar("titel", titel).paar("meldung", text);
      return;
    }
    j.paar("n", gleichungssystem->n);
  });
}
// One of Davadur's four 2×2 systems (1..4), and the texts of its list.
EMSCRIPTEN_KEEPALIVE const char* LupeDavadurSystem(int eintrag) {
  return gib([&](Json& j) {
    if (eintrag < 1 || eintrag > 4) return;
    gleichungssystem = lupe::DavadurSystem(eintrag);
    j.paar("n", 2).paar("datei", "Davadur, Beispiel " + std::to_string(eintrag) + " (n = 2)");
  });
}
EMSCRIPTEN_KEEPALIVE const char* LupeDavadurSysteme() {
  return gib([](Json& j) {
    j.feldAuf("systeme");
    for (int k = 1; k <= 4; ++k) j.wert(std::to_string(k) + ": " + lupe::DavadurSystemText(k));
    j.feldZu();
  });
}
EMSCRIPTEN_KEEPALIVE const char* LupeSystemVergleich() {
  return gib([](Json& j) {
    if (!gleichungssystem) return;
    gleichungen(j, lupe::VergleicheSystem(*gleichungssystem));
  });
}

} // extern "C"
