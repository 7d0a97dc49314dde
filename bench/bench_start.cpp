// Start-up of the five windowed programs under Xvfb: the time from starting
// the process to the first painted and flushed window, against an empty Qt
// window started the same way in the same run. The programs run in the layout
// of an installed package (bin/, share/genauigkeit/beispiele/) with a full
// settings file in the program directory and in the user's config folder.
// A preloaded probe (start_sonde.cpp) reports the moment of the first frame.
#include "bestzeiten.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Programm {
  const char* name;   // benchmark name
  const char* quelle; // the built program
  std::string pfad;   // its copy in the installed layout
};

std::vector<Programm> programme = {
    {"Leeres_Fenster", START_LEER, {}},
    {"Ausloeschung", START_AUSLOESCHUNG, {}},
    {"Vudari", START_VUDARI, {}},
    {"Davadur", START_DAVADUR, {}},
    {"Stufenform", START_STUFENFORM, {}},
    {"Genauigkeitslupe", START_LUPE, {}},
};

// Fastest processor time of each program's process (user and system) up to
// its first frame: steadier than the wall clock on a shared machine, but
// without the X server's share.
std::map<std::string, double> prozessorzeit;

long long jetzt() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Starts the program and waits for its probe; seconds to the first frame,
// or a negative value when no frame came within 30 s. `cpu`: the process's
// processor time in seconds.
double startzeit(const std::string& pfad, double* cpu = nullptr) {
  int rohr[2];
  if (::pipe2(rohr, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  posix_spawn_file_actions_adddup2(&aktionen, rohr[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&aktionen, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(pfad.c_str()), nullptr};
  pid_t pid = 0;
  const long long anfang = jetzt();
  const int fehler = ::posix_spawn(&pid, pfad.c_str(), &aktionen, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&aktionen);
  ::close(rohr[1]);
  if (fehler != 0) {
    ::close(rohr[0]);
    return -1;
  }
  std::string text;
  pollfd p{rohr[0], POLLIN, 0};
  char puffer[64];
  while (text.find('\n') == std::string::npos && ::poll(&p, 1, 30000) > 0) {
    const ssize_t n = ::read(rohr[0], puffer, sizeof puffer);
    if (n <= 0) break;
    text.append(puffer, static_cast<std::size_t>(n));
  }
  ::close(rohr[0]);
  ::kill(pid, SIGKILL); // the probe ends the program itself; this is for a hang
  rusage r{};
  ::wait4(pid, nullptr, 0, &r);
  if (cpu != nullptr)
    *cpu = static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           1e-6 * static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec);
  if (text.find('\n') == std::string::npos) return -1;
  return static_cast<double>(std::atoll(text.c_str()) - anfang) * 1e-9;
}

void Start(benchmark::State& st, const Programm* p) {
  for (auto _ : st) {
    double cpu = 0;
    const double s = startzeit(p->pfad, &cpu);
    if (s < 0) {
      st.SkipWithError("kein Fenster gezeichnet");
      break;
    }
    st.SetIterationTime(s);
    const auto it = prozessorzeit.find(p->name);
    prozessorzeit[p->name] = it == prozessorzeit.end() ? cpu : std::min(it->second, cpu);
  }
}

// The installed layout in a fresh folder, and the environment of its user.
fs::path richteEin() {
  std::string muster = (fs::temp_directory_path() / "bench_start_XXXXXX").string();
  if (::mkdtemp(muster.data()) == nullptr) std::exit(1);
  const fs::path wurzel = muster;
  const fs::path bin = wurzel / "usr/bin";
  const fs::path beispiele = wurzel / "usr/share" / SUITE_PAKET / "beispiele";
  const fs::path config = wurzel / "home/.config" / SUITE_PAKET;
  for (const fs::path& o : {bin, beispiele, config}) fs::create_directories(o);
  for (Programm& p : programme) {
    p.pfad = (bin / (std::string(SUITE_PAKET) + "-" + fs::path(p.quelle).filename().string())).string();
    fs::copy_file(p.quelle, p.pfad, fs::copy_options::overwrite_existing);
  }
  std::string liste = START_BEISPIELE;
  for (std::size_t a = 0; a < liste.size();) {
    std::size_t e = liste.find(':', a);
    if (e == std::string::npos) e = liste.size();
    const fs::path d = liste.substr(a, e - a);
    fs::copy_file(d, beispiele / d.filename(), fs::copy_options::overwrite_existing);
    a = e + 1;
  }
  fs::copy_file(START_KRT_INI, bin / "KRT.INI");
  fs::copy_file(START_KRT_INI, config / "KRT.INI");

  ::setenv("HOME", (wurzel / "home").c_str(), 1);
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("QT_QPA_PLATFORM"); // the X server's window system, not offscreen
  ::setenv("LD_PRELOAD", START_SONDE, 1);
  if (::chdir((wurzel / "home").c_str()) != 0) std::exit(1);
  return wurzel;
}

} // namespace

int main(int argc, char** argv) {
  // A fresh X server of our own, unless one is given.
  if (std::getenv("BENCH_START_X") == nullptr) {
    ::setenv("BENCH_START_X", "1", 1);
    std::vector<char*> a = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                            const_cast<char*>("-s"), const_cast<char*>("-screen 0 1280x1024x24")};
    const std::string selbst = fs::canonical("/proc/self/exe").string();
    a.push_back(const_cast<char*>(selbst.c_str()));
    for (int i = 1; i < argc; ++i) a.push_back(argv[i]);
    a.push_back(nullptr);
    ::execvp("xvfb-run", a.data());
    std::perror("xvfb-run");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  const fs::path wurzel = richteEin();

  // Once each unmeasured: fonts and libraries into the caches.
  for (const Programm& p : programme) {
    if (startzeit(p.pfad) < 0) {
      std::fprintf(stderr, "%s zeichnet kein Fenster\n", p.name);
      return 1;
    }
  }
  // Single starts, interleaved; the fastest of each counts.
  for (int runde = 0; runde < 10; ++runde)
    for (const Programm& p : programme)
      benchmark::RegisterBenchmark(p.name, Start, &p)
          ->Iterations(1)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
  suite_bench::Bestzeiten bericht;
  benchmark::RunSpecifiedBenchmarks(&bericht);
  benchmark::Shutdown();
  std::error_code f;
  fs::remove_all(wurzel, f);

  std::printf("\nStart bis zum ersten gezeichneten Fenster (Xvfb), gegen ein leeres Qt-Fenster:\n");
  const std::string leer = programme.front().name;
  // The goal is the time a user waits. The processor time is for
  // information: the empty window loads no fonts and shapes no text, so
  // every program's share of it is larger.
  const auto zeile = [&](const char* art, const std::map<std::string, double>& m, const std::string& name,
                         const char* ziel) {
    if (!m.count(name) || !m.count(leer)) return false;
    std::printf("%-16s %-9s %8.1f ms / %8.1f ms = %.2f  (%s)\n", name.c_str(), art, 1e3 * m.at(name),
                1e3 * m.at(leer), m.at(name) / m.at(leer), ziel);
    return true;
  };
  bool vollstaendig = true;
  for (const Programm& p : programme) {
    if (p.name == leer) continue;
    vollstaendig = zeile("Echtzeit", bericht.echt, p.name, "Ziel <= 1.5") && vollstaendig;
    zeile("CPU", prozessorzeit, p.name, "zur Auskunft");
  }
  return vollstaendig ? 0 : 1;
}
