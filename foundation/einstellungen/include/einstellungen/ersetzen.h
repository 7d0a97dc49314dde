// Writing a file without following links: the new content goes to a fresh
// file in the same folder, which is then renamed over the old name. No Qt.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace basis {

// Writes a file's content into the open descriptor: 0, or the errno value
// of the failing write.
using Schreiber = std::function<int(int fd)>;

// write() until all of `text` is out, again after an interruption: 0, or the
// errno value of the write that failed.
int SchreibeAlles(int fd, std::string_view text);

// Outcome of ErsetzeDatei: all zero and empty on success; else the errno
// value of the failing step, or (fehler 0) the German refusal of a folder
// that is not the user's own (EigenerOrdnerMangel).
struct Ersetzung {
  int fehler = 0;
  std::string abgelehnt;
  bool Ok() const { return fehler == 0 && abgelehnt.empty(); }
};

// Replaces the file `ziel` with what `schreiber` writes. The content goes
// into a new file with a random name in the folder of `ziel`, created
// exclusively (never through a link) with mode 0600; it gets mode 0666 less
// the umask and is then renamed over `ziel`. `ziel` itself is never opened:
// a link of that name is replaced, not followed. An existing `ziel` that is
// a directory gives EISDIR, one that is a pipe, device or socket EACCES, and
// stays as it is. After a failure the new file is removed and `ziel` is
// unchanged.
// eigenerOrdner: the folder (its last component) must be no link, belong to
// the effective user and be writable by no one else; it is checked on the
// descriptor through which the file is then written.
Ersetzung ErsetzeDatei(const std::string& ziel, const Schreiber& schreiber,
                       bool eigenerOrdner = false);
Ersetzung ErsetzeDatei(const std::string& ziel, const std::string& inhalt,
                       bool eigenerOrdner = false);

// "" when `ordner` is a folder and not a link, belongs to the effective user
// and may be written by nobody else ("others"); else why it is not used
// (<ordner> without a trailing "/"):
//   "Der Ordner <ordner> ist eine Verknüpfung und wird nicht benutzt"
//   "Der Ordner <ordner> gehört einem anderen Benutzer und wird nicht benutzt"
//   "Der Ordner <ordner> ist für alle Benutzer beschreibbar und wird nicht benutzt"
// A folder that cannot be looked at gives "" (the write reports that).
std::string EigenerOrdnerMangel(const std::string& ordner);

} // namespace basis
