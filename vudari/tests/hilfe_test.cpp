// The help file's bytes, its replacement, the opener's arguments and the
// failure paths, without a window.
#include "vudari/logik/hilfe.h"

#include "numerik/fehler.h"

#include "hilfe_erwartet.h"
#include "testhilfe/tempordner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using vudari_test::erwarteteDatei;

namespace {

std::string lies(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

struct Aufruf {
  std::string datei, parameter, ordner;
  int zeigen;
};

class HilfeTest : public ::testing::Test {
protected:
  // The folder's name has blanks, as program folders often do.
  void SetUp() override {
    tmp = std::make_unique<testhilfe::TempOrdner>("vudari hilfe ");
    ordner = tmp->pfad();
  }
  void TearDown() override { tmp.reset(); }
  vudari::Oeffner oeffner(int code) {
    return [this, code](const std::string& d, const std::string& p, const std::string& o, int z) {
      aufrufe.push_back({d, p, o, z});
      ereignisse.push_back("oeffnen");
      return code;
    };
  }
  vudari::Fehlerbox box() {
    return [this](const std::string& titel, const std::string& text) {
      ereignisse.push_back(titel + "|" + text);
    };
  }
  std::unique_ptr<testhilfe::TempOrdner> tmp;
  fs::path ordner;
  std::vector<Aufruf> aufrufe;
  std::vector<std::string> ereignisse;
};

// 28 lines, CR LF, plain ASCII; the viewer gets the whole path as one
// parameter, unchanged although it contains blanks.
TEST_F(HilfeTest, DateiUndAufruf) {
  const std::string o = ordner.string() + "/";
  vudari::ZeigeHilfe(o, oeffner(42), box());
  const std::string inhalt = lies(ordner / "help.txt");
  EXPECT_EQ(inhalt, erwarteteDatei());
  int zeilen = 0;
  for (std::size_t i = 0; i < inhalt.size(); ++i) {
    const auto c = static_cast<unsigned char>(inhalt[i]);
    ASSERT_TRUE((c >= 0x20 && c < 0x7f) || c == '\r' || c == '\n') << i;
    if (c == '\n') {
      ASSERT_EQ(inhalt[i - 1], '\r');
      ++zeilen;
    }
  }
  EXPECT_EQ(zeilen, 28);
  ASSERT_EQ(aufrufe.size(), 1u);
  EXPECT_EQ(aufrufe[0].datei, "Notepad.exe");
  EXPECT_EQ(aufrufe[0].parameter, o + "help.txt");
  EXPECT_NE(aufrufe[0].parameter.find(' '), std::string::npos);
  EXPECT_EQ(aufrufe[0].ordner, "");
  EXPECT_EQ(aufrufe[0].zeigen, 5);
  EXPECT_EQ(ereignisse, std::vector<std::string>{"oeffnen"});
}

// A second request replaces the file, also a longer foreign one.
TEST_F(HilfeTest, ZweiterAufrufErsetzt) {
  {
    std::ofstream f(ordner / "help.txt", std::ios::binary);
    f << std::string(10000, 'x');
  }
  vudari::ZeigeHilfe(ordner.string(), oeffner(33), box()); // without trailing "/"
  vudari::ZeigeHilfe(ordner.string() + "/", oeffner(33), box());
  EXPECT_EQ(lies(ordner / "help.txt"), erwarteteDatei());
  EXPECT_EQ(aufrufe.size(), 2u);
}

// Codes of 32 and less are failures: the own box follows the opener's.
TEST_F(HilfeTest, FehlercodeDesOeffners) {
  struct Fall {
    int code;
    bool box;
  };
  for (const Fall f : {Fall{0, true}, Fall{2, true}, Fall{31, true}, Fall{32, true},
                       Fall{33, false}, Fall{42, false}}) {
    ereignisse.clear();
    vudari::ZeigeHilfe(ordner.string() + "/", oeffner(f.code), box());
    std::vector<std::string> soll{"oeffnen"};
    if (f.box) soll.push_back("Fehler|Fehler beim Aufruf des Hilfetextes");
    EXPECT_EQ(ereignisse, soll) << f.code;
  }
}

// A file that cannot be created raises the I/O error; nothing is opened.
TEST_F(HilfeTest, NichtSchreibbar) {
  struct Fall {
    fs::path ordner;
    int code;
  };
  fs::create_directory(ordner / "help.txt"); // a folder where the file should go
  const Fall faelle[] = {{ordner / "fehlt", 3}, {ordner, 5}};
  for (const Fall& f : faelle) {
    try {
      vudari::ZeigeHilfe(f.ordner.string() + "/", oeffner(42), box());
      ADD_FAILURE() << "kein E/A-Fehler für " << f.ordner;
    } catch (const num::EAFehler& e) {
      EXPECT_EQ(e.code(), f.code) << f.ordner;
      EXPECT_FALSE(std::string(e.what()).empty());
    }
  }
  EXPECT_TRUE(aufrufe.empty());
  EXPECT_TRUE(ereignisse.empty());
}

// A folder without write permission (not testable as root, who may write anywhere).
TEST_F(HilfeTest, OrdnerOhneSchreibrecht) {
  if (::geteuid() == 0) GTEST_SKIP() << "als root ist jeder Ordner schreibbar";
  fs::permissions(ordner, fs::perms::owner_read | fs::perms::owner_exec);
  try {
    vudari::ZeigeHilfe(ordner.string() + "/", oeffner(42), box());
    ADD_FAILURE() << "kein E/A-Fehler";
  } catch (const num::EAFehler& e) {
    EXPECT_EQ(e.code(), 5);
    EXPECT_STREQ(e.what(), "Zugriff verweigert");
  }
  EXPECT_TRUE(aufrufe.empty());
}

// A write that fails stops at that line with the I/O error.
TEST(SchreibeHilfe, VollerDatentraeger) {
  if (!fs::exists("/dev/full")) GTEST_SKIP();
  const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  try {
    vudari::SchreibeHilfeZeilen(fd);
    ADD_FAILURE() << "kein E/A-Fehler";
  } catch (const num::EAFehler& e) {
    EXPECT_EQ(e.code(), 101);
    EXPECT_STREQ(e.what(), "Disk voll");
  }
  ::close(fd);
}

// What a hostile or careless user may leave under the name "help.txt": a
// link to a file only root may write (as a run with "sudo -E" meets it), a
// link to nowhere, a pipe no one reads, a device. The file is never written
// through them: a link is replaced by the help file, its target untouched;
// a pipe is refused at once with "Zugriff verweigert" and stays.
TEST_F(HilfeTest, NieDurchVerknuepfungOderRohr) {
#if defined(__EMSCRIPTEN__)
  // Emscripten's layer over node's file system does not pass on links,
  // pipes and owners as the kernel does; the pages write no files at all.
  GTEST_SKIP() << "WebAssembly: kein echtes Dateisystem";
#endif
  testhilfe::TempOrdner fremd("vudari geheim ");
  const std::string geheim = fremd.schreibe("shadow", "root:x:0\n");
  ASSERT_EQ(::chmod(geheim.c_str(), 0600), 0);
  enum class Art { Verweis,
                   InsLeere,
                   Rohr,
                   Geraet };
  struct Fall {
    const char* name;
    Art art;
    int code; // 0: replaced
  };
  // case | what holds the name | I/O error code
  const Fall faelle[] = {
      {"link to a root-only file", Art::Verweis, 0},
      {"dangling link", Art::InsLeere, 0},
      {"FIFO without reader", Art::Rohr, 5},
      {"link to a device", Art::Geraet, 0},
  };
  const fs::path hilfe = ordner / "help.txt";
  for (const Fall& f : faelle) {
    fs::remove(hilfe);
    switch (f.art) {
    case Art::Verweis: fs::create_symlink(geheim, hilfe); break;
    case Art::InsLeere: fs::create_symlink(fremd / "neu", hilfe); break;
    case Art::Rohr: ASSERT_EQ(::mkfifo(hilfe.c_str(), 0600), 0); break;
    case Art::Geraet: fs::create_symlink("/dev/full", hilfe); break;
    }
    aufrufe.clear();
    int code = 0;
    try {
      vudari::ZeigeHilfe(ordner.string(), oeffner(42), box());
    } catch (const num::EAFehler& e) {
      code = e.code();
    }
    EXPECT_EQ(code, f.code) << f.name;
    EXPECT_EQ(aufrufe.size(), f.code == 0 ? 1u : 0u) << f.name;
    if (f.code == 0) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(hilfe))) << f.name;
      EXPECT_EQ(lies(hilfe), erwarteteDatei()) << f.name;
    }
  }
  EXPECT_EQ(lies(geheim), "root:x:0\n");
  EXPECT_FALSE(fs::exists(fremd / "neu"));
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// The user's data folder of an installed program (eigenerOrdner): a folder
// that is a link, another user's or writable by all is refused with its
// reason, and nothing is written or opened.
TEST_F(HilfeTest, FremderOderOffenerOrdner) {
#if defined(__EMSCRIPTEN__)
  // Emscripten's layer over node's file system does not pass on links,
  // pipes and owners as the kernel does; the pages write no files at all.
  GTEST_SKIP() << "WebAssembly: kein echtes Dateisystem";
#endif
  fs::create_directory(ordner / "echt");
  fs::create_directory_symlink(ordner / "echt", ordner / "genauigkeit");
  fs::create_directory(ordner / "offen");
  fs::permissions(ordner / "offen", fs::perms::all);
  std::string fremd = "/";
  if (::geteuid() == 0) {
    fs::create_directory(ordner / "fremd");
    ASSERT_EQ(::chown((ordner / "fremd").c_str(), 65534, 65534), 0);
    fremd = (ordner / "fremd").string();
  }
  struct Fall {
    std::string ordner, grund;
  };
  const Fall faelle[] = {
      {(ordner / "genauigkeit").string(), " ist eine Verknüpfung und wird nicht benutzt"},
      {(ordner / "offen").string(), " ist für alle Benutzer beschreibbar und wird nicht benutzt"},
      {fremd, " gehört einem anderen Benutzer und wird nicht benutzt"},
  };
  for (const Fall& f : faelle) {
    try {
      vudari::ZeigeHilfe(f.ordner + "/", oeffner(42), box(), true);
      ADD_FAILURE() << f.ordner;
    } catch (const num::EAFehler& e) {
      ADD_FAILURE() << f.ordner << ": " << e.what();
    } catch (const num::Fehler& e) {
      EXPECT_EQ(std::string(e.what()), "Der Ordner " + f.ordner + f.grund);
    }
  }
  EXPECT_FALSE(fs::exists(ordner / "echt/help.txt"));
  EXPECT_FALSE(fs::exists(ordner / "offen/help.txt"));
  EXPECT_TRUE(aufrufe.empty());
  // The user's own folder is used.
  vudari::ZeigeHilfe((ordner / "echt").string(), oeffner(42), box(), true);
  EXPECT_EQ(lies(ordner / "echt/help.txt"), erwarteteDatei());
}

} // namespace
