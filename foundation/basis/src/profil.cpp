/*
 * Parses INI-style text into sections of key and value entries and answers lookups as string,
 * integer or boolean, with a caller's default as fallback. Bytes become UTF-8 first, then lines
 * are split, trimmed and stored with section and key names folded to lower case; a lookup folds
 * its arguments the same way, so names compare exactly. Order carries meaning: the first section
 * of a name and the first key in it win, and merging profiles relies on this by placing the
 * stronger profile's entries in front. The integer and boolean reads build on the string read, and
 * the free functions at the end load the file anew on every call.
 */
#include "basis/profil.h"

#include <sys/stat.h>

#include <array>
#include <fstream>

namespace basis {

namespace {

// Windows-1252 bytes 0x80..0x9F; the five unassigned ones keep their C1 code.
constexpr std::array<char32_t, 32> kCp1252Hoch = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Appends c as one to four UTF-8 bytes, six payload bits per continuation byte: U+20AC becomes E2
// 82 AC.
void haengeAn(std::string& aus, char32_t c) {
  if (c < 0x80) {
    aus += static_cast<char>(c);
  } else if (c < 0x800) {
    aus += static_cast<char>(0xC0 | (c >> 6));
    aus += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    aus += static_cast<char>(0xE0 | (c >> 12));
    aus += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    aus += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    aus += static_cast<char>(0xF0 | (c >> 18));
    aus += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    aus += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    aus += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes the UTF-8 sequence at s[i]; advances i. Nothing for an invalid
// sequence (overlong forms, surrogates and values above U+10FFFF included);
// i is then unchanged.
std::optional<char32_t> utf8Zeichen(std::string_view s, std::size_t& i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  // Needs i < s.size(); the callers' loops check that first.
  const unsigned char c0 = b(i);
  if (c0 < 0x80) {
    ++i;
    return c0;
  }
  std::size_t n;
  char32_t c, min;
  // C0 and C1 could only begin overlong forms, 80 to BF are continuation bytes, and F5 upwards
  // would exceed U+10FFFF, so none of them is accepted as a lead byte.
  if (c0 >= 0xC2 && c0 <= 0xDF) {
    n = 1, c = c0 & 0x1Fu, min = 0x80;
  } else if (c0 >= 0xE0 && c0 <= 0xEF) {
    n = 2, c = c0 & 0x0Fu, min = 0x800;
  } else if (c0 >= 0xF0 && c0 <= 0xF4) {
    n = 3, c = c0 & 0x07u, min = 0x10000;
  } else {
    return std::nullopt;
  }
  // The remaining size includes the lead byte, so n + 1 bytes must be left; this keeps the loop
  // below inside s.
  if (s.size() - i <= n) return std::nullopt;
  for (std::size_t k = 1; k <= n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (b(i + k) & 0x3Fu);
  }
  // The lead byte alone does not rule these out: E0 80 80 decodes to 0, below min, ED A0 80 to the
  // surrogate D800, and F4 90 80 80 to 0x110000.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  i += n + 1;
  return c;
}

bool istUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();)
    if (!utf8Zeichen(s, i)) return false;
  return true;
}

// Letter case of the letters of Windows-1252: ASCII, Latin-1, Š Œ Ž Ÿ.
char32_t klein(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  // 0xD7 is the multiplication sign and has no case; 0xDF (ß) lies outside the range and stays as
  // it is.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  switch (c) {
  case 0x0160: return 0x0161;
  case 0x0152: return 0x0153;
  case 0x017D: return 0x017E;
  case 0x0178: return 0x00FF;
  default: return c;
  }
}

// The name in one letter case, for comparison. Bytes that are not UTF-8 stay.
std::string gefaltet(std::string_view name) {
  std::string aus;
  aus.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    if (const auto c = utf8Zeichen(name, i)) {
      haengeAn(aus, klein(*c));
    } else {
      // A failed decode leaves i in place, so the byte must be consumed here or the loop would not
      // end.
      aus += name[i++];
    }
  }
  return aus;
}

