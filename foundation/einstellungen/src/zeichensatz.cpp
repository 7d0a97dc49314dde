/*
 * Converts Windows-1252 text to UTF-8, checks UTF-8 and folds names to small letters for
 * comparison. Utf8Zeichen is the strict decoder under IstUtf8 and Falte, and HaengeUtf8An is the
 * encoder for both folding and conversion. Folding keeps the byte length, so a profile can fold
 * names inside its text without moving anything.
 */
#include "einstellungen/zeichensatz.h"

#include <array>
#include <cstring>

namespace basis {

namespace {

// Windows-1252 bytes 0x80..0x9F; the five unassigned ones keep their C1 code.
constexpr std::array<char32_t, 32> kCp1252Hoch = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Letter case of the letters of Windows-1252: ASCII, Latin-1, Š Œ Ž Ÿ.
char32_t klein(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  // 0xD7 is the multiplication sign, which stands among the capitals but has no small form.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  switch (c) {
  case 0x0160: return 0x0161;
  case 0x0152: return 0x0153;
  case 0x017D: return 0x017E;
  case 0x0178: return 0x00FF;
  default: return c;
  }
}

} // namespace

// For 0x20AC the three-byte branch gives E2 82 AC. The value is not checked, so callers pass valid
// code points.
void HaengeUtf8An(std::string& aus, char32_t c) {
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

// Needs i < s.size(). On success i moves past the character; on failure it stays, and a caller
// that goes on must step itself.
std::optional<char32_t> Utf8Zeichen(std::string_view s, std::size_t& i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c0 = b(i);
  if (c0 < 0x80) {
    ++i;
    return c0;
  }
  std::size_t n;
  char32_t c, min;
  // C0 and C1 could only begin overlong forms, and bytes above F4 only values past 0x10FFFF.
  if (c0 >= 0xC2 && c0 <= 0xDF) {
    n = 1, c = c0 & 0x1Fu, min = 0x80;
  } else if (c0 >= 0xE0 && c0 <= 0xEF) {
    n = 2, c = c0 & 0x0Fu, min = 0x800;
  } else if (c0 >= 0xF0 && c0 <= 0xF4) {
    n = 3, c = c0 & 0x07u, min = 0x10000;
  } else {
    return std::nullopt;
  }
  // The lead byte and its n followers must all lie within s.
  if (s.size() - i <= n) return std::nullopt;
  for (std::size_t k = 1; k <= n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (b(i + k) & 0x3Fu);
  }
  // Overlong forms fail against min: E0 80 80 decodes to 0, below 0x800. Surrogates are refused as
  // well.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  i += n + 1;
  return c;
}

bool IstUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();)
    if (!Utf8Zeichen(s, i)) return false;
  return true;
}

void Falte(char* s, std::size_t n) {
  const std::string_view v(s, n);
  for (std::size_t i = 0; i < n;) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      if (s[i] >= 'A' && s[i] <= 'Z') s[i] = static_cast<char>(s[i] + 0x20);
      ++i;
      continue;
    }
    const std::size_t an = i;
    const auto c = Utf8Zeichen(v, i);
    if (!c) {
      // A byte that is not valid UTF-8 stays unchanged, and decoding resumes at the next one.
      ++i;
    } else if (const char32_t k = klein(*c); k != *c) {
      // Each letter and its small form have UTF-8 forms of the same length.
      std::string u;
      HaengeUtf8An(u, k);
      // Overwrites in place: Ÿ is C5 B8 and its small form C3 BF, two bytes each.
      std::memcpy(s + an, u.data(), u.size());
    }
  }
}

// Search names go through the same folding as stored ones, so both can be compared byte by byte.
std::string Gefaltet(std::string_view name) {
  std::string aus(name);
  Falte(aus.data(), aus.size());
  return aus;
}

namespace {
char32_t ausCp1252(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  return c >= 0x80 && c <= 0x9F ? kCp1252Hoch[c - 0x80] : char32_t{c};
}
} // namespace

std::string Cp1252NachUtf8(std::string_view bytes) {
  // Measured first, so that the text takes exactly its size.
  std::size_t n = 0;
  for (const char ch : bytes) {
    const char32_t c = ausCp1252(ch);
    // No Windows-1252 character lies above 0xFFFF, so three bytes are the most: 80 35 needs 3 + 1
    // = 4.
    n += c < 0x80 ? 1 : c < 0x800 ? 2
                                  : 3;
  }
  std::string aus;
  aus.reserve(n);
  for (const char ch : bytes) HaengeUtf8An(aus, ausCp1252(ch));
  return aus;
}

} // namespace basis
