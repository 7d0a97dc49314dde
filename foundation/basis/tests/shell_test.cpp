// ShellOpen: what is started with which arguments, the codes and the boxes.
#include "attrappen.h"
#include "basis/basis.h"
#include "basis/shell.h"
#include "testhilfe/meldungen.h"
#include "testhilfe/oeffner.h"
#include "testhilfe/tempordner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace basis {
namespace {

using Strings = std::vector<std::string>;

// The fixed first line of the boxes checked here. The file name as the caller wrote it follows,
// then "\r\n" and a reason if the code has one. Code 1 for "a.exe" therefore gives just this head
// and "a.exe", with no line break after it.
const std::string kKopf = "Fehler beim Aufruf der Datei/des Programms\r\n";

// Makes the fixture's folder the current directory, so a bare name such as "help.txt" and a full
// path below t_ can mean the same file. Box recorder and starter are new for each test, and a
// search finds only what the test entered in imPfad.
class ShellOpenTest : public ::testing::Test {
protected:
  void SetUp() override {
    vorher_ = std::filesystem::current_path();
    // A bare name must not be found beside the test.
    std::filesystem::current_path(t_.pfad());
  }
  // The current directory belongs to the whole process. It has to be put back here, before t_ is
  // destroyed with the fixture, or later tests would start out in this test's folder.
  void TearDown() override { std::filesystem::current_path(vorher_); }

  // Replaces the permissions of the new file by read, write and execute for the owner and returns
  // its full path. The execute bit alone does not make a file a program for ShellOpen; the start
  // of `inhalt` matters too, so callers choose it with care.
  std::string ausfuehrbar(const std::string& name, const std::string& inhalt) {
    const std::string p = t_.schreibe(name, inhalt);
    std::filesystem::permissions(p, std::filesystem::perms::owner_all);
    return p;
  }

