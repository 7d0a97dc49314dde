// The equation reader: number texts, reading rules and file errors.
#include "stufenform/logik/gleichungssystem.h"
#include "testhilfe/exakt.h"
#include "testhilfe/tempordner.h"
#include "stufenform/logik/zahlentext.h"

#include "numerik/fehler.h"

#include <gtest/gtest.h>
#if SUITE_MIT_MPFR
#include <mpfr.h>
#endif

#include <fcntl.h>
#if !defined(__EMSCRIPTEN__)
#include <sys/syscall.h>
#endif
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

// Natively the test counts the bytes that read() hands to this process; a
// WebAssembly program links its C library statically, so there it cannot.
#if defined(__EMSCRIPTEN__)
#define ZAEHLT_LESEN 0
#else
#define ZAEHLT_LESEN 1
#endif

namespace {
// Bytes that read() handed to this process.
long long gelieferteBytes = 0;
} // namespace

#if ZAEHLT_LESEN
// Counts what the code under test reads.
extern "C" ssize_t read(int fd, void* puffer, size_t n) {
  const auto r = static_cast<ssize_t>(::syscall(SYS_read, fd, puffer, n));
  if (r > 0) gelieferteBytes += r;
  return r;
}
#endif

namespace {

using stufenform::TEquationSystem;
using stufenform::TextZuExtended;
using stufenform::TextZuGanzzahl;

using testhilfe::Exakt;

#if SUITE_MIT_MPFR // (not in WebAssembly, which has no MPFR yet)

// ---- Reference values with MPFR ----------------------------------------------

// MPFR in the x87 extended format: 64-bit significand, exponent range with
// subnormals down to 2^-16445.
class ExtendedMpfr {
public:
  ExtendedMpfr() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
  }
  ~ExtendedMpfr() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }

private:
  mpfr_exp_t emin_, emax_;
};

// The decimal text rounded once to the nearest Extended.
long double naechster(const char* text) {
  ExtendedMpfr bereich;
  mpfr_t x;
  mpfr_init2(x, 64);
  const int t = mpfr_set_str(x, text, 10, MPFR_RNDN);
  mpfr_subnormalize(x, t, MPFR_RNDN);
  const long double v = mpfr_get_ld(x, MPFR_RNDN);
  mpfr_clear(x);
  return v;
}

// The documented conversion, step by step in MPFR at 64 bits: digits
// accumulated as v*10 + d, then the three powers of ten (each correctly
// rounded) applied in their order. Only for plain "digits[.digits][E[-]digits]".
long double nachAlgorithmus(const std::string& text) {
  ExtendedMpfr bereich;
  mpfr_t v, f;
  mpfr_inits2(64, v, f, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_ui(v, 0, MPFR_RNDN);
  long e = 0;
  bool punkt = false;
  std::size_t i = 0;
  for (; i < text.size() && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      punkt = true;
      continue;
    }
    mpfr_mul_ui(v, v, 10, MPFR_RNDN);
    mpfr_add_ui(v, v, static_cast<unsigned long>(text[i] - '0'), MPFR_RNDN);
    if (punkt) --e;
  }
  if (i < text.size()) e += std::stol(text.substr(i + 1));
  const long a = std::labs(e);
  for (const long k : {a % 32, 32 * ((a / 32) % 16), 512 * (a / 512)}) {
    if (k == 0) continue;
    mpfr_ui_pow_ui(f, 10, static_cast<unsigned long>(k), MPFR_RNDN);
    const int t = e > 0 ? mpfr_mul(v, v, f, MPFR_RNDN) : mpfr_div(v, v, f, MPFR_RNDN);
    mpfr_subnormalize(v, t, MPFR_RNDN);
  }
  const long double r = mpfr_get_ld(v, MPFR_RNDN);
  mpfr_clears(v, f, static_cast<mpfr_ptr>(nullptr));
  return r;
}

// ---- Number texts --------------------------------------------------------------

