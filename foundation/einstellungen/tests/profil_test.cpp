// The profile rules of the settings file: names, blanks, quotes, comments,
// integers, booleans, encodings.
#include "einstellungen/profil.h"
#include "testhilfe/tempordner.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <filesystem>
#include <cstdlib>
#include <future>
#include <new>
#include <string>

// ---- Stand-ins for the run-time library -------------------------------------

namespace {

// Heap bytes in use and their peak while counting is on.
std::atomic<bool> gZaehle{false};
std::atomic<long long> gInGebrauch{0}, gSpitze{0};

void merke(void* p, int vorzeichen) {
  if (p == nullptr || !gZaehle) return;
  const long long jetzt = gInGebrauch += vorzeichen * static_cast<long long>(malloc_usable_size(p));
  long long s = gSpitze;
  while (jetzt > s && !gSpitze.compare_exchange_weak(s, jetzt)) {
  }
}

// The path whose file is replaced by a FIFO right after the next look at it
// through stat(), as another process could do between a check of the path
// and its opening.
std::string gTauscheNachStat;

} // namespace

void* operator new(std::size_t n) {
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) throw std::bad_alloc();
  merke(p, +1);
  return p;
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept {
  merke(p, -1);
  std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

extern "C" int stat(const char* pfad, struct stat* st) noexcept {
  const int r = ::fstatat(AT_FDCWD, pfad, st, 0);
  if (!gTauscheNachStat.empty() && gTauscheNachStat == pfad) {
    gTauscheNachStat.clear();
    ::unlink(pfad);
    ::mkfifo(pfad, 0600);
  }
  return r;
}

namespace basis {
namespace {

// ---- Integers --------------------------------------------------------------

struct GanzzahlFall {
  const char* text;
  std::int32_t erwartet; // default is 7
};

// text | value (7 = the default, the text is no 32-bit integer)
const GanzzahlFall kGanzzahlen[] = {
    {"0", 0},
    {"42", 42},
    {"+42", 42},
    {"-42", -42},
    {"  42", 42}, // leading blanks are skipped
    {"42 ", 7},   // trailing ones are not
    {"0042", 42},
    {"2147483647", INT32_MAX},
    {"2147483648", 7}, // one beyond
    {"-2147483648", INT32_MIN},
    {"-2147483649", 7},
    {"99999999999999999999", 7},
    {"0x1F", 31},
    {"0X1f", 31},
    {"$1F", 31},
    {"-$10", -16},
    {"$7FFFFFFF", INT32_MAX},
    {"$80000000", INT32_MIN}, // a 32-bit pattern
    {"$FFFFFFFF", -1},
    {"0x100000000", 7},   // 33 bits
    {"$000000000001", 1}, // leading zeros do not count
    {"0x", 7},            // "0x" alone is not the hex form
    {"$", 7},
    {"-", 7},
    {"", 7},
    {"1F", 7},
    {"0x-5", 7},
    {"-0x10", 7},         // the "0x" form only at the start
    {"5 ; Kommentar", 7}, // no inline comments
    {"True", 7},
    {"yes", 7},
    {"1.5", 7},
    {"- 5", 7},
};

TEST(LiesGanzzahl, Tabelle) {
  for (const GanzzahlFall& f : kGanzzahlen)
    EXPECT_EQ(LiesGanzzahl(f.text, 7), f.erwartet) << '"' << f.text << '"';
}

// ---- Lines, names, values --------------------------------------------------

TEST(Profil, NamenOhneRuecksichtAufGrossKlein) {
  const Profil p = Profil::AusText("[aLLGEMEIN]\nmaxbreiteoptimal=250\n");
  EXPECT_EQ(p.ReadInteger("Allgemein", "MaxBreiteOptimal", 0), 250);
  EXPECT_EQ(p.ReadInteger("ALLGEMEIN", "MAXBREITEOPTIMAL", 0), 250);
}

TEST(Profil, BlankUndAnfuehrungszeichen) {
  const Profil p = Profil::AusText(
      "  [S]  \r\n"
      "  a  =   Wert mit  Blanks   \r\n"
      "b=\"  in Anführung  \"\r\n"
      "c='einfach'\r\n"
      "d=\"\"\"doppelt\"\"\"\r\n" // one pair only
      "e=\"nur vorn\r\n"
      "f=\"gemischt'\r\n"
      "g=\"\r\n"
      "h=\r\n"
      "i\r\n" // no "=": no value
      "j=a=b\r\n");
  EXPECT_EQ(p.ReadString("S", "a", "-"), "Wert mit  Blanks");
  EXPECT_EQ(p.ReadString("S", "b", "-"), "  in Anführung  ");
  EXPECT_EQ(p.ReadString("S", "c", "-"), "einfach");
  EXPECT_EQ(p.ReadString("S", "d", "-"), "\"\"doppelt\"\"");
  EXPECT_EQ(p.ReadString("S", "e", "-"), "\"nur vorn");
  EXPECT_EQ(p.ReadString("S", "f", "-"), "\"gemischt'");
  EXPECT_EQ(p.ReadString("S", "g", "-"), "\"");
  EXPECT_EQ(p.ReadString("S", "h", "-"), "");
  EXPECT_EQ(p.ReadString("S", "i", "-"), "-");
  EXPECT_EQ(p.ReadString("S", "j", "-"), "a=b");
  EXPECT_EQ(p.ReadString("S", "fehlt", "-"), "-");
  EXPECT_EQ(p.ReadString("Fehlt", "a", "-"), "-");
}

TEST(Profil, QuotierteZahl) {
  const Profil p = Profil::AusText("[S]\na=\"0x1F\"\nb=' 12'\nc=\"12 \"\n");
  EXPECT_EQ(p.ReadInteger("S", "a", 0), 31);
  EXPECT_EQ(p.ReadInteger("S", "b", 0), 12);
  EXPECT_EQ(p.ReadInteger("S", "c", 0), 0);
}

TEST(Profil, KommentareUndZeilenOhneAbschnitt) {
  const Profil p = Profil::AusText("a=1\n; [S]\n[S]\n;a=2\nb=3 ; drei\n");
  EXPECT_EQ(p.ReadInteger("S", "a", 9), 9);
  EXPECT_EQ(p.ReadString("S", "b", ""), "3 ; drei");
  EXPECT_EQ(p.ReadInteger("S", "b", 9), 9);
}

TEST(Profil, ErsterAbschnittUndErsterSchluesselZaehlen) {
  const Profil p = Profil::AusText("[S]\na=1\na=2\n[T]\nb=5\n[s]\na=3\nc=4\n");
  EXPECT_EQ(p.ReadInteger("S", "a", 0), 1);
  EXPECT_EQ(p.ReadInteger("S", "c", 0), 0);
  EXPECT_EQ(p.ReadInteger("T", "b", 0), 5);
}

TEST(Profil, ZeilenendenCrLfUndCr) {
  const Profil p = Profil::AusText("[S]\ra=1\r\nb=2\n\nc=3");
  EXPECT_EQ(p.ReadInteger("S", "a", 0), 1);
  EXPECT_EQ(p.ReadInteger("S", "b", 0), 2);
  EXPECT_EQ(p.ReadInteger("S", "c", 0), 3);
}

TEST(Profil, WerteHoechstens2047Zeichen) {
  const std::string lang(3000, 'x');
  const std::string umlaute = [] {
    std::string u;
    for (int i = 0; i < 2100; ++i) u += "ä";
    return u;
  }();
  const Profil p = Profil::AusText("[S]\na=" + lang + "\nb=\"" + lang + "\"\nc=" + umlaute + "\n");
  EXPECT_EQ(p.ReadString("S", "a", ""), std::string(2047, 'x'));
  EXPECT_EQ(p.ReadString("S", "b", ""), std::string(2047, 'x'));
  // Characters, not bytes: 2047 letters "ä" of two UTF-8 bytes each.
  EXPECT_EQ(p.ReadString("S", "c", "").size(), 2 * 2047u);
}

TEST(Profil, Wahrheitswerte) {
  const Profil p = Profil::AusText("[S]\nnull=0\neins=1\nminus=-1\nhex=$10\nyes=yes\nTrue=True\nleer=\n");
  EXPECT_FALSE(p.ReadBool("S", "null", true));
  EXPECT_TRUE(p.ReadBool("S", "eins", false));
  EXPECT_TRUE(p.ReadBool("S", "minus", false));
  EXPECT_TRUE(p.ReadBool("S", "hex", false));
  EXPECT_TRUE(p.ReadBool("S", "yes", true));
  EXPECT_FALSE(p.ReadBool("S", "yes", false));
  EXPECT_TRUE(p.ReadBool("S", "True", true));
  EXPECT_FALSE(p.ReadBool("S", "True", false));
  EXPECT_TRUE(p.ReadBool("S", "leer", true));
  EXPECT_TRUE(p.ReadBool("S", "fehlt", true));
}

// ---- Encodings -------------------------------------------------------------

TEST(Profil, Windows1252UndUtf8Schreibweise) {
  // "SpaltenÜberschrift" with Ü as the single byte 0xDC; also in lower case.
  const Profil cp = Profil::AusText("[Spalten\xDC"
                                    "berschrift]\nAttribut=7\nText=M\xE4rz \x80\n");
  EXPECT_EQ(cp.ReadInteger("SpaltenÜberschrift", "Attribut", 2), 7);
  EXPECT_EQ(cp.ReadInteger("spaltenüberschrift", "attribut", 2), 7);
  EXPECT_EQ(cp.ReadString("SpaltenÜberschrift", "Text", ""), "März €");

  const Profil utf8 = Profil::AusText("\xEF\xBB\xBF[SpaltenÜberschrift]\nAttribut=8\n");
  EXPECT_EQ(utf8.ReadInteger("SpaltenÜberschrift", "Attribut", 2), 8);
  EXPECT_EQ(utf8.ReadInteger("SPALTENÜBERSCHRIFT", "Attribut", 2), 8);
}

TEST(DekodiereProfilText, GemischtIstWindows1252) {
  EXPECT_EQ(DekodiereProfilText("abc"), "abc");
  EXPECT_EQ(DekodiereProfilText("\xC3\xBC"), "ü");            // valid UTF-8
  EXPECT_EQ(DekodiereProfilText("\xFC\xC3\xBC"), "üÃ¼");      // not: each byte
  EXPECT_EQ(DekodiereProfilText("\xC0\xAF"), "À¯");           // overlong form
  EXPECT_EQ(DekodiereProfilText("\xED\xA0\x80"), "í\u00A0€"); // a surrogate
  EXPECT_EQ(DekodiereProfilText("\x81\x8D"), "\u0081\u008D"); // unassigned bytes
  EXPECT_EQ(DekodiereProfilText(std::string("a\0b", 3)), std::string("a\0b", 3));
}

// ---- Files -----------------------------------------------------------------

TEST(IniRead, FehlendeDateiGibtDenStandard) {
  testhilfe::TempOrdner t;
  const std::string fehlt = t / "KRT.INI";
  EXPECT_EQ(IniReadString(fehlt, "S", "a", "Vorgabe"), "Vorgabe");
  EXPECT_EQ(IniReadInteger(fehlt, "S", "a", 17), 17);
  EXPECT_TRUE(IniReadBool(fehlt, "S", "a", true));
  EXPECT_FALSE(IniReadBool(fehlt, "S", "a", false));
  EXPECT_EQ(IniReadInteger("", "S", "a", 17), 17);
}

TEST(IniRead, WerteAusDerDatei) {
  testhilfe::TempOrdner t;
  const std::string datei = t.schreibe("KRT.INI", "[S]\nName=  \"  Arial \t\"  \nLeer=\" \t \"\nZahl=0x1F\nAn=0\n");
  EXPECT_EQ(IniReadString(datei, "s", "name", "Times New Roman"), "Arial");
  EXPECT_EQ(IniReadString(datei, "S", "Leer", "Times New Roman"), "Times New Roman");
  EXPECT_EQ(IniReadString(datei, "S", "fehlt", "Times New Roman"), "Times New Roman");
  EXPECT_EQ(IniReadInteger(datei, "S", "Zahl", 0), 31);
  EXPECT_FALSE(IniReadBool(datei, "S", "An", true));
}

TEST(IniRead, KeineGewoehnlicheDateiGiltAlsFehlend) {
  testhilfe::TempOrdner t;
  std::filesystem::create_directory(t / "KRT.INI");
  EXPECT_EQ(IniReadInteger(t / "KRT.INI", "S", "a", 17), 17);
  EXPECT_FALSE(Profil::AusDatei(t / "KRT.INI"));
  EXPECT_FALSE(Profil::AusDatei("/dev/zero")); // would never end
  EXPECT_FALSE(Profil::AusDatei(std::string("/etc\0/passwd", 12)));
}

TEST(IniRead, FifoBlockiertNicht) {
  testhilfe::TempOrdner t;
  const std::string fifo = t / "fifo.ini";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string datei = t.schreibe("KRT.INI", "[S]\na=5\n");
  // fifo.ini is a FIFO from the start; KRT.INI becomes one after the
  // reader's first look at the path, if it looks at the path at all.
  for (const std::string& pfad : {fifo, datei}) {
    SCOPED_TRACE(pfad);
    if (pfad == datei) gTauscheNachStat = datei;
    auto lesen = std::async(std::launch::async, [&] { return Profil::AusDatei(pfad); });
    const bool fertig = lesen.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!fertig) {
      // A writer that comes and goes ends the blocked read.
      const int fd = ::open(pfad.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) ::close(fd);
    }
    const auto p = lesen.get();
    gTauscheNachStat.clear();
    EXPECT_TRUE(fertig) << "the reader waited for a writer of the FIFO";
    // Read before the swap, or found to be a FIFO: never an empty profile.
    if (p) {
      EXPECT_EQ(p->ReadInteger("S", "a", 0), 5);
    }
  }
}

// Peak heap memory of one read, for the shapes of file that cost the reader
// most per byte: many short keys, many sections, bytes that grow in decoding.
TEST(IniRead, SpeicherHoechstensAchtfacheDateigroesse) {
  struct Fall {
    const char* form;
    const char* anfang;
    const char* zeile;
    std::string wert; // of key "w" in section "S"
  };
  // shape | first lines | line repeated up to 1 MiB | value of S/w
  const Fall faelle[] = {
      {"kurze Schluessel", "[S]\nw=1\n", "a\n", "1"},
      {"Schluessel mit Wert", "[S]\nw=2\n", "ab=c\n", "2"},
      {"nur Abschnitte", "", "[]\n", "-"},
      {"Windows-1252", "[S]\nw=\x80\n", "\x80\n", "€"},
      {"eine lange Zeile", "[S]\nw=", "x", std::string(kProfilWertMax, 'x')},
  };
  constexpr std::size_t kGroesse = 1u << 20;
  testhilfe::TempOrdner t;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.form);
    std::string bytes = f.anfang;
    while (bytes.size() < kGroesse) bytes += f.zeile;
    const std::string datei = t.schreibe("KRT.INI", bytes);
    bytes = std::string();

    gInGebrauch = 0;
    gSpitze = 0;
    gZaehle = true;
    {
      const auto p = Profil::AusDatei(datei);
      ASSERT_TRUE(p);
      EXPECT_EQ(p->ReadString("S", "w", "-"), f.wert);
    }
    gZaehle = false;
    EXPECT_LE(gSpitze.load(), 8 * static_cast<long long>(kGroesse))
        << "peak " << gSpitze.load() / (1 << 20) << " MiB for a file of " << (kGroesse >> 20) << " MiB";
  }
}