  testhilfe::TempOrdner t_;
  std::filesystem::path vorher_;
  testhilfe::MeldungsRekorder meldungen_;
  test::StarterAttrappe starter_;
};

// The ending decides that a missing file counts as a program, whatever its case and with or
// without a folder in front. The folder of the full path exists, which is why the code is 2 and
// not 3.
TEST_F(ShellOpenTest, FehlendesProgrammJederSchreibweise) {
  for (const std::string& name : Strings{"x.EXE", "x.exe", "x.Com", t_ / "x.exe"}) {
    // The recorder collects across calls, so it is emptied for each name; otherwise the count of
    // one box would fail from the second name on.
    meldungen_.boxen.clear();
    EXPECT_EQ(ShellOpen(name, "", "", 5), 2) << name;
    ASSERT_EQ(meldungen_.boxen.size(), 1u) << name;
    EXPECT_EQ(meldungen_.boxen[0].symbol, tk::Symbol::Fehler);
    EXPECT_EQ(meldungen_.boxen[0].titel, "Fehler");
    EXPECT_EQ(meldungen_.boxen[0].text, kKopf + name + "\r\nDas Programm existiert nicht");
  }
  EXPECT_TRUE(starter_.aufrufe.empty());
}

// A missing document gives the same code 2 as a missing program, but silently. Only the last
// ending counts, so "x.exe.txt" is a document, and so are a name without an ending and the empty
// name. The opener can be found here, which shows that the missing file is noticed before anything
// is started.
TEST_F(ShellOpenTest, FehlendesDokumentOhneMeldung) {
  starter_.imPfad["xdg-open"] = "/usr/bin/xdg-open";
  EXPECT_EQ(ShellOpen("help.txt", "", "", 5), 2);
  EXPECT_EQ(ShellOpen(t_ / "help.txt", "", "", 5), 2);
  EXPECT_EQ(ShellOpen("help.txt", "", t_.pfad(), 5), 2);
  EXPECT_EQ(ShellOpen("liesmich", "", "", 5), 2);
  EXPECT_EQ(ShellOpen("x.exe.txt", "", "", 5), 2);
  EXPECT_EQ(ShellOpen("", "", "", 5), 2);
  EXPECT_TRUE(meldungen_.boxen.empty());
  EXPECT_TRUE(starter_.aufrufe.empty());
}

// A missing folder is reported even for a document, unlike a missing file. It makes no difference
// whether the folder is part of the name or is the working directory; the box names only the file
// argument, so the second text does not mention "fehlt".
TEST_F(ShellOpenTest, PfadNichtGefunden) {
  const std::string name = t_ / "fehlt/x.exe";
  EXPECT_EQ(ShellOpen(name, "", "", 5), 3);
  EXPECT_EQ(ShellOpen("help.txt", "", t_ / "fehlt", 5), 3);
  ASSERT_EQ(meldungen_.boxen.size(), 2u);
  EXPECT_EQ(meldungen_.boxen[0].text, kKopf + name + "\r\nDer Pfad wurde nicht gefunden");
  EXPECT_EQ(meldungen_.boxen[1].text, kKopf + "help.txt\r\nDer Pfad wurde nicht gefunden");
}

TEST_F(ShellOpenTest, DokumentMitDemOeffner) {
  starter_.imPfad["xdg-open"] = "/usr/bin/xdg-open";
  const std::string hilfe = t_.schreibe("help.txt", "Hilfe");
  // The parameter text is dropped for a document: the first recorded call holds the file as its
  // only argument.
  EXPECT_EQ(ShellOpen("help.txt", "wird nicht gebraucht", "", 5), kShellErfolg);
  EXPECT_EQ(ShellOpen("help.txt", "", t_.pfad(), 5), kShellErfolg);
  // A name like an option reaches the opener as a full path.
  const std::string strich = t_.schreibe("-h", "x");
  EXPECT_EQ(ShellOpen("-h", "", "", 5), kShellErfolg);
  // A text file with the execute bit but no program header is a document.
  const std::string markiert = ausfuehrbar("notiz.txt", "nur Text");
  EXPECT_EQ(ShellOpen(markiert, "", "", 5), kShellErfolg);
  ASSERT_EQ(starter_.aufrufe.size(), 4u);
  EXPECT_EQ(starter_.aufrufe[0].programm, "/usr/bin/xdg-open");
  EXPECT_EQ(starter_.aufrufe[0].argumente, Strings{hilfe});
  // An empty working directory is handed on empty, although the bare name was looked up in the
  // current directory to get the full path.
  EXPECT_EQ(starter_.aufrufe[0].verzeichnis, "");
  EXPECT_EQ(starter_.aufrufe[1].argumente, Strings{hilfe});
  EXPECT_EQ(starter_.aufrufe[1].verzeichnis, t_.pfad());
  EXPECT_EQ(starter_.aufrufe[2].argumente, Strings{strich});
  EXPECT_EQ(starter_.aufrufe[3].argumente, Strings{markiert});
  EXPECT_TRUE(meldungen_.boxen.empty());
}

// The relative "ordner" is resolved against the current directory, which is t_. The document is
// then looked up in that folder and not beside it, and both the argument and the working directory
// reach the starter as full paths.
TEST_F(ShellOpenTest, RelativesVerzeichnisWirdVoll) {
  starter_.imPfad["xdg-open"] = "/usr/bin/xdg-open";
  std::filesystem::create_directory(t_ / "ordner");
  const std::string hilfe = t_.schreibe("ordner/help.txt", "Hilfe");
  EXPECT_EQ(ShellOpen("help.txt", "", "ordner", 5), kShellErfolg);
  ASSERT_EQ(starter_.aufrufe.size(), 1u);
  EXPECT_EQ(starter_.aufrufe[0].argumente, Strings{hilfe});
  EXPECT_EQ(starter_.aufrufe[0].verzeichnis, t_ / "ordner");
}

// imPfad stays empty, so no opener is found. The file itself has to exist, because a missing
// document would give 2 without a box instead of 31.
TEST_F(ShellOpenTest, OhneOeffnerKeineVerknuepfung) {
  t_.schreibe("help.txt", "Hilfe");
  EXPECT_EQ(ShellOpen("help.txt", "", "", 5), 31);
  ASSERT_EQ(meldungen_.boxen.size(), 1u);
  EXPECT_EQ(meldungen_.boxen[0].text,
            kKopf + "help.txt\r\nFür diese Datei existiert keine Verknüpfung");
  EXPECT_TRUE(starter_.aufrufe.empty());
}

TEST_F(ShellOpenTest, ProgrammMitEinemArgument) {
  const std::string skript = ausfuehrbar("werkzeug", "#!/bin/sh\nexit 0\n");
  // The literal is split because a hex escape takes in all hex digits that follow it: in "\x7fELF"
  // the E would become part of the number. The length 7 covers the byte 0x7F, the three letters
  // and the three bytes 2, 1, 1.
  const std::string elf = ausfuehrbar("binaer", std::string("\x7f"
                                                            "ELF\2\1\1",
                                                            7));
  // Blanks, quotes, ";", "|" and "$HOME" would each change the meaning if a shell read this text.
  // It has to arrive as one unchanged argument; the recording starter runs nothing.
  const std::string parameter = "eins zwei; rm -rf \"$HOME\" | cat";
  EXPECT_EQ(ShellOpen(skript, parameter, "", 5), kShellErfolg);
  EXPECT_EQ(ShellOpen(elf, "", t_.pfad(), 5), kShellErfolg);
  starter_.imPfad["rechner"] = "/usr/bin/rechner";
  EXPECT_EQ(ShellOpen("rechner", parameter, "", 5), kShellErfolg);
  ASSERT_EQ(starter_.aufrufe.size(), 3u);
  EXPECT_EQ(starter_.aufrufe[0].programm, skript);
  EXPECT_EQ(starter_.aufrufe[0].argumente, Strings{parameter});
  EXPECT_EQ(starter_.aufrufe[1].programm, elf);
  // An empty parameter text becomes no argument at all, not one empty argument.
  EXPECT_EQ(starter_.aufrufe[1].argumente, Strings{});
  EXPECT_EQ(starter_.aufrufe[1].verzeichnis, t_.pfad());
  EXPECT_EQ(starter_.aufrufe[2].programm, "/usr/bin/rechner");
  EXPECT_EQ(starter_.aufrufe[2].argumente, Strings{parameter});
  EXPECT_TRUE(meldungen_.boxen.empty());
}

// The name is matched in any case and stands for the first entry of TextBetrachter() that can be
// found. help.txt is never created: with a viewer present, its path is passed on unchecked.
TEST_F(ShellOpenTest, NotepadIstDerTextbetrachter) {
  starter_.imPfad["mousepad"] = "/usr/bin/mousepad";
  starter_.imPfad["gedit"] = "/usr/bin/gedit";
  const std::string hilfe = t_ / "help.txt";
  EXPECT_EQ(ShellOpen("Notepad.exe", hilfe, "", 5), kShellErfolg);
  EXPECT_EQ(ShellOpen("NOTEPAD.EXE", hilfe, "", 5), kShellErfolg);
  ASSERT_EQ(starter_.aufrufe.size(), 2u);
  EXPECT_EQ(starter_.aufrufe[0].programm, "/usr/bin/gedit"); // earlier in the list
  EXPECT_EQ(starter_.aufrufe[0].argumente, Strings{hilfe});
  EXPECT_TRUE(meldungen_.boxen.empty());
}

TEST_F(ShellOpenTest, NotepadOhneTextbetrachter) {
  EXPECT_EQ(ShellOpen("Notepad.exe", t_ / "help.txt", "", 5), 2);
  Strings gesucht = TextBetrachter();
  gesucht.push_back("xdg-open");
  // Compares the whole search log, so each viewer must be looked up once and in list order, with
  // the opener as the last resort.
  EXPECT_EQ(starter_.gesucht, gesucht);
  ASSERT_EQ(meldungen_.boxen.size(), 1u);
  EXPECT_EQ(meldungen_.boxen[0].text, kKopf + "Notepad.exe\r\nDas Programm existiert nicht");
  EXPECT_TRUE(starter_.aufrufe.empty());
}

// None of the named viewers, but the desktop's opener: it gets the file of
// the parameter text, as a full path.
TEST_F(ShellOpenTest, NotepadOhneTextbetrachterMitDemOeffner) {
  starter_.imPfad["xdg-open"] = "/usr/bin/xdg-open";
  const std::string hilfe = t_.schreibe("help.txt", "Hilfe");
  const std::string strich = t_.schreibe("-h", "x");
  // In the last row the length 10 keeps the zero byte inside the string: 8 characters, the zero
  // byte and "x". Cut off at the zero byte, the text would name the existing help.txt and the
  // opener would start; the expected result is code 2 and no start.
  struct Fall {
    std::string parameter, verzeichnis;
    int code;
    std::string datei; // what the opener gets; "" : not started
  };
  // parameter text | working directory | code | file for the opener
  const Fall faelle[] = {
      {hilfe, "", kShellErfolg, hilfe},
      {"help.txt", "", kShellErfolg, hilfe}, // the current directory
      {"help.txt", t_.pfad(), kShellErfolg, hilfe},
      {"-h", "", kShellErfolg, strich}, // never an option
      {"", "", 2, ""},                  // nothing to show
      {std::string("help.txt\0x", 10), "", 2, ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.parameter + " | " + f.verzeichnis);
    starter_.aufrufe.clear();
    meldungen_.boxen.clear();
    EXPECT_EQ(ShellOpen("NOTEPAD.EXE", f.parameter, f.verzeichnis, 5), f.code);
    if (f.datei.empty()) {
      EXPECT_TRUE(starter_.aufrufe.empty());
      ASSERT_EQ(meldungen_.boxen.size(), 1u);
      EXPECT_EQ(meldungen_.boxen[0].text, kKopf + "NOTEPAD.EXE\r\nDas Programm existiert nicht");
      continue;
    }
    ASSERT_EQ(starter_.aufrufe.size(), 1u);
    EXPECT_EQ(starter_.aufrufe[0].programm, "/usr/bin/xdg-open");
    EXPECT_EQ(starter_.aufrufe[0].argumente, Strings{f.datei});
    // Only the file is turned into a full path; the working directory is passed on as given, also
    // when it is empty.
    EXPECT_EQ(starter_.aufrufe[0].verzeichnis, f.verzeichnis);
    EXPECT_TRUE(meldungen_.boxen.empty());
  }
}

// A viewer is entered so that each call gets as far as the starter, whose result ShellOpen returns
// unchanged. The value only decides whether a box appears and with which reason.
TEST_F(ShellOpenTest, CodesDesStartersMitIhrenTexten) {
  starter_.imPfad["gedit"] = "/usr/bin/gedit";
  struct Fall {
    int code;
    const char* grund; // nullptr: the two-line message
  };
  // starter's code | reason line
  const Fall faelle[] = {{0, "Zu wenig Speicher"}, {8, "Zu wenig Speicher"}, {1, nullptr}, {5, "Auf das Programm konnte nicht zugegriffen werden. Zugriffsverweigerung"}, {11, "Das Programm ist fehlerhaft"}};
  for (const Fall& f : faelle) {
    meldungen_.boxen.clear();
    starter_.ergebnis = f.code;
    EXPECT_EQ(ShellOpen("Notepad.exe", "help.txt", "", 5), f.code);
    ASSERT_EQ(meldungen_.boxen.size(), 1u) << f.code;
    EXPECT_EQ(meldungen_.boxen[0].titel, "Fehler");
    EXPECT_EQ(meldungen_.boxen[0].text,
              kKopf + "Notepad.exe" + (f.grund ? std::string("\r\n") + f.grund : std::string()));
  }
  // Above 32 is success, shown by nothing; so is a value negative as a signed number.
  for (const int erfolg : {33, 42, -1}) {
    meldungen_.boxen.clear();
    starter_.ergebnis = erfolg;
    EXPECT_EQ(ShellOpen("Notepad.exe", "help.txt", "", 5), erfolg);
    EXPECT_TRUE(meldungen_.boxen.empty()) << erfolg;
  }
}

TEST_F(ShellOpenTest, KeinLeserechtIstZugriffsverweigerung) {
  // Root may read a file whatever its permission bits say, so the refusal expected below could not
  // occur.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  starter_.imPfad["xdg-open"] = "/usr/bin/xdg-open";
  const std::string geheim = t_.schreibe("geheim.txt", "x");
  std::filesystem::permissions(geheim, std::filesystem::perms::none);
  // The file exists, so this is 5 and not 2, and it is found out before the opener is started.
  // Code 5 shows a box for a document too.
  EXPECT_EQ(ShellOpen(geheim, "", "", 5), 5);
  EXPECT_TRUE(starter_.aufrufe.empty());
  ASSERT_EQ(meldungen_.boxen.size(), 1u);
}

// The production starter, only where it starts nothing: the program is
// missing or may not be executed.
TEST(QtStarter, FehlschlaegeOhneStart) {
  // No StarterAttrappe is set up here, so the calls reach the real file system and PATH. A missing
  // program gives 2, an existing one without the execute bit gives 5, and a search without a hit
  // gives the empty string.
  testhilfe::TempOrdner t;
  Starter& echt = AktiverStarter();
  EXPECT_EQ(echt.Starte(t / "fehlt", {"x"}, ""), 2);
  const std::string text = t.schreibe("nicht_ausfuehrbar", "#!/bin/sh\nexit 0\n");
  std::filesystem::permissions(text, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(echt.Starte(text, {}, ""), 5);
  const std::string sh = echt.SucheProgramm("sh");
  ASSERT_FALSE(sh.empty());
  EXPECT_EQ(sh.front(), '/');
  EXPECT_EQ(DateiEndung(sh), "");
  EXPECT_EQ(echt.SucheProgramm("gibt-es-sicher-nicht-7f3a"), "");
}

// Paths are bytes: a folder whose name is not UTF-8 (0xE4, "ä" in Latin-1)
// reaches the started program unchanged as its working directory, its own
// path and its argument.
TEST(QtStarter, PfadeAlsRoheBytes) {
  testhilfe::TempOrdner t;
  const std::string ordner = t / "Ordner \xE4";
  ASSERT_EQ(::mkdir(ordner.c_str(), 0700), 0);
  const std::string programm = ordner + "/zeige\xE4";
  const std::string aus = ordner + "/aus";
  {
    // The inner block closes the stream before the start. This writes out the buffered text, and
    // Linux can refuse to execute a file that is still open for writing.
    std::ofstream f(programm, std::ios::binary);
    // The script writes its own path, its first argument and its working directory. The relative
    // names end up in `ordner` only if the working directory was set correctly. Renaming the
    // finished file keeps the loop below from reading a half-written result.
    f << "#!/bin/sh\n{ printf '%s\\n' \"$0\" \"$1\"; pwd; } > aus.neu && mv aus.neu aus\n";
  }
  ASSERT_EQ(::chmod(programm.c_str(), 0700), 0);
  const std::string argument = ordner + "/help.txt";
  ASSERT_EQ(AktiverStarter().Starte(programm, {argument}, ordner), kShellErfolg);
  std::string inhalt;
  // Starte does not wait for the script's output, so the result is polled: at most 500 times 10
  // ms, about 5 s. A file that does not exist yet reads as empty; if it never appears, the
  // comparison after the loop fails.
  for (int i = 0; i < 500 && inhalt.empty(); ++i) {
    std::ifstream f(aus, std::ios::binary);
    inhalt.assign(std::istreambuf_iterator<char>(f), {});
    if (inhalt.empty()) ::usleep(10000);
  }
  EXPECT_EQ(inhalt, programm + "\n" + argument + "\n" + ordner + "\n");
}

// The opener's exit status under the production starter (a stand-in
// "xdg-open" alone in PATH): "Notepad.exe" with no viewer installed hands the
// file to it, and its result is the shell's code with the code's box. An
// opener still running after the wait counts as started.
TEST(QtStarter, ErgebnisDesOeffners) {
  struct Fall {
    int status;
    int code;
    const char* grund; // nullptr: no box
  };
  // xdg-open's status | code | reason line of the box
  const Fall faelle[] = {
      {0, kShellErfolg, nullptr},
      {1, 11, "Das Programm ist fehlerhaft"},
      {2, 2, "Das Programm existiert nicht"},
      {3, 27, "Die Dateizuordnung ist fehlerhaft oder nicht vorhanden"},
      {4, 31, "Für diese Datei existiert keine Verknüpfung"},
      {testhilfe::OeffnerAttrappe::kSchlaeft, kShellErfolg, nullptr},
  };
  // The blanks in the folder name show that the path reaches the opener as one argument.
  testhilfe::TempOrdner t("ordner mit blank ");
  const std::string hilfe = t.schreibe("help.txt", "Hilfe\r\n");
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.status);
    // Recorder and opener live for one round only, so neither a box nor a recorded file of the
    // previous status can satisfy the checks of this one.
    testhilfe::MeldungsRekorder meldungen;
    const testhilfe::OeffnerAttrappe oeffner(f.status);
    const auto vorher = std::chrono::steady_clock::now();
    EXPECT_EQ(ShellOpen("Notepad.exe", hilfe, "", 5), f.code);
    // Bounded: the sleeping opener runs 3 s, the wait ends long before.
    EXPECT_LT(std::chrono::steady_clock::now() - vorher, std::chrono::seconds(2));
    if (f.grund) {
      ASSERT_EQ(meldungen.boxen.size(), 1u);
      EXPECT_EQ(meldungen.boxen[0].text, kKopf + "Notepad.exe\r\n" + f.grund);
    } else {
      EXPECT_TRUE(meldungen.boxen.empty());
    }
    if (f.status != testhilfe::OeffnerAttrappe::kSchlaeft) {
      EXPECT_EQ(oeffner.Datei(), hilfe);
    }
  }
  // A document named directly: the same codes; code 2 of a document has no box.
  for (const Fall& f : faelle) {
    // The sleeping opener was covered by the loop above, and Datei() is not compared for it there
    // either.
    if (f.status == testhilfe::OeffnerAttrappe::kSchlaeft) continue;
    SCOPED_TRACE(f.status);
    testhilfe::MeldungsRekorder meldungen;
    const testhilfe::OeffnerAttrappe oeffner(f.status);
    EXPECT_EQ(ShellOpen(hilfe, "", "", 5), f.code);
    // Status 2 becomes code 2, which has a reason in the table but stays silent for a document, so
    // no box is expected. Status 4 becomes 31 and shows one; status 0 has no reason and shows
    // none.
    EXPECT_EQ(meldungen.boxen.size(), f.grund && f.code != 2 ? 1u : 0u);
    EXPECT_EQ(oeffner.Datei(), hilfe);
  }
}

