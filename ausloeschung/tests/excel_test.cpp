// The export's automation calls, recorded, and its small helpers.
#include "ausloeschung/logik/excel.h"
#include "aufzeichner.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using ausl::test::AufzeichnendeFabrik;
using ausl::test::KopfUndSchluss;
using ausl::test::Protokoll;

// A grid held as rows of texts (row 0 the header).
struct Gitter : ausl::Gitterinhalt {
  // Row first, then column, whereas Text takes the column first. Indices go unchecked, so rows
  // must be at least as long as the header.
  std::vector<std::vector<std::string>> z;
  int Spalten() const override { return z.empty() ? 0 : static_cast<int>(z[0].size()); }
  int Zeilen() const override { return static_cast<int>(z.size()); }
  std::string Text(int s, int r) const override {
    return z[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)];
  }
};

// The names have no digit for zero: 26 is "Z" and 27 already "AA", and the two-letter names end at
// 26 + 26 * 26 = 702. 16384 is the last column of the format; numbers below 1 give an empty name.
TEST(SpaltenName, BuchstabenUndDanachZweiBuchstaben) {
  // column number -> name
  const std::pair<int, const char*> faelle[] = {
      {1, "A"}, {4, "D"}, {26, "Z"}, {27, "AA"}, {28, "AB"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}, {0, ""}, {-3, ""}};
  for (const auto& [nr, name] : faelle) EXPECT_EQ(ausl::excel::SpaltenName(nr), name) << nr;
}

TEST(Trim, BlankUndSteuerzeichenBeidseitig) {
  // The delete character counts as a control character too; the blank between x and y stays.
  EXPECT_EQ(ausl::excel::Trim(" \t x y\r\n\x7f"), "x y");
  // The length is given because a string built from the literal alone would end at the leading
  // zero byte.
  EXPECT_EQ(ausl::excel::Trim(std::string("\0x\x01", 3)), "x");
  EXPECT_EQ(ausl::excel::Trim("   "), "");
  EXPECT_EQ(ausl::excel::Trim("Ä "), "Ä"); // UTF-8 bytes are not touched
}

// The whole sequence is spelled out without KopfUndSchluss, so a mistake in that helper cannot
// hide itself here.
TEST(Export, NurKopfzeile) {
  Gitter g;
  g.z = {{"", "A", "B", "Ergebnis"}};
  auto p = std::make_shared<Protokoll>();
  ASSERT_TRUE(ausl::ExportNachExcel(g, AufzeichnendeFabrik(p)));
  const Protokoll erwartet{
      "Workbooks()", "Add()",
      "cells(1,1)", "value()", "cells(1,2)", "value(A)", "cells(1,3)", "value(B)",
      "cells(1,4)", "value(Ergebnis)",
      "cells(1,1)", "Select()", "Selection()", "Font()", "Bold(true)", "Selection()", "Font()", "Size(12)",
      "cells(1,2)", "Select()", "Selection()", "Font()", "Bold(true)", "Selection()", "Font()", "Size(12)",
      "cells(1,3)", "Select()", "Selection()", "Font()", "Bold(true)", "Selection()", "Font()", "Size(12)",
      "cells(1,4)", "Select()", "Selection()", "Font()", "Bold(true)", "Selection()", "Font()", "Size(12)",
      "cells(2,1)", "Select()", "Application()", "visible(true)"};
  EXPECT_EQ(*p, erwartet);
}

// Grid row r lands in sheet row r + 1, which leaves row 1 free for the header written afterwards.
// The empty text of the last cell is passed on, not dropped.
TEST(Export, DatenzeilenVorDemKopf) {
  Gitter g;
  g.z = {{"k", "l"}, {"a", "b"}, {"c", ""}};
  auto p = std::make_shared<Protokoll>();
  ASSERT_TRUE(ausl::ExportNachExcel(g, AufzeichnendeFabrik(p)));
  Protokoll erwartet{"Workbooks()", "Add()", "Range(A2,B2)", "Value[a|b]", "Range(A3,B3)", "Value[c|]"};
  const Protokoll rest = KopfUndSchluss({"k", "l"});
  erwartet.insert(erwartet.end(), rest.begin(), rest.end());
  EXPECT_EQ(*p, erwartet);
}

