#include "einstellungen/profil.h"

#include "einstellungen/zeichensatz.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <unordered_set>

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

constexpr std::string_view kBom = "\xEF\xBB\xBF";

} // namespace

std::string DekodiereProfilText(std::string_view bytes) {
  if (!IstUtf8(bytes)) return Cp1252NachUtf8(bytes);
  if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
  return std::string(bytes);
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
  if (bytes.size() > kProfilDateiMax) return Profil();
  return AusBytes(std::string(bytes));
}

// At most kProfilDateiMax bytes, so that every place in the text fits 32 bits.
Profil Profil::AusBytes(std::string bytes) {
  Profil p;
  // The text as UTF-8: the bytes themselves when they are UTF-8, else a new
  // text, and the bytes are freed before the lists are made.
  if (IstUtf8(bytes)) {
    if (std::string_view(bytes).substr(0, kBom.size()) == kBom) bytes.erase(0, kBom.size());
    p.text_ = std::move(bytes);
  } else {
    p.text_ = Cp1252NachUtf8(bytes);
    std::string().swap(bytes);
  }
  std::string& t = p.text_;
  const auto stelle = [&t](std::string_view teil) {
    return Name{static_cast<std::uint32_t>(teil.data() - t.data()), static_cast<std::uint32_t>(teil.size())};
  };
  // Names are put into one letter case where they stand.
  const auto gefaltet = [&t, &stelle](std::string_view teil) {
    const Name n = stelle(teil);
    Falte(t.data() + n.anfang, n.laenge);
    return n;
  };

  // Only what a read can find is kept: the first section of each name, and
  // in it the first key of each name. Later sections of a name are skipped
  // as they are read, and repeated keys are dropped from the section's list
  // (sorted, first in the file first) whenever it would grow: a file of
  // millions of equal lines costs no more than its text.
  std::unordered_set<std::string_view> gesehen; // section names so far
  bool zaehlt = false;                          // the current section is the first of its name
  std::size_t von = 0;                          // the current section's keys: schluessel_[von, end)
  const auto kleiner = [&p](Name a, Name b) { return p.kleiner(a, b); };
  const auto verdichte = [&] {
    const auto anfang = p.schluessel_.begin() + static_cast<std::ptrdiff_t>(von);
    std::sort(anfang, p.schluessel_.end(), kleiner);
    const auto ende = std::unique(anfang, p.schluessel_.end(),
                                  [&p](Name x, Name y) { return p.text(x) == p.text(y); });
    p.schluessel_.erase(ende, p.schluessel_.end());
  };
  const auto schliesse = [&] {
    if (!zaehlt) return;
    verdichte();
    p.abschnitte_.back().bis = static_cast<std::uint32_t>(p.schluessel_.size());
  };
  std::size_t anfang = 0;
  while (anfang <= t.size()) {
    std::size_t ende = t.find_first_of("\r\n", anfang);
    if (ende == std::string::npos) ende = t.size();
    const std::string_view zeile = ohneLeer(std::string_view(t).substr(anfang, ende - anfang));
    anfang = ende + 1;

    if (zeile.empty() || zeile.front() == ';') continue;
    if (zeile.front() == '[') {
      const auto zu = zeile.rfind(']');
      if (zu != std::string_view::npos) {
        schliesse();
        const Name n = gefaltet(zeile.substr(1, zu - 1));
        zaehlt = gesehen.insert(p.text(n)).second;
        von = p.schluessel_.size();
        if (zaehlt) p.abschnitte_.push_back({n, static_cast<std::uint32_t>(von), static_cast<std::uint32_t>(von)});
        continue;
      }
    }
    if (!zaehlt) continue; // lines before the first section belong to none
    const auto gleich = zeile.find('=');
    const Name n = gefaltet(gleich == std::string_view::npos ? zeile : ohneLeer(zeile.substr(0, gleich)));
    // Full: drop the repeated keys first, and grow only when that freed
    // less than half.
    if (p.schluessel_.size() == p.schluessel_.capacity() && p.schluessel_.size() - von >= 64) {
      verdichte();
      if (2 * p.schluessel_.size() < p.schluessel_.capacity()) {
        p.schluessel_.push_back(n);
        continue;
      }
    }
    p.schluessel_.push_back(n);
  }
  schliesse();
  p.schluessel_.shrink_to_fit();
  p.abschnitte_.shrink_to_fit();
  std::sort(p.abschnitte_.begin(), p.abschnitte_.end(),
            [&](const Abschnitt& x, const Abschnitt& y) { return kleiner(x.name, y.name); });
  return p;
}

std::optional<Profil> Profil::AusDatei(const std::string& pfad) {
  if (pfad.empty() || pfad.find('\0') != std::string::npos) return std::nullopt;
  // Opened without waiting, then judged by the open handle: only a regular
  // file is read, since a pipe or device could block or never end.
  const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct Schliesser {
    int fd;
    ~Schliesser() { ::close(fd); }
  } schliesser{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > kProfilDateiMax) return std::nullopt;

  // One byte more than the size notices a file that grows meanwhile; it is
  // read to its end all the same, up to the limit.
  std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
  std::size_t gelesen = 0;
  for (;;) {
    if (gelesen == bytes.size()) {
      if (bytes.size() > kProfilDateiMax) return std::nullopt;
      bytes.resize(std::min(2 * bytes.size(), kProfilDateiMax + 1));
    }
    const ssize_t n = ::read(fd, bytes.data() + gelesen, bytes.size() - gelesen);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    gelesen += static_cast<std::size_t>(n);
  }
  bytes.resize(gelesen);
  return AusBytes(std::move(bytes));
}

