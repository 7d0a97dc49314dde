#include "ausdruck/logik/ansicht.h"

#include "ausdruck/logik/formate.h"

namespace ausdruck {

Zeilen Formatzeilen(const Anzeige& a) {
  Zeilen z;
  for (const Formatzeile& f : a.tabelle)
    z.push_back({f.format, f.ergebnis, f.kodierung, f.referenz, f.fehlerUlp, f.fehlerbits, f.richtigeZiffern});
  return z;
}

Zeilen Spurtabelle(const Anzeige& a) {
  Zeilen z;
  for (std::size_t i = 0; i < a.spur.size(); ++i)
    for (const Spurzeile& s : a.spur[i])
      z.push_back({a.tabelle[i].format, s.nr, s.operation, s.operanden, s.exakt, s.gerundet, s.fehlerUlp,
                   s.ausloeschung});
  return z;
}

std::string Konditionszeile(const Kondition& k) {
  std::string s = "Kondition κ = " + k.kappa;
  if (!k.verloreneZiffern.empty()) s += "; " + std::string(kRegel) + " = " + k.verloreneZiffern;
  return s;
}

std::string Bereichszeile(const Abtastung& t, const Bereich& b) {
  std::string s = "Bereich [" + b.a + "; " + b.b + "], " + std::to_string(t.x.size()) + " Proben" +
                  (t.abgebrochen ? " (abgebrochen)" : "") + ", Fehlerbits Mittel/Höchst:";
  for (std::size_t i = 0; i < 4; ++i) {
    s += std::string(i ? "," : "") + " " + Daten(kFormate[i]).name + " " + Zweistellig(t.mittel[i]) + "/" +
         Zweistellig(t.hoechst[i]);
    if (t.nichtEntschieden[i] > 0) s += " (" + std::to_string(t.nichtEntschieden[i]) + " nicht entschieden)";
  }
  return s;
}

std::string Beispieltext(const Beispiel& b) {
  return *b.umformung ? std::string(b.ausdruck) + "  gegen  " + b.umformung : std::string(b.ausdruck);
}

std::string Formattabellenname(const std::string& titel) { return titel + " in den vier Formaten"; }
std::string Spurtabellenname(const std::string& titel) { return "Spur: " + titel + ", Knoten für Knoten"; }

std::string Reihenname(std::size_t format, bool umformung) {
  return std::string(Daten(kFormate[format]).name) + (umformung ? " (" + std::string(kTitelUmformung) + ")" : "");
}

std::string FuerUmformung(const std::string& text) { return std::string(kTitelUmformung) + ": " + text; }

} // namespace ausdruck