// Entries 0 and 1 are "Workbooks()" and "Add()", so entry 2 is the range of the first data row;
// column 28 is "AB".
TEST(Export, MehrAls26SpaltenGehtMitAaWeiter) {
  Gitter g;
  g.z.assign(2, std::vector<std::string>(28, "x"));
  auto p = std::make_shared<Protokoll>();
  ASSERT_TRUE(ausl::ExportNachExcel(g, AufzeichnendeFabrik(p)));
  EXPECT_EQ((*p)[2], "Range(A2,AB2)");
}

// A factory that throws does not let its exception through: the export returns false. The marked
// export answers an empty factory the same way.
TEST(Export, AnwendungNichtErzeugbar) {
  Gitter g;
  g.z = {{"", "A"}};
  EXPECT_FALSE(ausl::ExportNachExcel(g, []() -> std::shared_ptr<ausl::excel::Anwendung> {
    throw std::runtime_error("keine Tabellenkalkulation");
  }));
  EXPECT_FALSE(ausl::ExportNachExcelMarkiert(g, 1, "x", nullptr));
}

// Marked export over column 1 of this grid:
//   row 1 "x "   row 2 "x"   row 3 " x\t"   row 4 "y"   row 5 ""   row 6 "  "
struct Markiert : ::testing::Test {
  // Column 0 numbers the rows, so each recorded "Value" line tells which grid row was chosen.
  Gitter g;
  void SetUp() override {
    g.z = {{"K", "M"}, {"1", "x "}, {"2", "x"}, {"3", " x\t"}, {"4", "y"}, {"5", ""}, {"6", "  "}};
  }
  Protokoll Export(const std::string& marke) {
    auto p = std::make_shared<Protokoll>();
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which this function's
    // return type does not allow.
    EXPECT_TRUE(ausl::ExportNachExcelMarkiert(g, 1, marke, AufzeichnendeFabrik(p)));
    return *p;
  }
  // Puts the opening calls before the expected data lines and the header calls after them; with {}
  // it describes an export without data rows.
  static Protokoll Mit(Protokoll daten) {
    Protokoll e{"Workbooks()", "Add()"};
    e.insert(e.end(), daten.begin(), daten.end());
    const Protokoll rest = KopfUndSchluss({"K", "M"});
    e.insert(e.end(), rest.begin(), rest.end());
    return e;
  }
};

// Cells are trimmed only for the comparison: "x ", "x" and " x\t" all match the mark "x", yet
// reach the sheet with their blanks and tab.
TEST_F(Markiert, GetrimmteZelleGegenUngetrimmteMarke) {
  EXPECT_EQ(Export("x"), Mit({"Range(A2,B2)", "Value[1|x ]", "Range(A3,B3)", "Value[2|x]",
                              "Range(A4,B4)", "Value[3| x\t]"}));
  // The mark is not trimmed: with a blank it matches nothing.
  EXPECT_EQ(Export("x "), Mit({}));
  EXPECT_EQ(Export(" x"), Mit({}));
}

// No match is not a failure: the workbook is still made with its header, and the export returns
// true.
TEST_F(Markiert, KeinTrefferNurKopf) {
  EXPECT_EQ(Export("z"), Mit({}));
  EXPECT_EQ(Export("X"), Mit({})); // case matters
}

// Rows 5 and 6 both trim to the empty text. They go to sheet rows 2 and 3, since the chosen rows
// close up without gaps.
TEST_F(Markiert, LeereMarkeWaehltLeereUndBlankzellen) {
  EXPECT_EQ(Export(""), Mit({"Range(A2,B2)", "Value[5|]", "Range(A3,B3)", "Value[6|  ]"}));
}

} // namespace

// ---- The workbook writer's limits ---------------------------------------------

