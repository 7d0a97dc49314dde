/*
 * Turns a calculation's results into text cells and lines, and reads two typed fields back into
 * numbers. The output side mostly joins strings that arrive ready made, so what matters there is
 * the order of the cells and of the formats. The input side passes both fields through one helper
 * that trims, checks and limits the digits, and answers rejected text with false and a message.
 */
#include "ausdruck/logik/ansicht.h"

#include "ausdruck/logik/formate.h"

#include <cerrno>
#include <cstdlib>

namespace ausdruck {

Zeilen Formatzeilen(const Anzeige& a) {
  Zeilen z;
  for (const Formatzeile& f : a.tabelle)
    z.push_back({f.format, f.ergebnis, f.kodierung, f.referenz, f.fehlerUlp, f.fehlerbits, f.richtigeZiffern});
  return z;
}

Zeilen Spurtabelle(const Anzeige& a) {
  Zeilen z;
  // The index i stands for a format: spur[i] belongs to tabelle[i], so there must be at least as
  // many table rows as traces, in the same order.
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
  // The sweep's arrays are read by position in kFormate.
  for (std::size_t i = 0; i < 4; ++i) {
    s += std::string(i ? "," : "") + " " + Daten(kFormate[i]).name + " " + Zweistellig(t.mittel[i]) + "/" +
         Zweistellig(t.hoechst[i]);
    if (t.nichtEntschieden[i] > 0) s += " (" + std::to_string(t.nichtEntschieden[i]) + " nicht entschieden)";
  }
  return s;
}

std::string Beispieltext(const Beispiel& b) {
  // umformung is dereferenced, so "no rewrite" has to be an empty string, not a null pointer.
  return *b.umformung ? std::string(b.ausdruck) + "  gegen  " + b.umformung : std::string(b.ausdruck);
}

std::string Formattabellenname(const std::string& titel) { return titel + " in den vier Formaten"; }
std::string Spurtabellenname(const std::string& titel) { return "Spur: " + titel + ", Knoten für Knoten"; }

std::string Reihenname(std::size_t format, bool umformung) {
  return std::string(Daten(kFormate[format]).name) + (umformung ? " (" + std::string(kTitelUmformung) + ")" : "");
}

namespace {

std::string getrimmt(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// A whole number from `von` to `bis` in decimal digits; none for any other text.
std::optional<std::uint64_t> ganzeZahl(const std::string& text, std::uint64_t von, std::uint64_t bis) {
  const std::string t = getrimmt(text);
  // strtoull would accept "-1" and wrap it to a huge number, so only digits pass. 2^64 − 1 has 20
  // digits; leading zeros count towards the limit.
  if (t.empty() || t.size() > 20 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  errno = 0;
  const unsigned long long n = std::strtoull(t.c_str(), nullptr, 10);
  // Twenty digits can still overflow: 99999999999999999999 sets ERANGE, which is why errno is
  // cleared before the call.
  if (errno == ERANGE || n < von || n > bis) return std::nullopt;
  return n;
}

} // namespace

bool LiesProben(const std::string& text, long& proben, std::string& meldung) {
  const auto n = ganzeZahl(text, 1, static_cast<std::uint64_t>(kHoechstProben));
  if (!n) {
    meldung = "Die Zahl der Proben muss eine ganze Zahl zwischen 1 und " + std::to_string(kHoechstProben) + " sein";
    return false;
  }
  proben = static_cast<long>(*n);
  return true;
}

bool LiesStartwert(const std::string& text, std::optional<std::uint64_t>& startwert, std::string& meldung) {
  // Cleared first, so that empty text succeeds with no value and rejected text leaves no old start
  // value behind.
  startwert.reset();
  if (getrimmt(text).empty()) return true;
  startwert = ganzeZahl(text, 0, UINT64_MAX);
  if (!startwert) meldung = "Der Startwert muss leer oder eine ganze Zahl zwischen 0 und 18446744073709551615 sein";
  return startwert.has_value();
}

std::string FuerUmformung(const std::string& text) { return std::string(kTitelUmformung) + ": " + text; }

} // namespace ausdruck
