// The cells and texts of lupe/tests/tabellen.erwartet at the view layer,
// which both the window's tabs and the web page's module show: each case
// builds its tab's views as the file sets it, then finds each table by its
// name, each row by its first column (or its number) and each column by its
// header. The front ends' own tests check the same file through their
// widgets.
#include "lupe/ansicht/ausloeschung.h"
#include "lupe/ansicht/bitansicht.h"
#include "lupe/ansicht/gleichungen.h"
#include "lupe/ansicht/nullstellen.h"
#include "lupe/ansicht/summen.h"
#include "lupe/ansicht/testpolynom.h"
#include "lupe/tests/erwartet.h"
#include "numerik/ausgabe.h"
#include "numerik/format.h"

#include <gtest/gtest.h>

#include <bitset>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using lupe::Anzeige;

// The displays a case's setting shows.
std::vector<Anzeige> AnsichtenFuer(const lupe::test::Fall& fall) {
  if (fall.tab == "Testpolynom") return {lupe::TestpolynomAnzeige()};
  if (fall.tab == "Auslöschung") {
    std::istringstream e(fall.einstellung);
    std::string g;
    int paar = 1;
    // The setting is a precision name and an optional pair number. With only a name the stream is
    // already at its end, so the second extraction leaves `paar` at 1.
    e >> g >> paar;
    return {lupe::AusloeschungAnzeige(lupe::VerfolgeAusdruck(lupe::test::GenauigkeitNamens(g), paar))};
  }
  if (fall.tab == "Summen") {
    const lupe::Summendaten d = lupe::test::Zahlen(fall.einstellung);
    return {lupe::SummenAnzeige(d, lupe::QuelleVudari()), lupe::SummenPlot(d, lupe::Genauigkeit::Single)};
  }
  if (fall.tab == "Nullstellen") {
    const lupe::Genauigkeit g = lupe::test::GenauigkeitNamens(fall.einstellung);
    num::Verworfen balken;
    const davadur::Raster r = lupe::RasterVon(g);
    // One search result feeds both displays below, so the table of zeros and the surroundings of
    // entry 0 describe the same run.
    const lupe::Suchlauf lauf{r, lupe::Beurteile(g, r, lupe::Suche(g, balken)), lupe::QuelleEigeneSuche()};
    return {lupe::NullstellenAnzeige(g, &lauf, "das Fenster"), lupe::UmgebungAnzeige(g, lauf, 0)};
  }
  if (fall.tab == "Bitansicht") {
    std::string meldung;
    const auto e = lupe::LiesZahl(fall.einstellung, meldung);
    // Refused input still yields a display, holding the message, so the case is counted and its
    // labels can be checked against that text.
    if (!e) return {lupe::Anzeige().Text("meldung", meldung)};
    return {lupe::BitAnzeige(*e)};
  }
  if (fall.tab == "Gleichungssysteme") {
    if (fall.einstellung.rfind("Davadur ", 0) == 0) {
      // The prefix "Davadur " is 8 characters long: "Davadur 3" leaves "3", the 1-based entry.
      const int eintrag = std::stoi(fall.einstellung.substr(8));
      return {lupe::GleichungenAnzeige(lupe::VergleicheSystem(lupe::DavadurSystem(eintrag))),
              lupe::Anzeige().Text("datei", lupe::DavadurSystemDatei(eintrag))};
    }
    // A setting holds a whole equation file on one line, with '|' for each line break; the last
    // line gets its end in the call below. The error box does nothing because a refusal already
    // shows as an empty result.
    std::string inhalt = fall.einstellung;
    for (char& c : inhalt)
      if (c == '|') c = '\n';
    const auto g = lupe::LiesGleichungenAusText(inhalt + '\n', [](const std::string&, const std::string&) {});
    if (!g) return {};
    return {lupe::GleichungenAnzeige(lupe::VergleicheSystem(*g))};
  }
  // An unknown tab also gives no displays, so the caller skips the case; only the count at the end
  // of the test notices it.
  return {};
}