#include "ausloeschung/logik/xlsx.h"
#include "numerik/fehler.h"
#include "testhilfe/tempordner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The refused calls must leave the workbook usable, because the same application writes its file
// at the end. The opener's counter stays at 0 until "visible", which shows that building the sheet
// opens nothing.
TEST(XlsxAnwendung, GrenzenDesFormatsSindFehler) {
  const std::string pfad = (std::filesystem::temp_directory_path() / "ausl_grenzen.xlsx").string();
  int geoeffnet = 0;
  auto app = ausl::excel::XlsxAnwendung(pfad, [&](const std::string&) { ++geoeffnet; });
  EXPECT_THROW(app->cells(2, 1)->value("x"), std::exception); // no workbook yet
  app->Workbooks()->Add();
  EXPECT_THROW(app->cells(0, 1), std::exception);
  EXPECT_THROW(app->cells(1, 16385), std::exception);
  EXPECT_THROW(app->cells(1048577, 1), std::exception);
  // "XFE" is column 16385, one past the last.
  EXPECT_THROW(app->Range("A1", "XFE1"), std::exception);
  // A range has to stay within one row.
  EXPECT_THROW(app->Range("A1", "B2"), std::exception);
  EXPECT_THROW(app->Range("1", "B1"), std::exception);
  EXPECT_THROW(app->cells(1, 1)->value(std::string(32768, 'x')), std::exception);
  EXPECT_NO_THROW(app->cells(1, 1)->value(std::string(32767, 'x')));
  // The last row and last column are still allowed, and two texts are accepted for a range 16384
  // columns wide.
  EXPECT_NO_THROW(app->Range("A1048576", "XFD1048576")->Value({"a", "b"}));
  EXPECT_EQ(geoeffnet, 0);
  app->Application()->visible(true);
  EXPECT_EQ(geoeffnet, 1);
  EXPECT_GT(std::filesystem::file_size(pfad), 0u);
  // Without eigeneDatei the written file is left to the caller, here the test.
  std::remove(pfad.c_str());
}

// The bad path does not show while the sheet is built in memory; the error comes from "visible",
// and the opener is then not called.
TEST(XlsxAnwendung, NichtSchreibbareDateiIstEinFehler) {
  int geoeffnet = 0;
  auto app = ausl::excel::XlsxAnwendung("/nonexistent-dir/x.xlsx", [&](const std::string&) { ++geoeffnet; });
  app->Workbooks()->Add();
  app->cells(1, 1)->value("x");
  EXPECT_THROW(app->Application()->visible(true), std::exception);
  EXPECT_EQ(geoeffnet, 0);
}

} // namespace

