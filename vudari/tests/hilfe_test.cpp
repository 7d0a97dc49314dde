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
  try {
    vudari::SchreibeHilfe("/dev/full");
    ADD_FAILURE() << "kein E/A-Fehler";
  } catch (const num::EAFehler& e) {
    EXPECT_EQ(e.code(), 101);
    EXPECT_STREQ(e.what(), "Disk voll");
  }
}

} // namespace
