// Vudari started with a settings file of the largest size the reader takes
// (16 MiB) beside it, in three shapes: the process's peak memory until its
// first window is painted, against the same start without the file, grows by
// at most three times the file.
#include "einstellungen/profil.h"
#include "testhilfe/tempordner.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Peak resident memory in KiB of the program `programm` until
// its first paint (the start probe ends it there); -1 when it failed.
long Spitze(const std::string& programm) {
  std::fflush(stdout); // else the child would write this process's buffer again
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("LD_PRELOAD", START_SONDE, 1);
    if (std::freopen("/dev/null", "w", stdout) == nullptr) ::_exit(126);
    ::execl(programm.c_str(), programm.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  struct rusage ru {};
  if (pid < 0 || ::wait4(pid, &status, 0, &ru) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  return ru.ru_maxrss;
}

// The least of a few starts: other work on the machine only adds.
long KleinsteSpitze(const std::string& programm) {
  long kleinste = -1;
  for (int i = 0; i < 3; ++i) {
    const long s = Spitze(programm);
    if (s >= 0 && (kleinste < 0 || s < kleinste)) kleinste = s;
  }
  return kleinste;
}

struct Form {
  const char* name;
  std::string (*zeile)(std::size_t nr);
};

// shape | line nr of the file
const Form kFormen[] = {
    {"gleiche Zeilen ohne Gleichheitszeichen",
     [](std::size_t nr) { return std::string(nr == 0 ? "[Allgemein]\n" : "a\n"); }},
    {"Name=Wert, jeder Name einmal",
     [](std::size_t nr) {
       const std::string n = std::to_string(nr);
       return (nr % 50 == 0 ? "[Abschnitt" + n + "]\n" : std::string()) + "Schluessel" + n + "=" + n + "\n";
     }},
    {"nur Abschnittsköpfe", [](std::size_t) { return std::string("[Allgemein]\n"); }},
};

TEST(StartSpeicher, HoechstensDreimalDieEinstellungsdatei) {
  testhilfe::TempOrdner t;
  const std::string programm = t / "vudari";
  std::filesystem::copy_file(VUDARI_PROGRAMM, programm);
  const long ohne = KleinsteSpitze(programm);
  ASSERT_GT(ohne, 0) << "Vudari startete nicht";
  for (const Form& f : kFormen) {
    SCOPED_TRACE(f.name);
    // Written and freed before the starts: a child begins with its parent's
    // peak.
    std::size_t groesse = 0;
    {
      std::string bytes;
      for (std::size_t nr = 0;; ++nr) {
        const std::string z = f.zeile(nr);
        if (bytes.size() + z.size() > basis::kProfilDateiMax) break;
        bytes += z;
      }
      std::ofstream(t / "KRT.INI", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      groesse = bytes.size();
    }
    const long mit = KleinsteSpitze(programm);
    ASSERT_GT(mit, 0) << "Vudari startete nicht";
    const double mehr = static_cast<double>(mit - ohne) / 1024, datei = static_cast<double>(groesse) / (1 << 20);
    std::printf("%s: %.1f MiB mehr beim Start, Datei %.1f MiB\n", f.name, mehr, datei);
    EXPECT_LE(mehr, 3 * datei);
  }
}

} // namespace
