#include "lupe/logik/bitansicht.h"

#include "lupe/logik/dezimal.h"
#include "lupe/logik/extended.h"

#include "numerik/fehler.h"
#include "numerik/format.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <type_traits>

namespace lupe {

using num::Extended;

namespace {

// The decimal magnitude beyond which a text is no Extended number at all:
// Extended's range is about 3.6e-4951 .. 1.2e4932.
constexpr long kKleinsteGroessenordnung = -5000;
// Every finite Extended lies below 10^4933 (the largest is about 1.19E4932).
constexpr long kGroessteGroessenordnung = 4933;

std::string bits(std::uint64_t wert, int anzahl) {
  std::string s;
  for (int i = anzahl - 1; i >= 0; --i) s += ((wert >> i) & 1) ? '1' : '0';
  return s;
}

std::string hex(std::uint64_t wert, int ziffern) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%0*llX", ziffern, static_cast<unsigned long long>(wert));
  return buf;
}

// The format-generic operations: native for Single and Double, through the
// Extended functions for Extended.
template <class T> bool endlich(T x) {
  if constexpr (std::is_same_v<T, Extended>) return IstEndlich(x);
  else return std::isfinite(x);
}
template <class T> bool istNegativ(T x) {
  if constexpr (std::is_same_v<T, Extended>) return Negativ(x);
  else return std::signbit(x);
}
template <class T> T minus(T x) {
  if constexpr (std::is_same_v<T, Extended>) return Negiert(x);
  else return -x;
}
template <class T> T betragVon(T x) {
  if constexpr (std::is_same_v<T, Extended>) return Betrag(x);
  else return std::fabs(x);
}
template <class T> T eng(Extended x) {
  if constexpr (std::is_same_v<T, num::Single>) return ZuSingle(x);
  else if constexpr (std::is_same_v<T, num::Double>) return ZuDouble(x);
  else return x;
}

std::string vollText(Extended v) {
  if (IstNaN(v)) return "NAN";
  if (!IstEndlich(v)) return Negativ(v) ? "-INF" : "INF";
  return DezimalVoll(ExaktVon(v));
}

// The exponent k of an exact power of two 2^k.
long zweierexponent(const mpq_class& zweiHochK) {
  if (zweiHochK.get_den() == 1) return static_cast<long>(mpz_sizeinbase(zweiHochK.get_num_mpz_t(), 2)) - 1;
  return 1 - static_cast<long>(mpz_sizeinbase(zweiHochK.get_den_mpz_t(), 2));
}

// The parts of a format T: its fields and its neighbours.
template <class T> struct Eigenschaften;
template <> struct Eigenschaften<num::Single> {
  static constexpr Genauigkeit kFormat = Genauigkeit::Single;
  static constexpr int kExpBits = 8, kBruchBits = 23, kBias = 127;
  static num::Single Runde(const mpq_class& x) {
    return ZuSingle(lupe::Runde(x, 24, -149, 128));
  }
};
template <> struct Eigenschaften<num::Double> {
  static constexpr Genauigkeit kFormat = Genauigkeit::Double;
  static constexpr int kExpBits = 11, kBruchBits = 52, kBias = 1023;
  static num::Double Runde(const mpq_class& x) {
    return ZuDouble(lupe::Runde(x, 53, -1074, 1024));
  }
};
template <> struct Eigenschaften<Extended> {
  static constexpr Genauigkeit kFormat = Genauigkeit::Extended;
  static constexpr int kExpBits = 15, kBruchBits = 63, kBias = 16383;
  static Extended Runde(const mpq_class& x) { return RundeZuExtended(x); }
};

template <class T> T darunter(T t) {
  if constexpr (std::is_same_v<T, Extended>) return ExtendedDarunter(t);
  else return std::nextafter(t, -std::numeric_limits<T>::infinity());
}
template <class T> T darueber(T t) {
  if constexpr (std::is_same_v<T, Extended>) return ExtendedDarueber(t);
  else return std::nextafter(t, std::numeric_limits<T>::infinity());
}

// Sign, biased exponent and stored significand of t.
template <class T> void felder(T t, bool& negativ, std::uint32_t& exponent, std::uint64_t& bruch,
                               std::string& ganzzahlBit) {
  using E = Eigenschaften<T>;
  if constexpr (std::is_same_v<T, Extended>) {
    const ExtendedBits b = BitsVon(t);
    negativ = (b.vorzeichenUndExponent >> 15) != 0;
    exponent = b.vorzeichenUndExponent & 0x7FFFu;
    bruch = b.signifikand & ((std::uint64_t{1} << 63) - 1);
    ganzzahlBit = (b.signifikand >> 63) ? "1" : "0";
  } else {
    using U = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
    const U u = std::bit_cast<U>(t);
    negativ = (u >> (sizeof(T) * 8 - 1)) != 0;
    exponent = static_cast<std::uint32_t>((u >> E::kBruchBits) & ((U{1} << E::kExpBits) - 1));
    bruch = static_cast<std::uint64_t>(u & ((U{1} << E::kBruchBits) - 1));
    ganzzahlBit = exponent == 0 ? "(0, nicht gespeichert)" : "(1, nicht gespeichert)";
  }
}

template <class T> FormatAnsicht zeige(const Eingabe& e) {
  using E = Eigenschaften<T>;
  FormatAnsicht a;
  a.format = E::kFormat;
  T t = e.exakt ? E::Runde(*e.exakt) : eng<T>(e.wert);
  if (e.exakt && sgn(*e.exakt) == 0 && Negativ(e.wert)) t = minus(t); // "-0" keeps its sign
  a.wert = Breit(t);

  bool negativ;
  std::uint32_t exponent;
  std::uint64_t bruch;
  felder(t, negativ, exponent, bruch, a.ganzzahlBit);
  a.vorzeichen = negativ ? "1" : "0";
  a.exponentBits = bits(exponent, E::kExpBits);
  a.signifikandBits = bits(bruch, E::kBruchBits);
  const std::uint32_t alleEins = (1u << E::kExpBits) - 1;
  const std::string gespeichert = "gespeichert " + std::to_string(exponent);
  if (exponent == alleEins) a.exponentWert = "(" + gespeichert + ": INF oder NAN)";
  else if (exponent == 0)
    a.exponentWert = std::to_string(1 - E::kBias) + " (" + gespeichert + ", denormalisiert)";
  else a.exponentWert = std::to_string(static_cast<int>(exponent) - E::kBias) + " (" + gespeichert + ")";

  if constexpr (std::is_same_v<T, Extended>) {
    const ExtendedBits b = BitsVon(t);
    a.hex = hex(b.vorzeichenUndExponent, 4) + " " + hex(b.signifikand, 16);
  } else {
    using U = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
    a.hex = hex(std::bit_cast<U>(t), sizeof(T) * 2);
  }

  a.exakterWert = vollText(a.wert);
  if (!endlich(t)) {
    a.darunter = a.darueber = a.ulp = "—";
  } else {
    a.darunter = vollText(Breit(darunter(t)));
    a.darueber = vollText(Breit(darueber(t)));
    // Spacing at |t|: to the next larger magnitude, at the largest finite
    // value to the next smaller one. Always a power of two.
    const T betrag = betragVon(t);
    const T groesser = darueber(betrag);
    const mpq_class u = endlich(groesser) ? mpq_class(ExaktVon(Breit(groesser)) - ExaktVon(Breit(betrag)))
                                          : mpq_class(ExaktVon(Breit(betrag)) - ExaktVon(Breit(darunter(betrag))));
    a.ulp = "2^" + std::to_string(zweierexponent(u)) + (HatHoechstens(u, 18) ? " = " : " ≈ ") +
            DezimalText(u, 18);
  }

  // What rounding the exact input into T did.
  if (!e.exakt) {
    a.differenz = a.richtung = a.gleichstand = "—";
  } else if (!endlich(t)) {
    a.differenz = "—";
    a.richtung = "Überlauf: jenseits der größten Zahl des Formats (Speichern wäre ein Fehler)";
    a.gleichstand = "—";
  } else {
    const mpq_class x = *e.exakt, gespeichertExakt = ExaktVon(a.wert);
    const mpq_class differenz = gespeichertExakt - x;
    a.differenz = DezimalVoll(differenz);
    const int c = sgn(differenz);
    a.richtung = c > 0   ? "aufgerundet (gespeicherte Zahl größer)"
                 : c < 0 ? "abgerundet (gespeicherte Zahl kleiner)"
                         : "exakt darstellbar, keine Rundung";
    bool mitte = false;
    if (c != 0) {
      const T unten = c > 0 ? darunter(t) : t, oben = c > 0 ? t : darueber(t);
      if (endlich(unten) && endlich(oben))
        mitte = (ExaktVon(Breit(unten)) + ExaktVon(Breit(oben))) / 2 == x;
    }
    a.gleichstand = mitte ? "ja: genau in der Mitte, zur geraden Zahl gerundet" : "nein";
  }
  return a;
}

// A decimal number's text taken apart: sign, digits (the point left out),
// the power of ten they are scaled by, and its magnitude (the value lies
// below 10^groessenordnung and, unless zero, at or above a tenth of it).
struct Dezimalzahl {
  bool negativ = false;
  std::string ziffern;
  long exponent = 0;
  long groessenordnung = 0;
};

// The equation reader's syntax: optional sign, digits with at most one
// point (at least one digit), optional "E"/"e" with optional sign and at
// least one digit. Nothing when malformed. Every digit is kept, so the
// value is exact however many there are.
std::optional<Dezimalzahl> zerlege(std::string_view t) {
  constexpr long kExponentMax = 100000000; // beyond any magnitude shown
  const auto ziffer = [](char c) { return c >= '0' && c <= '9'; };
  Dezimalzahl d;
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) d.negativ = t[i++] == '-';
  long nachkomma = 0;
  bool punkt = false;
  for (; i < t.size(); ++i) {
    if (ziffer(t[i])) {
      d.ziffern += t[i];
      if (punkt) ++nachkomma;
    } else if (t[i] == '.' && !punkt) {
      punkt = true;
    } else {
      break;
    }
  }
  if (d.ziffern.empty()) return std::nullopt;
  long exponent = 0;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    bool negativ = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negativ = t[i++] == '-';
    if (i == t.size()) return std::nullopt;
    for (; i < t.size() && ziffer(t[i]); ++i)
      if (exponent < kExponentMax) exponent = exponent * 10 + (t[i] - '0');
    if (negativ) exponent = -exponent;
  }
  if (i != t.size()) return std::nullopt;
  d.exponent = exponent - nachkomma;
  const std::size_t erste = d.ziffern.find_first_not_of('0');
  d.groessenordnung =
      erste == std::string::npos ? 0 : static_cast<long>(d.ziffern.size() - erste) + d.exponent;
  return d;
}

