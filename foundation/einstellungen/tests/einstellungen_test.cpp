// The general and printer settings of "KRT.INI": defaults, rules, limits.
#include "einstellungen/einstellungen.h"
#include "einstellungen/pfade.h"
#include "testhilfe/tempordner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace basis {
namespace {

// Feeds profile text or a file on disk through LiesEinstellungen and LiesDruckereinstellungen and
// compares the fields of the result with expected values. The tests of defaults use an empty
// profile or a path in an empty temporary folder, so no settings file of the machine can influence
// them. The tests of rules set just the keys at issue and rely on every key left out falling back
// to its default. This path need not exist: it is handed in as the current directory, comes back
// as the fallback for the two picture folders and is compared as text.
const std::string kAktuell = "/ein/aktuelles/Verzeichnis";

// Parses the text in memory, without a settings file, but passes the real IsDirectory. Paths
// inside the text are therefore checked against the file system, and a test that wants one
// accepted has to create it first.
Einstellungen lies(const std::string& text, const std::string& exeDir = "/opt/krt/") {
  return LiesEinstellungen(Profil::AusText(text), exeDir, kAktuell, IsDirectory);
}

// Entries of psLinie count from 1, so index 0 is skipped. n may be at most 10, the number of
// entries a pattern holds.
std::vector<std::int32_t> eintraege(const Stiftmuster& m, int n) {
  std::vector<std::int32_t> v;
  for (int j = 1; j <= n; ++j) v.push_back(m.psLinie[j]);
  return v;
}

TEST(LiesEinstellungen, OhneDateiJederStandard) {
  // An empty folder of its own as the program directory guarantees that no "GRAFIKEN" lies beside
  // the program.
  testhilfe::TempOrdner exe;
  const Einstellungen e = LiesEinstellungen(Profil(), exe.pfad() + "/", kAktuell, IsDirectory);
  // No "GRAFIKEN" beside the program: the current directory.
  EXPECT_EQ(e.PfadGrafik, kAktuell);
  EXPECT_EQ(e.PfadGrafikASCII, kAktuell);
  EXPECT_EQ(e.Grafikdatei, "");
  EXPECT_EQ(e.TabellenSchriftGroesse, 10);
  EXPECT_EQ(e.TabellenSchriftFarbe, 0);
  EXPECT_EQ(e.TabellenSchriftName, "MS Sans Serif");
  EXPECT_FALSE(e.TabellenSchriftBold);
  EXPECT_EQ(e.EditorSchriftGroesse, 9);
  EXPECT_EQ(e.EditorSchriftFarbe, 0);
  EXPECT_EQ(e.EditorSchriftName, "Fixedsys");
  EXPECT_FALSE(e.EditorSchriftBold);
  EXPECT_EQ(e.DruckerSchriftEinstellungGroesse, 10);
  EXPECT_EQ(e.DruckerSchriftEinstellungFarbe, 0);
  EXPECT_EQ(e.DruckerSchriftEinstellungName, "MS Sans Serif");
  EXPECT_FALSE(e.DruckerSchriftEinstellungBold);
  EXPECT_FALSE(e.MonatsnamenAbschneidenBenutzen);
  EXPECT_EQ(e.ButtonLeisteZOBAn, 2);
  EXPECT_EQ(e.MaxBreiteOptimal, 0);
  EXPECT_FALSE(e.KompletterPfad);
  EXPECT_EQ(e.WindowsSystemPfad, "");
  EXPECT_TRUE(e.AutoSave);
  EXPECT_TRUE(e.FensterImmerMaximal);
  EXPECT_TRUE(e.MainFensterImmerMaximal);
  EXPECT_TRUE(e.ZahlenInSpalte0);
  EXPECT_FALSE(e.ImmerSicherheitsabfrage);
  EXPECT_FALSE(e.GrafikAbfrageAufVorhanden);
  EXPECT_FALSE(e.BackupDerGrafik);
  EXPECT_FALSE(e.GrfAuswahlFensterAktiv);
  EXPECT_FALSE(e.DirektesSchliessenImTabllenmodus);
  EXPECT_FALSE(e.PlusMinusMalMitSymbol);
  EXPECT_FALSE(e.EineKoordinateZeichenGerade);
  EXPECT_EQ(e.ZeitZumNeuMalen, 100);
  EXPECT_EQ(e.OffsetMetafileWinkel, 0);
  EXPECT_FALSE(e.ErgebnisMitMittelwert);
  EXPECT_EQ(e.ErgebnisN1, 6);
  EXPECT_EQ(e.ErgebnisN2, 6);
  EXPECT_EQ(e.PenFaktorPrn, 8);
  EXPECT_EQ(e.PenFaktorWMF, 16);
  EXPECT_EQ(e.PenMuster[2].Anzahl, 2);
  // All ten entries are compared although the count is 2, which shows that those behind the count
  // are zero.
  EXPECT_EQ(eintraege(e.PenMuster[2], 10), (std::vector<std::int32_t>{25, 9, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(e.PenMuster[3].Anzahl, 2);
  EXPECT_EQ(eintraege(e.PenMuster[3], 2), (std::vector<std::int32_t>{5, 6}));
  EXPECT_EQ(e.PenMuster[4].Anzahl, 4);
  EXPECT_EQ(eintraege(e.PenMuster[4], 4), (std::vector<std::int32_t>{15, 7, 5, 7}));
  EXPECT_EQ(e.PenMuster[5].Anzahl, 6);
  EXPECT_EQ(eintraege(e.PenMuster[5], 6), (std::vector<std::int32_t>{15, 7, 5, 7, 5, 7}));
}

TEST(LiesEinstellungen, PfadeMitGrafikenOrdner) {
  testhilfe::TempOrdner exe;
  std::filesystem::create_directory(exe / "GRAFIKEN");
  const Einstellungen e = LiesEinstellungen(Profil(), exe.pfad() + "/", kAktuell, IsDirectory);
  // The program directory goes in with a closing "/", the folder found comes out without one.
  EXPECT_EQ(e.PfadGrafik, exe / "GRAFIKEN");
  EXPECT_EQ(e.PfadGrafikASCII, exe / "GRAFIKEN");
}

TEST(LiesEinstellungen, PfadeAusDerDatei) {
  testhilfe::TempOrdner t;
  t.schreibe("eine_datei", "x");
  // Neither the lower-case section name nor the quotes around the first path may matter: the bare
  // path has to arrive.
  const Einstellungen e = lies("[pfade]\nGrafik=\"" + t.pfad() + "\"\nGrafikASCII=" + (t / "eine_datei") + "\n");
  EXPECT_EQ(e.PfadGrafik, t.pfad());
  EXPECT_EQ(e.PfadGrafikASCII, kAktuell); // a file is no directory
  // An empty value names no directory and gives the fallback, while "/" is taken over as it
  // stands.
  EXPECT_EQ(lies("[Pfade]\nGrafik=\nGrafikASCII=/\n").PfadGrafik, kAktuell);
  EXPECT_EQ(lies("[Pfade]\nGrafik=\nGrafikASCII=/\n").PfadGrafikASCII, "/");
}

TEST(LiesEinstellungen, WerteUndRegeln) {
  const Einstellungen e = lies(
      "[Allgemein]\nAutoSave=0\nFensterImmerMaximal=yes\nMaxBreiteOptimal=\"300\"\n"
      "[GRAFIK]\nzeitzumneumalen=0x1F\nGrafikdatei='  bild.wmf  '\n"
      "[Schrift]\nTabellenSchriftBold=-1\nEditorSchriftName=Courier New\n");
  EXPECT_FALSE(e.AutoSave);
  EXPECT_TRUE(e.FensterImmerMaximal); // "yes" is no integer: the default
  // The quotes are removed before the number is read.
  EXPECT_EQ(e.MaxBreiteOptimal, 300);
  // 0x1F is 1 * 16 + 15 = 31.
  EXPECT_EQ(e.ZeitZumNeuMalen, 31);
  // Blanks inside the quotes belong to the value and are kept here, unlike those of the printer's
  // HeadSchriftName.
  EXPECT_EQ(e.Grafikdatei, "  bild.wmf  ");
  // -1 is an integer other than 0 and so counts as true.
  EXPECT_TRUE(e.TabellenSchriftBold);
  EXPECT_EQ(e.EditorSchriftName, "Courier New");
}

// The field is narrower than the 32-bit integers a profile delivers, so the range has to be
// checked before the value is stored. Plain narrowing would turn $10000 (65536) into 0 and 70000
// into 4464 instead of giving the default.
TEST(LiesEinstellungen, DruckerSchriftGroesseHat16Bit) {
  struct Fall {
    const char* wert;
    std::int16_t erwartet;
  };
  // value | result: beyond 16 bits the default 10
  const Fall faelle[] = {{"32767", 32767}, {"-32768", -32768}, {"32768", 10}, {"-32769", 10}, {"$10000", 10}, {"70000", 10}};
  for (const Fall& f : faelle)
    EXPECT_EQ(lies(std::string("[Schrift]\nDruckerSchriftEinstellungGroesse=") + f.wert)
                  .DruckerSchriftEinstellungGroesse,
              f.erwartet)
        << f.wert;
}

// The count decides how many psLinie keys are read, and whether the built-in pattern stays. One
// text covers a negative count, one with missing keys, zero and one beyond the limit, each on a
// pattern of its own.
TEST(LiesEinstellungen, Stiftmuster) {
  const Einstellungen e = lies(
      "[PenMuster2]\nAnzpsLinie=-3\npsLinie1=9\n"
      "[PenMuster3]\nAnzpsLinie=3\npsLinie1=4\n"
      "[PenMuster4]\nAnzpsLinie=0\npsLinie1=99\n"
      "[penmuster5]\nanzpslinie=12\n"
      "psLinie1=1\npsLinie2=2\npsLinie3=3\npsLinie4=4\npsLinie5=5\npsLinie6=6\n"
      "psLinie7=7\npsLinie8=8\npsLinie9=9\npsLinie10=10\npsLinie11=11\npsLinie12=12\n");
  // Negative: kept, no entries read.
  EXPECT_EQ(e.PenMuster[2].Anzahl, -3);
  // Neither psLinie1=9 from the text nor the built-in 25 and 9 show up.
  EXPECT_EQ(eintraege(e.PenMuster[2], 10), std::vector<std::int32_t>(10, 0));
  // Count 3 with only psLinie1 set.
  EXPECT_EQ(e.PenMuster[3].Anzahl, 3);
  // The built-in pattern 3 is 5, 6. The second entry is 0 and not 6, so a count in the file
  // replaces the built-in entries as a whole, not key by key.
  EXPECT_EQ(eintraege(e.PenMuster[3], 3), (std::vector<std::int32_t>{4, 0, 0}));
  // Count 0: the built-in pattern.
  EXPECT_EQ(e.PenMuster[4].Anzahl, 4);
  // With count 0 even the psLinie1=99 given in the text is ignored.
  EXPECT_EQ(eintraege(e.PenMuster[4], 4), (std::vector<std::int32_t>{15, 7, 5, 7}));
  // Above ten: the ten entries a pattern holds.
  EXPECT_EQ(e.PenMuster[5].Anzahl, 10);
  // The count is cut from 12 to 10 along with the entries, so a loop up to Anzahl stays inside the
  // array.
  EXPECT_EQ(eintraege(e.PenMuster[5], 10), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// The largest 32-bit count must be limited before the entries are read, or the loop would run far
// past the array.
TEST(LiesEinstellungen, RiesigeAnzahlLiestNurZehn) {
  const Einstellungen e = lies("[PenMuster2]\nAnzpsLinie=2147483647\npsLinie10=5\n");
  EXPECT_EQ(e.PenMuster[2].Anzahl, 10);
  // Entry 10 is still read: the limit includes the last entry.
  EXPECT_EQ(e.PenMuster[2].psLinie[10], 5);
}

// ---- Printer settings ------------------------------------------------------

TEST(LiesDruckereinstellungen, OhneDateiJederStandard) {
  // The folder is empty, so the path leads to no file. That is no error but gives every default.
  testhilfe::TempOrdner t;
  const Druckereinstellungen d = LiesDruckereinstellungen(t / "KRT.INI");
  EXPECT_EQ(d.SchriftGroesse, 10);
  EXPECT_EQ(d.SchriftFarbe, 0);
  EXPECT_EQ(d.SchriftName, "Times New Roman");
  EXPECT_FALSE(d.SchriftBold);
  EXPECT_EQ(d.HeadSchriftGroesse, 12);
  EXPECT_EQ(d.HeadSchriftFarbe, 0);
  EXPECT_EQ(d.HeadSchriftName, "Times New Roman");
  EXPECT_TRUE(d.HeadSchriftBold);
  EXPECT_FALSE(d.HeadSchriftKursiv);
  EXPECT_FALSE(d.HeadSchriftUnderline);
  EXPECT_EQ(d.SpaltenUeberschriftAttribut, 2);
  EXPECT_EQ(d.LinkerRandMM, 20);
  EXPECT_EQ(d.RechterRandMM, 20);
  EXPECT_EQ(d.ObererRandMM, 20);
  EXPECT_EQ(d.UntererRandMM, 20);
  EXPECT_EQ(d.TrennRandMM, 5);
  EXPECT_TRUE(d.HeadProSeite);
  EXPECT_TRUE(d.LeerzeileNachSpaltenUeberschrift);
}

// A margin counts from 1 to 99; anything else, text included, gives the default, 20 for
// LinkerRandMM and 5 for TrennRandMM. Each key is judged alone: 99 and 100 give 99 and 5. $A is
// hexadecimal for 10.
TEST(LiesDruckereinstellungen, Raender) {
  struct Fall {
    const char* zeile;
    std::int32_t links, trenn;
  };
  // [Drucker] lines | LinkerRandMM | TrennRandMM
  const Fall faelle[] = {
      {"LinkerRandMM=100\n", 20, 5},
      {"LinkerRandMM=0\n", 20, 5},
      {"LinkerRandMM=1\nTrennRandMM=99\n", 1, 99},
      {"LinkerRandMM=99\nTrennRandMM=100\n", 99, 5},
      {"LinkerRandMM=-5\nTrennRandMM=0\n", 20, 5},
      {"LinkerRandMM=$A\nTrennRandMM=abc\n", 10, 5},
  };
  for (const Fall& f : faelle) {
    const auto d = LiesDruckereinstellungen(Profil::AusText(std::string("[Drucker]\n") + f.zeile));
    EXPECT_EQ(d.LinkerRandMM, f.links) << f.zeile;
    EXPECT_EQ(d.TrennRandMM, f.trenn) << f.zeile;
  }
}

TEST(LiesDruckereinstellungen, AusDerDatei) {
  testhilfe::TempOrdner t;
  // The literal is split after \xDC because the following "be" would otherwise be read as more hex
  // digits of the escape. The single byte 0xDC is "Ü" in Windows-1252 and makes the text invalid
  // as UTF-8, so the section is found only if the file is decoded as Windows-1252.
  const std::string datei = t.schreibe(
      "KRT.INI",
      "[DruckerSchrift]\r\nName=   \r\nGroesse=0x0C\r\n"
      "[druckerheadschrift]\r\nNAME=\" Arial \"\r\nBold=0\r\nKursiv=1\r\n"
      "[Spalten\xDC"
      "berschrift]\r\nAttribut=3\r\n"
      "[Drucker]\r\nHeadProSeite=0\r\nRechterRandMM=15\r\n");
  const Druckereinstellungen d = LiesDruckereinstellungen(datei);
  EXPECT_EQ(d.SchriftName, "Times New Roman"); // blanks only
  EXPECT_EQ(d.SchriftGroesse, 12);
  // For this font name the blanks inside the quotes are trimmed too.
  EXPECT_EQ(d.HeadSchriftName, "Arial");
  EXPECT_FALSE(d.HeadSchriftBold);
  EXPECT_TRUE(d.HeadSchriftKursiv);
  EXPECT_EQ(d.SpaltenUeberschriftAttribut, 3);
  EXPECT_FALSE(d.HeadProSeite);
  EXPECT_EQ(d.RechterRandMM, 15);
  // The section is there but this key is not, so the default applies to it alone.
  EXPECT_EQ(d.LinkerRandMM, 20);
}

} // namespace
} // namespace basis
