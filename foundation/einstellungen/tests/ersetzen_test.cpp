// Replacing a file through a new one in the same folder: what is at the
// target's name beforehand, failures, and the check of the user's own folder.
#include "einstellungen/ersetzen.h"
#include "testhilfe/tempordner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace basis {
namespace {

namespace fs = std::filesystem;

std::string lies(const std::string& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::set<std::string> namen(const std::string& ordner) {
  std::set<std::string> n;
  for (const auto& e : fs::directory_iterator(ordner)) n.insert(e.path().filename().string());
  return n;
}

class ErsetzeDateiTest : public ::testing::Test {
protected:
  void SetUp() override { alteMaske = ::umask(022); }
  void TearDown() override { ::umask(alteMaske); }
  testhilfe::TempOrdner t{"ersetzen "};
  mode_t alteMaske = 0;
};

// Whatever holds the name: a missing file, a longer one, a link to a file
// elsewhere or to nowhere all end as a regular file with the new bytes (the
// link's target untouched, never created); a pipe, a device or a folder are
// left alone with an error, at once, without being opened.
TEST_F(ErsetzeDateiTest, WasDenNamenTraegt) {
  testhilfe::TempOrdner anderswo{"ersetzen fremd "};
  const std::string geheim = anderswo.schreibe("geheim", "nur fuer root");
  ASSERT_EQ(::mkfifo((t / "rohr").c_str(), 0600), 0);
  fs::create_directory(t / "ordner");
  t.schreibe("lang", std::string(10000, 'x'));
  fs::create_symlink(geheim, t / "verweis");
  fs::create_symlink(anderswo / "fehlt", t / "ins leere");
  struct Fall {
    std::string ziel;
    int fehler;
  };
  // target | errno (0: replaced)
  const Fall faelle[] = {
      {t / "neu.csv", 0},
      {t / "lang", 0},
      {t / "verweis", 0},
      {t / "ins leere", 0},
      {t / "rohr", EACCES},
      {"/dev/full", EACCES},
      {t / "ordner", EISDIR},
      {t / "ordner/", EISDIR},
      {t / "fehlt/neu", ENOENT},
  };
  for (const Fall& f : faelle) {
    const Ersetzung e = ErsetzeDatei(f.ziel, std::string("a;b\r\n"));
    EXPECT_EQ(e.fehler, f.fehler) << f.ziel;
    EXPECT_TRUE(e.abgelehnt.empty()) << f.ziel;
    if (f.fehler != 0) continue;
    struct stat st {};
    ASSERT_EQ(::lstat(f.ziel.c_str(), &st), 0) << f.ziel;
    EXPECT_TRUE(S_ISREG(st.st_mode)) << f.ziel;
    EXPECT_EQ(st.st_mode & 07777u, 0644u) << f.ziel;
    EXPECT_EQ(lies(f.ziel), "a;b\r\n") << f.ziel;
  }
  EXPECT_EQ(lies(geheim), "nur fuer root");
  EXPECT_FALSE(fs::exists(anderswo / "fehlt"));
  EXPECT_TRUE(fs::is_fifo(t / "rohr"));
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  // No new file is left behind.
  EXPECT_EQ(namen(t.pfad()),
            (std::set<std::string>{"neu.csv", "lang", "verweis", "ins leere", "rohr", "ordner"}));
}

// A write that fails leaves the old file and no new one.
TEST_F(ErsetzeDateiTest, SchreibfehlerLaesstAltesStehen) {
  const std::string ziel = t.schreibe("help.txt", "alt");
  const Ersetzung e = ErsetzeDatei(ziel, [](int fd) {
    (void)!::write(fd, "halb", 4);
    return ENOSPC;
  });
  EXPECT_EQ(e.fehler, ENOSPC);
  EXPECT_EQ(lies(ziel), "alt");
  EXPECT_EQ(namen(t.pfad()), std::set<std::string>{"help.txt"});
}

// The user's own folder: no link, the effective user's, not writable by all.
// Checked by the write itself, on the folder it then writes into.
TEST_F(ErsetzeDateiTest, EigenerOrdner) {
  fs::create_directory(t / "eigen");
  fs::permissions(t / "eigen", fs::perms::owner_all);
  fs::create_directory_symlink(t / "eigen", t / "verweis");
  fs::create_directory(t / "offen");
  fs::permissions(t / "offen", fs::perms::all);
  // Another user's folder: as root one handed to "nobody", else the root.
  std::string fremd = "/";
  if (::geteuid() == 0) {
    fs::create_directory(t / "fremd");
    ASSERT_EQ(::chown((t / "fremd").c_str(), 65534, 65534), 0);
    fremd = t / "fremd";
  }
  struct Fall {
    std::string ordner;
    std::string mangel;
  };
  const Fall faelle[] = {
      {t / "eigen", ""},
      {t / "eigen/", ""},
      {t / "verweis", "Der Ordner " + (t / "verweis") + " ist eine Verknüpfung und wird nicht benutzt"},
      {t / "verweis/", "Der Ordner " + (t / "verweis") + " ist eine Verknüpfung und wird nicht benutzt"},
      {t / "offen", "Der Ordner " + (t / "offen") + " ist für alle Benutzer beschreibbar und wird nicht benutzt"},
      {fremd, "Der Ordner " + fremd + " gehört einem anderen Benutzer und wird nicht benutzt"},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(EigenerOrdnerMangel(f.ordner), f.mangel) << f.ordner;
    std::string ziel = f.ordner;
    if (ziel.back() != '/') ziel += '/';
    ziel += "help.txt";
    const Ersetzung e = ErsetzeDatei(ziel, std::string("x"), true);
    EXPECT_EQ(e.fehler, 0) << f.ordner;
    EXPECT_EQ(e.abgelehnt, f.mangel) << f.ordner;
    EXPECT_EQ(fs::exists(ziel), f.mangel.empty()) << f.ordner;
    if (f.mangel.empty()) fs::remove(ziel);
  }
}

} // namespace
} // namespace basis