// Blanks of the profile service.
bool leer(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1a'; }

std::string_view ohneLeer(std::string_view s) {
  while (!s.empty() && leer(s.front())) s.remove_prefix(1);
  while (!s.empty() && leer(s.back())) s.remove_suffix(1);
  return s;
}

// At most kProfilWertMax characters of a UTF-8 text.
std::string gekuerzt(std::string_view s) {
  // i counts bytes and n characters, so the cut falls between sequences; an invalid byte counts as
  // one character.
  std::size_t i = 0, n = 0;
  while (i < s.size() && n < kProfilWertMax) {
    if (!utf8Zeichen(s, i)) ++i;
    ++n;
  }
  return std::string(s.substr(0, i));
}

} // namespace

std::string DekodiereProfilText(std::string_view bytes) {
  // One invalid sequence makes the whole text Windows-1252: in "Stra\xDFe" the DF is not followed
  // by a continuation byte, so it is read as ß and written as C3 9F.
  if (istUtf8(bytes)) {
    // Left in place, the byte order mark would stick to the first line, and a "[" there would no
    // longer be its first character.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return std::string(bytes);
  }
  std::string aus;
  aus.reserve(bytes.size() + bytes.size() / 4);
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    haengeAn(aus, c >= 0x80 && c <= 0x9F ? kCp1252Hoch[c - 0x80] : char32_t{c});
  }
  return aus;
}

// The whole text must be a number, otherwise the default is returned: " 12" gives 12, but "12 "
// fails at the trailing blank.
std::int32_t LiesGanzzahl(std::string_view text, std::int32_t standard) {
  std::string_view s = text;
  // The "0x" form is the "$" form.
  bool hex = false;
  // This form takes neither leading blanks nor a sign: "-$10" gives -16, while "-0x10" stops at
  // the "x" and yields the default.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    s.remove_prefix(2);
    hex = true;
  } else {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  }
  bool negativ = false;
  if (!hex && !s.empty() && (s.front() == '+' || s.front() == '-')) {
    negativ = s.front() == '-';
    s.remove_prefix(1);
  }
  if (!hex && !s.empty() && s.front() == '$') {
    s.remove_prefix(1);
    hex = true;
  }
  if (s.empty()) return standard;

  std::uint64_t betrag = 0;
  if (hex) {
    for (const char c : s) {
      unsigned ziffer;
      if (c >= '0' && c <= '9') ziffer = static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') ziffer = static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') ziffer = static_cast<unsigned>(c - 'A' + 10);
      else return standard;
      betrag = betrag * 16 + ziffer;
      // Checking after each digit keeps betrag within 32 bits before the next multiplication, so
      // the 64-bit value cannot overflow however long the text is.
      if (betrag > 0xFFFFFFFFu) return standard;
    }
    // The 32-bit pattern, negated in 32 bits when a sign stands before "$".
    std::uint32_t muster = static_cast<std::uint32_t>(betrag);
    // "$FFFFFFFF" reads as -1 and "-$FFFFFFFF" as 1.
    if (negativ) muster = 0u - muster;
    return static_cast<std::int32_t>(muster);
  }
  for (const char c : s) {
    if (c < '0' || c > '9') return standard;
    betrag = betrag * 10 + static_cast<unsigned>(c - '0');
    // 0x80000000 is let through because it is valid with a minus sign; without one it is refused
    // further down.
    if (betrag > 0x80000000u) return standard;
  }
  // Negated in 64 bits, since 2147483648 itself does not fit in 32 signed bits but its negative
  // does.
  if (negativ) return static_cast<std::int32_t>(-static_cast<std::int64_t>(betrag));
  if (betrag > 0x7FFFFFFFu) return standard;
  return static_cast<std::int32_t>(betrag);
}

