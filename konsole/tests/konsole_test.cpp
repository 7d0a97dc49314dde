#include "konsole/ausgabe.h"
#include "numerik/konsole.h"
#include "numerik/typen.h"
#include "konsole/polynome.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Exact binary64 values of the four evaluations.
TEST(Polylang, ErgebnisseBitgenau) {
  const auto e = konsole::BerechnePolylang();
  EXPECT_EQ(e.single, 1.1726039400531787);
  EXPECT_EQ(e.doppelt, 1.1726039400531787);
  EXPECT_EQ(e.extended, 1.1726039400531787);
  EXPECT_EQ(e.extended2, -2.3611832414348226e21);
}

TEST(Polykurz, ErgebnisseBitgenau) {
  const auto e = konsole::BerechnePolykurz();
  EXPECT_EQ(e.single, -2.1778071482940062e40);
  EXPECT_EQ(e.doppelt, -2.1778071482940062e40);
  EXPECT_EQ(e.extended, -2.1778071482940062e40);
  EXPECT_EQ(e.extended2, 0.0);
  EXPECT_FALSE(std::signbit(e.extended2));
}

// Wider intermediates would give other numbers: the 80-bit evaluation of the
// direct form is the windowed programs' 5,76460752303423E17.
TEST(Polylang, ErweiterteZwischenwerteGebenAnderesErgebnis) {
  const num::Extended a = 77617, b = 33096;
  const num::Extended f = num::Extended(333.75) * b * b * b * b * b * b +
                          a * a * (11 * a * a * b * b - b * b * b * b * b * b - 121 * b * b * b * b - 2) +
                          num::Extended(5.5) * b * b * b * b * b * b * b * b + a / (2 * b);
  EXPECT_NE(static_cast<double>(f), konsole::BerechnePolylang().doppelt);
}

// Table: format, value, expected text.
TEST(KonsolenFormat, DreistelligerExponent) {
  struct Fall {
    const char* format;
    double wert;
    const char* text;
  } faelle[] = {
      {"%e", 1e17, "1.000000e+017"},
      {"%e", 1e-5, "1.000000e-005"},
      {"%e", 0.0, "0.000000e+000"},
      {"%e", -2.1778071482940062e40, "-2.177807e+040"},
      {"%e", 1e300, "1.000000e+300"},
      {"%10.8e", 1.1726039400531787, "1.17260394e+000"},
      {"%19.15e", -2.3611832414348226e21, "-2.361183241434823e+021"},
      {"[%14.3e]", 2.5, "[    2.500e+000]"},
      {"[%-14.3e]", 2.5, "[2.500e+000    ]"},
      {"100%% %e", 1.0, "100% 1.000000e+000"},
  };
  for (const auto& f : faelle) EXPECT_EQ(num::KonsolenFormat(f.format, f.wert), f.text) << f.format;
}

std::string lauf(void (*schreibe)(std::FILE*)) {
  char* buf = nullptr;
  size_t n = 0;
  std::FILE* f = open_memstream(&buf, &n);
  schreibe(f);
  std::fclose(f);
  std::string s(buf, n);
  free(buf);
  return s;
}

TEST(Ausgabe, ZeilenzahlUndUmlautByte) {
  const std::string lang = lauf(konsole::SchreibePolylang);
  const std::string kurz = lauf(konsole::SchreibePolykurz);
  EXPECT_EQ(std::count(lang.begin(), lang.end(), '\n'), 13);
  EXPECT_EQ(std::count(kurz.begin(), kurz.end(), '\n'), 8);
  EXPECT_NE(lang.find("L\xF6sung:"), std::string::npos);
}

// What the wait consumes: polylang skips blank lines and reads one word,
// polykurz reads exactly one line.
TEST(Warten, WortUndZeile) {
  struct Fall {
    void (*warte)(std::FILE*);
    const char* eingabe;
    const char* rest;
  } faelle[] = {
      {konsole::WarteAufWort, "\n\n  wort rest", " rest"},
      {konsole::WarteAufWort, "\r\n\twort\nweiter", "\nweiter"},
      {konsole::WarteAufWort, "\n\n\n", ""},
      {konsole::WarteAufWort, "", ""},
      {konsole::WarteAufZeile, "\nzweite", "zweite"},
      {konsole::WarteAufZeile, "eins\nzwei", "zwei"},
      {konsole::WarteAufZeile, "ohne Zeilenende", ""},
  };
  for (const auto& f : faelle) {
    std::string ein = f.eingabe;
    std::FILE* s = fmemopen(ein.data(), ein.size() + (ein.empty() ? 1 : 0), "r");
    if (ein.empty()) s = fmemopen(const_cast<char*>(" "), 0, "r");
    ASSERT_NE(s, nullptr);
    f.warte(s);
    std::string rest;
    for (int c; (c = std::getc(s)) != EOF;) rest += static_cast<char>(c);
    std::fclose(s);
    EXPECT_EQ(rest, f.rest) << f.eingabe;
  }
}

