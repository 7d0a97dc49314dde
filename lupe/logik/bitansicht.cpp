#include "lupe/logik/bitansicht.h"

#include "lupe/logik/dezimal.h"
#include "lupe/logik/extended.h"

#include "numerik/fehler.h"
#include "numerik/format.h"
#include "numerik/kompat.h"

#include <algorithm>
#include <cctype>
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
  static constexpr Bitformat kFormat = Bitformat::Single;
  static constexpr int kExpBits = 8, kBruchBits = 23, kBias = 127;
  static num::Single Runde(const mpq_class& x) {
    return ZuSingle(lupe::Runde(x, 24, -149, 128));
  }
};
template <> struct Eigenschaften<num::Double> {
  static constexpr Bitformat kFormat = Bitformat::Double;
  static constexpr int kExpBits = 11, kBruchBits = 52, kBias = 1023;
  static num::Double Runde(const mpq_class& x) {
    return ZuDouble(lupe::Runde(x, 53, -1074, 1024));
  }
};
template <> struct Eigenschaften<Extended> {
  static constexpr Bitformat kFormat = Bitformat::Extended;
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
    const U u = num::BitsAls<U>(t);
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
    a.hex = hex(num::BitsAls<U>(t), sizeof(T) * 2);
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

// Every format described by its fields: the exact rules of encoding,
// decoding, rounding and neighbours for all four, binary16 included, which
// has no type of its own here.
struct Format {
  int expBits, bruchBits;
  bool explizit; // the integer bit is stored (Extended)
  int bias;
  int Stellen() const { return bruchBits + 1; }           // significant bits
  long Kleinster() const { return 1 - bias - bruchBits; } // exponent of the smallest spacing
  int Groesster() const { return bias + 1; }              // 2^Groesster() rounds to infinity
  std::uint32_t Voll() const { return (1u << expBits) - 1; }
};

Format formatVon(Bitformat f) {
  switch (f) {
  case Bitformat::Single: return {8, 23, false, 127};
  case Bitformat::Double: return {11, 52, false, 1023};
  case Bitformat::Extended: return {15, 63, true, 16383};
  case Bitformat::Half: break;
  }
  return {5, 10, false, 15};
}

Extended unendlich(bool negativ) {
  const Extended u = std::numeric_limits<Extended>::infinity();
  return negativ ? Negiert(u) : u;
}

// floor(log2 q) for q > 0.
long log2Ganz(const mpq_class& q) {
  long e = static_cast<long>(mpz_sizeinbase(q.get_num_mpz_t(), 2)) -
           static_cast<long>(mpz_sizeinbase(q.get_den_mpz_t(), 2));
  if (cmp(q, ZweiHoch(e)) < 0) --e;
  return e;
}

// Exact x rounded into the format, as an Extended.
Extended rundeIn(const Format& f, const mpq_class& x) {
  return Runde(x, f.Stellen(), static_cast<int>(f.Kleinster()), f.Groesster());
}

// The spacing of the format just above |v| (v finite, exact in the format).
mpq_class abstandUeber(const Format& f, const mpq_class& betrag) {
  if (sgn(betrag) == 0) return ZweiHoch(f.Kleinster());
  const long e = std::max(log2Ganz(betrag), 1L - f.bias);
  return ZweiHoch(e - f.bruchBits);
}
// The spacing just below |v| > 0: half as wide at a power of two above the
// subnormal range.
mpq_class abstandUnter(const Format& f, const mpq_class& betrag) {
  const long e = log2Ganz(betrag);
  if (e > 1 - f.bias && betrag == ZweiHoch(e)) return ZweiHoch(e - 1 - f.bruchBits);
  return abstandUeber(f, betrag);
}

// The next value of the format above v (finite, exact in it): an infinity
// beyond the largest finite value.
Extended naechsterDarueber(const Format& f, Extended v) {
  const mpq_class q = ExaktVon(v);
  mpq_class n;
  if (sgn(q) >= 0) n = q + abstandUeber(f, q);
  else n = q + abstandUnter(f, abs(q));
  if (cmp(n, ZweiHoch(f.Groesster())) >= 0) return unendlich(false);
  if (sgn(n) == 0) return Negiert(Extended(0)); // from the smallest negative value up: -0
  return RundeZuExtended(n);
}
Extended naechsterDarunter(const Format& f, Extended v) {
  const Extended n = naechsterDarueber(f, Negiert(v));
  return Negiert(n);
}

// The encoding of v, a value of the format (or an infinity or NaN).
std::string kodiere(const Format& f, Extended v) {
  const bool negativ = Negativ(v);
  std::uint32_t e = 0;
  bool j = false;
  std::uint64_t bruch = 0;
  if (IstNaN(v)) {
    e = f.Voll();
    j = true;
    bruch = std::uint64_t{1} << (f.bruchBits - 1); // quiet
  } else if (!IstEndlich(v)) {
    e = f.Voll();
    j = true;
  } else if (v != Extended(0)) {
    const mpq_class q = abs(ExaktVon(v));
    const long ex = log2Ganz(q);
    mpq_class m;
    if (ex >= 1 - f.bias) {
      e = static_cast<std::uint32_t>(ex + f.bias);
      j = true;
      m = q * ZweiHoch(f.bruchBits - ex) - ZweiHoch(f.bruchBits);
    } else {
      m = q * ZweiHoch(-f.Kleinster());
    }
    // At most 63 bits, as one 64-bit word (not mpz_get_ui: unsigned long
    // has 32 bits in WebAssembly).
    bruch = 0;
    mpz_export(&bruch, nullptr, -1, sizeof bruch, 0, 0, m.get_num_mpz_t());
  }
  return std::string(negativ ? "1" : "0") + bits(e, f.expBits) + (f.explizit ? (j ? "1" : "0") : "") +
         bits(bruch, f.bruchBits);
}

std::string hexAus(const std::string& b) {
  std::string h;
  for (std::size_t i = 0; i < b.size(); i += 4) {
    int z = 0;
    for (std::size_t k = i; k < i + 4; ++k) z = z * 2 + (b[k] == '1');
    h += "0123456789ABCDEF"[z];
  }
  return h;
}

std::uint64_t alsZahl(const std::string& b, std::size_t von, int anzahl) {
  std::uint64_t w = 0;
  for (std::size_t i = von; i < von + static_cast<std::size_t>(anzahl); ++i) w = (w << 1) | (b[i] == '1' ? 1u : 0u);
  return w;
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

// binary16, which has no type here: the same fields from the exact rules.
FormatAnsicht zeigeHalf(const Eingabe& e) {
  const Format f = formatVon(Bitformat::Half);
  FormatAnsicht a;
  a.format = Bitformat::Half;
  a.wert = Gespeichert(Bitformat::Half, e);
  const std::string b = kodiere(f, a.wert);
  a.vorzeichen = b.substr(0, 1);
  a.exponentBits = b.substr(1, 5);
  a.signifikandBits = b.substr(6);
  const auto exponent = static_cast<std::uint32_t>(alsZahl(b, 1, 5));
  const std::string gespeichert = "gespeichert " + std::to_string(exponent);
  if (exponent == f.Voll()) a.exponentWert = "(" + gespeichert + ": INF oder NAN)";
  else if (exponent == 0) a.exponentWert = std::to_string(1 - f.bias) + " (" + gespeichert + ", denormalisiert)";
  else a.exponentWert = std::to_string(static_cast<int>(exponent) - f.bias) + " (" + gespeichert + ")";
  a.ganzzahlBit = exponent == 0 ? "(0, nicht gespeichert)" : "(1, nicht gespeichert)";
  a.hex = hexAus(b);
  a.exakterWert = vollText(a.wert);
  if (!IstEndlich(a.wert)) {
    a.darunter = a.darueber = a.ulp = "—";
  } else {
    a.darunter = vollText(naechsterDarunter(f, a.wert));
    a.darueber = vollText(naechsterDarueber(f, a.wert));
    const mpq_class betrag = abs(ExaktVon(a.wert));
    const mpq_class u = cmp(betrag + abstandUeber(f, betrag), ZweiHoch(f.Groesster())) < 0
                            ? abstandUeber(f, betrag)
                            : abstandUnter(f, betrag);
    a.ulp = "2^" + std::to_string(zweierexponent(u)) + (HatHoechstens(u, 18) ? " = " : " ≈ ") + DezimalText(u, 18);
  }
  if (!e.exakt) {
    a.differenz = a.richtung = a.gleichstand = "—";
  } else if (!IstEndlich(a.wert)) {
    a.differenz = "—";
    a.richtung = "Überlauf: jenseits der größten Zahl des Formats (Speichern wäre ein Fehler)";
    a.gleichstand = "—";
  } else {
    const mpq_class differenz = ExaktVon(a.wert) - *e.exakt;
    a.differenz = DezimalVoll(differenz);
    const int c = sgn(differenz);
    a.richtung = c > 0   ? "aufgerundet (gespeicherte Zahl größer)"
                 : c < 0 ? "abgerundet (gespeicherte Zahl kleiner)"
                         : "exakt darstellbar, keine Rundung";
    bool mitte = false;
    if (c != 0) {
      const Extended unten = c > 0 ? naechsterDarunter(f, a.wert) : a.wert;
      const Extended oben = c > 0 ? a.wert : naechsterDarueber(f, a.wert);
      if (IstEndlich(unten) && IstEndlich(oben)) mitte = (ExaktVon(unten) + ExaktVon(oben)) / 2 == *e.exakt;
    }
    a.gleichstand = mitte ? "ja: genau in der Mitte, zur geraden Zahl gerundet" : "nein";
  }
  return a;
}

// Lower case, for the words "inf" and "nan".
std::string klein(std::string t) {
  for (char& c : t)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return t;
}

// An encoding "0x…": its format by the number of hex digits.
std::optional<Eingabe> liesKodierung(const std::string& original, std::string& meldung) {
  std::string ziffern;
  for (std::size_t i = 2; i < original.size(); ++i) {
    const char c = original[i];
    if (c == ' ') continue;
    if (!std::isxdigit(static_cast<unsigned char>(c))) {
      ziffern.clear();
      break;
    }
    ziffern += c;
  }
  std::optional<Bitformat> format;
  for (const Bitformat f : kBitformate)
    if (static_cast<std::size_t>(Felder(f).Gesamt()) == ziffern.size() * 4) format = f;
  if (!format) {
    meldung = "„" + original +
              "“ ist keine Kodierung: nach 0x 4, 8, 16 oder 20 Hexadezimalziffern (binary16, Single, Double, "
              "Extended).";
    return std::nullopt;
  }
  std::string b;
  for (const char c : ziffern) {
    const int z = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (klein(std::string(1, c))[0] - 'a' + 10);
    b += bits(static_cast<std::uint64_t>(z), 4);
  }
  std::string hinweis;
  Eingabe e = AusKodierung(*format, b, hinweis);
  e.text = original;
  e.kodiert = format;
  e.hinweis = hinweis;
  return e;
}

// The text without the characters `rand` at either end, in one pass
// (a pasted megabyte of blanks costs no more than its length).
std::string_view ohneRand(std::string_view t, std::string_view rand) {
  const std::size_t anfang = t.find_first_not_of(rand);
  if (anfang == std::string_view::npos) return {};
  return t.substr(anfang, t.find_last_not_of(rand) - anfang + 1);
}

} // namespace

std::optional<Eingabe> LiesZahl(std::string_view text, std::string& meldung) {
  std::string t(ohneRand(text, " \t"));
  const std::string original = t;
  const std::string wort = klein(t);
  if (wort == "inf" || wort == "+inf" || wort == "-inf" || wort == "nan") {
    Eingabe e;
    e.text = wort;
    e.wert = wort == "nan" ? std::numeric_limits<Extended>::quiet_NaN() : unendlich(wort[0] == '-');
    return e;
  }
  if (wort.rfind("0x", 0) == 0) return liesKodierung(original, meldung);
  // A fraction: numerator and denominator as decimal numbers, the value exact.
  if (const auto strich = t.find('/'); strich != std::string::npos) {
    std::string zaehlerText = t.substr(0, strich), nennerText = t.substr(strich + 1);
    for (std::string* teil : {&zaehlerText, &nennerText}) {
      if (teil->find(',') != std::string::npos && teil->find('.') == std::string::npos) (*teil)[teil->find(',')] = '.';
      *teil = std::string(ohneRand(*teil, " "));
    }
    const auto zaehler = zerlege(zaehlerText), nenner = zerlege(nennerText);
    if (!zaehler || !nenner) {
      meldung = "„" + original + "“ ist keine Zahl. Beispiele: 0,1   -2,5E-3   1/3   inf   0x3DCCCCCD";
      return std::nullopt;
    }
    for (const Dezimalzahl* d : {&*zaehler, &*nenner})
      if (d->groessenordnung > kGroessteGroessenordnung || d->groessenordnung < kKleinsteGroessenordnung) {
        meldung = "„" + original + "“: Zähler und Nenner müssen im Bereich von Extended liegen.";
        return std::nullopt;
      }
    const mpq_class n = exaktVon(*nenner);
    if (sgn(n) == 0) {
      meldung = "„" + original + "“: Division durch 0.";
      return std::nullopt;
    }
    Eingabe e;
    e.text = original;
    e.dezimal = true;
    e.exakt = exaktVon(*zaehler) / n;
    if (!IstEndlich(RundeZuExtended(*e.exakt))) {
      meldung = "„" + original + "“ liegt jenseits der größten Zahl von Extended (etwa 1,19E4932).";
      return std::nullopt;
    }
    if (sgn(*e.exakt) != 0 && Log10Betrag(*e.exakt) < kKleinsteGroessenordnung) {
      meldung = "„" + original + "“ liegt weit unter der kleinsten Zahl von Extended (etwa 3,65E-4951).";
      return std::nullopt;
    }
    e.wert = RundeZuExtended(*e.exakt);
    return e;
  }
  // The decimal comma of a German desktop and the point both work.
  if (t.find(',') != std::string::npos && t.find('.') == std::string::npos)
    t[t.find(',')] = '.';

  // The value is read exactly here, every digit of it: the equation
  // reader's conversion adds each digit into the register and runs out of
  // range on long texts that are in range (such as every digit of 1E-4000).
  const auto zahl = zerlege(t);
  if (!zahl) {
    meldung = "„" + original + "“ ist keine Zahl. Beispiele: 0,1   -2,5E-3   1/3   inf   0x3DCCCCCD";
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

std::array<FormatAnsicht, 4> Ansicht(const Eingabe& e) {
  return {zeige<num::Single>(e), zeige<num::Double>(e), zeige<Extended>(e), zeigeHalf(e)};
}

const char* FormatName(Bitformat f) {
  switch (f) {
  case Bitformat::Single: return "Single";
  case Bitformat::Double: return "Double";
  case Bitformat::Extended: return "Extended";
  case Bitformat::Half: break;
  }
  return "binary16";
}

std::string EingabeText(Extended x) {
  if (IstNaN(x)) return "nan";
  if (!IstEndlich(x)) return Negativ(x) ? "-inf" : "inf";
  return num::FloatToStrExp18(x);
}

Feldlaengen Felder(Bitformat f) {
  const Format g = formatVon(f);
  return {1, g.expBits, g.explizit ? 1 : 0, g.bruchBits};
}

Extended Gespeichert(Bitformat f, const Eingabe& e) {
  if (!e.exakt) {
    if (IstNaN(e.wert)) return e.wert;
    return unendlich(Negativ(e.wert));
  }
  const Extended v = rundeIn(formatVon(f), *e.exakt);
  return sgn(*e.exakt) == 0 && Negativ(e.wert) ? Negiert(v) : v; // "-0" keeps its sign
}

std::string Kodierung(Bitformat f, const Eingabe& e) { return kodiere(formatVon(f), Gespeichert(f, e)); }

Eingabe AusKodierung(Bitformat f, const std::string& b, std::string& hinweis) {
  const Format g = formatVon(f);
  hinweis.clear();
  const bool negativ = b[0] == '1';
  const auto e = static_cast<std::uint32_t>(alsZahl(b, 1, g.expBits));
  const std::size_t nachExp = 1 + static_cast<std::size_t>(g.expBits);
  const bool j = g.explizit ? b[nachExp] == '1' : e != 0;
  const std::uint64_t bruch = alsZahl(b, nachExp + (g.explizit ? 1 : 0), g.bruchBits);
  Extended v;
  if (g.explizit && !j && e != 0) {
    hinweis = e == g.Voll() ? "Ganzzahlbit 0 unter dem Exponenten aus lauter Einsen: diese Kodierung weist der "
                              "Prozessor zurück, sie gilt als NaN."
                            : "Ganzzahlbit 0 bei einem Exponenten ungleich 0 (Unnormal): diese Kodierung weist der "
                              "Prozessor zurück, sie gilt als NaN.";
    v = std::numeric_limits<Extended>::quiet_NaN();
  } else if (e == g.Voll()) {
    v = bruch == 0 ? unendlich(false) : std::numeric_limits<Extended>::quiet_NaN();
  } else {
    mpq_class m(mpz_class(std::to_string(bruch)));
    if (j) m += ZweiHoch(g.bruchBits);
    if (g.explizit && e == 0 && j)
      hinweis = "Ganzzahlbit 1 bei Exponent 0 (Pseudo-Denormal): gelesen wie Exponent 1.";
    v = RundeZuExtended(m * ZweiHoch(static_cast<long>(e == 0 ? 1 : e) - g.bias - g.bruchBits));
  }
  if (negativ) v = Negiert(v);
  Eingabe ein = IstEndlich(v) ? AusWert(v) : Eingabe{};
  ein.text = EingabeText(v);
  ein.wert = v;
  return ein;
}

Eingabe KippeBit(Bitformat f, const Eingabe& e, int bit, std::string& hinweis) {
  std::string b = Kodierung(f, e);
  if (bit >= 0 && bit < static_cast<int>(b.size())) {
    char& c = b[static_cast<std::size_t>(bit)];
    c = c == '1' ? '0' : '1';
  }
  return AusKodierung(f, b, hinweis);
}

std::optional<Eingabe> Nachbar(Bitformat f, const Eingabe& e, bool aufwaerts) {
  const Extended v = Gespeichert(f, e);
  if (IstNaN(v)) return std::nullopt;
  const Format g = formatVon(f);
  Extended n;
  if (!IstEndlich(v)) {
    if (Negativ(v) != aufwaerts) return std::nullopt; // outwards
    // From an infinity inwards: the largest finite value.
    const mpq_class groesste = ZweiHoch(g.Groesster()) - ZweiHoch(g.Groesster() - g.Stellen());
    n = RundeZuExtended(aufwaerts ? mpq_class(-groesste) : groesste);
  } else {
    n = aufwaerts ? naechsterDarueber(g, v) : naechsterDarunter(g, v);
  }
  Eingabe a = IstEndlich(n) ? AusWert(n) : Eingabe{};
  a.text = EingabeText(n);
  a.wert = n;
  return a;
}

std::optional<Zahlenstrahl> StrahlVon(Bitformat f, const Eingabe& e) {
  const Extended v = Gespeichert(f, e);
  if (!IstEndlich(v)) return std::nullopt;
  const Format g = formatVon(f);
  const Extended unten = naechsterDarunter(g, v), oben = naechsterDarueber(g, v);
  if (!IstEndlich(unten) || !IstEndlich(oben)) return std::nullopt;
  Zahlenstrahl z;
  z.wert = ExaktVon(v);
  z.darunter = ExaktVon(unten);
  z.darueber = ExaktVon(oben);
  z.mitteUnten = (z.darunter + z.wert) / 2;
  z.mitteOben = (z.wert + z.darueber) / 2;
  z.eingabe = e.exakt;
  return z;
}

} // namespace lupe
