// Path operations with "/" as the separator.
#include "einstellungen/pfade.h"
#include "testhilfe/tempordner.h"

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

namespace {
// Checks the path functions, mostly with tables of input and expected text, and IsDirectory
// against real files, folders and links. The chdir and fchdir defined below take the place of the
// C library's, count each call in this variable and then make the real system call. The
// IsDirectory fixture sets the count to zero once its folders exist, and its tests then expect
// that no call was added. The counter is a plain int, so calls from several threads at once would
// race.
int chdirAufrufe = 0;
}

// Counts every change of directory the code under test asks for, by name or
// by handle.
extern "C" int chdir(const char* pfad) noexcept {
  // Counted before the call, so an attempt that fails counts as well.
  ++chdirAufrufe;
  // The system call is made directly, since calling chdir here would end in endless recursion.
  // syscall() sets errno and returns -1 on failure, as callers of chdir expect.
  return static_cast<int>(::syscall(SYS_chdir, pfad));
}
// Without this one, a change through an opened folder would go unnoticed.
extern "C" int fchdir(int fd) noexcept {
  ++chdirAufrufe;
  return static_cast<int>(::syscall(SYS_fchdir, fd));
}

namespace basis {
namespace {

struct PfadFall {
  const char* ein;
  const char* aus;
};

// A "/" is added only where none stands at the end, so a second call changes nothing. The empty
// path becomes "/", which is the root and no longer a relative path.
TEST(AddBackslash, Tabelle) {
  // path | result
  const PfadFall faelle[] = {
      {"/opt/krt", "/opt/krt/"}, {"/opt/krt/", "/opt/krt/"}, {"", "/"}, {"/", "/"}, {"krt", "krt/"}};
  for (const PfadFall& f : faelle) EXPECT_EQ(AddBackslash(f.ein), f.aus) << f.ein;
  EXPECT_EQ(AddBackslash(AddBackslash("/opt/krt")), "/opt/krt/");
}

// At most one "/" is removed per call: "//" gives "/". "a:/" loses its slash like any other name,
// as a drive letter has no meaning here.
TEST(RemoveBackslash, Tabelle) {
  // path | result; the root keeps its "/"
  const PfadFall faelle[] = {{"/opt/krt/", "/opt/krt"}, {"/opt/krt", "/opt/krt"}, {"/", "/"}, {"", ""}, {"//", "/"}, {"a:/", "a:"}};
  for (const PfadFall& f : faelle) EXPECT_EQ(RemoveBackslash(f.ein), f.aus) << f.ein;
}

TEST(ExeDirVon, ProgrammImWurzelverzeichnis) {
  EXPECT_EQ(ExeDirVon("/vudari"), "/");
  EXPECT_EQ(RemoveBackslash(ExeDirVon("/vudari")), "/");
  EXPECT_EQ(ExeDirVon("/opt/krt/vudari"), "/opt/krt/");
  EXPECT_EQ(RemoveBackslash(ExeDirVon("/opt/krt/vudari")), "/opt/krt");
  // A colon is an ordinary character of a Linux name.
  EXPECT_EQ(ExeDirVon("/opt/a:b/c:vudari"), "/opt/a:b/");
}

// The search for the last dot stops at the last "/", so the dot in "/a.b/liesmich" does not count.
// The dot is part of the result: "x." gives "." and ".profil" is all extension.
TEST(DateiEndung, Tabelle) {
  // file | extension
  const PfadFall faelle[] = {{"help.txt", ".txt"}, {"/a/x.EXE", ".EXE"}, {"/a.b/liesmich", ""}, {"x", ""}, {"x.", "."}, {"archiv.tar.gz", ".gz"}, {"/a/.profil", ".profil"}};
  for (const PfadFall& f : faelle) EXPECT_EQ(DateiEndung(f.ein), f.aus) << f.ein;
  // Just the letters a to z change; the UTF-8 bytes of "äö" pass through untouched.
  EXPECT_EQ(GrossAZ("x.exe äö"), "X.EXE äö");
}

class IsDirectoryTest : public ::testing::Test {
protected:
  void SetUp() override {
    t_.schreibe("datei", "x");
    std::filesystem::create_directory(t_ / "ordner");
    vorher_ = std::filesystem::current_path().string();
    // Reset last, so that nothing done during the set-up is counted.
    chdirAufrufe = 0;
  }
  // This compares but does not restore: a test that changes the working directory must go back to
  // vorher_ itself.
  void TearDown() override { EXPECT_EQ(std::filesystem::current_path().string(), vorher_); }