// Up to 19 significant digits and |e| <= 27: the nearest Extended. A positive
// power of ten alone: its table entry, which must be the nearest too.
TEST(TextZuExtended, NaechsterWert) {
  for (const char* t :
       {"0.1", "0.3", "1.5", "150", "1.5E2", "2.5e-3", "123456789.123456789",
        "9999999999999999999E-27", "1E27", "0.000000000000000000000000001",
        "3.14159265358979324", "1E28", "1E31", "1E32", "1E64", "1E480", "1E512",
        "1E4608", "18446744073709551615"}) {
    const auto v = TextZuExtended(t);
    ASSERT_TRUE(v.has_value()) << t;
    EXPECT_EQ(*v, naechster(t)) << t << ": " << Exakt(*v) << " statt " << Exakt(naechster(t));
  }
}

// Beyond 19 digits, with several factors or dividing by a rounded power the
// result is the documented sequence of rounded steps, which need not be the
// nearest value (1E-480 is one unit above it).
TEST(TextZuExtended, SchrittweiseGerundet) {
  for (const std::string t :
       {"1234567890123456789012345", "12345678901234567890123E300", "1.7E308", "1E100",
        "1E-100", "1.18973149535723176E4932", "1E-4950", "3.6E-4951", "1E-4940",
        "0.1234567890123456789012345678901234567890123456789012345678901",
        "4.9406564584124654E-324", "2.2250738585072014E-308", "7E-1234", "1E4931", "1E-31",
        "1E-32", "1E-480", "1E-4608"}) {
    const auto v = TextZuExtended(t);
    ASSERT_TRUE(v.has_value()) << t;
    EXPECT_EQ(*v, nachAlgorithmus(t)) << t << ": " << Exakt(*v) << " statt "
                                      << Exakt(nachAlgorithmus(t));
  }
}

#endif // SUITE_MIT_MPFR

TEST(TextZuExtended, VorzeichenUndGrenzen) {
  const long double inf = std::numeric_limits<long double>::infinity();
  EXPECT_EQ(*TextZuExtended("-1.5"), -1.5L);
  EXPECT_EQ(*TextZuExtended("+2"), 2.0L);
  EXPECT_EQ(*TextZuExtended(".5"), 0.5L);
  EXPECT_EQ(*TextZuExtended("5."), 5.0L);
  EXPECT_EQ(*TextZuExtended("1e+1"), 10.0L);
  EXPECT_TRUE(num::signbit(*TextZuExtended("-0")));
  EXPECT_EQ(*TextZuExtended("1E5120"), inf);
  EXPECT_EQ(*TextZuExtended("-1E99999999999999999999"), -inf);
  EXPECT_EQ(*TextZuExtended("0E6000"), 0.0L);
  EXPECT_EQ(*TextZuExtended("1E-5120"), 0.0L);
  EXPECT_EQ(*TextZuExtended("1E-99999999999999999999"), 0.0L);
  // 10^4933 lies beyond the largest Extended: overflow at the last factor.
  try {
    (void)TextZuExtended("1E4933");
    ADD_FAILURE() << "kein Überlauf";
  } catch (const num::GleitkommaFehler& f) {
    EXPECT_STREQ(f.what(), "Gleitkommaüberlauf");
  }
}

TEST(TextZuExtended, Fehlerhaft) {
  for (const char* t : {"", "+", "-", ".", "1,5", "1e", "1E+", "1.2.3", "--1", "1x", "0x10",
                        "$10", "E5", "1E5.0", "zwei", "1e-"})
    EXPECT_FALSE(TextZuExtended(t).has_value()) << '"' << t << '"';
}

TEST(TextZuGanzzahl, Formen) {
  struct Fall {
    const char* text;
    std::optional<std::int32_t> wert;
  };
  const Fall faelle[] = {
      {"40", 40},
      {"+5", 5},
      {"-7", -7},
      {"0", 0},
      {"$28", 40},
      {"0x28", 40},
      {"0X1f", 31},
      {"x1F", 31},
      {"X10", 16},
      {"-$10", -16},
      {"$FFFFFFFF", -1},
      {"$80000000", INT32_MIN},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"00000000000000000000000000000040", 40},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"$100000000", std::nullopt},
      {"2.0", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"x", std::nullopt},
      {"1e2", std::nullopt},
      {"$G", std::nullopt},
      {"zwei", std::nullopt},
  };
  for (const Fall& f : faelle) EXPECT_EQ(TextZuGanzzahl(f.text), f.wert) << '"' << f.text << '"';
}

