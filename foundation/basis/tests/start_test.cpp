// Start-up of the base units: tables, paths, stand-ins, settings.
#include "testhilfe/meldungen.h"
#include "basis/basis.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace basis {
namespace {

// The recorder has to exist before Starte runs, because the last check of this test expects it to
// have seen no message box during start-up.
TEST(Start, TabellenPfadeUndPlatzhalter) {
  testhilfe::MeldungsRekorder meldungen;
  Starte(true);

  // Days of the months before m in a common year, less 28 for each.
  const int tage[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Each expectation comes before the addition, so summe covers just the months before m: 0 for
  // January, 3 for February, still 3 for March (February adds 28 - 28 = 0), and 26 for December.
  int summe = 0;
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(MonthDayOffsets()[m], summe) << m;
    summe += tage[m - 1] - 28;
  }
  const char* namen[] = {"Januar", "Februar", "März", "April", "Mai", "Juni",
                         "Juli", "August", "September", "Oktober", "November", "Dezember"};
  const char* roemisch[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
  // The program's tables are indexed from 1 and the local arrays from 0, hence m - 1 on the right.
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(MonthNames()[m], namen[m - 1]);
    EXPECT_EQ(RomanNumerals()[m], roemisch[m - 1]);
  }
  // One past December must raise the range error instead of reading beyond the table.
  EXPECT_THROW(MonthNames()[13], num::BereichsFehler);

  // The expected folder comes from the running executable itself, with links resolved, so it does
  // not depend on the path code under test.
  const std::string ordner =
      std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/";
  EXPECT_EQ(ExeDir(), ordner);
  EXPECT_EQ(ExeDirShort() + "/", ordner);
  EXPECT_TRUE(IsNT());
  EXPECT_EQ(CommandPath(), "/usr/bin/command.com");
  // An assertion, since back() on an empty string in the next check would be undefined.
  ASSERT_FALSE(TempDir().empty());
  EXPECT_EQ(TempDir().back(), '/');
  EXPECT_EQ(IniFileName(), ordner + "KRT.INI");
  EXPECT_TRUE(meldungen.boxen.empty());
}

TEST(Start, DruckereinstellungenNurFuerVudari) {
  // The values below are defaults. A settings file in this folder could override them, so the test
  // stops here if one exists.
  ASSERT_FALSE(std::filesystem::exists(ExeDir() + "KRT.INI")) << "a settings file beside the test";
  Starte(true);
  EXPECT_EQ(PrinterSettings().SchriftName, "Times New Roman");
  EXPECT_EQ(PrinterSettings().TrennRandMM, 5);
  EXPECT_TRUE(Settings().AutoSave);
  EXPECT_EQ(Settings().MaxBreiteOptimal, 0);
  // No "GRAFIKEN" beside the test: both paths are the current directory.
  ASSERT_FALSE(std::filesystem::exists(ExeDir() + "GRAFIKEN"));
  EXPECT_EQ(Settings().PfadGrafik, std::filesystem::current_path().string());
  EXPECT_EQ(Settings().PfadGrafikASCII, std::filesystem::current_path().string());
  // Without a count in the profile, pattern 5 is the built-in one with its six entries.
  EXPECT_EQ(Settings().PenMuster[5].Anzahl, 6);

  // A second start in the same process must clear what the first one loaded: the font name goes
  // from "Times New Roman" to empty and the separator from 5 to 0.
  Starte(false);
  EXPECT_EQ(PrinterSettings().SchriftName, "");
  EXPECT_EQ(PrinterSettings().SchriftGroesse, 0);
  EXPECT_EQ(PrinterSettings().TrennRandMM, 0);
  EXPECT_FALSE(PrinterSettings().HeadProSeite);
  EXPECT_EQ(IniFileName(), ExeDir() + "KRT.INI");
}

// The test runs from its build folder: no installation, so the help file and
// the equation files belong in the program directory.
TEST(Start, AusDemBuildOrdnerAllesImProgrammverzeichnis) {
  Starte(true);
  EXPECT_FALSE(ProgrammOrte().Installiert());
  EXPECT_EQ(ProgrammOrte().exeDir, ExeDir());
  EXPECT_EQ(HilfeOrdner(), ExeDir());
  EXPECT_EQ(BeispielOrdner(), ExeDir());
  EXPECT_EQ(Einstellungsdateien(ProgrammOrte()), std::vector<std::string>{ExeDir() + "KRT.INI"});
}

TEST(Start, SystemverzeichnisseUndIhreFehler) {
  testhilfe::MeldungsRekorder meldungen;
  std::string v;
  EXPECT_TRUE(GetSystemDir(v));
  EXPECT_EQ(v, "/usr/bin/");
  EXPECT_TRUE(GetWindowsDir(v));
  EXPECT_EQ(v, "/etc/");
  EXPECT_TRUE(meldungen.boxen.empty());

  // v still holds "/etc/" from the call above, so the next check proves that a failed lookup
  // overwrites it with the fallback.
  EXPECT_FALSE(SchlageVerzeichnisNach("/gibt/es/nicht", "Fehler bei der Bestimmung des Windowsverzeichnisses", v));
  EXPECT_EQ(v, "C:\\WINDOWS\\");
  ASSERT_EQ(meldungen.boxen.size(), 1u);
  EXPECT_EQ(meldungen.boxen[0].symbol, tk::Symbol::Fehler);
  EXPECT_EQ(meldungen.boxen[0].titel, "Fehler");
  EXPECT_EQ(meldungen.boxen[0].text, "Fehler bei der Bestimmung des Windowsverzeichnisses");
}

TEST(Start, MeldungenGehenDurchDieNahtstelle) {
  testhilfe::MeldungsRekorder meldungen;
  ErrorBox("Fehler", "Text 1");
  WarningBox("Achtung", "Text 2");
  // The size is asserted first because the checks below index both entries, in the order of the
  // calls.
  ASSERT_EQ(meldungen.boxen.size(), 2u);
  EXPECT_EQ(meldungen.boxen[0].symbol, tk::Symbol::Fehler);
  EXPECT_EQ(meldungen.boxen[1].symbol, tk::Symbol::Warnung);
  EXPECT_EQ(meldungen.boxen[1].titel, "Achtung");
  EXPECT_EQ(meldungen.boxen[1].text, "Text 2");
}

} // namespace
} // namespace basis