// The real programs end with status 0 when their output has no reader: a
// pipe whose reader has gone (as "polylang | head -c1" leaves it) or a closed
// descriptor. Any other failed write (a full device) ends with status 1 and
// a German message on standard error. SIGPIPE has its default action in the
// child, as in a shell.
TEST(Programme, AusgabeOhneLeserKeinFehlerVollesGeraetFehler) {
#if defined(__EMSCRIPTEN__)
  // A WebAssembly program starts no processes: the test
  // konsole_ausgabe_ohne_leser runs the same cases through the shell.
  GTEST_SKIP() << "WebAssembly startet keine Prozesse";
#else
  enum class Ausgabe { PipeOhneLeser,
                       VollesGeraet,
                       Geschlossen };
  struct Fall {
    const char* programm;
    Ausgabe ausgabe;
    const char* wohin;
    int status;
    const char* meldung; // on standard error
  };
  // program | where its standard output goes | exit status | message
  const Fall faelle[] = {
      {POLYLANG, Ausgabe::PipeOhneLeser, "pipe without reader", 0, ""},
      {POLYKURZ, Ausgabe::PipeOhneLeser, "pipe without reader", 0, ""},
      {POLYLANG, Ausgabe::VollesGeraet, "/dev/full", 1, "polylang: Fehler beim Schreiben der Ausgabe: Disk voll\n"},
      {POLYKURZ, Ausgabe::VollesGeraet, "/dev/full", 1, "polykurz: Fehler beim Schreiben der Ausgabe: Disk voll\n"},
      {POLYLANG, Ausgabe::Geschlossen, "closed", 0, ""},
      {POLYKURZ, Ausgabe::Geschlossen, "closed", 0, ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.programm) + ", output " + f.wohin);
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_addopen(&aktionen, 0, "/dev/null", O_RDONLY, 0);
    int fehlerRohr[2] = {-1, -1};
    ASSERT_EQ(::pipe2(fehlerRohr, O_CLOEXEC), 0);
    posix_spawn_file_actions_adddup2(&aktionen, fehlerRohr[1], 2);
    int rohr[2] = {-1, -1};
    switch (f.ausgabe) {
    case Ausgabe::PipeOhneLeser:
      ASSERT_EQ(::pipe2(rohr, O_CLOEXEC), 0);
      ::close(rohr[0]);
      posix_spawn_file_actions_adddup2(&aktionen, rohr[1], 1);
      break;
    case Ausgabe::VollesGeraet:
      posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/full", O_WRONLY, 0);
      break;
    case Ausgabe::Geschlossen:
      posix_spawn_file_actions_addclose(&aktionen, 1);
      break;
    }
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t standard;
    sigemptyset(&standard);
    sigaddset(&standard, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &standard);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    // Cross-built programs run under their emulator (PROGRAMM_EMULATOR).
    const std::string emulator = PROGRAMM_EMULATOR;
    std::vector<char*> argv;
    if (!emulator.empty()) argv.push_back(const_cast<char*>(emulator.c_str()));
    argv.push_back(const_cast<char*>(f.programm));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int fehler = posix_spawnp(&pid, argv[0], &aktionen, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    posix_spawnattr_destroy(&attr);
    if (rohr[1] >= 0) ::close(rohr[1]);
    ::close(fehlerRohr[1]);
    ASSERT_EQ(fehler, 0);
    std::string meldung;
    char puffer[256];
    for (ssize_t n; (n = ::read(fehlerRohr[0], puffer, sizeof puffer)) > 0;) meldung.append(puffer, static_cast<std::size_t>(n));
    ::close(fehlerRohr[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), f.status);
    }
    EXPECT_EQ(meldung, f.meldung);
  }
#endif
}

} // namespace