Profil Profil::AusText(std::string_view bytes) {
  const std::string text = DekodiereProfilText(bytes);
  Profil p;
  Abschnitt* aktuell = nullptr; // lines before the first section belong to none
  std::size_t anfang = 0;
  while (anfang <= text.size()) {
    std::size_t ende = text.find_first_of("\r\n", anfang);
    if (ende == std::string::npos) ende = text.size();
    const std::string_view zeile = ohneLeer(std::string_view(text).substr(anfang, ende - anfang));
    // With CR LF the LF ends an empty line of its own, which is skipped below.
    anfang = ende + 1;

    if (zeile.empty() || zeile.front() == ';') continue;
    if (zeile.front() == '[') {
      // The last "]" closes the name, so "[a]b]" names "a]b" and text after it is dropped. A line
      // without "]" falls through and is treated as an entry.
      const auto zu = zeile.rfind(']');
      if (zu != std::string_view::npos) {
        p.abschnitte_.push_back({gefaltet(zeile.substr(1, zu - 1)), {}});
        // Adding a section may move the vector's elements, so the pointer is taken afresh after
        // every push_back.
        aktuell = &p.abschnitte_.back();
        continue;
      }
    }
    if (aktuell == nullptr) continue;
    // The first "=" splits the line: "a=b=c" is key "a" with value "b=c".
    const auto gleich = zeile.find('=');
    if (gleich == std::string_view::npos) {
      // A key without "=" has no value, unlike "a=" with an empty one. Reading it gives the
      // default, yet it still hides a later key of the same name.
      aktuell->eintraege.push_back({gefaltet(zeile), std::nullopt});
    } else {
      aktuell->eintraege.push_back(
          {gefaltet(ohneLeer(zeile.substr(0, gleich))), std::string(ohneLeer(zeile.substr(gleich + 1)))});
    }
  }
  return p;
}