Profil Profil::AusDateien(const std::vector<std::string>& pfade) {
  // Moved, not copied: the usual case is one file, whose profile becomes the
  // result as it is.
  Profil p;
  for (auto it = pfade.rbegin(); it != pfade.rend(); ++it)
    if (auto datei = AusDatei(*it)) p = Ueber(std::move(*datei), std::move(p));
  return p;
}

Profil Profil::Ueber(Profil oben, Profil unten) {
  if (oben.abschnitte_.empty()) return unten;
  if (unten.abschnitte_.empty()) return oben;
  // Both texts in one, oben's first and apart by a line end, so that its
  // names stand before unten's: of equal keys in a section, oben's is found.
  Profil p;
  p.text_.reserve(oben.text_.size() + 1 + unten.text_.size());
  p.text_ = oben.text_;
  p.text_ += '\n';
  const auto versatz = static_cast<std::uint32_t>(p.text_.size());
  p.text_ += unten.text_;
  const auto verschoben = [versatz](Name n) { return Name{n.anfang + versatz, n.laenge}; };
  p.schluessel_.reserve(oben.schluessel_.size() + unten.schluessel_.size());
  p.abschnitte_.reserve(oben.abschnitte_.size() + unten.abschnitte_.size());

  // Both section lists are sorted by name: walk them side by side.
  auto o = oben.abschnitte_.begin(), u = unten.abschnitte_.begin();
  while (o != oben.abschnitte_.end() || u != unten.abschnitte_.end()) {
    const bool nimmO = o != oben.abschnitte_.end();
    const bool nimmU = u != unten.abschnitte_.end();
    int vergleich = 0; // < 0: only o's name, > 0: only u's, 0: both
    if (!nimmU) vergleich = -1;
    else if (!nimmO) vergleich = 1;
    else {
      const std::string_view a = oben.text(o->name), b = unten.text(u->name);
      vergleich = a.size() != b.size() ? (a.size() < b.size() ? -1 : 1) : a.compare(b);
    }
    Abschnitt neu{vergleich <= 0 ? o->name : verschoben(u->name),
                  static_cast<std::uint32_t>(p.schluessel_.size()), 0};
    if (vergleich <= 0) {
      p.schluessel_.insert(p.schluessel_.end(), oben.schluessel_.begin() + o->von,
                           oben.schluessel_.begin() + o->bis);
      ++o;
    }
    if (vergleich >= 0) {
      for (auto k = unten.schluessel_.begin() + u->von; k != unten.schluessel_.begin() + u->bis; ++k)
        p.schluessel_.push_back(verschoben(*k));
      ++u;
    }
    neu.bis = static_cast<std::uint32_t>(p.schluessel_.size());
    std::sort(p.schluessel_.begin() + neu.von, p.schluessel_.begin() + neu.bis,
              [&p](Name a, Name b) { return p.kleiner(a, b); });
    p.abschnitte_.push_back(neu);
  }
  return p;
}

bool Profil::kleiner(Name a, Name b) const {
  if (a.laenge != b.laenge) return a.laenge < b.laenge;
  const int c = std::memcmp(text_.data() + a.anfang, text_.data() + b.anfang, a.laenge);
  return c != 0 ? c < 0 : a.anfang < b.anfang;
}

std::optional<std::string_view> Profil::wert(Name schluessel) const {
  const std::string_view t = text_;
  std::size_t i = schluessel.anfang + schluessel.laenge;
  while (i < t.size() && leer(t[i])) ++i;
  if (i == t.size() || t[i] != '=') return std::nullopt;
  const std::size_t ende = std::min(t.find_first_of("\r\n", i), t.size());
  return ohneLeer(t.substr(i + 1, ende - i - 1));
}

const Profil::Name* Profil::finde(std::string_view abschnitt, std::string_view schluessel) const {
  // Names by length, then bytes: the order the lists are sorted in.
  const auto vor = [this](Name n, const std::string& gesucht) {
    return n.laenge != gesucht.size() ? n.laenge < gesucht.size() : text(n) < gesucht;
  };
  const std::string a = Gefaltet(abschnitt);
  const auto ab = std::lower_bound(abschnitte_.begin(), abschnitte_.end(), a,
                                   [&](const Abschnitt& x, const std::string& g) { return vor(x.name, g); });
  if (ab == abschnitte_.end() || text(ab->name) != a) return nullptr;
  // The first section of the name counts, and in it the first key.
  const std::string k = Gefaltet(schluessel);
  const auto von = schluessel_.begin() + ab->von, bis = schluessel_.begin() + ab->bis;
  const auto e = std::lower_bound(von, bis, k, vor);
  return e != bis && text(*e) == k ? &*e : nullptr;
}

std::string Profil::ReadString(std::string_view abschnitt, std::string_view schluessel,
                               const std::string& standard) const {
  const Name* n = finde(abschnitt, schluessel);
  const auto gefunden = n ? wert(*n) : std::nullopt;
  if (!gefunden) return standard;
  std::string_view w = *gefunden;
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