TEST(LupeAnsicht, TabellenWieErwartet) {
  num::SetDecimalSeparator(",");
  int geprueft = 0;
  for (const lupe::test::Fall& fall : lupe::test::LiesFaelle(std::string(LUPE_TESTS) + "/tabellen.erwartet")) {
    const std::vector<Anzeige> ansichten = AnsichtenFuer(fall);
    if (ansichten.empty()) continue; // a file the reader refuses
    ++geprueft;
    const std::string wo = fall.tab + ": " + fall.einstellung;
    for (const lupe::test::Tabelle& t : fall.tabellen) {
      const lupe::Tabelle* tabelle = nullptr;
      for (const Anzeige& a : ansichten) {
        for (const auto& [schluessel, tab] : a.tabellen)
          if (tab.name == t.name) tabelle = &tab;
        for (const auto& [schluessel, liste] : a.tabellenlisten)
          for (const lupe::Tabelle& tab : liste)
            if (tab.name == t.name) tabelle = &tab;
      }
      ASSERT_NE(tabelle, nullptr) << wo << ": keine Tabelle " << t.name;
      for (const lupe::test::Zelle& z : t.zellen) {
        int spalte = -1;
        for (std::size_t c = 0; c < tabelle->kopf.size(); ++c)
          if (tabelle->kopf[c] == z.spalte) spalte = static_cast<int>(c);
        ASSERT_GE(spalte, 0) << wo << ": keine Spalte " << z.spalte;
        int reihe = -1;
        if (z.reihe[0] == '#')
          reihe = std::stoi(z.reihe.substr(1));
        else
          for (std::size_t r = 0; r < tabelle->zeilen.size() && reihe < 0; ++r)
            if (tabelle->zeilen[r][0] == z.reihe) reihe = static_cast<int>(r);
        ASSERT_TRUE(reihe >= 0 && reihe < static_cast<int>(tabelle->zeilen.size())) << wo << ": keine Zeile " << z.reihe;
        const auto& zeile = tabelle->zeilen[static_cast<std::size_t>(reihe)];
        ASSERT_EQ(zeile.size(), tabelle->kopf.size()) << wo << ", Zeile " << z.reihe;
        const std::string& ist = zeile[static_cast<std::size_t>(spalte)];
        EXPECT_TRUE(lupe::test::Passt(ist, z.text))
            << wo << ", " << t.name << ", Zeile " << z.reihe << ", " << z.spalte << ": " << ist << " statt " << z.text;
      }
    }
    std::string texte;
    for (const Anzeige& a : ansichten)
      for (const auto& [name, text] : a.texte) texte += text + "\n";
    for (const std::string& l : fall.label) EXPECT_NE(texte.find(l), std::string::npos) << wo << ": " << l;
  }
  EXPECT_EQ(geprueft, 11);
}

// The cell formatters, with the process's separator.
TEST(LupeAnsicht, Zellentexte) {
  num::SetDecimalSeparator(",");
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(lupe::ZiffernOderExakt(inf, "alle"), "alle");
  EXPECT_EQ(lupe::ZiffernOderExakt(7.26, "exakt"), "7,3");
  // 1/4 ends as a decimal and appears without a sign; 1/3 does not, so it carries "≈" and only its
  // start is compared.
  EXPECT_EQ(lupe::ExaktText(mpq_class(1, 4)), "2,5E-1");
  const std::string drittel = lupe::ExaktText(mpq_class(1, 3));
  EXPECT_EQ(drittel.rfind("≈ 3,33333", 0), 0u) << drittel;
  EXPECT_EQ(lupe::MitSeparator("0,001"), "0,001");
  num::SetDecimalSeparator(".");
  EXPECT_EQ(lupe::MitSeparator("0,001"), "0.001");
  EXPECT_EQ(lupe::PaarTexte()[2], "3: A = 1E100, B = 0.0001");
  // The setting outlives this test, so the comma is put back for whatever runs next in the
  // process.
  num::SetDecimalSeparator(",");
}