  testhilfe::TempOrdner t_;
  std::string vorher_;
};

TEST_F(IsDirectoryTest, DateiFehlendUndLeer) {
  EXPECT_FALSE(IsDirectory(t_ / "datei"));
  EXPECT_FALSE(IsDirectory(t_ / "fehlt"));
  EXPECT_FALSE(IsDirectory(t_ / "fehlt/tiefer"));
  // The length 5 keeps the NUL in the string. Cut off at the NUL, the path would be "/", which is
  // a directory, and the answer would be wrong.
  EXPECT_FALSE(IsDirectory(std::string("/\0etc", 5)));
  const int vorLeer = chdirAufrufe;
  EXPECT_FALSE(IsDirectory(""));
  EXPECT_EQ(chdirAufrufe, vorLeer);
}

TEST_F(IsDirectoryTest, WurzelOhneDateisystem) {
  EXPECT_TRUE(IsDirectory("/"));
  EXPECT_EQ(chdirAufrufe, 0);
}

// Answered from the file system's entry alone: the working directory, which
// Qt's threads share, is never changed. A link to a folder counts as the
// folder, as a change into it would.
TEST_F(IsDirectoryTest, Verzeichnisse) {
  std::filesystem::create_directory_symlink(t_ / "ordner", t_ / "verweis");
  std::filesystem::create_symlink(t_ / "datei", t_ / "dateiverweis");
  struct Fall {
    std::string pfad;
    bool ordner;
  };
  const Fall faelle[] = {{t_ / "ordner", true}, {t_ / "ordner/", true}, {t_.pfad(), true}, {".", true}, {"/etc", true}, {t_ / "verweis", true}, {t_ / "dateiverweis", false}, {t_ / "datei/", false}};
  for (const Fall& f : faelle) EXPECT_EQ(IsDirectory(f.pfad), f.ordner) << f.pfad;
  EXPECT_EQ(chdirAufrufe, 0);
}

TEST_F(IsDirectoryTest, OhneSuchrecht) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may enter every directory";
  // With read but no search permission the folder exists but cannot be entered, and that has to
  // count as no directory.
  std::filesystem::permissions(t_ / "ordner", std::filesystem::perms::owner_read);
  EXPECT_FALSE(IsDirectory(t_ / "ordner"));
}

TEST_F(IsDirectoryTest, AktuellesVerzeichnisBleibtUndIstRichtig) {
  std::filesystem::current_path(t_.pfad());
  EXPECT_TRUE(IsDirectory("/etc"));
  EXPECT_FALSE(IsDirectory("fehlt"));
  EXPECT_EQ(std::filesystem::current_path().string(), t_.pfad());
  char puffer[PATH_MAX];
  ASSERT_NE(::getcwd(puffer, sizeof puffer), nullptr);
  EXPECT_EQ(AktuellesVerzeichnis(), puffer);
  std::filesystem::current_path(vorher_);
  std::filesystem::current_path("/");
  EXPECT_EQ(AktuellesVerzeichnis(), "/");
  // Back to the start, or the comparison in TearDown fails.
  std::filesystem::current_path(vorher_);
}

// TMPDIR is taken if it is an absolute path to an existing folder, otherwise the system folder if
// that is one, otherwise the result is empty. "." is a folder too, so its row fails on being
// relative alone.
TEST(TemporaererOrdner, TmpdirSonstSystemordnerSonstKeiner) {
  testhilfe::TempOrdner t;
  // The table holds c_str() pointers into these strings, so they must stay alive and unchanged
  // until the loop ends.
  const std::string ordner = t.pfad(), datei = t.schreibe("datei", "x"), fehlt = t / "fehlt";
  struct Fall {
    const char* tmpdir;
    std::string system;
    std::string erwartet;
  };
  // TMPDIR | system folder | folder taken
  const Fall faelle[] = {
      {ordner.c_str(), "/tmp", ordner},
      {nullptr, ordner, ordner},
      {"", ordner, ordner},
      {fehlt.c_str(), ordner, ordner},
      {datei.c_str(), ordner, ordner},
      {".", ordner, ordner}, // relative: not taken
      {fehlt.c_str(), fehlt, ""},
      {datei.c_str(), datei, ""},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(TemporaererOrdner(f.tmpdir, f.system), f.erwartet)
        << (f.tmpdir ? f.tmpdir : "(unset)") << " | " << f.system;
  }
}

} // namespace
} // namespace basis