// The programs read their settings through AusDateien (the user's file, then
// the program directory's). With one file there, that costs no more than
// reading the file once: its profile is taken over, not copied. A file of
// ordinary "Name=Wert" lines at the size limit stays within three times its size.
TEST(IniRead, AusDateienKopiertDasEinzigeProfilNicht) {
  testhilfe::TempOrdner t;
  std::string bytes = "[S]\nw=1\n";
  while (bytes.size() + 16 <= kProfilDateiMax) bytes += "Schluessel=Wert\n";
  const std::string datei = t.schreibe("KRT.INI", bytes);
  const long long groesse = static_cast<long long>(bytes.size());
  bytes = std::string();

  const auto spitze = [](const auto& lies) {
    gInGebrauch = 0;
    gSpitze = 0;
    gZaehle = true;
    lies();
    gZaehle = false;
    return gSpitze.load();
  };
  const long long eine = spitze([&] { EXPECT_EQ(Profil::AusDatei(datei)->ReadInteger("S", "w", 0), 1); });
  const long long beide = spitze([&] {
    EXPECT_EQ(Profil::AusDateien({t / "fehlt.ini", datei}).ReadInteger("S", "w", 0), 1);
  });
  EXPECT_LE(beide, eine + 4096) << "AusDateien " << beide / (1 << 20) << " MiB, AusDatei " << eine / (1 << 20) << " MiB";
  EXPECT_LE(beide, 3 * groesse) << "peak " << beide / (1 << 20) << " MiB for a file of " << groesse / (1 << 20) << " MiB";
}

