// Reading a settings file of the largest size the reader takes (16 MiB), in
// three shapes: ordinary sections of keys, one section of one-letter keys,
// and section headers only. Prints, measured in this run, the processor time
// of one read against copying the same bytes from the file, and the peak
// memory of one read (in a child process) against the file size.
#include "bestzeiten.h"
#include "einstellungen/profil.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Form {
  const char* name;
  std::string (*zeile)(std::size_t nr);
};

// shape | line nr of the file
const Form kFormen[] = {
    {"Abschnitte_mit_Schluesseln",
     [](std::size_t nr) {
       const std::string n = std::to_string(nr);
       return (nr % 50 == 0 ? "[Abschnitt" + n + "]\n" : std::string()) + "Schluessel" + n + " = Wert " + n + "\n";
     }},
    {"Einbuchstabige_Schluessel",
     [](std::size_t nr) { return std::string(nr == 0 ? "[S]\n" : "a\n"); }},
    {"Nur_Abschnitte", [](std::size_t) { return std::string("[S]\n"); }},
};

std::string gOrdner;

std::string Datei(const Form& f) { return gOrdner + "/" + f.name + ".ini"; }

void Schreibe(const Form& f) {
  std::string bytes;
  for (std::size_t nr = 0;; ++nr) {
    const std::string z = f.zeile(nr);
    if (bytes.size() + z.size() > basis::kProfilDateiMax) break;
    bytes += z;
  }
  std::ofstream(Datei(f), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Kopieren(benchmark::State& st, const Form* f) {
  for (auto _ : st) {
    std::ifstream ein(Datei(*f), std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(ein.tellg()), '\0');
    ein.seekg(0);
    ein.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    benchmark::DoNotOptimize(bytes.data());
  }
}

void Lesen(benchmark::State& st, const Form* f) {
  for (auto _ : st) {
    const auto p = basis::Profil::AusDatei(Datei(*f));
    if (!p) st.SkipWithError("nicht gelesen");
    benchmark::DoNotOptimize(p->ReadInteger("S", "a", 0));
  }
}

// Peak resident memory in KiB of a child that runs `lesen` (or nothing).
long Spitze(bool lesen, const Form& f) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (lesen) {
      const auto p = basis::Profil::AusDatei(Datei(f));
      ::_exit(p ? 0 : 1);
    }
    ::_exit(0);
  }
  int status = 0;
  struct rusage ru {};
  if (pid < 0 || ::wait4(pid, &status, 0, &ru) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  return ru.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
  char muster[] = "/tmp/bench_einstellungen_XXXXXX";
  if (::mkdtemp(muster) == nullptr) return 1;
  gOrdner = muster;
  for (const Form& f : kFormen) {
    Schreibe(f);
    benchmark::RegisterBenchmark((std::string("Kopieren/") + f.name).c_str(), Kopieren, &f)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Lesen/") + f.name).c_str(), Lesen, &f)
        ->Unit(benchmark::kMillisecond);
  }
  // Memory first, while this process is small: a child starts with its
  // parent's peak.
  std::vector<double> speicher;
  for (const Form& f : kFormen) {
    const long leer = Spitze(false, f), voll = Spitze(true, f);
    speicher.push_back(static_cast<double>(voll - leer) / 1024);
  }
  benchmark::Initialize(&argc, argv);
  suite_bench::Bestzeiten r;
  benchmark::RunSpecifiedBenchmarks(&r);

  const double mib = static_cast<double>(basis::kProfilDateiMax) / (1u << 20);
  for (std::size_t i = 0; i < std::size(kFormen); ++i) {
    const Form& f = kFormen[i];
    const std::string n = f.name;
    const double ref = r.cpu["Kopieren/" + n];
    const double lesen = r.cpu["Lesen/" + n];
    std::printf("KRT.INI %.0f MiB, %s: Lesen %.0f ms = %.1f x Kopieren der Bytes   Spitzenspeicher: %.0f MiB = %.1f x Dateigroesse\n",
                mib, f.name, lesen * 1000, ref > 0 ? lesen / ref : 0.0,
                speicher[i], speicher[i] / mib);
  }
  std::filesystem::remove_all(gOrdner);
  return 0;
}
