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
#include <QTest>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>

namespace {

// One part of the archive. posix_spawn, not QProcess: under qemu-user
// (the arm64 tests) QProcess cannot start a program.
QByteArray Teil(const QString& datei, const QString& teil) {
  const QByteArray d = datei.toLocal8Bit(), t = teil.toLocal8Bit();
  char* argv[] = {const_cast<char*>("unzip"), const_cast<char*>("-p"), const_cast<char*>(d.constData()),
                  const_cast<char*>(t.constData()), nullptr};
  int rohr[2];
  if (::pipe2(rohr, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  posix_spawn_file_actions_adddup2(&aktionen, rohr[1], 1);
  pid_t pid = 0;
  const int fehler = posix_spawnp(&pid, "unzip", &aktionen, nullptr, argv, environ);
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

} // namespace
