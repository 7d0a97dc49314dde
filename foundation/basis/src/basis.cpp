/*
 * Holds the state shared across the process: month tables, program and temporary directories,
 * command path, and general and printer settings. One object, built on first access, carries it
 * all, and the accessors hand out references into it. Starte fills it in order of dependence,
 * directories first because the settings files are located through them. ReadSettings and
 * ReadPrinterSettings later reload their own part. A directory that is not found is reported
 * through the message box seam, so the application object must exist before Starte runs.
 */
#include "basis/basis.h"
#include "basis/toolkit.h"
#include "numerik/fehler.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace basis {

namespace {

// The program directory from the program's own file name; without /proc
// the current directory stands in.
std::string Programmverzeichnis() {
  // With an error_code, read_symlink reports failure here instead of throwing, which lets the
  // fallback below take over.
  std::error_code fehler;
  const auto p = std::filesystem::read_symlink("/proc/self/exe", fehler);
  if (fehler || !p.is_absolute()) return AddBackslash(AktuellesVerzeichnis());
  return ExeDirVon(p.string());
}

std::string TemporaeresVerzeichnis() {
  const std::string ordner = TemporaererOrdner();
  return AddBackslash(ordner.empty() ? std::string("/tmp") : ordner);
}

// The constructor fills only the tables and the program's directories; the other members keep
// their defaults until Starte or one of the Read functions sets them.
struct Zustand {
  MonatsZahlen monthDayOffsets;
  MonatsTexte monthNames;
  MonatsTexte romanNumerals;
  std::string exeDir;
  std::string exeDirShort;
  Orte orte;
  bool isNT = false;
  std::string tempDir;
  std::string commandPath;
  std::string iniFileName;
  Einstellungen einstellungen;
  Druckereinstellungen drucker;

  Zustand() {
    FuelleTabellen();
    BestimmeExeDir();
  }

  void FuelleTabellen() {
    static constexpr std::uint8_t kOffsets[12] = {0, 3, 3, 6, 8, 11, 13, 16, 19, 21, 24, 26};
    static constexpr const char* kNamen[12] = {"Januar", "Februar", "März", "April",
                                               "Mai", "Juni", "Juli", "August",
                                               "September", "Oktober", "November", "Dezember"};
    static constexpr const char* kRoemisch[12] = {"I", "II", "III", "IV", "V", "VI",
                                                  "VII", "VIII", "IX", "X", "XI", "XII"};
    // Shifts the zero-based lists to calendar numbers: month 1 takes element 0, "Januar", and
    // month 12 takes element 11, "Dezember".
    for (int m = 1; m <= 12; ++m) {
      monthDayOffsets[m] = kOffsets[m - 1];
      monthNames[m] = kNamen[m - 1];
      romanNumerals[m] = kRoemisch[m - 1];
    }
  }

  // The order matters: exeDirShort and orte are both derived from exeDir.
  void BestimmeExeDir() {
    exeDir = Programmverzeichnis();
    exeDirShort = RemoveBackslash(exeDir);
    orte = BestimmeOrte(exeDir, ProzessUmgebung);
  }
};

// Built on first use, so the accessors also work before Starte. References handed out stay valid,
// but their contents change when settings are read again.
Zustand& zustand() {
  static Zustand z;
  return z;
}

} // namespace

const MonatsZahlen& MonthDayOffsets() { return zustand().monthDayOffsets; }
const MonatsTexte& MonthNames() { return zustand().monthNames; }
const MonatsTexte& RomanNumerals() { return zustand().romanNumerals; }
const std::string& ExeDir() { return zustand().exeDir; }
const std::string& ExeDirShort() { return zustand().exeDirShort; }
bool IsNT() { return zustand().isNT; }
const std::string& TempDir() { return zustand().tempDir; }
const std::string& CommandPath() { return zustand().commandPath; }
const Einstellungen& Settings() { return zustand().einstellungen; }
const Druckereinstellungen& PrinterSettings() { return zustand().drucker; }
const std::string& IniFileName() { return zustand().iniFileName; }
const Orte& ProgrammOrte() { return zustand().orte; }