std::optional<Profil> Profil::AusDatei(const std::string& pfad) {
  // c_str() would end at an embedded NUL and name a different file.
  if (pfad.empty() || pfad.find('\0') != std::string::npos) return std::nullopt;
  // Only a regular file: a pipe or device could block or never end.
  struct stat st{};
  if (::stat(pfad.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  if (static_cast<std::uint64_t>(st.st_size) > kProfilDateiMax) return std::nullopt;
  std::ifstream ein(pfad, std::ios::binary);
  if (!ein) return std::nullopt;
  std::string bytes;
  std::array<char, 65536> puffer;
  while (ein) {
    ein.read(puffer.data(), puffer.size());
    bytes.append(puffer.data(), static_cast<std::size_t>(ein.gcount()));
    // Checked again while reading, because the file can grow after stat or report a size that
    // differs from its content.
    if (bytes.size() > kProfilDateiMax) return std::nullopt;
  }
  // Reaching the end also sets failbit, so bad() is what tells a real read error from a normal
  // end.
  if (ein.bad()) return std::nullopt;
  return AusText(bytes);
}

Profil Profil::AusDateien(const std::vector<std::string>& pfade) {
  Profil p;
  // Runs from the last path to the first, laying each file over the result so far, so the first
  // path has the highest priority. Files that cannot be read are skipped; if none can, the profile
  // is empty.
  for (auto it = pfade.rbegin(); it != pfade.rend(); ++it)
    if (const auto datei = AusDatei(*it)) p = Ueber(*datei, p);
  return p;
}

Profil Profil::Ueber(const Profil& oben, const Profil& unten) {
  // Only the first section of a name counts in either profile: its entries
  // from `oben`, then those from `unten`, so the first key found is oben's.
  Profil p;
  for (const Profil* q : {&oben, &unten}) {
    for (const Abschnitt& ab : q->abschnitte_) {
      // Repeated sections are dropped here; otherwise their keys, unreachable in the source
      // profile, would become visible in the merged one.
      if (q->ersterAbschnitt(ab.name) != &ab) continue;
      Abschnitt* ziel = nullptr;
      for (Abschnitt& vorhanden : p.abschnitte_)
        if (vorhanden.name == ab.name) ziel = &vorhanden;
      if (ziel == nullptr) {
        p.abschnitte_.push_back({ab.name, {}});
        ziel = &p.abschnitte_.back();
      }
      ziel->eintraege.insert(ziel->eintraege.end(), ab.eintraege.begin(), ab.eintraege.end());
    }
  }
  return p;
}

// Expects a name already passed through gefaltet. The pointer refers into abschnitte_ and lasts
// until that vector changes.
const Profil::Abschnitt* Profil::ersterAbschnitt(const std::string& gefalteterName) const {
  for (const Abschnitt& ab : abschnitte_)
    if (ab.name == gefalteterName) return &ab;
  return nullptr;
}

const Profil::Eintrag* Profil::finde(std::string_view abschnitt, std::string_view schluessel) const {
  const std::string k = gefaltet(schluessel);
  // The first section of the name counts, and in it the first key.
  if (const Abschnitt* ab = ersterAbschnitt(gefaltet(abschnitt))) {
    for (const Eintrag& e : ab->eintraege)
      if (e.name == k) return &e;
  }
  return nullptr;
}

std::string Profil::ReadString(std::string_view abschnitt, std::string_view schluessel,
                               const std::string& standard) const {
  const Eintrag* e = finde(abschnitt, schluessel);
  if (e == nullptr || !e->wert) return standard;
  std::string_view w = *e->wert;
  // Removes one matching pair of quotes, which lets a value keep its outer blanks; a lone quote
  // character is too short and stays.
  if (w.size() >= 2 && (w.front() == '"' || w.front() == '\'') && w.back() == w.front())
    w = w.substr(1, w.size() - 2);
  return gekuerzt(w);
}

std::int32_t Profil::ReadInteger(std::string_view abschnitt, std::string_view schluessel,
                                 std::int32_t standard) const {
  // A missing key arrives as an empty string, which LiesGanzzahl answers with the default.
  return LiesGanzzahl(ReadString(abschnitt, schluessel, std::string()), standard);
}

bool Profil::ReadBool(std::string_view abschnitt, std::string_view schluessel, bool standard) const {
  // Any number other than 0 is true; words such as "true" are not numbers and give the default.
  return ReadInteger(abschnitt, schluessel, standard ? 1 : 0) != 0;
}

std::string Profil::IniReadString(std::string_view abschnitt, std::string_view schluessel,
                                  const std::string& standard) const {
  // Trims after the quotes are gone, so a quoted value of blanks counts as empty and gives the
  // default, where ReadString would return the blanks.
  const std::string w = ReadString(abschnitt, schluessel, standard);
  std::size_t a = 0, e = w.size();
  while (a < e && static_cast<unsigned char>(w[a]) <= ' ') ++a;
  while (e > a && static_cast<unsigned char>(w[e - 1]) <= ' ') --e;
  return a == e ? standard : w.substr(a, e - a);
}

// An unreadable file gives the default, just like a missing key. For several values, loading one
// Profil avoids parsing the file each time.
std::string IniReadString(const std::string& datei, std::string_view abschnitt,
                          std::string_view schluessel, const std::string& standard) {
  const auto p = Profil::AusDatei(datei);
  return p ? p->IniReadString(abschnitt, schluessel, standard) : standard;
}

std::int32_t IniReadInteger(const std::string& datei, std::string_view abschnitt,
                            std::string_view schluessel, std::int32_t standard) {
  const auto p = Profil::AusDatei(datei);
  return p ? p->ReadInteger(abschnitt, schluessel, standard) : standard;
}

bool IniReadBool(const std::string& datei, std::string_view abschnitt,
                 std::string_view schluessel, bool standard) {
  const auto p = Profil::AusDatei(datei);
  return p ? p->ReadBool(abschnitt, schluessel, standard) : standard;
}

} // namespace basis
