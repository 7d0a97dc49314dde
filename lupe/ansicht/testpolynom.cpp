/*
 * Shows how many digits of a test polynomial come out right as the precision grows, beside its
 * exact value. One pass over Praezisionsreihe fills the table and both curves, and
 * ErsteRichtigeZiffern takes the plot's title from the same rows.
 */
#include "lupe/ansicht/testpolynom.h"

#include "lupe/logik/dezimal.h"
#include "lupe/logik/praezisionsreihe.h"

#include <cmath>

namespace lupe {

Anzeige TestpolynomAnzeige() {
  Anzeige a;
  // A rational number, so the fraction printed below is the full value, while the decimal text
  // after it is cut to 30 digits.
  const mpq_class exakt = TestpolynomExakt();
  a.Text("exakt", "Exakter Wert, exakt für die dezimalen Eingaben a = 77617, b = 33096 und die "
                  "Konstanten (die jedes Format exakt speichert):  f = " +
                      exakt.get_num().get_str() + "/" + exakt.get_den().get_str() + " = " +
                      DezimalText(exakt, 30));
  a.Text("warum", WarumGleich());
  Tabelle t{"Testpolynom bei p Bits",
            {"Bits", "Richtige Ziffern", "Fehler in ulp", "Jede Operation gerundet", "Register 64 Bit, gespeichert"},
            {},
            {},
            {}};
  // Correct digits over the precision: where the direct form turns right,
  // and that the register's result never is.
  Reihe stufen{"Jede Operation gerundet", Reihe::Art::Stufen, {0, 70, 200}, {}};
  // Drawn from registerZiffern, which the table does not show: its digits column belongs to the
  // form with each operation rounded.
  Reihe register64{"Register 64 Bit, gespeichert", Reihe::Art::Linie, {200, 0, 0}, {}};
  // Held in a variable because the loop and the title below both need the rows.
  const std::vector<Reihenzeile> reihe = Praezisionsreihe();
  for (const Reihenzeile& z : reihe) {
    t.zeilen.push_back({std::to_string(z.bits), ZiffernText(z.richtigeZiffern), Kurz(z.fehlerUlp),
                        WertText(z.jedeOperation), WertText(z.register64)});
    stufen.punkte.insert(stufen.punkte.end(), {static_cast<double>(z.bits), z.richtigeZiffern});
    register64.punkte.insert(register64.punkte.end(), {static_cast<double>(z.bits), z.registerZiffern});
  }
  a.tabellen.emplace_back("tabelle", std::move(t));
  const Umschlag u = ErsteRichtigeZiffern(reihe);
  // Rounded down so that the title claims no digit that is not reached: 5.9 becomes 5. The cast to
  // long keeps to_string from printing "5.000000".
  a.plot = Plot{"Richtige Ziffern: 0 bis " + std::to_string(u.bisBits) + " Bit, dann " +
                    std::to_string(static_cast<long>(std::floor(u.dannZiffern))),
                "p (Bits)",
                "Richtige Ziffern",
                false,
                {std::move(stufen), std::move(register64)}};
  return a;
}

} // namespace lupe
