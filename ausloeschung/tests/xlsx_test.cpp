// The workbook written for the grid after one click, read back from the
// .xlsx file (a zip archive of XML parts, unpacked with `unzip -p`).
#include "ausloeschung/fenster/Main.h"
#include "ausloeschung/fenster/Tabellenkalkulation.h"
#include "testhilfe/meldungen.h"
#include "testhilfe/oeffner.h"
#include "testhilfe/tempordner.h"
#include "erwartet.h"

#include "basis/toolkit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <vector>

namespace {

// Runs a program found in PATH; its standard output, nothing when it could
// not be started or did not exit with 0. posix_spawn, not QProcess: under
// qemu-user (the arm64 tests) QProcess cannot start a program.
std::optional<QByteArray> Lauf(std::vector<std::string> argumente) {
  std::vector<char*> argv;
  for (auto& a : argumente) argv.push_back(a.data());
  argv.push_back(nullptr);
  int rohr[2];
  if (::pipe2(rohr, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  posix_spawn_file_actions_adddup2(&aktionen, rohr[1], 1);
  pid_t pid = 0;
  const int fehler = posix_spawnp(&pid, argv[0], &aktionen, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&aktionen);
  ::close(rohr[1]);
  QByteArray inhalt;
  char puffer[4096];
  for (ssize_t n; fehler == 0 && (n = ::read(rohr[0], puffer, sizeof puffer)) > 0;) inhalt.append(puffer, n);
  ::close(rohr[0]);
  int status = 0;
  if (fehler != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return {};
  return inhalt;
}

// One part of the archive.
QByteArray Teil(const QString& datei, const QString& teil) {
  return Lauf({"unzip", "-p", datei.toStdString(), teil.toStdString()}).value_or(QByteArray());
}

struct Zelle {
  std::optional<std::string> text; // none: a formatted blank
  bool fett = false;
  double groesse = 0;
};

// What the test reads of a workbook: its first sheet's cells with text and
// font, and the selection.
struct Arbeitsmappe {
  std::map<std::string, Zelle> zellen;
  QString aktiv, auswahl;
  bool gelesen = false;

  explicit Arbeitsmappe(const QString& datei) {
    std::vector<QString> texte;
    QXmlStreamReader s(Teil(datei, "xl/sharedStrings.xml"));
    while (s.readNextStartElement() || !s.atEnd()) {
      if (s.isStartElement() && s.name() == u"si") texte.push_back({});
      if (s.isStartElement() && s.name() == u"t") texte.back() += s.readElementText();
      if (!s.isStartElement()) s.readNext();
    }
    // Fonts and the cell formats that refer to them.
    std::vector<std::pair<bool, double>> schriften;
    std::vector<int> formate;
    QXmlStreamReader st(Teil(datei, "xl/styles.xml"));
    bool inSchriften = false, inFormaten = false;
    while (!st.atEnd()) {
      st.readNext();
      const auto n = st.name();
      if (st.isStartElement()) {
        if (n == u"fonts") inSchriften = true;
        else if (n == u"cellXfs") inFormaten = true;
        else if (inSchriften && n == u"font") schriften.push_back({false, 0});
        else if (inSchriften && n == u"b") schriften.back().first = true;
        else if (inSchriften && n == u"sz") schriften.back().second = st.attributes().value(QLatin1String("val")).toDouble();
        else if (inFormaten && n == u"xf") formate.push_back(st.attributes().value(QLatin1String("fontId")).toInt());
      } else if (st.isEndElement()) {
        if (n == u"fonts") inSchriften = false;
        if (n == u"cellXfs") inFormaten = false;
      }
    }
    QXmlStreamReader b(Teil(datei, "xl/worksheets/sheet1.xml"));
    std::string ort;
    while (!b.atEnd()) {
      b.readNext();
      if (!b.isStartElement()) continue;
      if (b.name() == u"selection") {
        aktiv = b.attributes().value(QLatin1String("activeCell")).toString();
        auswahl = b.attributes().value(QLatin1String("sqref")).toString();
      } else if (b.name() == u"c") {
        ort = b.attributes().value(QLatin1String("r")).toString().toStdString();
        Zelle& z = zellen[ort];
        const int stil = b.attributes().value(QLatin1String("s")).toInt();
        if (stil > 0 && stil < static_cast<int>(formate.size())) {
          const auto f = static_cast<std::size_t>(formate[static_cast<std::size_t>(stil)]);
          if (f < schriften.size()) {
            z.fett = schriften[f].first;
            z.groesse = schriften[f].second;
          }
        } else if (!schriften.empty()) {
          z.groesse = schriften[0].second;
        }
        if (b.attributes().value(QLatin1String("t")) != u"s") continue;
        const int i = b.readElementText(QXmlStreamReader::IncludeChildElements).toInt();
        if (i >= 0 && i < static_cast<int>(texte.size()))
          z.text = texte[static_cast<std::size_t>(i)].toStdString();
      }
    }
    gelesen = !zellen.empty();
  }
};

// Registered; remembers instead of starting a program.
struct Programm : ausl::Tabellenprogramm {
  bool registriert = true;
  std::vector<std::string> geoeffnet;
  bool Registriert() override { return registriert; }
  bool Oeffne(const std::string& pfad) override {
    geoeffnet.push_back(pfad);
    return true;
  }
};

class Xlsx : public ::testing::Test {
protected:
  void SetUp() override { ausl::setzeTabellenprogramm(&programm); }
  void TearDown() override {
    for (const auto& p : programm.geoeffnet) QFile::remove(QString::fromStdString(p));
    ausl::setzeTabellenprogramm(nullptr);
  }
  Programm programm;
  testhilfe::MeldungsRekorder meldungen;
};

TEST_F(Xlsx, ArbeitsmappeNachEinemKlick) {
  ausl::TFMain f;
  QTest::mouseClick(f.BnBsp1, Qt::LeftButton);
  f.Grid->LkExportNachExcel(nullptr);
  ASSERT_TRUE(meldungen.boxen.empty());
  ASSERT_EQ(programm.geoeffnet.size(), 1u);
  const QString datei = QString::fromStdString(programm.geoeffnet[0]);
  EXPECT_TRUE(datei.endsWith(".xlsx"));
  const Arbeitsmappe mappe(datei);
  ASSERT_TRUE(mappe.gelesen) << "unzip fehlt oder die Datei ist kein Arbeitsblatt";

  // Row 1: A1 empty, the header in B1..D1, all bold 12 pt.
  const std::pair<const char*, const char*> kopf[] = {
      {"A1", nullptr}, {"B1", "A"}, {"C1", "B"}, {"D1", "Ergebnis"}};
  for (const auto& [ort, text] : kopf) {
    SCOPED_TRACE(ort);
    ASSERT_TRUE(mappe.zellen.count(ort));
    const Zelle& z = mappe.zellen.at(ort);
    if (text) EXPECT_EQ(z.text, std::optional<std::string>(text));
    else EXPECT_FALSE(z.text.has_value());
    EXPECT_TRUE(z.fett);
    EXPECT_EQ(z.groesse, 12);
  }
  // Rows 2..22: the 21 result rows, texts, not bold.
  const auto zeilen = ausl::test::EinKlick();
  for (int k = 0; k < 21; ++k) {
    const auto& e = zeilen[static_cast<std::size_t>(k)];
    const std::string nr = std::to_string(k + 2);
    const std::pair<std::string, std::string> zellen[] = {
        {"A" + nr, e.beschriftung}, {"B" + nr, e.a}, {"C" + nr, e.b}, {"D" + nr, e.ergebnis}};
    for (const auto& [ort, text] : zellen) {
      SCOPED_TRACE(ort);
      if (text.empty()) {
        EXPECT_FALSE(mappe.zellen.count(ort) && mappe.zellen.at(ort).text);
        continue;
      }
      ASSERT_TRUE(mappe.zellen.count(ort));
      EXPECT_EQ(mappe.zellen.at(ort).text, text);
      EXPECT_FALSE(mappe.zellen.at(ort).fett);
    }
  }
  EXPECT_EQ(mappe.zellen.at("A2").text, "SINGLE");
  EXPECT_EQ(mappe.zellen.at("A9").text, "DOUBLE");
  EXPECT_EQ(mappe.zellen.at("A16").text, "EXTENDED");
  EXPECT_FALSE(mappe.zellen.count("A23"));
  EXPECT_EQ(mappe.aktiv, "A2");
  EXPECT_EQ(mappe.auswahl, "A2");
}

TEST_F(Xlsx, OhneRegistriertesProgrammKeineDatei) {
  programm.registriert = false;
  ausl::TFMain f;
  f.Grid->LkExportNachExcel(nullptr);
  EXPECT_EQ(meldungen.zeilen(), std::vector<std::string>{"W Error: Can't start Excel"});
  EXPECT_TRUE(programm.geoeffnet.empty());
}

// Sets TMPDIR for the life of the object, then restores it.
class Tmpdir {
public:
  explicit Tmpdir(const char* wert) {
    if (const char* v = std::getenv("TMPDIR")) vorher_ = v;
    ::setenv("TMPDIR", wert, 1);
  }
  ~Tmpdir() {
    if (vorher_) ::setenv("TMPDIR", vorher_->c_str(), 1);
    else ::unsetenv("TMPDIR");
  }

private:
  std::optional<std::string> vorher_;
};

// TMPDIR names a folder that does not exist: the workbook goes to the
// system's temporary folder, not to the current directory.
TEST_F(Xlsx, TmpdirFehltArbeitsmappeImSystemordner) {
  const Tmpdir tmpdir("/gibt/es/nicht/tmp");
  ausl::TFMain f;
  QTest::mouseClick(f.BnBsp1, Qt::LeftButton);
  f.Grid->LkExportNachExcel(nullptr);
  EXPECT_TRUE(meldungen.boxen.empty());
  ASSERT_EQ(programm.geoeffnet.size(), 1u);
  const std::string& datei = programm.geoeffnet[0];
  EXPECT_EQ(datei.rfind("/tmp/Ausloeschung-", 0), 0u) << datei;
  EXPECT_TRUE(QFile::exists(QString::fromStdString(datei)));
}

// A TMPDIR whose name is not UTF-8 (byte 0xE4): the workbook is made in
// it and the opener gets its path as those bytes.
TEST_F(Xlsx, TmpdirMitRohenBytes) {
  testhilfe::TempOrdner t;
  const std::string ordner = t / "Tempor\xE4r";
  ASSERT_EQ(::mkdir(ordner.c_str(), 0700), 0);
  const Tmpdir tmpdir(ordner.c_str());
  ausl::setzeExcelFabrik(ausl::XlsxFabrik());
  ausl::TFMain f;
  QTest::mouseClick(f.BnBsp1, Qt::LeftButton);
  f.Grid->LkExportNachExcel(nullptr);
  ausl::setzeExcelFabrik({});
  EXPECT_TRUE(meldungen.boxen.empty());
  ASSERT_EQ(programm.geoeffnet.size(), 1u);
  const std::string& datei = programm.geoeffnet[0];
  EXPECT_EQ(datei.rfind(ordner + "/Ausloeschung-", 0), 0u) << datei;
  struct stat st {};
  ASSERT_EQ(::stat(datei.c_str(), &st), 0) << datei;
  EXPECT_GT(st.st_size, 0);
}

// No folder may be written: the export's warning, and no workbook anywhere.
TEST_F(Xlsx, OhneSchreibbarenOrdnerKeineDatei) {
  const Tmpdir tmpdir("/gibt/es/nicht/tmp");
  ausl::setzeExcelFabrik(ausl::XlsxFabrik("/gibt/es/auch/nicht"));
  ausl::TFMain f;
  QTest::mouseClick(f.BnBsp1, Qt::LeftButton);
  const QStringList vorher = QDir().entryList({QStringLiteral("Ausloeschung-*")});
  f.Grid->LkExportNachExcel(nullptr);
  ausl::setzeExcelFabrik({});
  EXPECT_EQ(meldungen.zeilen(), std::vector<std::string>{"W Error: Can't start Excel"});
  EXPECT_TRUE(programm.geoeffnet.empty());
  EXPECT_EQ(QDir().entryList({QStringLiteral("Ausloeschung-*")}), vorher);
}

// Registered, and opened by the desktop's opener (xdg-open).
struct MitDemOeffner : ausl::Tabellenprogramm {
  bool Registriert() override { return true; }
  bool Oeffne(const std::string& pfad) override { return ausl::DesktopTabellenprogramm().Oeffne(pfad); }
};

// The export's opener under the production starter with a stand-in
// "xdg-open" alone in PATH: a failing opener is the export's warning, one
// still running after the wait counts as started.
TEST(XlsxOeffner, ErgebnisDesOeffners) {
  struct Fall {
    int status;
    bool gestartet;
  };
  // xdg-open's status | counts as started
  const Fall faelle[] = {
      {0, true},
      {1, false},
      {2, false},
      {3, false},
      {4, false},
      {testhilfe::OeffnerAttrappe::kSchlaeft, true},
  };
  testhilfe::TempOrdner t;
  const Tmpdir tmpdir(t.pfad().c_str());
  MitDemOeffner programm;
  ausl::setzeTabellenprogramm(&programm);
  ausl::TFMain f;
  QTest::mouseClick(f.BnBsp1, Qt::LeftButton);
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.status);
    testhilfe::MeldungsRekorder meldungen;
    const testhilfe::OeffnerAttrappe oeffner(fall.status);
    // The workbook exists by then: the export's error goes on to the
    // application's display of errors.
    std::string fehler;
    try {
      f.Grid->LkExportNachExcel(nullptr);
    } catch (const std::exception& e) {
      fehler = e.what();
    }
    EXPECT_TRUE(meldungen.boxen.empty());
    EXPECT_EQ(fehler, fall.gestartet ? "" : "Can't start Excel");
    if (fall.status != testhilfe::OeffnerAttrappe::kSchlaeft) {
      const std::string datei = oeffner.Datei();
      EXPECT_EQ(datei.rfind(t.pfad() + "/Ausloeschung-", 0), 0u) << datei;
    }
  }
  ausl::setzeTabellenprogramm(nullptr);
}

// The attributes of the sheet's and the styles' XML whose values are
// numbers (page margins, font sizes, widths): "name=\"value\"" pairs.
std::vector<std::string> Zahlenattribute(const QByteArray& xml) {
  static const std::regex muster(R"re(\b(left|right|top|bottom|header|footer|val|defaultRowHeight|width|ht)="([^"]*)")re");
  std::vector<std::string> werte;
  const std::string text = xml.toStdString();
  for (auto it = std::sregex_iterator(text.begin(), text.end(), muster); it != std::sregex_iterator(); ++it)
    werte.push_back((*it)[1].str() + "=" + (*it)[2].str());
  return werte;
}

// Restores the process's locale when the test ends.
class Gebietsschema {
public:
  Gebietsschema() : vorher_(std::setlocale(LC_ALL, nullptr)) {}
  ~Gebietsschema() { std::setlocale(LC_ALL, vorher_.c_str()); }
  Gebietsschema(const Gebietsschema&) = delete;
  Gebietsschema& operator=(const Gebietsschema&) = delete;

private:
  std::string vorher_;
};

// The program runs in the user's locale (Qt sets it at start): under a
// German one printf writes "0,7". The workbook's numbers are those of the
// file format in every locale: "0.7", as LibreOffice reads them back.
TEST_F(Xlsx, ZahlenDerArbeitsmappeInJedemGebietsschema) {
  testhilfe::TempOrdner t;
  // A German locale of the test's own, so the machine needs none generated.
  std::vector<std::string> schemata;
  if (Lauf({"localedef", "-i", "de_DE", "-f", "UTF-8", t / "de_DE.UTF-8"})) {
    ::setenv("LOCPATH", t.pfad().c_str(), 1);
    schemata.push_back("de_DE.UTF-8");
  }
  // ... and every locale the machine has (C.UTF-8 at least).
  const QByteArray alle = Lauf({"locale", "-a"}).value_or("C.UTF-8");
  for (const QByteArray& s : alle.split('\n'))
    if (!s.isEmpty()) schemata.push_back(s.toStdString());
  ASSERT_FALSE(schemata.empty());

  const Gebietsschema zurueck;
  ausl::TFMain f;
  QTest::mouseClick(f.BnBsp1, Qt::LeftButton);
  bool deutsch = false;
  for (const std::string& schema : schemata) {
    SCOPED_TRACE(schema);
    if (!std::setlocale(LC_ALL, schema.c_str())) continue;
    deutsch = deutsch || *std::localeconv()->decimal_point == ',';
    const std::size_t n = programm.geoeffnet.size();
    f.Grid->LkExportNachExcel(nullptr);
    ASSERT_TRUE(meldungen.boxen.empty());
    ASSERT_EQ(programm.geoeffnet.size(), n + 1);
    const QString datei = QString::fromStdString(programm.geoeffnet.back());
    const QByteArray blatt = Teil(datei, "xl/worksheets/sheet1.xml");
    ASSERT_TRUE(blatt.contains("<pageMargins")) << "unzip fehlt oder die Datei ist kein Arbeitsblatt";
    for (const std::string& a : Zahlenattribute(blatt + Teil(datei, "xl/styles.xml")))
      EXPECT_EQ(a.find(','), std::string::npos) << a;
    EXPECT_TRUE(blatt.contains(R"(<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/>)"))
        << blatt.toStdString();
  }
  ::unsetenv("LOCPATH");
  EXPECT_TRUE(deutsch || !Lauf({"localedef", "--help"})) << "kein Gebietsschema mit Dezimalkomma";

  // LibreOffice (where installed) reads the last workbook's page margins
  // back as 0.7 inch: 1.778 cm in its own flat format.
#ifndef AUSL_LIBREOFFICE
  GTEST_SKIP() << "LibreOffice nur im nativen Build";
#endif
  if (!Lauf({"soffice", "--version"})) GTEST_SKIP() << "LibreOffice fehlt";
  const std::string profil = "-env:UserInstallation=file://" + t / "profil";
  ASSERT_TRUE(Lauf({"soffice", profil, "--headless", "--convert-to", "fods", "--outdir", t.pfad(),
                    programm.geoeffnet.back()}));
  QFile fods(QString::fromStdString(t.pfad()) + "/" +
             QFileInfo(QString::fromStdString(programm.geoeffnet.back())).completeBaseName() + ".fods");
  ASSERT_TRUE(fods.open(QIODevice::ReadOnly));
  const std::string inhalt = fods.readAll().toStdString();
  // The page layout's margins, in inches.
  static const std::regex rand(R"re(fo:margin-(left|right)="([0-9.]+)(cm|mm|in)")re");
  std::map<std::string, double> raender;
  for (auto it = std::sregex_iterator(inhalt.begin(), inhalt.end(), rand); it != std::sregex_iterator(); ++it) {
    const double wert = std::stod((*it)[2].str()), teiler = (*it)[3] == "cm" ? 2.54 : (*it)[3] == "mm" ? 25.4
                                                                                                       : 1;
    raender.emplace((*it)[1].str(), wert / teiler);
  }
  ASSERT_EQ(raender.size(), 2u) << inhalt.substr(0, 2000);
  EXPECT_NEAR(raender["left"], 0.7, 1e-3);
  EXPECT_NEAR(raender["right"], 0.7, 1e-3);
}

} // namespace