// The Bitansicht's state as both front ends step it. The encodings are
// IEEE 754's (0.1 in Single 0x3DCCCCCD, in Double 0x3FB999999999999A, the
// largest finite Single 0x7F7FFFFF).
TEST(LupeAnsicht, Bitstand) {
  num::SetDecimalSeparator(",");
  lupe::Bitstand b;
  EXPECT_FALSE(b.Stand());
  EXPECT_FALSE(b.Kippe(0));
  EXPECT_FALSE(b.Nachbar(true));

  // A typed number, in the format chosen.
  ASSERT_TRUE(b.Zeige("0,1", true));
  EXPECT_EQ(b.Quelle(), "Eingabe: 0,1");
  EXPECT_EQ(b.Meldung(), "");
  lupe::Formatstand s = *b.Stand();
  EXPECT_EQ(s.bits, std::bitset<32>(0x3DCCCCCDu).to_string());
  EXPECT_EQ(s.felder.exponent, 8);
  EXPECT_EQ(s.felder.bruch, 23);
  EXPECT_TRUE(s.darunter && s.darueber);
  EXPECT_EQ(s.strahl.rfind("Single, um den Wert w: darunter w − ", 0), 0u) << s.strahl;

  // A typed encoding chooses its format; a text that is no number leaves
  // the value and says why.
  ASSERT_TRUE(b.Zeige("0x3FB999999999999A", true));
  EXPECT_EQ(b.Format(), lupe::Bitformat::Double);
  EXPECT_EQ(b.Quelle(), "Kodierung in Double: 0x3FB999999999999A");
  EXPECT_EQ(b.Stand()->bits, std::bitset<64>(0x3FB999999999999Aull).to_string());
  EXPECT_FALSE(b.Zeige("zwei", true));
  EXPECT_EQ(b.Meldung().rfind("„zwei“ ist keine Zahl.", 0), 0u) << b.Meldung();
  EXPECT_EQ(b.Quelle(), "Kodierung in Double: 0x3FB999999999999A");

  // A value of another tab keeps its exact value while its text is not
  // typed anew; typed, the text is read.
  b.Zeige(lupe::AusExakt(mpq_class(1, 3), "0,333"), "Spur");
  EXPECT_EQ(b.Meldung(), "");
  EXPECT_TRUE(b.Zeige("0,333", false));
  EXPECT_EQ(*b.Aktuell()->exakt, mpq_class(1, 3));
  EXPECT_EQ(b.Quelle(), "Spur");
  EXPECT_TRUE(b.Zeige("0,333", true));
  EXPECT_EQ(*b.Aktuell()->exakt, mpq_class(333, 1000));

  // Extended's integer bit (bit 16) of 1 cleared: an unnormal, which the
  // processor refuses, and the message says so.
  b.WaehleFormat(lupe::Bitformat::Extended);
  ASSERT_TRUE(b.Zeige("1", true));
  ASSERT_TRUE(b.Kippe(16));
  EXPECT_EQ(b.Quelle(), "Bit 16 der Kodierung in Extended gekippt");
  EXPECT_NE(b.Meldung().find("Unnormal"), std::string::npos) << b.Meldung();

  // Nothing above infinity; below it the largest finite value, and the
  // message is cleared.
  b.WaehleFormat(lupe::Bitformat::Single);
  ASSERT_TRUE(b.Zeige("inf", true));
  EXPECT_FALSE(b.Stand()->darueber);
  EXPECT_FALSE(b.Nachbar(true));
  ASSERT_TRUE(b.Nachbar(false));
  EXPECT_EQ(b.Quelle(), "Nächstkleinere Zahl in Single");
  EXPECT_EQ(b.Stand()->bits, std::bitset<32>(0x7F7FFFFFu).to_string());
  EXPECT_EQ(b.Meldung(), "");
}

// The start value field: 1 to 19 digits, else none (numbers from the time).
TEST(LupeAnsicht, Startwert) {
  EXPECT_EQ(lupe::StartwertAusText("0"), 0u);
  EXPECT_EQ(lupe::StartwertAusText("0042"), 42u);
  EXPECT_EQ(lupe::StartwertAusText("9999999999999999999"), 9999999999999999999ull);
  for (const char* text : {"", "12345678901234567890", "-1", "+1", "1 ", "1e3", "x"})
    EXPECT_FALSE(lupe::StartwertAusText(text)) << text;
}

} // namespace
