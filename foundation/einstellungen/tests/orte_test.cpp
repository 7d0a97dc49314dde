// Places of a program run from its build folder and of an installed one:
// XDG folders, the settings files and their order, the help folder, the
// start folder for equation files, the creation of the user's folders.
#include "einstellungen/orte.h"
#include "einstellungen/profil.h"
#include "numerik/fehler.h"
#include "testhilfe/tempordner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>

namespace basis {
namespace {

namespace fs = std::filesystem;

// An environment of exactly these variables.
Umgebung umgebung(std::map<std::string, std::string> werte) {
  return [werte](const std::string& name) -> std::optional<std::string> {
    const auto it = werte.find(name);
    if (it == werte.end()) return std::nullopt;
    return it->second;
  };
}

struct XdgFall {
  std::map<std::string, std::string> umgebung;
  const char* erwartet;
};

// environment | XdgOrdner("XDG_DATA_HOME", ".local/share")
const XdgFall kXdgFaelle[] = {
    {{{"HOME", "/home/a"}}, "/home/a/.local/share/"},
    {{{"HOME", "/home/a/"}}, "/home/a/.local/share/"},
    {{{"HOME", "/home/a"}, {"XDG_DATA_HOME", "/daten"}}, "/daten/"},
    {{{"HOME", "/home/a"}, {"XDG_DATA_HOME", "/daten/"}}, "/daten/"},
    {{{"HOME", "/home/a"}, {"XDG_DATA_HOME", ""}}, "/home/a/.local/share/"},      // empty: unset
    {{{"HOME", "/home/a"}, {"XDG_DATA_HOME", "daten"}}, "/home/a/.local/share/"}, // relative: ignored
    {{{"XDG_DATA_HOME", "/daten"}}, "/daten/"},
    {{}, ""}, // no home at all
    {{{"HOME", "relativ"}}, ""},
    {{{"HOME", "/"}}, "/.local/share/"},
};

TEST(XdgOrdner, Tabelle) {
  for (const XdgFall& f : kXdgFaelle) {
    std::string beschreibung;
    for (const auto& [k, v] : f.umgebung) beschreibung += k + "=" + v + " ";
    EXPECT_EQ(XdgOrdner("XDG_DATA_HOME", ".local/share", umgebung(f.umgebung)), f.erwartet)
        << beschreibung;
  }
}

TEST(ProzessUmgebung, HomeIstImmerAbsolut) {
  const auto home = ProzessUmgebung("HOME");
  ASSERT_TRUE(home.has_value());
  EXPECT_EQ(home->front(), '/');
  EXPECT_FALSE(ProzessUmgebung("GENAUIGKEIT_GIBT_ES_NICHT").has_value());
}

// A prefix with bin/ and, when installed, share/genauigkeit/beispiele/.
class OrteTest : public ::testing::Test {
protected:
  void SetUp() override { fs::create_directories(wurzel / "usr/bin"); }
  void installiere() { fs::create_directories(wurzel / "usr/share/genauigkeit/beispiele"); }
  std::string bin() const { return wurzel / "usr/bin/"; }
  Orte orte(std::map<std::string, std::string> env = {{"HOME", "/home/a"}}) const {
    return BestimmeOrte(bin(), "../share/genauigkeit", umgebung(std::move(env)));
  }

