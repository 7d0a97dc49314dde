#include "basis/profil.h"

#include "basis/zeichensatz.h"

#include <sys/stat.h>

#include <array>
#include <fstream>

namespace basis {

namespace {

// Blanks of the profile service.
bool leer(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1a'; }

std::string_view ohneLeer(std::string_view s) {
  while (!s.empty() && leer(s.front())) s.remove_prefix(1);
  while (!s.empty() && leer(s.back())) s.remove_suffix(1);
  return s;
}

// At most kProfilWertMax characters of a UTF-8 text.
std::string gekuerzt(std::string_view s) {
  std::size_t i = 0, n = 0;
  while (i < s.size() && n < kProfilWertMax) {
    if (!Utf8Zeichen(s, i)) ++i;
    ++n;
  }
  return std::string(s.substr(0, i));
}

} // namespace

std::string DekodiereProfilText(std::string_view bytes) {
  if (IstUtf8(bytes)) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return std::string(bytes);
  }
  return Cp1252NachUtf8(bytes);
}

std::int32_t LiesGanzzahl(std::string_view text, std::int32_t standard) {
  std::string_view s = text;
  // The "0x" form is the "$" form.
  bool hex = false;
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
      if (betrag > 0xFFFFFFFFu) return standard;
    }
    // The 32-bit pattern, negated in 32 bits when a sign stands before "$".
    std::uint32_t muster = static_cast<std::uint32_t>(betrag);
    if (negativ) muster = 0u - muster;
    return static_cast<std::int32_t>(muster);
  }
  for (const char c : s) {
    if (c < '0' || c > '9') return standard;
    betrag = betrag * 10 + static_cast<unsigned>(c - '0');
    if (betrag > 0x80000000u) return standard;
  }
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
    anfang = ende + 1;

    if (zeile.empty() || zeile.front() == ';') continue;
    if (zeile.front() == '[') {
      const auto zu = zeile.rfind(']');
      if (zu != std::string_view::npos) {
        p.abschnitte_.push_back({Gefaltet(zeile.substr(1, zu - 1)), {}});
        aktuell = &p.abschnitte_.back();
        continue;
      }
    }
    if (aktuell == nullptr) continue;
    const auto gleich = zeile.find('=');
    if (gleich == std::string_view::npos) {
      aktuell->eintraege.push_back({Gefaltet(zeile), std::nullopt});
    } else {
      aktuell->eintraege.push_back(
          {Gefaltet(ohneLeer(zeile.substr(0, gleich))), std::string(ohneLeer(zeile.substr(gleich + 1)))});
    }
  }
  return p;
}

std::optional<Profil> Profil::AusDatei(const std::string& pfad) {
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
    if (bytes.size() > kProfilDateiMax) return std::nullopt;
  }
  if (ein.bad()) return std::nullopt;
  return AusText(bytes);
}

const Profil::Eintrag* Profil::finde(std::string_view abschnitt, std::string_view schluessel) const {
  const std::string a = Gefaltet(abschnitt);
  const std::string k = Gefaltet(schluessel);
  // The first section of the name counts, and in it the first key.
  for (const Abschnitt& ab : abschnitte_) {
    if (ab.name != a) continue;
    for (const Eintrag& e : ab.eintraege)
      if (e.name == k) return &e;
    return nullptr;
  }
  return nullptr;
}

std::string Profil::ReadString(std::string_view abschnitt, std::string_view schluessel,
                               const std::string& standard) const {
  const Eintrag* e = finde(abschnitt, schluessel);
  if (e == nullptr || !e->wert) return standard;
  std::string_view w = *e->wert;
  if (w.size() >= 2 && (w.front() == '"' || w.front() == '\'') && w.back() == w.front())
    w = w.substr(1, w.size() - 2);
  return gekuerzt(w);
}

std::int32_t Profil::ReadInteger(std::string_view abschnitt, std::string_view schluessel,
                                 std::int32_t standard) const {
  return LiesGanzzahl(ReadString(abschnitt, schluessel, std::string()), standard);
}

bool Profil::ReadBool(std::string_view abschnitt, std::string_view schluessel, bool standard) const {
  return ReadInteger(abschnitt, schluessel, standard ? 1 : 0) != 0;
}

std::string Profil::IniReadString(std::string_view abschnitt, std::string_view schluessel,
                                  const std::string& standard) const {
  const std::string w = ReadString(abschnitt, schluessel, standard);
  std::size_t a = 0, e = w.size();
  while (a < e && static_cast<unsigned char>(w[a]) <= ' ') ++a;
  while (e > a && static_cast<unsigned char>(w[e - 1]) <= ' ') --e;
  return a == e ? standard : w.substr(a, e - a);
}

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
