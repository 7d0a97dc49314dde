// Rounding noise of Davadur's root scan: which reported sign changes are
// real, which come from rounding alone, and which real sign changes the scan
// missed. The references are exact: P has integer coefficients and every
// abscissa of the scan is a binary number, so P(x) is a rational (GMP).
//
// P(x) = 7378x⁵ − 58545x⁴ + 103207x³ + 273285x² − 1083971x + 955710
//      = (17x − 45)(31x − 82)(14x − 37)(x² − 7).
#pragma once

#include "lupe/logik/genauigkeit.h"
#include "davadur/logik/nullstellen.h"
#include "numerik/ausgabe.h"
#include "numerik/typen.h"

#include <gmpxx.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lupe {

// P(x), exact.
mpq_class PExakt(const mpq_class& x);

// The grid of Davadur's scan in g.
davadur::Raster RasterVon(Genauigkeit g);
// The abscissa x_k = x0 + k·d, exact and as the scan holds it.
mpq_class AbszisseExakt(const davadur::Raster& r, std::int64_t k);
num::Extended Abszisse(const davadur::Raster& r, std::int64_t k);

// Davadur's scan in g with the window's own kernel, its reports in order;
// the progress positions go to `balken` as in the window. The memo lines
// are dropped.
std::vector<davadur::Meldung> Suche(Genauigkeit g, num::Fortschritt& balken,
                                    int faeden = davadur::kAlleKerne);

// P at x as the scan in g computes it (Horner's scheme in the 64-bit
// register, stored into the type), the exact P(x) and the running error
// bound of this evaluation: |p − P(x)| <= schranke always. x must be a
// value of the type g.
struct Auswertung {
  num::Extended p;
  mpq_class exakt;
  mpq_class schranke;
};
Auswertung Werte(Genauigkeit g, num::Extended x);

// Error figures of a computed p against the exact P(x) != 0: in ulps of the
// type g at P(x), and correct decimal digits −log10(|p − P| / |P|), at least 0.
double FehlerUlp(Genauigkeit g, num::Extended p, const mpq_class& exakt);
double RichtigeZiffern(num::Extended p, const mpq_class& exakt);

// One reported sign change: the report's abscissa x_k and the one before.
struct Wechsel {
  std::int64_t k;
  num::Extended xVorher, x; // x_(k−1), x_k
  Auswertung vorher, bei;   // P at both: computed, exact, bound
  bool echt;                // the exact values have opposite signs
};

struct Rauschbild {
  std::vector<Wechsel> wechsel; // in the order of the reports
  int echt = 0;
  int rauschen = 0;
  // The steps k (1 <= k < n, ascending) at which the exact P has opposite
  // signs at x_(k−1) and x_k, and how many of them the scan did not report.
  std::vector<std::int64_t> exakteWechsel;
  std::int64_t verpasst = 0;
};

// Judges the reports of a scan in g on the grid r. Raises
// std::invalid_argument when a report's abscissa is not on the grid.
Rauschbild Beurteile(Genauigkeit g, const davadur::Raster& r,
                     const std::vector<davadur::Meldung>& meldungen);

// Davadur's scan in g split into blocks (davadur::Blocksuche), as the
// Lupe's page runs it: copies of its module in Web Workers compute blocks,
// the page's copy replays them in order and collects the reports; memo
// lines and progress positions are dropped.
class Blockwiedergabe {
public:
  Blockwiedergabe();
  ~Blockwiedergabe();
  Blockwiedergabe(const Blockwiedergabe&) = delete;
  Blockwiedergabe& operator=(const Blockwiedergabe&) = delete;

  // Block i of the scan in g as bytes for Nimm, in any copy.
  std::string RechneBlock(Genauigkeit g, std::size_t i);
  // Begins the scan in g; the number of blocks to hand in (0: Beende scans
  // it in one loop).
  std::size_t Beginne(Genauigkeit g);
  // Replays the next block; false once no further block is needed.
  bool Nimm(std::string_view block);
  // Ends the scan (the rest in one loop where a block did not fit) and
  // judges its reports.
  Rauschbild Beende();
  // The precision of the scan begun last.
  Genauigkeit Gewaehlt() const { return gewaehlt_; }
  // The steps of the scan ended last whose value was evaluated exactly (the
  // rest its filter decided).
  std::int64_t Exakt() const { return exakt_; }
  // The progress bar's position as the scan's loop has set it so far (the
  // loop's maximum is 100; 0 again once it ended).
  int Position() const { return stand_.position; }

private:
  // The scan's memo lines are not shown (the tab has its own texts); of its
  // bar only the last position is kept.
  struct Stand final : num::Zeilenliste, num::Fortschritt {
    int position = 0;
    void Clear() override {}
    void Add(const std::string&) override {}
    void SetMin(int) override {}
    void SetMax(int) override {}
    void SetPosition(int v) override { position = v; }
  };
  davadur::Blocksuche& suche(Genauigkeit g);
  std::unique_ptr<davadur::Blocksuche> suchen_[3]; // by Genauigkeit, built when first needed
  Genauigkeit gewaehlt_ = Genauigkeit::Extended;
  std::vector<davadur::Meldung> meldungen_;
  Stand stand_;
  std::int64_t exakt_ = 0;
};

// Davadur's reports handed over as bytes: each Meldung as this build stores
// it (the pages' modules are one build). Raises std::invalid_argument with
// kMeldungenUnvollstaendig for bytes that are no whole number of reports.
inline constexpr const char* kMeldungenUnvollstaendig = "Die Meldungen aus Davadur sind unvollständig.";
std::vector<davadur::Meldung> MeldungenAusBytes(std::string_view bytes);

// The steps at which the exact P changes sign on the grid. P changes sign
// only at its roots, so only the steps that contain a root need an exact
// evaluation, not every abscissa.
std::vector<std::int64_t> ExakteWechsel(const davadur::Raster& r);

// "echt: N   Rundungsrauschen: M   verpasst: K"
std::string Zaehlzeile(const Rauschbild& b);

// The abscissas x_k within `breite` steps of step `mitte` (inside the grid)
// with the evaluation at each.
struct Umgebungspunkt {
  std::int64_t k;
  num::Extended x;
  Auswertung a;
};
std::vector<Umgebungspunkt> Umgebung(Genauigkeit g, const davadur::Raster& r, std::int64_t mitte,
                                     int breite = 50);

// P written out, in powers of x and as its factors:
// "P(x) = 7378x⁵ − 58545x⁴ + … + 955710 = (17x − 45)(31x − 82)(14x − 37)(x² − 7)"
std::string PolynomText();

// Why values inside the band say nothing about the sign of P.
std::string WarumKeinVorzeichen();

} // namespace lupe
