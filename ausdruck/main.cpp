// ausdruck: one expression at one input in binary16, Single, Double and
// Extended beside its exact value, the trace of every node and the
// condition number; with --bereich the sweep of the bits of error.
//   ausdruck 'sqrt(x+1)-sqrt(x)' 1e8
//   ausdruck 'exp(x)-1' --bereich 1e-10 1e-5 --proben 1000 --startwert 7
//   ausdruck 'exp(x)-1' 1e-8 --umformung 'expm1(x)'   (the same for a rewrite)
// The texts are UTF-8. Bad input: a German message on standard error and
// exit status 1.
#include "ausdruck/logik/labor.h"
#include "konsole/ausgabe.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kAufruf =
    "Aufruf: ausdruck 'AUSDRUCK' X [--bereich A B [--proben N] [--startwert S]] [--umformung 'AUSDRUCK']\n"
    "        ausdruck 'AUSDRUCK' --bereich A B [--proben N] [--startwert S] [--umformung 'AUSDRUCK']\n";

int fehler(const std::string& meldung) {
  std::fprintf(stderr, "ausdruck: %s\n", meldung.c_str());
  return 1;
}

template <std::size_t N> std::string zeile(const std::string (&zellen)[N]) {
  std::string s;
  for (std::size_t i = 0; i < N; ++i) s += (i ? "\t" : "") + zellen[i];
  return s + "\n";
}
template <std::size_t N> std::string zeile(const char* const (&zellen)[N]) {
  std::string s;
  for (std::size_t i = 0; i < N; ++i) s += std::string(i ? "\t" : "") + zellen[i];
  return s + "\n";
}

std::string alsText(const ausdruck::Anzeige& a) {
  std::string s = zeile(ausdruck::kSpalten);
  for (const auto& z : a.tabelle)
    s += zeile({z.format, z.ergebnis, z.kodierung, z.referenz, z.fehlerUlp, z.fehlerbits, z.richtigeZiffern});
  for (int i = 0; i < 4; ++i) {
    s += std::string("\nSpur ") + ausdruck::Daten(ausdruck::kFormate[i]).name + "\n";
    s += zeile(ausdruck::kSpurSpalten);
    for (const auto& z : a.spur[static_cast<std::size_t>(i)])
      s += zeile({z.nr, z.operation, z.operanden, z.exakt, z.gerundet, z.fehlerUlp, z.ausloeschung});
  }
  s += "\nKondition κ\t" + a.kondition.kappa + "\n";
  if (!a.kondition.verloreneZiffern.empty())
    s += std::string(ausdruck::kRegel) + "\t" + a.kondition.verloreneZiffern + "\n";
  return s;
}

std::string alsText(const ausdruck::Abtastung& t, const ausdruck::Bereich& b) {
  std::string s = "Bereich\t[" + b.a + "; " + b.b + "]\t" + std::to_string(t.x.size()) + " Proben\t" +
                  (b.startwert ? "zufällig ab Startwert " + std::to_string(*b.startwert) : std::string("gleichmäßiges Gitter")) +
                  "\n";
  s += "Format\tMittlere Fehlerbits\tHöchste Fehlerbits\tNicht entschieden\n";
  for (int i = 0; i < 4; ++i) {
    const auto k = static_cast<std::size_t>(i);
    s += zeile({std::string(ausdruck::Daten(ausdruck::kFormate[i]).name), ausdruck::Zweistellig(t.mittel[k]),
                ausdruck::Zweistellig(t.hoechst[k]), std::to_string(t.nichtEntschieden[k])});
  }
  return s;
}

// A whole number of decimal digits within [0, hoechst]; false otherwise.
bool ganzzahl(const char* text, unsigned long long hoechst, unsigned long long& wert) {
  if (*text < '0' || *text > '9') return false;
  errno = 0;
  char* ende = nullptr;
  wert = std::strtoull(text, &ende, 10);
  return errno == 0 && *ende == '\0' && wert <= hoechst;
}

} // namespace

int main(int argc, char** argv) {
  konsole::IgnoriereGeschlosseneAusgabe();
  std::vector<std::string> frei;
  std::optional<ausdruck::Bereich> bereich;
  std::optional<std::string> umformung;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--bereich") {
      if (i + 2 >= argc) return fehler("--bereich braucht zwei Zahlen A B");
      bereich.emplace();
      bereich->a = argv[++i];
      bereich->b = argv[++i];
    } else if (a == "--umformung") {
      if (i + 1 >= argc) return fehler("--umformung braucht einen Ausdruck");
      umformung = argv[++i];
    } else if (a == "--proben" || a == "--startwert") {
      if (!bereich) return fehler(a + " gilt nur mit --bereich, davor");
      if (i + 1 >= argc) return fehler(a + " braucht eine Zahl");
      unsigned long long n = 0;
      const char* wert = argv[++i];
      if (a == "--proben") {
        if (!ganzzahl(wert, static_cast<unsigned long long>(ausdruck::kHoechstProben), n) || n < 1)
          return fehler("--proben: eine ganze Zahl von 1 bis " + std::to_string(ausdruck::kHoechstProben) +
                        " erwartet, nicht „" + wert + "“");
        bereich->proben = static_cast<long>(n);
      } else {
        if (!ganzzahl(wert, ~0ULL, n))
          return fehler(std::string("--startwert: eine ganze Zahl von 0 bis 18446744073709551615 erwartet, nicht „") + wert + "“");
        bereich->startwert = static_cast<std::uint64_t>(n);
      }
    } else {
      frei.push_back(a);
    }
  }
  if (frei.empty() || frei.size() > 2 || (frei.size() == 1 && !bereich)) {
    std::fputs(kAufruf, stderr);
    return 1;
  }
  // The expression, then its rewrite the same way.
  std::vector<std::string> ausdruecke = {frei[0]};
  if (umformung) ausdruecke.push_back(*umformung);
  std::string text;
  for (std::size_t i = 0; i < ausdruecke.size(); ++i) {
    std::string meldung;
    const auto a = ausdruck::Lies(ausdruecke[i], meldung);
    if (!a) return fehler(i == 0 ? meldung : "Umformung: " + meldung);
    if (i > 0) text += "\nUmformung\t" + ausdruecke[i] + "\n";
    if (frei.size() == 2) {
      const auto anzeige = ausdruck::Zeige(*a, frei[1], meldung);
      if (!anzeige) return fehler(meldung);
      text += alsText(*anzeige);
    }
    if (bereich) {
      const auto t = ausdruck::Taste(*a, *bereich, meldung);
      if (!t) return fehler(meldung);
      text += (frei.size() == 2 ? "\n" : "") + alsText(*t, *bereich);
    }
  }
  // One buffer for the whole text: a failing write shows in the last flush,
  // which tells a reader that has gone from a full disk.
  std::FILE* aus = konsole::Standardausgabe();
  std::setvbuf(aus, nullptr, _IOFBF, text.size() + 1);
  std::fwrite(text.data(), 1, text.size(), aus);
  return konsole::Schlussstatus(aus, "ausdruck");
}
