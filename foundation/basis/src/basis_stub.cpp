// Provisional implementation; replaced by the real base units.
#include "basis/basis.h"
#include "basis/toolkit.h"

#include <unistd.h>

#include <climits>

namespace basis {

const std::string& ExeDir() {
  static const std::string dir = [] {
    char buf[PATH_MAX];
    // readlink writes no terminator, so the string is built from the returned length. Cutting
    // after the last slash keeps it: "/opt/a/prog" gives "/opt/a/", and a failed read gives "./".
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string p = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string("./x");
    return p.substr(0, p.rfind('/') + 1);
  }();
  return dir;
}

void ErrorBox(const std::string& caption, const std::string& text) {
  tk::meldungen().Zeige(tk::Symbol::Fehler, caption, text);
}
void WarningBox(const std::string& caption, const std::string& text) {
  tk::meldungen().Zeige(tk::Symbol::Warnung, caption, text);
}

// Reports success (42, as kShellErfolg) without opening anything.
int ShellOpen(const std::string&, const std::string&, const std::string&, int) { return 42; }

// Default values throughout, since nothing here reads a file.
const Einstellungen& Settings() {
  static Einstellungen e;
  return e;
}

void Starte(bool) {}

} // namespace basis