std::string HilfeOrdner() { return HilfeOrdnerAnlegen(zustand().orte); }

// Calls the overload that takes the Orte, not itself.
std::string BeispielOrdner() { return BeispielOrdner(zustand().orte); }

void ErrorBox(const std::string& caption, const std::string& text) {
  tk::AktiveMeldungen().Zeige(tk::Symbol::Fehler, caption, text);
}
void WarningBox(const std::string& caption, const std::string& text) {
  tk::AktiveMeldungen().Zeige(tk::Symbol::Warnung, caption, text);
}

// On failure the user sees fehlertext, and verzeichnis still receives a fixed path; the result
// false tells the caller to put its own fallback there.
bool SchlageVerzeichnisNach(const std::string& kandidat, const std::string& fehlertext,
                            std::string& verzeichnis) {
  if (IsDirectory(kandidat)) {
    verzeichnis = AddBackslash(kandidat);
    return true;
  }
  ErrorBox("Fehler", fehlertext);
  verzeichnis = "C:\\WINDOWS\\";
  return false;
}

bool GetSystemDir(std::string& verzeichnis) {
  return SchlageVerzeichnisNach("/usr/bin", "Fehler bei der Bestimmung des Windowssystemverzeichnisses",
                                verzeichnis);
}

bool GetWindowsDir(std::string& verzeichnis) {
  return SchlageVerzeichnisNach("/etc", "Fehler bei der Bestimmung des Windowsverzeichnisses",
                                verzeichnis);
}

namespace {

// The settings files' profile, the user's over the program directory's; the
// empty one when there is no such file.
Profil Einstellungsdatei() { return Profil::AusDateien(Einstellungsdateien(zustand().orte)); }

// Needs exeDir to be set already, and replaces the general settings as a whole.
void LiesAllgemeineEinstellungen(const Profil& datei) {
  Zustand& z = zustand();
  z.einstellungen = LiesEinstellungen(datei, z.exeDir, AktuellesVerzeichnis(), IsDirectory);
}

} // namespace

void ReadSettings() { LiesAllgemeineEinstellungen(Einstellungsdatei()); }

// Reads the settings files anew. The values come from Einstellungsdatei(), not from the path
// recorded in iniFileName.
void ReadPrinterSettings() {
  Zustand& z = zustand();
  z.iniFileName = z.exeDir + "KRT.INI";
  z.drucker = LiesDruckereinstellungen(Einstellungsdatei());
}

void Starte(const Startweise& weise) {
  Zustand& z = zustand();
  // BASIS
  z.FuelleTabellen();
  z.BestimmeExeDir();
  z.isNT = kPlattform == 2;
  z.tempDir = TemporaeresVerzeichnis();
  std::string befehle;
  // When a lookup fails, the fallback overwrites the path that SchlageVerzeichnisNach left in
  // befehle.
  if (kPlattform == 0 || kPlattform == 1) {
    if (!GetWindowsDir(befehle)) befehle = "C:\\windows\\system32";
  } else if (kPlattform == 2) {
    if (!GetSystemDir(befehle)) befehle = weise.befehlsFallback;
  }
  z.commandPath = AddBackslash(befehle) + "command.com";
  // The file is read once, for the general and the printer settings alike.
  const Profil datei = Einstellungsdatei();
  LiesAllgemeineEinstellungen(datei);
  // FBASIS
  z.iniFileName = z.exeDir + "KRT.INI";
  // Without the printer flag, defaults replace any printer settings read earlier.
  z.drucker = weise.druckerEinstellungen ? LiesDruckereinstellungen(datei) : Druckereinstellungen();
}

// Only with printer settings is the fallback path changed; otherwise the one preset in Startweise
// stays.
void Starte(bool druckerEinstellungen) {
  Startweise w;
  w.druckerEinstellungen = druckerEinstellungen;
  if (druckerEinstellungen) w.befehlsFallback = "C:\\winnt\\system32";
  Starte(w);
}

} // namespace basis