namespace {

// With eigeneDatei set, letting go of the application before the workbook is written removes the
// file made beforehand. The opener can be null since the export never gets as far as opening.
TEST(XlsxAnwendung, EigeneDateiVerschwindetWennDerExportAbbricht) {
  const auto pfad = std::filesystem::temp_directory_path() / "ausl_abbruch.xlsx";
  std::FILE* f = std::fopen(pfad.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  {
    auto app = ausl::excel::XlsxAnwendung(pfad.string(), nullptr, true);
    app->Workbooks()->Add();
    // The refused call stands for an export that breaks off; the end of the block then drops the
    // last reference to the application.
    EXPECT_THROW(app->cells(0, 0), std::exception); // the export ends here
  }
  EXPECT_FALSE(std::filesystem::exists(pfad));
}

} // namespace

namespace {

// A file that cannot be opened reads as an empty text, the same as an empty file.
std::string liesDatei(const std::string& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The export's file: an unguessable name in the folder given as bytes (also
// not UTF-8), a regular file for the user alone.
TEST(LegeMappeAn, NeueDateiNurFuerDenBenutzer) {
  testhilfe::TempOrdner t;
  // The byte E4 followed by "r" is not valid UTF-8, so the folder is found only if its name is
  // passed on byte for byte.
  const std::string ordner = t / "Tempor\xE4r";
  ASSERT_EQ(::mkdir(ordner.c_str(), 0700), 0);
  const ausl::excel::NeueMappe a = ausl::excel::LegeMappeAn(ordner);
  // A slash at the end of the folder must not be doubled; the prefix check below expects exactly
  // one.
  const ausl::excel::NeueMappe b = ausl::excel::LegeMappeAn(ordner + "/");
  EXPECT_NE(a.pfad, b.pfad);
  for (const auto& m : {a, b}) {
    EXPECT_EQ(m.pfad.rfind(ordner + "/Ausloeschung-", 0), 0u) << m.pfad;
    EXPECT_EQ(m.pfad.size(), ordner.size() + std::string("/Ausloeschung-XXXXXX.xlsx").size()) << m.pfad;
    struct stat st {};
    // lstat looks at the name itself; stat would follow a link and report its target as a regular
    // file.
    ASSERT_EQ(::lstat(m.pfad.c_str(), &st), 0) << m.pfad;
    EXPECT_TRUE(S_ISREG(st.st_mode));
    // The mask keeps the set-id and sticky bits as well, so none of them may be set either.
    EXPECT_EQ(st.st_mode & 07777u, 0600u);
    EXPECT_EQ(st.st_ino, m.knoten);
  }
  EXPECT_THROW(ausl::excel::LegeMappeAn(t / "fehlt"), std::exception);
}

// Between creation and opening someone swaps the name (a folder that is
// world-writable without the sticky bit allows it): a link to another file,
// or another file renamed over it. The export fails before anything is
// written or opened; the other file stays as it was.
TEST(XlsxAnwendung, NurDieAngelegteDateiWirdGeoeffnet) {
  enum class Tausch { Keiner,
                      Verweis,
                      AndereDatei };
  struct Fall {
    const char* name;
    Tausch tausch;
    bool geoeffnet;
  };
  const Fall faelle[] = {
      {"unchanged", Tausch::Keiner, true},
      {"symlink to another file", Tausch::Verweis, false},
      {"another file renamed over it", Tausch::AndereDatei, false},
  };
  for (const Fall& f : faelle) {
    testhilfe::TempOrdner t;
    const std::string fremd = t.schreibe("fremd", "fremd");
    const ausl::excel::NeueMappe m = ausl::excel::LegeMappeAn(t.pfad());
    switch (f.tausch) {
    case Tausch::Keiner: break;
    case Tausch::Verweis:
      // symlink does not replace an existing name, so the created file has to go first.
      ASSERT_EQ(::unlink(m.pfad.c_str()), 0);
      ASSERT_EQ(::symlink(fremd.c_str(), m.pfad.c_str()), 0);
      break;
    case Tausch::AndereDatei:
      // rename replaces the name in one step. The path is then a regular file again, so only its
      // device and inode tell it from the one created.
      ASSERT_EQ(::rename(t.schreibe("neu", "neu").c_str(), m.pfad.c_str()), 0);
      break;
    }
    // Declared outside the block because the opener holds a reference to it. The checks follow the
    // block, so they also see what the application does to the file when it is destroyed.
    std::vector<std::string> geoeffnet;
    {
      auto app = ausl::excel::XlsxAnwendung(m, [&](const std::string& p) { geoeffnet.push_back(p); });
      app->Workbooks()->Add();
      app->cells(1, 1)->value("x");
      if (f.geoeffnet) {
        app->Application()->visible(true);
      } else {
        EXPECT_THROW(app->Application()->visible(true), num::Fehler) << f.name;
      }
    }
    // The opener gets the path of the created file exactly once, or is not called at all.
    EXPECT_EQ(geoeffnet, f.geoeffnet ? std::vector<std::string>{m.pfad} : std::vector<std::string>{}) << f.name;
    EXPECT_EQ(liesDatei(fremd), "fremd") << f.name;
    // What took the name is not removed either.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(m.pfad))) << f.name;
    if (f.geoeffnet) {
      EXPECT_GT(std::filesystem::file_size(m.pfad), 0u);
    }
    if (f.tausch == Tausch::AndereDatei) {
      EXPECT_EQ(liesDatei(m.pfad), "neu");
    }
  }
}

} // namespace
