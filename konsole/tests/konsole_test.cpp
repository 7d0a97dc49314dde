#include "ausgabe.h"
#include "numerik/konsole.h"
#include "polynome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <cstdio>
#include <string>

namespace {

// Exact binary64 values of the four evaluations.
TEST(Polylang, ErgebnisseBitgenau) {
  const auto e = konsole::BerechnePolylang();
  EXPECT_EQ(e.single, 1.1726039400531787);
  EXPECT_EQ(e.doppelt, 1.1726039400531787);
  EXPECT_EQ(e.extended, 1.1726039400531787);
  EXPECT_EQ(e.extended2, -2.3611832414348226e21);
}

TEST(Polykurz, ErgebnisseBitgenau) {
  const auto e = konsole::BerechnePolykurz();
  EXPECT_EQ(e.single, -2.1778071482940062e40);
  EXPECT_EQ(e.doppelt, -2.1778071482940062e40);
  EXPECT_EQ(e.extended, -2.1778071482940062e40);
  EXPECT_EQ(e.extended2, 0.0);
  EXPECT_FALSE(std::signbit(e.extended2));
}

// Wider intermediates would give other numbers: the 80-bit evaluation of the
// direct form is the windowed programs' 5,76460752303423E17.
TEST(Polylang, ErweiterteZwischenwerteGebenAnderesErgebnis) {
  const long double a = 77617, b = 33096;
  const long double f = 333.75L * b * b * b * b * b * b +
                        a * a * (11 * a * a * b * b - b * b * b * b * b * b - 121 * b * b * b * b - 2) +
                        5.5L * b * b * b * b * b * b * b * b + a / (2 * b);
  EXPECT_NE(static_cast<double>(f), konsole::BerechnePolylang().doppelt);
}

// Table: format, value, expected text.
TEST(KonsolenFormat, DreistelligerExponent) {
  struct Fall {
    const char* format;
    double wert;
    const char* text;
  } faelle[] = {
      {"%e", 1e17, "1.000000e+017"},
      {"%e", 1e-5, "1.000000e-005"},
      {"%e", 0.0, "0.000000e+000"},
      {"%e", -2.1778071482940062e40, "-2.177807e+040"},
      {"%e", 1e300, "1.000000e+300"},
      {"%10.8e", 1.1726039400531787, "1.17260394e+000"},
      {"%19.15e", -2.3611832414348226e21, "-2.361183241434823e+021"},
      {"[%14.3e]", 2.5, "[    2.500e+000]"},
      {"[%-14.3e]", 2.5, "[2.500e+000    ]"},
      {"100%% %e", 1.0, "100% 1.000000e+000"},
  };
  for (const auto& f : faelle) EXPECT_EQ(num::KonsolenFormat(f.format, f.wert), f.text) << f.format;
}

std::string lauf(void (*schreibe)(std::FILE*)) {
  char* buf = nullptr;
  size_t n = 0;
  std::FILE* f = open_memstream(&buf, &n);
  schreibe(f);
  std::fclose(f);
  std::string s(buf, n);
  free(buf);
  return s;
}

TEST(Ausgabe, ZeilenzahlUndUmlautByte) {
  const std::string lang = lauf(konsole::SchreibePolylang);
  const std::string kurz = lauf(konsole::SchreibePolykurz);
  EXPECT_EQ(std::count(lang.begin(), lang.end(), '\n'), 13);
  EXPECT_EQ(std::count(kurz.begin(), kurz.end(), '\n'), 8);
  EXPECT_NE(lang.find("L\xF6sung:"), std::string::npos);
}

// What the wait consumes: polylang skips blank lines and reads one word,
// polykurz reads exactly one line.
TEST(Warten, WortUndZeile) {
  struct Fall {
    void (*warte)(std::FILE*);
    const char* eingabe;
    const char* rest;
  } faelle[] = {
      {konsole::WarteAufWort, "\n\n  wort rest", " rest"},
      {konsole::WarteAufWort, "\r\n\twort\nweiter", "\nweiter"},
      {konsole::WarteAufWort, "\n\n\n", ""},
      {konsole::WarteAufWort, "", ""},
      {konsole::WarteAufZeile, "\nzweite", "zweite"},
      {konsole::WarteAufZeile, "eins\nzwei", "zwei"},
      {konsole::WarteAufZeile, "ohne Zeilenende", ""},
  };
  for (const auto& f : faelle) {
    std::string ein = f.eingabe;
    std::FILE* s = fmemopen(ein.data(), ein.size() + (ein.empty() ? 1 : 0), "r");
    if (ein.empty()) s = fmemopen(const_cast<char*>(" "), 0, "r");
    ASSERT_NE(s, nullptr);
    f.warte(s);
    std::string rest;
    for (int c; (c = std::getc(s)) != EOF;) rest += static_cast<char>(c);
    std::fclose(s);
    EXPECT_EQ(rest, f.rest) << f.eingabe;
  }
}

} // namespace
