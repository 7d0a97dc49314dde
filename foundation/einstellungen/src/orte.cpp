/*
 * Works out where the program reads its data and keeps a user's files. BestimmeOrte fills an Orte
 * value from the program's folder, a relative data path and a lookup function for environment
 * variables, and the functions after it turn that value into file lists and folders.
 * Orte::Installiert() chooses between folders per user and the program's own folder. Folder
 * strings in an Orte end in "/" or are empty when no such place was found, so names are appended
 * to them directly.
 */
#include "einstellungen/orte.h"

#include "einstellungen/ersetzen.h"
#include "einstellungen/pfade.h"
#include "numerik/fehler.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

// Set by the build from the installation layout (GNUInstallDirs).
#ifndef SUITE_PAKET
#define SUITE_PAKET "genauigkeit"
#endif
#ifndef SUITE_DATEN_RELATIV
#define SUITE_DATEN_RELATIV "../share/" SUITE_PAKET
#endif

namespace basis {

const char* const kSuiteOrdner = SUITE_PAKET;

namespace {

bool absolut(const std::optional<std::string>& pfad) {
  return pfad && !pfad->empty() && pfad->front() == '/';
}

bool istOrdner(const std::string& pfad) {
  std::error_code fehler;
  return std::filesystem::is_directory(pfad, fehler);
}

// Stops at the first match; a folder that cannot be opened counts as having none. The ending is
// compared in capitals, so "a.dat" matches too.
bool hatGleichungsdateien(const std::string& ordner) {
  std::error_code fehler;
  std::filesystem::directory_iterator it(ordner, fehler);
  if (fehler) return false;
  for (const auto& eintrag : it) {
    const std::string name = eintrag.path().filename().string();
    std::error_code f;
    if (GrossAZ(DateiEndung(name)) == ".DAT" && eintrag.is_regular_file(f)) return true;
  }
  return false;
}

} // namespace

// Only HOME gets special care: an empty or relative value is passed over for the account's entry.
// Other variables are returned as they stand, even when empty.
std::optional<std::string> ProzessUmgebung(const std::string& variable) {
  if (const char* wert = std::getenv(variable.c_str())) {
    if (variable != "HOME" || wert[0] == '/') return std::string(wert);
  }
  if (variable != "HOME") return std::nullopt;
  // No usable HOME: the home folder of the account.
  long groesse = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // The strings that eintrag points to lie in this buffer, so it must live until pw_dir is copied.
  // sysconf gives -1 when it knows no limit.
  std::string puffer(groesse > 0 ? static_cast<std::size_t>(groesse) : 16384u, '\0');
  passwd eintrag{};
  passwd* ergebnis = nullptr;
  // An account without an entry gives 0 with a null ergebnis, so both are tested.
  if (::getpwuid_r(::getuid(), &eintrag, puffer.data(), puffer.size(), &ergebnis) != 0 ||
      ergebnis == nullptr || ergebnis->pw_dir == nullptr)
    return std::nullopt;
  return std::string(ergebnis->pw_dir);
}

std::string XdgOrdner(const std::string& variable, const std::string& standardUnterHome,
                      const Umgebung& umgebung) {
  // A relative value counts as unset, as desktops treat it.
  if (const auto wert = umgebung(variable); absolut(wert)) return AddBackslash(*wert);
  if (const auto home = umgebung("HOME"); absolut(home))
    return AddBackslash(AddBackslash(*home) + standardUnterHome);
  return {};
}

std::string DatenordnerBei(const std::string& exeDir, const std::string& relativ) {
  // ".." is folded in the text alone: "/opt/x/bin/" with "../share/y" gives "/opt/x/share/y".
  const std::string pfad =
      std::filesystem::path(AddBackslash(exeDir) + relativ).lexically_normal().string();
  return istOrdner(pfad) ? AddBackslash(pfad) : std::string();
}

Orte BestimmeOrte(const std::string& exeDir, const std::string& relativ, const Umgebung& umgebung) {
  Orte o;
  o.exeDir = AddBackslash(exeDir);
  o.datenOrdner = DatenordnerBei(o.exeDir, relativ);
  // Asked only after datenOrdner is set; otherwise the two user folders stay empty.
  if (o.Installiert()) {
    const std::string config = XdgOrdner("XDG_CONFIG_HOME", ".config", umgebung);
    const std::string daten = XdgOrdner("XDG_DATA_HOME", ".local/share", umgebung);
    if (!config.empty()) o.benutzerEinstellungen = config + kSuiteOrdner + "/";
    if (!daten.empty()) o.benutzerDaten = daten + kSuiteOrdner + "/";
  }
  return o;
}

Orte BestimmeOrte(const std::string& exeDir, const Umgebung& umgebung) {
  return BestimmeOrte(exeDir, SUITE_DATEN_RELATIV, umgebung);
}

std::vector<std::string> Einstellungsdateien(const Orte& orte) {
  std::vector<std::string> dateien;
  // The user's file comes first because Profil::AusDateien lets earlier files win.
  if (!orte.benutzerEinstellungen.empty()) dateien.push_back(orte.benutzerEinstellungen + "KRT.INI");
  dateien.push_back(orte.exeDir + "KRT.INI");
  return dateien;
}

std::string HilfeOrdner(const Orte& orte) {
  return orte.Installiert() ? orte.benutzerDaten : orte.exeDir;
}

std::string HilfeOrdnerAnlegen(const Orte& orte) {
  const std::string ordner = HilfeOrdner(orte);
  if (!orte.Installiert()) return ordner;
  if (ordner.empty()) num::RaiseEAFehler(ENOENT, num::EAVorgang::Schreiben);
  if (const int fehler = LegeOrdnerAn(ordner); fehler != 0)
    num::RaiseEAFehler(fehler, num::EAVorgang::Schreiben);
  // LegeOrdnerAn accepts a folder that already exists and follows links, so owner, link and write
  // permission are checked afterwards.
  if (const std::string mangel = EigenerOrdnerMangel(ordner); !mangel.empty()) throw num::Fehler(mangel);
  return ordner;
}

std::string BeispielOrdner(const Orte& orte) {
  // Equation files beside the program win over the installed examples.
  if (!orte.Installiert() || hatGleichungsdateien(orte.exeDir)) return orte.exeDir;
  const std::string beispiele = orte.datenOrdner + "beispiele/";
  return istOrdner(beispiele) ? beispiele : orte.exeDir;
}

// For "/a/b/" this makes "/a", then "/a/b", then tries the whole path, which by then exists. New
// folders are open to their owner only.
int LegeOrdnerAn(const std::string& pfad) {
  if (pfad.empty() || pfad.find('\0') != std::string::npos) return ENOENT;
  // Each prefix ending before a "/", then the whole path.
  for (std::size_t ende = pfad.find('/', 1);; ende = pfad.find('/', ende + 1)) {
    const std::string teil = pfad.substr(0, ende);
    if (!teil.empty() && ::mkdir(teil.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    if (ende == std::string::npos) break;
  }
  struct stat st {};
  // EEXIST is also reported when a plain file has the name, so the result is checked once more.
  if (::stat(pfad.c_str(), &st) != 0) return errno;
  return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

} // namespace basis
