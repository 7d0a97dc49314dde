/*
 * Takes paths apart and joins them as text with "/" as separator, and asks the system about
 * folders. Folder parts keep their final "/", so that folder and file name join without a
 * separator. Failure shows as an empty string or false.
 */
#include "einstellungen/pfade.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace basis {

// An empty path becomes "/", the root.
std::string AddBackslash(const std::string& pfad) {
  if (!pfad.empty() && pfad.back() == '/') return pfad;
  return pfad + '/';
}

// Removes a single "/" and leaves the root as it is.
std::string RemoveBackslash(const std::string& pfad) {
  if (pfad.size() > 1 && pfad.back() == '/') return pfad.substr(0, pfad.size() - 1);
  return pfad;
}

std::string AktuellesVerzeichnis() {
  std::vector<char> puffer(PATH_MAX);
  for (;;) {
    if (::getcwd(puffer.data(), puffer.size()) != nullptr) return RemoveBackslash(puffer.data());
    // ERANGE means the buffer was too small: it is doubled until one larger than 1 MiB has failed
    // too.
    if (errno != ERANGE || puffer.size() > (1u << 20)) return {};
    puffer.resize(puffer.size() * 2);
  }
}

bool IsDirectory(const std::string& pfad) {
  if (pfad == "/") return true;
  if (pfad.empty()) return false;
  // A text with a NUL would name a different, shorter path.
  if (pfad.find('\0') != std::string::npos) return false;
  // A directory that could be made current: one (links followed) that this
  // process may search. The working directory itself is never changed, since
  // every thread of the process shares it.
  struct stat st {};
  if (::stat(pfad.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  // AT_EACCESS asks with the effective user, as a real change of directory would.
  return ::faccessat(AT_FDCWD, pfad.c_str(), X_OK, AT_EACCESS) == 0;
}

// "/a/b.dat" gives "/a/" and "b.dat" gives "". The length of the result is where the file name
// starts, which ErsetzeDatei uses.
std::string DateiVerzeichnis(const std::string& datei) {
  const auto p = datei.rfind('/');
  return p == std::string::npos ? std::string() : datei.substr(0, p + 1);
}

std::string ExeDirVon(const std::string& programmDatei) {
  return AddBackslash(DateiVerzeichnis(programmDatei));
}

std::string DateiEndung(const std::string& datei) {
  const auto punkt = datei.rfind('.');
  if (punkt == std::string::npos) return {};
  const auto trenner = datei.rfind('/');
  // A dot in a folder name is no ending: "/a.b/c" gives "".
  if (trenner != std::string::npos && trenner > punkt) return {};
  return datei.substr(punkt);
}

std::string TemporaererOrdner(const char* tmpdir, const std::string& system) {
  // Usable means absolute, existing, and open to this process for both writing and searching.
  const auto brauchbar = [](const std::string& ordner) {
    struct stat st {};
    return !ordner.empty() && ordner.front() == '/' && ::stat(ordner.c_str(), &st) == 0 &&
           S_ISDIR(st.st_mode) && ::access(ordner.c_str(), W_OK | X_OK) == 0;
  };
  if (tmpdir != nullptr && brauchbar(tmpdir)) return tmpdir;
  if (brauchbar(system)) return system;
  return {};
}

std::string TemporaererOrdner() { return TemporaererOrdner(std::getenv("TMPDIR"), "/tmp"); }

// Changes ASCII letters only, whatever the locale, so the bytes of longer UTF-8 characters stay
// intact.
std::string GrossAZ(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

} // namespace basis