// ---- Reading files ---------------------------------------------------------------

class Dateien : public ::testing::Test {
protected:
  std::string schreibe(const std::string& name, const std::string& inhalt) {
    return ordner_.schreibe(name, inhalt);
  }

  testhilfe::TempOrdner ordner_{"stufenform_lesen_"};
};

struct Aufzeichnung {
  std::vector<std::string> boxen;
  stufenform::Meldung sink() {
    return [this](const std::string& c, const std::string& t) { boxen.push_back(c + ": " + t); };
  }
};

// '~' stands for a NUL byte, which a string literal cannot hold mid-text.
std::string mitNul(std::string s) {
  for (char& c : s)
    if (c == '~') c = '\0';
  return s;
}

std::string zeichen(char c, std::size_t n) { return std::string(n, c); }

// Reading the rows of the example "1 2 5 / 3 4 6" in many forms. Columns:
// case, file content, n, A row by row, b, error text ("" for none).
struct LeseFall {
  const char* name;
  std::string inhalt;
  std::int32_t n;
  std::vector<long double> A, b;
  const char* fehler;
};
// The case's name stands for it in test listings (not its bytes).
void PrintTo(const LeseFall& f, std::ostream* os) { *os << f.name; }

const std::vector<LeseFall>& leseFaelle() {
  static const std::vector<LeseFall> faelle = {
      {"Beispiel", "2\n1 2 5\n3 4 6\n", 2, {1, 2, 3, 4}, {5, 6}, ""},
      {"CrLf", "2\r\n1 2 5\r\n3 4 6\r\n", 2, {1, 2, 3, 4}, {5, 6}, ""},
      {"OhneLetztesZeilenende", "2\n1 2 5\n3 4 6", 2, {1, 2, 3, 4}, {5, 6}, ""},
      {"GeteilteZeilen", "2\n1\n2 5\n3 4\n6\n", 2, {1, 2, 3, 4}, {5, 6}, ""},
      {"GeteilteZeilenNachB", "2\n1 2\n5\n3\n4\n6\n", 2, {1, 2, 3, 4}, {5, 6}, ""},
      {"Leerzeilen", "\n\n2\n\n\n1 2 5\n\n\n3 4 6\n\n", 2, {1, 2, 3, 4}, {5, 6}, ""},
      {"Tabulatoren", "2\t\n1\t2\t5\n\t3\t4\t6\n", 2, {1, 2, 3, 4}, {5, 6}, ""},
      {"Steuerzeichen", mitNul("2\n1~2\x01\x1f 5\n3\x0b\x0c 4 6\n"), 2, {1, 2, 3, 4}, {5, 6}, ""},
      {"BemerkungNachDimension", "2 Gleichungen, 2 Unbekannte: 7 8 9\n1 2 5\n3 4 6\n", 2, {1, 2, 3, 4}, {5, 6}, ""},
      {"BemerkungNachRechterSeite", "2\n1 2 5 erste Gleichung 1,5\n3 4 6 x\n", 2, {1, 2, 3, 4}, {5, 6}, ""},
      {"Dezimalpunkt", "2\n1.5 1.5E2 -0.25\n3 4 6\n", 2, {1.5L, 150, 3, 4}, {-0.25L, 6}, ""},
      {"HexDimension", "$2\n1 2 5\n3 4 6\n", 2, {1, 2, 3, 4}, {5, 6}, ""},
      {"HexDimension0x", "0x2\n1 2 5\n3 4 6\n", 2, {1, 2, 3, 4}, {5, 6}, ""},
      // A lone CR is whitespace: the skip after the dimension runs to the LF.
      {"EinzelnesCR", "2\r1 2 5\n3 4 6\n", 2, {3, 4, 0, 0}, {6, 0}, ""},
      {"EinzelnesCRZwischenZahlen", "2\n1\r2\r5\n3 4 6\n", 2, {1, 2, 3, 4}, {5, 6}, ""},
      // Code 26 ends the file: what follows is absent and reads as 0.
      {"Code26", "2\n1 2 5\n3\x1a 4 6\n", 2, {1, 2, 3, 0}, {5, 0}, ""},
      {"Code26InZahl", "2\n1 2 5\n34\x1a"
                       "5 6\n",
       2,
       {1, 2, 34, 0},
       {5, 0},
       ""},
      {"EndetFrueh3x3", "3\n1 2 3 4\n5 6 7 8\n", 3, {1, 2, 3, 5, 6, 7, 0, 0, 0}, {4, 8, 0}, ""},
      {"EndetMittenInZeile", "2\n1 2 5\n3", 2, {1, 2, 3, 0}, {5, 0}, ""},
      // A run is cut after 64 characters; the rest is the next number.
      {"LaufUeber64", "2\n" + zeichen('0', 63) + "15 7 8\n3 4 6\n", 2, {1, 5, 3, 4}, {7, 6}, ""},
      {"Lauf64Genau", "2\n" + zeichen('0', 63) + "1 2 5\n3 4 6\n", 2, {1, 2, 3, 4}, {5, 6}, ""},
      // The dimension is cut after 32; the rest of its line is skipped.
      {"DimensionUeber32", zeichen('0', 31) + "29 Rest\n1 2 5\n3 4 6\n", 2, {1, 2, 3, 4}, {5, 6}, ""},
      // Malformed numbers: the values read before stay.
      {"BemerkungZwischenKoeffizienten", "2\n1 zwei 2 5\n3 4 6\n", 2, {1, -9, -9, -9}, {-9, -9}, "Ungültige numerische Eingabe"},
      {"Dezimalkomma", "2\n1 1,5 5\n3 4 6\n", 2, {1, -9, -9, -9}, {-9, -9}, "Ungültige numerische Eingabe"},
      {"DimensionMitPunkt", "2.0\n1 2 5\n3 4 6\n", -9, {-9, -9, -9, -9}, {-9, -9}, "Ungültige numerische Eingabe"},
      {"DimensionZuGrossFuerInteger", "2147483648\n1 2 5\n", -9, {-9, -9, -9, -9}, {-9, -9}, "Ungültige numerische Eingabe"},
      {"Zahl66ZeichenMitKomma", "2\n" + zeichen('0', 45) + zeichen('1', 19) + ",5 5\n3 4 6\n", 2, {1111111111111111111.0L, -9, -9, -9}, {-9, -9}, "Ungültige numerische Eingabe"},
  };
  return faelle;
}