// The code table on its own.
TEST(ShellFehlerText, Codetabelle) {
  // Code 2 has a text only if the name itself ends in .exe or .com, in any case. The ending of a
  // folder ("/p.exe/a"), an inner one ("a.exe.txt") or one followed by a blank does not count.
  // Codes above 32 and negative ones are success and give no text.
  struct Fall {
    int code;
    const char* datei;
    const char* grund; // "" : the two-line message; nullptr: no message
  };
  // code | file | reason line
  const Fall faelle[] = {
      {0, "a.exe", "Zu wenig Speicher"},
      {1, "a.exe", ""},
      {2, "a.exe", "Das Programm existiert nicht"},
      {2, "a.EXE", "Das Programm existiert nicht"},
      {2, "/p.exe/a.com", "Das Programm existiert nicht"},
      {2, "a.exe.txt", nullptr},
      {2, "/p.exe/a", nullptr},
      {2, "a.exe ", nullptr},
      {3, "a.txt", "Der Pfad wurde nicht gefunden"},
      {4, "a.txt", ""},
      {5, "a.txt", "Auf das Programm konnte nicht zugegriffen werden. Zugriffsverweigerung"},
      {8, "a.txt", "Zu wenig Speicher"},
      {11, "a.txt", "Das Programm ist fehlerhaft"},
      {12, "a.txt", ""},
      {25, "a.txt", ""},
      {26, "a.txt", "Zugriff verweigert. A sharing violation occurred."},
      {27, "a.txt", "Die Dateizuordnung ist fehlerhaft oder nicht vorhanden"},
      {28, "a.txt", "DDE Fehler"},
      {29, "a.txt", "DDE Fehler"},
      {30, "a.txt", "DDE Fehler"},
      {31, "a.txt", "Für diese Datei existiert keine Verknüpfung"},
      {32, "a.txt", "Die DLL konnte nicht gefunden werden"},
      {33, "a.txt", nullptr},
      {-5, "a.txt", nullptr},
  };
  for (const Fall& f : faelle) {
    const auto text = ShellFehlerText(f.code, f.datei);
    // The null pointer has to be handled first, since the expected text below reads the first
    // character of `grund`.
    if (f.grund == nullptr) {
      EXPECT_FALSE(text) << f.code << ' ' << f.datei;
      continue;
    }
    ASSERT_TRUE(text) << f.code << ' ' << f.datei;
    // An empty reason adds no line break: code 4 with "a.txt" expects the head and "a.txt" alone,
    // while code 3 adds "\r\nDer Pfad wurde nicht gefunden".
    const std::string erwartet = kKopf + f.datei + (*f.grund ? std::string("\r\n") + f.grund : "");
    EXPECT_EQ(*text, erwartet) << f.code;
  }
}

} // namespace
} // namespace basis
