/*
 * Formats a finished Systemvergleich as texts and tables; the solving has been done before, and
 * only the display values are derived here. GleichungenAnzeige goes from the short texts to the
 * residual table, the solution table and then one pivot table per variant, walking v.varianten in
 * the same order each time so that columns and rows match. A result that is absent shows as a
 * dash, an empty cell or a phrase giving the reason. The remaining functions build names and
 * status lines for the same tab.
 */
#include "lupe/ansicht/gleichungen.h"

#include "lupe/logik/dezimal.h"
#include "lupe/logik/extended.h"
#include "lupe/logik/praezisionsreihe.h"
#include "numerik/format.h"

#include <algorithm>

namespace lupe {

namespace {

// Exact and computed values share this digit count so that they can be compared digit by digit.
// The text "exakt" below spells out "20 Stellen" and has to change together with it.
constexpr int kStellen = 20;
constexpr const char* kNichts = "—";

// A finite value becomes an exact rational first, so its 20 digits come from the same routine as
// those of the exact solution. Infinities and NaN have no rational value and must not reach
// ExaktVon.
std::string Wert(num::Extended x) {
  return IstEndlich(x) ? DezimalText(ExaktVon(x), kStellen) : num::FloatToStr(x);
}

// One sentence per run, whose outcome and warning count are independent: a run "Gauss1" that
// finished with nullEintraege = 2 gives "Gauss1: gelöst; 2-mal die Warnung „_A[z,p0] = 0.0“."
std::string Lauftext(const Variante& v) {
  std::string t = v.name + ": ";
  // Compared by exact spelling: any other non-empty reason falls through to the general wording,
  // which quotes it.
  if (v.abbruch == "Pivotfehler")
    t += "„Pivotfehler“ (ein Pivot unter 1E-11), keine Lösung";
  else if (!v.abbruch.empty())
    t += "abgebrochen mit „" + v.abbruch + "“, keine Lösung";
  else
    t += "gelöst";
  if (v.nullEintraege > 0) t += "; " + std::to_string(v.nullEintraege) + "-mal die Warnung „_A[z,p0] = 0.0“";
  return t + '.';
}

} // namespace

std::string PivotTabelle(const std::string& variante) { return "Pivots von " + variante; }
std::string PivotTitel(const std::string& variante) { return "Pivots " + variante; }

// System numbers start at 1, so the entry at list index 0 is system 1.
std::vector<std::string> DavadurSystemEintraege() {
  std::vector<std::string> e;
  for (int k = 1; k <= 4; ++k) e.push_back(std::to_string(k) + ": " + DavadurSystemText(k));
  return e;
}

std::string DateiText(const std::string& name, int n) {
  return "Datei: " + name + " (n = " + std::to_string(n) + ")";
}
std::string DavadurSystemDatei(int eintrag) {
  return "Davadur, Beispiel " + std::to_string(eintrag) + " (n = 2)";
}
std::string RechnungFehlgeschlagen(const std::string& fehler) {
  return "Die Rechnung ist fehlgeschlagen: " + fehler;
}
std::string RechnungLaeuftText() { return "Die exakte Lösung und die Läufe werden berechnet …"; }

// Each vector in v that is not empty must hold v.n entries where it is read per unknown, since the
// loops below test only for emptiness before they index.
Anzeige GleichungenAnzeige(const Systemvergleich& v) {
  Anzeige a;
  a.Text("exakt", v.exakt.empty() ? v.ohneLoesung
                                  : std::string("Exakte Lösung des gespeicherten Systems: Spalte „Exakt“ (20 Stellen)."));
  std::string laeufe;
  // The line break goes before every run but the first, so the text doesn't end in an empty line.
  for (const Variante& var : v.varianten) laeufe += (laeufe.empty() ? "" : "\n") + Lauftext(var);
  a.Text("laeufe", laeufe);
  if (v.kondition) {
    // With about 19 digits in Extended, cond(A) = 1E6 loses about 6 and leaves about 13. With
    // cond(A) = 1E25 the difference is negative, and the max turns it into 0.
    const double verloren = VerloreneZiffern(*v.kondition);
    a.Text("kondition", "Konditionszahl cond(A) = " + DezimalText(*v.kondition, 3) +
                            ". Faustregel: verlorene Ziffern ≈ log10 cond(A) = " + ZiffernText(verloren) +
                            "; von den etwa " + ZiffernText(ExtendedZiffern()) + " Ziffern des Extended bleiben etwa " +
                            ZiffernText(std::max(0.0, ExtendedZiffern() - verloren)) + " richtige.");
  } else {
    // Either flag explains a missing condition number by its cost. Only when both are false may
    // the text conclude that the matrix is singular.
    a.Text("kondition", v.zuAufwendig || v.konditionZuAufwendig
                            ? "Konditionszahl nicht berechnet (zu aufwendig)."
                            : "Keine Konditionszahl: die Matrix ist nicht invertierbar.");
  }
  const auto zahl = [](const std::optional<mpq_class>& x) { return x ? DezimalText(*x, 3) : std::string(kNichts); };
  Tabelle rz{kResiduenTabelle,
             {"Variante", "Richtige Ziffern (Norm)", "Fehler ‖x̃ − x‖ / ‖x‖", "Residuum η", "Schranke cond(A)·η",
              "‖x̃ − x‖ / ‖x̃‖"},
             {},
             {},
             {}};
  for (const Variante& var : v.varianten) {
    // The order of the tests matters: no error value gives the dash, and an error of 0 is caught
    // before its logarithm is taken. Otherwise an error of 1E-17 gives 17 digits, while an error
    // of 5 would give a negative count and is raised to 0.
    const std::string ziffern = !var.fehler             ? std::string(kNichts)
                                : sgn(*var.fehler) == 0 ? std::string("exakt")
                                                        : ZiffernText(std::max(0.0, -Log10Betrag(*var.fehler)));
    // The bound needs both factors, so a missing condition number or residual gives a dash. For
    // cond(A) = 1000 and a residual of 1E-19 it is 1E-16. GMP's product is an expression object,
    // which mpq_class(…) evaluates into a number.
    rz.zeilen.push_back({var.name, ziffern, zahl(var.fehler), zahl(var.residuum),
                         v.kondition && var.residuum ? zahl(mpq_class(*v.kondition * *var.residuum))
                                                     : std::string(kNichts),
                         zahl(var.fehlerZuX)});
  }
  a.tabellen.emplace_back("residuen", std::move(rz));

  // The digits of every run first, then their errors, then the values.
  Tabelle l{kLoesungTabelle, {"Unbekannte"}, {}, {}, {}};
  // With three variants the header has 1 + 3 + 3 + 1 + 3 = 11 columns. The row loop below must
  // push its cells in this same grouping, or values land under the wrong heading.
  for (const Variante& var : v.varianten) l.kopf.push_back("Richtige Ziffern " + var.name);
  for (const Variante& var : v.varianten) l.kopf.push_back("Fehler in ulp " + var.name);
  l.kopf.push_back("Exakt");
  for (const Variante& var : v.varianten) l.kopf.push_back(var.name);
  for (std::size_t i = 0; i < static_cast<std::size_t>(v.n); ++i) {
    std::vector<std::string> z{"x" + std::to_string(i + 1)};
    // A variant without digits still pushes an empty cell; skipping it would shift the rest of the
    // row to the left.
    for (const Variante& var : v.varianten)
      z.push_back(var.richtigeZiffern.empty() ? "" : ZiffernOderExakt(var.richtigeZiffern[i], "exakt"));
    for (const Variante& var : v.varianten) z.push_back(var.fehlerUlp.empty() ? "" : Kurz(var.fehlerUlp[i]));
    z.push_back(v.exakt.empty() ? kNichts : DezimalText(v.exakt[i], kStellen));
    for (const Variante& var : v.varianten) z.push_back(var.loesung.empty() ? kNichts : Wert(var.loesung[i]));
    l.zeilen.push_back(std::move(z));
  }
  a.tabellen.emplace_back("loesung", std::move(l));

  std::vector<Tabelle> pivots;
  for (const Variante& var : v.varianten) {
    Tabelle t{PivotTabelle(var.name),
              {"Schritt", "Pivot", "Markierung", "Richtige Ziffern", "Fehler in ulp", "Berechnet",
               "Exakt, gleiche Reihenfolge"},
              {},
              {},
              PivotTitel(var.name)};
    // k counts the elimination steps, while p.index names the diagonal element used. They can
    // differ, so the row shows both: k + 1 as the step and p.index unchanged inside A[…].
    for (std::size_t k = 0; k < var.pivots.size(); ++k) {
      const Pivot& p = var.pivots[k];
      // An exact zero takes precedence when both flags are set.
      const std::string marke = p.exaktNull             ? "◀ exakt 0"
                                : p.keineRichtigeZiffer ? "◀ keine richtige Ziffer"
                                                        : "";
      // k is also the 0-based index of the row pushed next, because each pivot adds exactly one
      // row.
      if (p.Markiert()) t.fett.push_back(static_cast<int>(k));
      const std::string index = std::to_string(p.index);
      // The digits and the error need an exact pivot to compare with, so they stay empty without
      // one. The last column then tells a skipped calculation from a pivot that doesn't exist.
      t.zeilen.push_back({std::to_string(k + 1), "A[" + index + "," + index + "]", marke,
                          p.exakt ? ZiffernOderExakt(p.richtigeZiffern, "exakt") : "",
                          p.exakt ? Kurz(p.fehlerUlp) : "", Wert(p.berechnet),
                          p.exakt         ? DezimalText(*p.exakt, kStellen)
                          : v.zuAufwendig ? "nicht berechnet"
                                          : "nicht definiert"});
    }
    pivots.push_back(std::move(t));
  }
  a.tabellenlisten.emplace_back("pivots", std::move(pivots));
  return a;
}

} // namespace lupe