// The exact value; zero below the smallest magnitude looked at.
mpq_class exaktVon(const Dezimalzahl& d) {
  const mpz_class n(d.ziffern, 10);
  if (d.groessenordnung < kKleinsteGroessenordnung || n == 0) return 0;
  mpq_class q(n);
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(d.exponent < 0 ? -d.exponent : d.exponent));
  if (d.exponent > 0) q *= mpq_class(p);
  if (d.exponent < 0) q /= mpq_class(p);
  return d.negativ ? mpq_class(-q) : q;
}

} // namespace

std::optional<Eingabe> LiesZahl(std::string_view text, std::string& meldung) {
  std::string t(text);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.erase(0, 1);
  const std::string original = t;
  // The decimal comma of a German desktop and the point both work.
  if (t.find(',') != std::string::npos && t.find('.') == std::string::npos)
    t[t.find(',')] = '.';

  // The value is read exactly here, every digit of it: the equation
  // reader's conversion adds each digit into the register and runs out of
  // range on long texts that are in range (such as every digit of 1E-4000).
  const auto zahl = zerlege(t);
  if (!zahl) {
    meldung = "„" + original + "“ ist keine Zahl. Beispiele: 0,1   -2,5E-3   1e10";
    return std::nullopt;
  }
  // Magnitudes far outside the format are settled without computing them.
  if (zahl->groessenordnung > kGroessteGroessenordnung) {
    meldung = "„" + original + "“ liegt jenseits der größten Zahl von Extended (etwa 1,19E4932).";
    return std::nullopt;
  }
  if (zahl->groessenordnung < kKleinsteGroessenordnung) {
    meldung = "„" + original + "“ liegt weit unter der kleinsten Zahl von Extended (etwa 3,65E-4951).";
    return std::nullopt;
  }
  Eingabe e;
  e.text = original;
  e.dezimal = true;
  e.exakt = exaktVon(*zahl);
  if (!IstEndlich(RundeZuExtended(*e.exakt))) {
    meldung = "„" + original + "“ liegt jenseits der größten Zahl von Extended (etwa 1,19E4932).";
    return std::nullopt;
  }
  e.wert = RundeZuExtended(*e.exakt);
  if (sgn(*e.exakt) == 0 && t[0] == '-') e.wert = Negiert(e.wert); // "-0" keeps its sign
  return e;
}

Eingabe AusWert(Extended x) {
  Eingabe e;
  e.text = num::FloatToStrExp18(x);
  e.wert = x;
  if (IstEndlich(x)) e.exakt = ExaktVon(x);
  return e;
}

Eingabe AusExakt(const mpq_class& x, std::string text) {
  Eingabe e;
  e.text = std::move(text);
  e.exakt = x;
  e.wert = RundeZuExtended(x);
  return e;
}

std::array<FormatAnsicht, 3> Ansicht(const Eingabe& e) {
  return {zeige<num::Single>(e), zeige<num::Double>(e), zeige<Extended>(e)};
}

} // namespace lupe
