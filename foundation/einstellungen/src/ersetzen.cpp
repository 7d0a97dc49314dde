#include "einstellungen/ersetzen.h"

#include "einstellungen/pfade.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

namespace basis {

namespace {

// A descriptor closed on every path.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
};

// The folder part of a path, without trailing "/" (a trailing "/" would make
// the open follow a link): "." for a bare name, "/" for the root.
std::string ordnerVon(const std::string& ziel) {
  std::string ordner = DateiVerzeichnis(ziel);
  if (ordner.empty()) return ".";
  while (ordner.size() > 1 && ordner.back() == '/') ordner.pop_back();
  return ordner;
}

std::string mangelVon(const struct stat& st, const std::string& ordner) {
  if (S_ISLNK(st.st_mode)) return "Der Ordner " + ordner + " ist eine Verknüpfung und wird nicht benutzt";
  if (st.st_uid != ::geteuid())
    return "Der Ordner " + ordner + " gehört einem anderen Benutzer und wird nicht benutzt";
  if ((st.st_mode & S_IWOTH) != 0)
    return "Der Ordner " + ordner + " ist für alle Benutzer beschreibbar und wird nicht benutzt";
  return {};
}

// The process's umask, read without changing it (another thread could
// create a file meanwhile); 022 when the kernel does not tell.
mode_t umaske() {
  std::ifstream status("/proc/self/status");
  std::string zeile;
  while (std::getline(status, zeile)) {
    if (zeile.rfind("Umask:", 0) == 0) {
      try {
        return static_cast<mode_t>(std::stoul(zeile.substr(6), nullptr, 8) & 0777u);
      } catch (...) {
        break;
      }
    }
  }
  return 022;
}

// A new file with a name no one can guess, beside the target: its descriptor
// and name, or -1 with errno set.
int neueDatei(int ordnerFd, const std::string& name, std::string& neuName) {
  static constexpr char kZeichen[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int versuch = 0; versuch < 100; ++versuch) {
    unsigned char zufall[12];
    // getentropy: the kernel's random bytes, also in WebAssembly (no getrandom there).
    if (::getentropy(zufall, sizeof zufall) != 0) return -1;
    neuName = "." + name + ".";
    for (unsigned char z : zufall) neuName += kZeichen[z % (sizeof kZeichen - 1)];
    const int fd = ::openat(ordnerFd, neuName.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

} // namespace

std::string EigenerOrdnerMangel(const std::string& ordner) {
  std::string pfad = ordner;
  while (pfad.size() > 1 && pfad.back() == '/') pfad.pop_back();
  struct stat st {};
  if (pfad.empty() || ::lstat(pfad.c_str(), &st) != 0) return {};
  return mangelVon(st, pfad);
}

Ersetzung ErsetzeDatei(const std::string& ziel, const Schreiber& schreiber, bool eigenerOrdner) {
  Ersetzung e;
  if (ziel.empty() || ziel.find('\0') != std::string::npos) {
    e.fehler = ENOENT;
    return e;
  }
  const std::string ordner = ordnerVon(ziel);
  const std::string name = ziel.substr(DateiVerzeichnis(ziel).size());
  if (name.empty() || name == "." || name == "..") {
    e.fehler = EISDIR;
    return e;
  }
  // The folder, kept open: every later step works in this one folder, even
  // when its name is given to another meanwhile.
  Fd ordnerFd(::open(ordner.c_str(), O_PATH | O_CLOEXEC | (eigenerOrdner ? O_NOFOLLOW : 0)));
  if (ordnerFd.fd < 0) {
    e.fehler = errno;
    return e;
  }
  struct stat st {};
  if (::fstat(ordnerFd.fd, &st) != 0) {
    e.fehler = errno;
    return e;
  }
  if (eigenerOrdner) {
    e.abgelehnt = mangelVon(st, ordner);
    if (!e.abgelehnt.empty()) return e;
  }
  if (!S_ISDIR(st.st_mode)) {
    e.fehler = ENOTDIR;
    return e;
  }
  // What is there now: a folder or a special file is left alone.
  if (::fstatat(ordnerFd.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISDIR(st.st_mode)) e.fehler = EISDIR;
    else if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) e.fehler = EACCES;
    if (e.fehler != 0) return e;
  } else if (errno != ENOENT) {
    e.fehler = errno;
    return e;
  }

  std::string neuName;
  Fd datei(neueDatei(ordnerFd.fd, name, neuName));
  if (datei.fd < 0) {
    e.fehler = errno;
    return e;
  }
  int fehler = schreiber(datei.fd);
  if (fehler == 0 && ::fchmod(datei.fd, 0666 & ~umaske()) != 0) fehler = errno;
  if (fehler == 0 && ::fsync(datei.fd) != 0 && errno != EINVAL) fehler = errno;
  if (fehler == 0) {
    const int fd = datei.fd;
    datei.fd = -1;
    if (::close(fd) != 0) fehler = errno;
  }
  if (fehler == 0 && ::renameat(ordnerFd.fd, neuName.c_str(), ordnerFd.fd, name.c_str()) != 0)
    fehler = errno;
  if (fehler != 0) {
    ::unlinkat(ordnerFd.fd, neuName.c_str(), 0);
    e.fehler = fehler;
  }
  return e;
}

int SchreibeAlles(int fd, std::string_view text) {
  std::size_t fertig = 0;
  while (fertig < text.size()) {
    const ssize_t n = ::write(fd, text.data() + fertig, text.size() - fertig);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    fertig += static_cast<std::size_t>(n);
  }
  return 0;
}

Ersetzung ErsetzeDatei(const std::string& ziel, const std::string& inhalt, bool eigenerOrdner) {
  return ErsetzeDatei(
      ziel,
      [&inhalt](int fd) { return SchreibeAlles(fd, inhalt); },
      eigenerOrdner);
}

} // namespace basis