  testhilfe::TempOrdner wurzel;
};

TEST_F(OrteTest, AusDemBuildOrdner) {
  const Orte o = orte({{"HOME", "/home/a"}, {"XDG_CONFIG_HOME", "/cfg"}});
  EXPECT_FALSE(o.Installiert());
  EXPECT_EQ(o.exeDir, bin());
  EXPECT_EQ(o.datenOrdner, "");
  EXPECT_EQ(o.benutzerEinstellungen, "");
  EXPECT_EQ(o.benutzerDaten, "");
  EXPECT_EQ(Einstellungsdateien(o), std::vector<std::string>{bin() + "KRT.INI"});
  EXPECT_EQ(HilfeOrdner(o), bin());
  EXPECT_EQ(BeispielOrdner(o), bin());
}

TEST_F(OrteTest, Installiert) {
  installiere();
  const Orte o = orte({{"HOME", "/home/a"}, {"XDG_CONFIG_HOME", "/cfg"}});
  ASSERT_TRUE(o.Installiert());
  EXPECT_EQ(o.datenOrdner, wurzel / "usr/share/genauigkeit/");
  EXPECT_EQ(o.benutzerEinstellungen, "/cfg/genauigkeit/");
  EXPECT_EQ(o.benutzerDaten, "/home/a/.local/share/genauigkeit/");
  // The user's file is asked first.
  EXPECT_EQ(Einstellungsdateien(o),
            (std::vector<std::string>{"/cfg/genauigkeit/KRT.INI", bin() + "KRT.INI"}));
  EXPECT_EQ(HilfeOrdner(o), "/home/a/.local/share/genauigkeit/");
}

// Without a home folder there is no user's folder, and no help folder either:
// never the program directory.
TEST_F(OrteTest, InstalliertOhneHome) {
  installiere();
  const Orte o = orte({});
  ASSERT_TRUE(o.Installiert());
  EXPECT_EQ(o.benutzerDaten, "");
  EXPECT_EQ(Einstellungsdateien(o), std::vector<std::string>{bin() + "KRT.INI"});
  EXPECT_EQ(HilfeOrdner(o), "");
}

// A file named like the data folder is no installation.
TEST_F(OrteTest, DatenordnerMussEinOrdnerSein) {
  fs::create_directories(wurzel / "usr/share");
  wurzel.schreibe("usr/share/genauigkeit", "");
  EXPECT_FALSE(orte().Installiert());
}

TEST_F(OrteTest, BeispielOrdner) {
  installiere();
  const std::string beispiele = wurzel / "usr/share/genauigkeit/beispiele/";
  struct Fall {
    const char* dateiImProgrammordner; // nullptr: none
    bool programmordner;
  };
  // a file beside the program | the dialog starts in the program directory
  const Fall faelle[] = {
      {nullptr, false},
      {"liesmich.txt", false},
      {"daten.dat.txt", false},
      {"system.dat", true},
      {"SYSTEM.DAT", true},
  };
  for (const Fall& f : faelle) {
    for (const auto& e : fs::directory_iterator(bin())) fs::remove(e.path());
    if (f.dateiImProgrammordner != nullptr)
      wurzel.schreibe(std::string("usr/bin/") + f.dateiImProgrammordner, "2\n");
    EXPECT_EQ(BeispielOrdner(orte()), f.programmordner ? bin() : beispiele)
        << (f.dateiImProgrammordner ? f.dateiImProgrammordner : "keine Datei");
  }
  // A folder named *.dat is no equation file.
  for (const auto& e : fs::directory_iterator(bin())) fs::remove(e.path());
  fs::create_directory(bin() + "ordner.dat");
  EXPECT_EQ(BeispielOrdner(orte()), beispiele);
  // Installed without examples: the program directory.
  fs::remove(beispiele);
  EXPECT_EQ(BeispielOrdner(orte()), bin());
}

// The user's file wins key by key; what it lacks comes from the program
// directory's file.
TEST_F(OrteTest, EinstellungenBenutzerVorProgrammordner) {
  installiere();
  fs::create_directories(wurzel / "cfg/genauigkeit");
  wurzel.schreibe("cfg/genauigkeit/KRT.INI", "[Allgemein]\nMaxBreiteOptimal=120\n");
  wurzel.schreibe("usr/bin/KRT.INI", "[Allgemein]\nMaxBreiteOptimal=80\nAutoSave=0\n[Schrift]\nTabellenSchriftGroesse=12\n");
  const Orte o = orte({{"HOME", "/home/a"}, {"XDG_CONFIG_HOME", wurzel / "cfg"}});
  const Profil p = Profil::AusDateien(Einstellungsdateien(o));
  EXPECT_EQ(p.ReadInteger("Allgemein", "MaxBreiteOptimal", 0), 120);
  EXPECT_FALSE(p.ReadBool("Allgemein", "AutoSave", true));
  EXPECT_EQ(p.ReadInteger("Schrift", "TabellenSchriftGroesse", 10), 12);
}

class LegeOrdnerAnTest : public ::testing::Test {
protected:
  static unsigned modus(const std::string& pfad) {
    struct stat st {};
    return ::stat(pfad.c_str(), &st) == 0 ? (st.st_mode & 07777u) : 0u;
  }
  testhilfe::TempOrdner t;
};

TEST_F(LegeOrdnerAnTest, NeueOrdnerNurFuerDenBenutzer) {
  const std::string ziel = t / "a/b/genauigkeit/";
  EXPECT_EQ(LegeOrdnerAn(ziel), 0);
  EXPECT_TRUE(fs::is_directory(ziel));
  for (const char* neu : {"a", "a/b", "a/b/genauigkeit"}) EXPECT_EQ(modus(t / neu), 0700u) << neu;
  // An existing folder stays as it is.
  fs::permissions(t / "a", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  EXPECT_EQ(LegeOrdnerAn(t / "a/b"), 0);
  EXPECT_EQ(modus(t / "a"), 0750u);
}

TEST_F(LegeOrdnerAnTest, Fehler) {
  t.schreibe("datei", "x");
  EXPECT_EQ(LegeOrdnerAn(t / "datei"), ENOTDIR);
  EXPECT_EQ(LegeOrdnerAn(t / "datei/unter"), ENOTDIR);
  EXPECT_EQ(LegeOrdnerAn(""), ENOENT);
  EXPECT_EQ(LegeOrdnerAn(std::string("a\0b", 3)), ENOENT);
}

// The help folder of an installed program, made ready: created, or the
// real cause when it cannot be. A data folder the user may not write gives
// "Zugriff verweigert", not "Pfad nicht gefunden" (as root, the check runs in
// a child process as the user "nobody").
TEST_F(LegeOrdnerAnTest, HilfeOrdnerAnlegen) {
  fs::permissions(t.pfad(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::create_directory(t / "nur lesen");
  fs::permissions(t / "nur lesen", fs::perms::owner_read | fs::perms::owner_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
  fs::create_directory(t / "frei");
  fs::permissions(t / "frei", fs::perms::all);
  fs::create_directory(t / "offen");
  fs::permissions(t / "offen", fs::perms::all);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown((t / "offen").c_str(), 65534, 65534), 0);
  }
  const auto orte = [&](const std::string& daten) {
    Orte o;
    o.exeDir = "/opt/krt/bin/";
    o.datenOrdner = "/opt/krt/share/genauigkeit/";
    o.benutzerDaten = daten;
    return o;
  };
  // Code of the I/O error, 1 for another error, 0 when ready.
  const auto ergebnis = [&](const Orte& o, std::string& text) {
    try {
      const std::string ordner = HilfeOrdnerAnlegen(o);
      text = ordner;
      return 0;
    } catch (const num::EAFehler& e) {
      text = e.what();
      return e.code();
    } catch (const num::Fehler& e) {
      text = e.what();
      return 1;
    }
  };
  struct Fall {
    std::string daten;
    int code;
    std::string text;
  };
  const Fall faelle[] = {
      {t / "frei/genauigkeit/", 0, t / "frei/genauigkeit/"},
      {t / "nur lesen/genauigkeit/", 5, "Zugriff verweigert"},
      {"", 3, "Pfad nicht gefunden"},
      {t / "offen/", 1, "Der Ordner " + (t / "offen") + " ist für alle Benutzer beschreibbar und wird nicht benutzt"},
  };
  for (const Fall& f : faelle) {
    std::string text;
    if (::geteuid() != 0) {
      EXPECT_EQ(ergebnis(orte(f.daten), text), f.code) << f.daten;
      EXPECT_EQ(text, f.text) << f.daten;
      continue;
    }
    int rohr[2];
    ASSERT_EQ(::pipe(rohr), 0);
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      ::close(rohr[0]);
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
      const int code = ergebnis(orte(f.daten), text);
      (void)!::write(rohr[1], text.data(), text.size());
      ::_exit(code);
    }
    ::close(rohr[1]);
    char puffer[512];
    for (ssize_t n; (n = ::read(rohr[0], puffer, sizeof puffer)) > 0;) text.append(puffer, static_cast<std::size_t>(n));
    ::close(rohr[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status)) << f.daten;
    EXPECT_EQ(WEXITSTATUS(status), f.code) << f.daten;
    EXPECT_EQ(text, f.text) << f.daten;
  }
  // Run from its build folder: the program directory, nothing made.
  Orte bau;
  bau.exeDir = t / "bin/";
  EXPECT_EQ(HilfeOrdnerAnlegen(bau), t / "bin/");
  EXPECT_FALSE(fs::exists(t / "bin"));
}

} // namespace
} // namespace basis
