#include "basis/shell.h"
#include "basis/basis.h"
#include "einstellungen/pfade.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>

namespace basis {

namespace {

// errno of a failed look at a file -> the shell's code.
int codeVon(int fehler) {
  switch (fehler) {
  case ENOENT: return 2;
  case ENOTDIR:
  case ENAMETOOLONG:
  case ELOOP: return 3;
  case EACCES:
  case EPERM: return 5;
  default: return 2;
  }
}

bool istVerzeichnis(const std::string& pfad) {
  struct stat st {};
  return ::stat(pfad.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A file the system can run: regular, executable, an ELF binary or a "#!"
// script. A text file that merely carries the execute bit (as on a FAT
// stick) is a document.
bool istProgramm(const std::string& pfad, const struct stat& st) {
  if (!S_ISREG(st.st_mode) || ::access(pfad.c_str(), X_OK) != 0) return false;
  const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == EACCES; // execute-only
  char kopf[4] = {};
  const ssize_t n = ::read(fd, kopf, sizeof kopf);
  ::close(fd);
  return (n == 4 && std::memcmp(kopf, "\x7f"
                                      "ELF",
                                4) == 0) ||
         (n >= 2 && kopf[0] == '#' && kopf[1] == '!');
}

// Starts programs with posix_spawn: paths and arguments go to the child as
// the bytes they are, also where they are not valid UTF-8 (a QString would
// lose such bytes).
class EchterStarter final : public Starter {
public:
  std::string SucheProgramm(const std::string& name) override {
    if (name.empty() || name.find('/') != std::string::npos) return {};
    const char* suchpfad = std::getenv("PATH");
    const std::string liste = suchpfad ? suchpfad : "/usr/local/bin:/usr/bin:/bin";
    for (std::size_t anfang = 0;;) {
      const std::size_t ende = liste.find(':', anfang);
      const std::string ordner = liste.substr(anfang, ende == std::string::npos ? ende : ende - anfang);
      // Only absolute folders: an empty entry would mean the current one.
      if (!ordner.empty() && ordner.front() == '/') {
        const std::string p = AddBackslash(ordner) + name;
        struct stat st {};
        if (::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0)
          return p;
      }
      if (ende == std::string::npos) return {};
      anfang = ende + 1;
    }
  }

  int Starte(const std::string& programm, const std::vector<std::string>& argumente,
             const std::string& verzeichnis) override {
    pid_t pid = 0;
    const int code = spawne(programm, argumente, verzeichnis, pid);
    if (code == kShellErfolg) sammleSpaeter(pid);
    return code;
  }

  int StarteOeffner(const std::string& programm, const std::vector<std::string>& argumente,
                    const std::string& verzeichnis) override {
    pid_t pid = 0;
    const int code = spawne(programm, argumente, verzeichnis, pid);
    if (code != kShellErfolg) return code;
    const auto ende = std::chrono::steady_clock::now() + OeffnerFrist();
    // On the window's thread the window keeps painting while we wait; user
    // input waits until the result is known, so no second click starts
    // another opener meanwhile.
    QCoreApplication* app = QCoreApplication::instance();
    const bool fensterThread = app && app->thread() == QThread::currentThread();
    for (;;) {
      int status = 0;
      const pid_t r = ::waitpid(pid, &status, WNOHANG);
      if (r == pid) return OeffnerCode(status);
      if (r < 0 && errno != EINTR) return kShellErfolg; // collected elsewhere: no result to judge
      if (std::chrono::steady_clock::now() >= ende) break;
      if (fensterThread) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Still running (some openers stay until the viewer is closed): started.
    sammleSpaeter(pid);
    return kShellErfolg;
  }

private:
  // The child is not waited for by anyone else: collected when it ends, so
  // it leaves no zombie.
  static void sammleSpaeter(pid_t pid) {
    std::thread([pid] {
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  }

  // Starts the program detached; kShellErfolg with its pid, or a code.
  static int spawne(const std::string& programm, const std::vector<std::string>& argumente,
                    const std::string& verzeichnis, pid_t& pid) {
    // A missing or not executable program is told before the start too: an
    // emulator in user mode (qemu) may report a failed exec in the child as a
    // started program.
    struct stat vorher {};
    if (::stat(programm.c_str(), &vorher) != 0) return codeVon(errno);
    if (::access(programm.c_str(), X_OK) != 0) return 5;

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(programm.c_str()));
    for (const std::string& a : argumente) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t aktionen;
    posix_spawnattr_t attribute;
    if (posix_spawn_file_actions_init(&aktionen) != 0) return 0;
    if (posix_spawnattr_init(&attribute) != 0) {
      posix_spawn_file_actions_destroy(&aktionen);
      return 0;
    }
    int fehler = 0;
    if (!verzeichnis.empty()) fehler = posix_spawn_file_actions_addchdir_np(&aktionen, verzeichnis.c_str());
    // Detached like a program started from the desktop: its own session, no
    // blocked signals, default actions (SIGPIPE is ignored here).
    sigset_t leer, standard;
    sigemptyset(&leer);
    sigemptyset(&standard);
    sigaddset(&standard, SIGPIPE);
    if (fehler == 0) fehler = posix_spawnattr_setsigmask(&attribute, &leer);
    if (fehler == 0) fehler = posix_spawnattr_setsigdefault(&attribute, &standard);
    if (fehler == 0)
      fehler = posix_spawnattr_setflags(&attribute, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK |
                                                        POSIX_SPAWN_SETSIGDEF);
    if (fehler == 0) fehler = posix_spawn(&pid, programm.c_str(), &aktionen, &attribute, argv.data(), environ);
    posix_spawnattr_destroy(&attribute);
    posix_spawn_file_actions_destroy(&aktionen);
    if (fehler == 0) return kShellErfolg;
    if (fehler == ENOMEM) return 8;
    // The reason, from the file system.
    struct stat st {};
    if (::stat(programm.c_str(), &st) != 0) return codeVon(errno);
    if (!verzeichnis.empty() && !istVerzeichnis(verzeichnis)) return 3;
    if (::access(programm.c_str(), X_OK) != 0) return 5;
    return 11;
  }
};

std::atomic<std::int64_t> oeffnerFristMs{5000};

EchterStarter& standardStarter() {
  static EchterStarter s;
  return s;
}
Starter* aktuellerStarter = nullptr;

} // namespace

std::chrono::milliseconds OeffnerFrist() { return std::chrono::milliseconds(oeffnerFristMs.load()); }
void SetzeOeffnerFrist(std::chrono::milliseconds frist) { oeffnerFristMs.store(frist.count()); }

int OeffnerCode(int status) {
  if (!WIFEXITED(status)) return 11; // killed: the opener failed
  switch (WEXITSTATUS(status)) {
  case 0: return kShellErfolg;
  case 2: return 2;   // the file does not exist: file not found
  case 3: return 27;  // a tool the opener needs is missing: association incomplete
  case 4: return 31;  // the action failed, e.g. no application for the type: no association
  default: return 11; // 1: syntax error, or an unknown status: the opener is at fault
  }
}

Starter& AktiverStarter() { return aktuellerStarter ? *aktuellerStarter : standardStarter(); }
void SetzeStarter(Starter* s) { aktuellerStarter = s; }

const std::vector<std::string>& TextBetrachter() {
  static const std::vector<std::string> liste = {
      "gnome-text-editor", "gedit", "kwrite", "kate", "mousepad",
      "xed", "pluma", "featherpad", "leafpad"};
  return liste;
}

int ShellAusfuehren(const std::string& fileName, const std::string& parameters,
                    const std::string& directory) {
  constexpr auto npos = std::string::npos;
  std::vector<std::string> argumente;
  if (!parameters.empty()) argumente.push_back(parameters);

  // The working directory, absolute, so a relative file is found in it.
  std::string verzeichnis = directory;
  if (!verzeichnis.empty()) {
    if (verzeichnis.find('\0') != npos) return 3;
    struct stat st {};
    if (::stat(verzeichnis.c_str(), &st) != 0) return errno == EACCES ? 5 : 3;
    if (!S_ISDIR(st.st_mode)) return 3;
    if (verzeichnis.front() != '/') {
      const std::string aktuell = AktuellesVerzeichnis();
      if (aktuell.empty()) return 3;
      verzeichnis = AddBackslash(aktuell) + verzeichnis;
    }
  }
  if (fileName.empty() || fileName.find('\0') != npos) return 2;

  Starter& s = AktiverStarter();
  if (GrossAZ(fileName) == "NOTEPAD.EXE") {
    for (const std::string& name : TextBetrachter()) {
      const std::string p = s.SucheProgramm(name);
      if (!p.empty()) return s.Starte(p, argumente, verzeichnis);
    }
    // None of them: the desktop's opener shows the file in the program
    // registered for its type (for a text file, the plain-text viewer).
    // Without a file or an opener nothing can show it.
    if (parameters.empty() || parameters.find('\0') != npos) return 2;
    const std::string oeffner = s.SucheProgramm("xdg-open");
    if (oeffner.empty()) return 2;
    std::string datei = parameters;
    if (datei.front() != '/') {
      const std::string ordner = verzeichnis.empty() ? AktuellesVerzeichnis() : verzeichnis;
      if (ordner.empty()) return 3;
      datei = AddBackslash(ordner) + datei;
    }
    // The full path, so the opener never takes the name for an option.
    return s.StarteOeffner(oeffner, {datei}, verzeichnis);
  }

  // A bare name is a program in PATH first, else a file in the directory.
  if (fileName.find('/') == npos) {
    const std::string p = s.SucheProgramm(fileName);
    if (!p.empty()) return s.Starte(p, argumente, verzeichnis);
  }
  std::string pfad = fileName;
  if (pfad.front() != '/') {
    const std::string ordner = verzeichnis.empty() ? AktuellesVerzeichnis() : verzeichnis;
    if (ordner.empty()) return 3;
    pfad = AddBackslash(ordner) + pfad;
  }

  struct stat st {};
  if (::stat(pfad.c_str(), &st) != 0) {
    const int fehler = errno;
    if (fehler == ENOENT && !istVerzeichnis(DateiVerzeichnis(pfad))) return 3;
    return codeVon(fehler);
  }
  if (istProgramm(pfad, st)) return s.Starte(pfad, argumente, verzeichnis);

  const int lesbar = S_ISDIR(st.st_mode) ? (R_OK | X_OK) : R_OK;
  if (::access(pfad.c_str(), lesbar) != 0) return 5;
  const std::string oeffner = s.SucheProgramm("xdg-open");
  if (oeffner.empty()) return 31;
  // The full path, so the opener never takes the name for an option.
  return s.StarteOeffner(oeffner, {pfad}, verzeichnis);
}

std::optional<std::string> ShellFehlerText(int r, const std::string& fileName) {
  if (static_cast<std::uint32_t>(r) > 32) return std::nullopt;
  const std::string kopf = "Fehler beim Aufruf der Datei/des Programms\r\n" + fileName;
  const char* grund = nullptr;
  switch (r) {
  case 0:
  case 8: grund = "Zu wenig Speicher"; break;
  case 2: {
    const std::string endung = GrossAZ(DateiEndung(fileName));
    if (endung != ".EXE" && endung != ".COM") return std::nullopt;
    grund = "Das Programm existiert nicht";
    break;
  }
  case 3: grund = "Der Pfad wurde nicht gefunden"; break;
  case 5: grund = "Auf das Programm konnte nicht zugegriffen werden. Zugriffsverweigerung"; break;
  case 11: grund = "Das Programm ist fehlerhaft"; break;
  case 26: grund = "Zugriff verweigert. A sharing violation occurred."; break;
  case 27: grund = "Die Dateizuordnung ist fehlerhaft oder nicht vorhanden"; break;
  case 28:
  case 29:
  case 30: grund = "DDE Fehler"; break;
  case 31: grund = "Für diese Datei existiert keine Verknüpfung"; break;
  case 32: grund = "Die DLL konnte nicht gefunden werden"; break;
  default: return kopf;
  }
  return kopf + "\r\n" + grund;
}

int ShellOpen(const std::string& fileName, const std::string& parameters,
              const std::string& directory, int /*showCmd: no counterpart*/) {
  int r;
  try {
    r = ShellAusfuehren(fileName, parameters, directory);
  } catch (const std::bad_alloc&) {
    r = 8;
  } catch (...) {
    r = 0;
  }
  try {
    if (const auto text = ShellFehlerText(r, fileName)) ErrorBox("Fehler", *text);
  } catch (...) {
    // The result still tells the caller.
  }
  return r;
}

} // namespace basis