class LeseTabelle : public Dateien, public ::testing::WithParamInterface<LeseFall> {};

TEST_P(LeseTabelle, Liest) {
  const LeseFall& f = GetParam();
  TEquationSystem s;
  s.n = -9;
  s.A.fill(-9);
  s.b.fill(-9);
  Aufzeichnung box;
  const std::string pfad = schreibe("fall.dat", f.inhalt);
  try {
    EXPECT_TRUE(s.ReadSystem(pfad, box.sink()));
    EXPECT_STREQ(f.fehler, "");
  } catch (const num::EAFehler& e) {
    EXPECT_STREQ(e.what(), f.fehler);
    EXPECT_EQ(e.code(), 106);
  }
  EXPECT_TRUE(box.boxen.empty());
  EXPECT_EQ(s.n, f.n);
  const std::int32_t m = f.n > 0 ? f.n : 2;
  for (std::int32_t i = 1; i <= m; ++i) {
    for (std::int32_t j = 1; j <= m; ++j)
      EXPECT_EQ(s.A(i, j), f.A[static_cast<std::size_t>((i - 1) * m + j - 1)])
          << "A[" << i << "," << j << "] = " << Exakt(s.A(i, j));
    EXPECT_EQ(s.b[i], f.b[static_cast<std::size_t>(i - 1)]) << "b[" << i << "]";
  }
  // Reading from memory follows the same rules.
  TEquationSystem t;
  t.n = -9;
  t.A.fill(-9);
  t.b.fill(-9);
  try {
    (void)t.ReadSystemAusText(f.inhalt, box.sink());
  } catch (const num::EAFehler&) {
  }
  EXPECT_EQ(t.n, s.n);
  for (std::int32_t i = 1; i <= m; ++i) {
    for (std::int32_t j = 1; j <= m; ++j) EXPECT_EQ(t.A(i, j), s.A(i, j));
    EXPECT_EQ(t.b[i], s.b[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(Stufenform, LeseTabelle, ::testing::ValuesIn(leseFaelle()),
                         [](const auto& fall) { return std::string(fall.param.name); });

// Dimensions outside 2..40: one error box, no coefficient read, A and b kept.
TEST_F(Dateien, DimensionAusserhalb) {
  for (const std::string kopf : {"41", "1", "0", "-3", "-2147483648", "$FFFFFFFF", ""}) {
    TEquationSystem s;
    s.A.fill(7);
    s.b.fill(7);
    Aufzeichnung box;
    EXPECT_FALSE(s.ReadSystem(schreibe("d.dat", kopf + (kopf.empty() ? "" : "\n1 2 5\n")),
                              box.sink()))
        << kopf;
    ASSERT_EQ(box.boxen.size(), 1u) << kopf;
    EXPECT_EQ(box.boxen[0], "Fehler: Die Datei hat eine zu große Dimension");
    EXPECT_EQ(s.n, kopf.empty() ? 0 : *TextZuGanzzahl(kopf));
    EXPECT_EQ(s.A(1, 1), 7.0L);
    EXPECT_EQ(s.A(40, 40), 7.0L);
    EXPECT_EQ(s.b[1], 7.0L);
  }
}

TEST_F(Dateien, Dimension40) {
  std::string inhalt = "40\n";
  for (int i = 1; i <= 40; ++i) {
    for (int j = 1; j <= 40; ++j) inhalt += std::to_string(100 * i + j) + " ";
    inhalt += std::to_string(-i) + "\n";
  }
  TEquationSystem s;
  Aufzeichnung box;
  EXPECT_TRUE(s.ReadSystem(schreibe("d40.dat", inhalt), box.sink()));
  EXPECT_TRUE(box.boxen.empty());
  EXPECT_EQ(s.n, 40);
  EXPECT_EQ(s.A(1, 1), 101.0L);
  EXPECT_EQ(s.A(40, 1), 4001.0L);
  EXPECT_EQ(s.A(40, 40), 4040.0L);
  EXPECT_EQ(s.b[40], -40.0L);
}

// A file whose lines are far longer than any read block.
TEST_F(Dateien, LangeLeerraeume) {
  const std::string inhalt = "2" + zeichen(' ', 200000) + "x\n" + zeichen('\t', 150000) +
                             "1 2 5" + zeichen('\r', 100000) + "\n3 4 6\n";
  TEquationSystem s;
  Aufzeichnung box;
  EXPECT_TRUE(s.ReadSystem(schreibe("lang.dat", inhalt), box.sink()));
  EXPECT_EQ(s.A(1, 1), 1.0L);
  EXPECT_EQ(s.b[1], 5.0L);
  EXPECT_EQ(s.A(2, 2), 4.0L);
  EXPECT_EQ(s.b[2], 6.0L);
}

TEST_F(Dateien, ZahlUeberlaeuft) {
  TEquationSystem s;
  Aufzeichnung box;
  EXPECT_THROW((void)s.ReadSystem(schreibe("ue.dat", "2\n1 1E4933 5\n3 4 6\n"), box.sink()),
               num::GleitkommaFehler);
  EXPECT_EQ(s.A(1, 1), 1.0L);
}

TEST_F(Dateien, DateiFehler) {
  struct Fall {
    std::string pfad;
    int code;
    const char* text;
  };
  const std::string datei = schreibe("da.dat", "2\n1 2 5\n3 4 6\n");
  const Fall faelle[] = {
      {ordner_ / "fehlt.dat", 2, "Datei nicht gefunden"},
      {ordner_ / "fehlt/x.dat", 2, "Datei nicht gefunden"},
      {"", 2, "Datei nicht gefunden"},
      {ordner_.pfad(), 5, "Zugriff verweigert"},
      {datei + "/x.dat", 3, "Pfad nicht gefunden"},
      {"/dev/zero", 5, "Zugriff verweigert"},
  };
  for (const Fall& f : faelle) {
    TEquationSystem s;
    Aufzeichnung box;
    try {
      (void)s.ReadSystem(f.pfad, box.sink());
      ADD_FAILURE() << f.pfad;
    } catch (const num::EAFehler& e) {
      EXPECT_EQ(e.code(), f.code) << f.pfad;
      EXPECT_STREQ(e.what(), f.text) << f.pfad;
    }
    EXPECT_EQ(s.n, 0);
    EXPECT_TRUE(box.boxen.empty());
  }
}

// The file is closed on every path: many failed and rejected reads leave no
// descriptor open.
TEST_F(Dateien, DateiWirdGeschlossen) {
  const auto offene = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                         std::filesystem::directory_iterator{});
  };
  const auto vorher = offene();
  const std::string inhalte[] = {"2\n1 2 5\n3 4 6\n", "41\n", "2\n1 x\n", "2\n1E4933\n"};
  for (int runde = 0; runde < 50; ++runde) {
    for (const std::string& inhalt : inhalte) {
      TEquationSystem s;
      Aufzeichnung box;
      try {
        (void)s.ReadSystem(schreibe("z.dat", inhalt), box.sink());
      } catch (const num::Fehler&) {
      }
    }
  }
  EXPECT_EQ(offene(), vorher);
}

// A valid file is small (40 x 41 numbers of at most 64 characters are about
// 107 KB): up to 1 MiB is read, a larger file is refused by its size before
// any byte is read, also a sparse one of 10 GB. Nothing is read beyond the
// last number the dimension asks for.
TEST_F(Dateien, GroesseUndLetzteZahl) {
  constexpr long long kMiB = 1 << 20;
  const std::string system = "2\n1 2 5\n3 4 6";
  struct Fall {
    const char* name;
    long long groesse; // the system, then NUL bytes up to this size
    bool gelesen;
  };
  // case | file size | accepted
  const Fall faelle[] = {
      {"1 MiB", kMiB, true},
      {"1 MiB + 1", kMiB + 1, false},
      {"10 GB, sparse", 10'000'000'000LL, false},
  };
  for (const Fall& f : faelle) {
    const std::string pfad = schreibe("gross.dat", system);
    ASSERT_EQ(::truncate(pfad.c_str(), f.groesse), 0) << f.name;
    TEquationSystem s;
    s.A.fill(7);
    s.b.fill(7);
    Aufzeichnung box;
    gelieferteBytes = 0;
    EXPECT_EQ(s.ReadSystem(pfad, box.sink()), f.gelesen) << f.name;
    if (f.gelesen) {
      EXPECT_TRUE(box.boxen.empty()) << f.name;
      EXPECT_EQ(s.A(2, 2), 4.0L) << f.name;
      EXPECT_EQ(s.b[2], 6.0L) << f.name;
      // One read block holds the whole system; the NUL bytes after it stay unread.
      if (ZAEHLT_LESEN) {
        EXPECT_LE(gelieferteBytes, 1 << 16) << f.name;
      }
    } else {
      EXPECT_EQ(box.boxen, std::vector<std::string>{"Fehler: Die Datei ist zu groß"}) << f.name;
      EXPECT_EQ(s.A(1, 1), 7.0L) << f.name;
      EXPECT_EQ(s.b[2], 7.0L) << f.name;
      if (ZAEHLT_LESEN) {
        EXPECT_EQ(gelieferteBytes, 0) << f.name;
      }
    }
    // Bytes already in memory (the web page's, the Lupe's) have the same limit.
    if (f.groesse <= kMiB + 1) {
      std::string inhalt = system;
      inhalt.resize(static_cast<std::size_t>(f.groesse), '\0');
      TEquationSystem t;
      Aufzeichnung textbox;
      EXPECT_EQ(t.ReadSystemAusText(inhalt, textbox.sink()), f.gelesen) << f.name;
      EXPECT_EQ(textbox.boxen, box.boxen) << f.name;
    }
  }
}

} // namespace