TEST(IniRead, UebergrosseDateiGiltAlsFehlend) {
  testhilfe::TempOrdner t;
  std::string bytes = "[S]\na=5\n";
  bytes.resize(kProfilDateiMax + 1, '\n');
  const std::string datei = t.schreibe("KRT.INI", bytes);
  EXPECT_EQ(IniReadInteger(datei, "S", "a", 17), 17);
  EXPECT_EQ(Profil::AusText(bytes).ReadInteger("S", "a", 17), 17);
  bytes.resize(kProfilDateiMax);
  t.schreibe("KRT.INI", bytes);
  EXPECT_EQ(IniReadInteger(datei, "S", "a", 17), 5);
}

// ---- Profiles laid over each other ------------------------------------------

// Within each profile only its first section of a name and in it the first
// key count; across the two, the upper one answers first.
TEST(Profil, UeberEinander) {
  const Profil oben = Profil::AusText("[Allgemein]\nA=1\nA=9\nLeer\n[Nur oben]\nX=7\n[allgemein]\nB=9\n");
  const Profil unten = Profil::AusText("[ALLGEMEIN]\nA=2\nB=3\nLeer=4\n[Nur unten]\nY=8\n[Allgemein]\nC=9\n");
  const Profil p = Profil::Ueber(oben, unten);
  struct Fall {
    const char* abschnitt;
    const char* schluessel;
    std::int32_t erwartet; // 0 = the default
  };
  // section | key | value
  const Fall faelle[] = {
      {"Allgemein", "A", 1},    // from above, its first key
      {"allgemein", "B", 3},    // not in above's first section: from below
      {"Allgemein", "Leer", 0}, // a line without "=" above hides the value below
      {"Allgemein", "C", 0},    // below's second section of the name does not count
      {"Nur oben", "X", 7},
      {"Nur unten", "Y", 8},
      {"Fehlt", "A", 0},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(p.ReadInteger(f.abschnitt, f.schluessel, 0), f.erwartet) << f.abschnitt << "/" << f.schluessel;
  // Over an empty profile, or under one, a profile answers as before.
  EXPECT_EQ(Profil::Ueber(Profil(), unten).ReadInteger("Allgemein", "A", 0), 2);
  EXPECT_EQ(Profil::Ueber(oben, Profil()).ReadInteger("Allgemein", "B", 0), 0);
}

TEST(Profil, AusDateienInDerReihenfolge) {
  testhilfe::TempOrdner t;
  const std::string erste = t.schreibe("erste.ini", "[S]\na=1\n");
  const std::string zweite = t.schreibe("zweite.ini", "[S]\na=2\nb=2\n");
  const std::string dritte = t.schreibe("dritte.ini", "[S]\na=3\nb=3\nc=3\n");
  const std::string fehlt = t / "fehlt.ini";
  const Profil p = Profil::AusDateien({erste, fehlt, zweite, dritte});
  EXPECT_EQ(p.ReadInteger("S", "a", 0), 1);
  EXPECT_EQ(p.ReadInteger("S", "b", 0), 2);
  EXPECT_EQ(p.ReadInteger("S", "c", 0), 3);
  EXPECT_EQ(Profil::AusDateien({fehlt}).ReadInteger("S", "a", 17), 17);
  EXPECT_EQ(Profil::AusDateien({}).ReadInteger("S", "a", 17), 17);
}

} // namespace
} // namespace basis
