/*
 * Parses text by recursive descent into a flat list of nodes. The text is first decoded to code
 * points, then one reader walks it with a single cursor; each grammar rule starts at the cursor,
 * leaves it behind what it consumed and returns the index of its node. Operands are appended
 * before their operation, which is what puts the list in evaluation order. Errors are thrown from
 * any depth as a finished message and turned into an empty result at the two public entry points.
 */
#include "ausdruck/logik/ausdruck.h"

#include "einstellungen/zeichensatz.h"

#include <cstdint>

namespace ausdruck {

namespace {

// The order must match enum Funktion: the reader casts an index of this array to Funktion, and
// Name goes the other way.
constexpr const char* kNamen[] = {"sqrt", "exp", "ln", "log10", "sin", "cos",
                                  "tan", "atan", "log1p", "expm1", "abs"};

// The text as code points; nothing at the first byte that is no UTF-8,
// whose place (1-based, in characters) goes to `stelle`.
std::optional<std::u32string> zeichen(std::string_view text, int& stelle) {
  std::u32string z;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = basis::Utf8Zeichen(text, i);
    if (!c) {
      stelle = static_cast<int>(z.size()) + 1;
      return std::nullopt;
    }
    z += *c;
  }
  return z;
}

std::string utf8(const std::u32string& z, std::size_t von, std::size_t bis) {
  std::string s;
  for (std::size_t i = von; i < bis; ++i) basis::HaengeUtf8An(s, z[i]);
  return s;
}

// Only ASCII digits count, so the casts to char in the number reader lose nothing.
bool ziffer(char32_t c) { return c >= '0' && c <= '9'; }
bool buchstabe(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool minus(char32_t c) { return c == '-' || c == U'\u2212'; }

// Thrown inside the reader with the finished message; caught in Lies.
struct Fehler {
  std::string meldung;
};

std::string anStelle(std::size_t i) { return " an Stelle " + std::to_string(i + 1); }

class Leser {
public:
  explicit Leser(std::u32string z) : z_(std::move(z)) {}

  // Usable once per reader, because the node list is moved out. Whatever the sum leaves unread is
  // an error: in "2x" the sum ends after 2 and the x is reported as a missing operator.
  Ausdruck ganz() {
    leer();
    if (i_ >= z_.size()) throw Fehler{"Der Ausdruck ist leer"};
    summe();
    leer();
    if (i_ < z_.size()) {
      if (z_[i_] == ')') throw Fehler{"Überzählige „)“" + anStelle(i_)};
      throw Fehler{"Rechenzeichen erwartet" + anStelle(i_) + ", gefunden „" + utf8(z_, i_, i_ + 1) + "“"};
    }
    return std::move(a_);
  }

  // A number literal at the current place (after any sign); its text with
  // "." as separator. Throws when there is none.
  std::string zahl() {
    // A digit on one side of the separator is enough: ",5" gives ".5" and "5," gives "5.", while a
    // lone separator is refused.
    const std::size_t anfang = i_;
    std::string s;
    while (i_ < z_.size() && ziffer(z_[i_])) s += static_cast<char>(z_[i_++]);
    if (i_ < z_.size() && (z_[i_] == '.' || z_[i_] == ',')) {
      ++i_;
      s += '.';
      while (i_ < z_.size() && ziffer(z_[i_])) s += static_cast<char>(z_[i_++]);
    }
    if (s.empty() || s == ".") throw Fehler{"Zahl erwartet" + anStelle(anfang)};
    // An exponent only with digits: "2e" is 2 followed by the name e.
    if (i_ < z_.size() && (z_[i_] == 'e' || z_[i_] == 'E')) {
      // Looks ahead with j and moves i_ only once a digit is found, so an e without digits stays
      // unread for the caller.
      std::size_t j = i_ + 1;
      bool negativ = false;
      if (j < z_.size() && (z_[j] == '+' || minus(z_[j]))) negativ = minus(z_[j++]);
      if (j < z_.size() && ziffer(z_[j])) {
        long e = 0;
        while (j < z_.size() && ziffer(z_[j])) {
          // Stops growing once past the limit, so a long run of digits cannot overflow: for
          // 1e99999999 the value halts at 99999, the remaining digits are skipped and the check
          // below throws.
          if (e <= kHoechstZehnerexponent) e = e * 10 + static_cast<long>(z_[j] - '0');
          ++j;
        }
        if (e > kHoechstZehnerexponent)
          throw Fehler{"Der Exponent der Zahl" + anStelle(anfang) + " ist zu groß (höchstens " +
                       std::to_string(kHoechstZehnerexponent) + ")"};
        s += 'e';
        if (negativ) s += '-';
        s += std::to_string(e);
        i_ = j;
      }
    }
    return s;
  }

  void leer() {
    while (i_ < z_.size() && (z_[i_] == ' ' || z_[i_] == '\t')) ++i_;
  }
  bool ende() {
    leer();
    return i_ >= z_.size();
  }

private:
  std::u32string z_;
  std::size_t i_ = 0;
  int tiefe_ = 0;
  Ausdruck a_;

  int knoten(Knoten k, std::size_t von) {
    // The text runs up to the cursor, which may already stand behind blanks skipped while looking
    // for another operator.
    k.text = utf8(z_, von, i_);
    // Blanks at the end belong to no node.
    while (!k.text.empty() && (k.text.back() == ' ' || k.text.back() == '\t')) k.text.pop_back();
    // Nodes refer to each other by index, not by pointer, so links stay valid when the vector
    // grows.
    a_.knoten.push_back(std::move(k));
    return static_cast<int>(a_.knoten.size()) - 1;
  }

  void tiefer(std::size_t stelle) {
    // Every recursive cycle of the grammar passes through a unary minus or a parenthesis, and both
    // count here, so this bounds the call stack. The callers count down again only on success;
    // after a throw the reader is abandoned.
    if (++tiefe_ > kHoechstTiefe)
      throw Fehler{"Zu tief verschachtelt" + anStelle(stelle) + " (höchstens " +
                   std::to_string(kHoechstTiefe) + " Ebenen)"};
  }

  int summe() {
    leer();
    const std::size_t von = i_;
    // l is the tree built so far and becomes the left operand of the next operator: 1-2-3 appends
    // 1, 2, 1-2, 3 and then (1-2)-3. von stays at the start, so each node's text covers the whole
    // chain up to it.
    int l = produkt();
    for (;;) {
      leer();
      if (i_ >= z_.size() || (z_[i_] != '+' && !minus(z_[i_]))) return l;
      const Art art = z_[i_] == '+' ? Art::Plus : Art::Minus;
      ++i_;
      const int r = produkt();
      Knoten k;
      k.art = art, k.links = l, k.rechts = r;
      l = knoten(std::move(k), von);
    }
  }

  int produkt() {
    leer();
    const std::size_t von = i_;
    int l = vorzeichen();
    for (;;) {
      leer();
      if (i_ >= z_.size() || (z_[i_] != '*' && z_[i_] != '/')) return l;
      const Art art = z_[i_] == '*' ? Art::Mal : Art::Durch;
      ++i_;
      const int r = vorzeichen();
      Knoten k;
      k.art = art, k.links = l, k.rechts = r;
      l = knoten(std::move(k), von);
    }
  }

  int vorzeichen() {
    leer();
    if (i_ < z_.size() && minus(z_[i_])) {
      const std::size_t von = i_;
      tiefer(i_);
      ++i_;
      Knoten k;
      // The recursive call appends the operand before the negation itself is appended. As the
      // operand reaches down to potenz, -x^2 negates the square.
      k.art = Art::Negation, k.links = vorzeichen();
      --tiefe_;
      return knoten(std::move(k), von);
    }
    return potenz();
  }

  int potenz() {
    leer();
    const std::size_t von = i_;
    int l = primaer();
    // A chain of powers also groups from the left: x^2^3 becomes (x^2)^3. The exponent is stored
    // in the node and gets no node of its own.
    for (;;) {
      leer();
      if (i_ >= z_.size() || z_[i_] != '^') return l;
      ++i_;
      leer();
      const std::size_t stelle = i_;
      bool negativ = false;
      if (i_ < z_.size() && (z_[i_] == '+' || minus(z_[i_]))) negativ = minus(z_[i_++]);
      long n = 0;
      bool ziffern = false;
      while (i_ < z_.size() && ziffer(z_[i_])) {
        ziffern = true;
        // Capped like the exponent of a literal: n can reach 10009 at most before it stops
        // growing.
        if (n <= kHoechstExponent) n = n * 10 + static_cast<long>(z_[i_] - '0');
        ++i_;
      }
      // Catches exponents that go on directly after the digits, such as x^2.5 or x^2x, so the
      // message speaks of the exponent and not of a missing operator.
      const bool weiter = i_ < z_.size() && (z_[i_] == '.' || z_[i_] == ',' || z_[i_] == 'e' ||
                                             z_[i_] == 'E' || buchstabe(z_[i_]) || z_[i_] == '(');
      if (!ziffern || weiter)
        throw Fehler{"Der Exponent von „^“" + anStelle(stelle) +
                     " muss eine ganze Zahl sein, etwa x^2 oder x^-3"};
      if (n > kHoechstExponent)
        throw Fehler{"Der Exponent" + anStelle(stelle) + " ist zu groß: erlaubt ist |n| ≤ " +
                     std::to_string(kHoechstExponent)};
      Knoten k;
      k.art = Art::Potenz, k.links = l, k.exponent = negativ ? -n : n;
      l = knoten(std::move(k), von);
    }
  }

  // Expects the cursor on "(" at auf and leaves it just behind the matching ")". The opening place
  // is kept to name it when the closing one is missing.
  int klammer(std::size_t auf) {
    tiefer(auf);
    ++i_;
    leer();
    if (i_ < z_.size() && z_[i_] == ')') throw Fehler{"Leere Klammer" + anStelle(auf)};
    const int inhalt = summe();
    leer();
    if (i_ >= z_.size() || z_[i_] != ')')
      throw Fehler{"„)“ fehlt" + anStelle(i_) + " (zur „(“" + anStelle(auf) + ")"};
    ++i_;
    --tiefe_;
    return inhalt;
  }

  int primaer() {
    leer();
    const std::size_t von = i_;
    if (i_ >= z_.size()) throw Fehler{"Der Ausdruck endet zu früh" + anStelle(i_) + ": Zahl, x oder „(“ erwartet"};
    const char32_t c = z_[i_];
    if (c == '(') {
      const int inhalt = klammer(i_);
      // The parenthesis is no node of its own: the inner node gets its text.
      a_.knoten[static_cast<std::size_t>(inhalt)].text = utf8(z_, von, i_);
      return inhalt;
    }
    // A separator starts a number only with a digit behind it; otherwise it is reported below as
    // an unexpected character.
    if (ziffer(c) || ((c == '.' || c == ',') && i_ + 1 < z_.size() && ziffer(z_[i_ + 1]))) {
      Knoten k;
      k.art = Art::Zahl, k.zahl = zahl();
      return knoten(std::move(k), von);
    }
    if (buchstabe(c)) {
      while (i_ < z_.size() && (buchstabe(z_[i_]) || ziffer(z_[i_]))) ++i_;
      // The name is taken as long as possible, digits included, because of log10 and log1p. So
      // "x2" is one unknown name, not x followed by 2.
      const std::string name = utf8(z_, von, i_);
      Knoten k;
      if (name == "x" || name == "pi" || name == "e") {
        k.art = name == "x" ? Art::X : name == "pi" ? Art::Pi
                                                    : Art::E;
        return knoten(std::move(k), von);
      }
      for (int f = 0; f < static_cast<int>(std::size(kNamen)); ++f) {
        if (name != kNamen[f]) continue;
        leer();
        if (i_ >= z_.size() || z_[i_] != '(')
          throw Fehler{"Nach „" + name + "“" + anStelle(von) + " fehlt „(“"};
        k.art = Art::Funktion, k.funktion = static_cast<Funktion>(f);
        // Called directly and not through primaer, so the argument keeps its text without
        // parentheses: sqrt(x+1) has the operand "x+1".
        k.links = klammer(i_);
        return knoten(std::move(k), von);
      }
      throw Fehler{"Unbekannter Name „" + name + "“" + anStelle(von)};
    }
    if (c == ')') throw Fehler{"Zahl, x oder „(“ erwartet" + anStelle(i_) + ", gefunden „)“"};
    if (c == '+' || minus(c) || c == '*' || c == '/' || c == '^')
      throw Fehler{"Zahl, x oder „(“ erwartet" + anStelle(i_) + ", gefunden „" + utf8(z_, i_, i_ + 1) + "“"};
    throw Fehler{"Unerwartetes Zeichen „" + utf8(z_, i_, i_ + 1) + "“" + anStelle(i_)};
  }
};

} // namespace

const char* Name(Funktion f) { return kNamen[static_cast<int>(f)]; }

std::optional<Ausdruck> Lies(std::string_view text, std::string& meldung) {
  meldung.clear();
  int stelle = 0;
  auto z = zeichen(text, stelle);
  if (!z) {
    meldung = "Ungültiges Zeichen (kein UTF-8) an Stelle " + std::to_string(stelle);
    return std::nullopt;
  }
  // Checked on code points and before parsing, so the limit counts characters as the places in
  // messages do.
  if (z->size() > static_cast<std::size_t>(kHoechstLaenge)) {
    meldung = "Der Ausdruck ist zu lang: " + std::to_string(z->size()) + " Zeichen, höchstens " +
              std::to_string(kHoechstLaenge);
    return std::nullopt;
  }
  try {
    return Leser(std::move(*z)).ganz();
  } catch (const Fehler& f) {
    meldung = f.meldung;
    return std::nullopt;
  }
}

std::optional<std::string> LiesZahl(std::string_view text, std::string_view was, std::string& meldung) {
  meldung.clear();
  int stelle = 0;
  auto z = zeichen(text, stelle);
  const std::string name(was);
  if (!z || z->size() > static_cast<std::size_t>(kHoechstLaenge)) {
    meldung = name + " ist keine Zahl";
    return std::nullopt;
  }
  try {
    // A leading sign belongs to the value; the rest is one number literal.
    std::u32string& folge = *z;
    std::string vorzeichen;
    const std::size_t i = folge.find_first_not_of(U" \t");
    if (i != std::u32string::npos && (folge[i] == '+' || minus(folge[i]))) {
      if (minus(folge[i])) vorzeichen = "-";
      // Blanking the sign instead of erasing it keeps the places in messages equal to those typed.
      // Only one sign is taken: in "--5" the second makes zahl throw.
      folge[i] = ' ';
    }
    Leser l(std::move(folge));
    l.leer();
    const std::string s = vorzeichen + l.zahl();
    // The message can be empty because the handler replaces it by the general one.
    if (!l.ende()) throw Fehler{""};
    return s;
  } catch (const Fehler& f) {
    // Recognises the exponent limit by the word "Exponent" in zahl's message; rewording that
    // message would send this case to the general text.
    meldung = f.meldung.find("Exponent") != std::string::npos
                  ? name + ": " + f.meldung
                  : name + " ist keine Zahl: „" + std::string(text) + "“";
    return std::nullopt;
  }
}

} // namespace ausdruck
