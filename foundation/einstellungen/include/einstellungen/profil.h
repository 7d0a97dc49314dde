// Reader of profile files ("KRT.INI") with the rules of the Windows profile
// service. No Qt.
//
//   [Section]          opens a section; names match without regard to case
//   Key = Value        blanks around key and value are dropped, and one pair
//                      of enclosing quotes ("…" or '…') is removed
//   ; text             a comment line; there are no comments after a value
//
// The file is Windows-1252 text; a file that is valid UTF-8 is read as UTF-8,
// so "SpaltenÜberschrift" matches in either spelling. Values come back as
// UTF-8, at most 2047 characters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace basis {

// The longest value the service returns (a buffer of 2048 with terminator).
inline constexpr std::size_t kProfilWertMax = 2047;

// A file larger than this is not a settings file: it is read as missing.
inline constexpr std::size_t kProfilDateiMax = 16u << 20;

// The bytes as UTF-8: unchanged (without a leading byte-order mark) when they
// are valid UTF-8, else each byte decoded as Windows-1252.
std::string DekodiereProfilText(std::string_view bytes);

// Reads text as a 32-bit integer: optional blanks, an optional sign, then
// decimal digits or "$" and hexadecimal digits; a text starting with "0x" or
// "0X" is read in the "$" form. Hexadecimal takes up to 32 bits, the pattern
// read as a signed number ("$FFFFFFFF" -> -1). Anything else: `standard`.
//   LiesGanzzahl("0x1F", 7) -> 31,  LiesGanzzahl("2147483648", 7) -> 7,
//   LiesGanzzahl("5 ; Kommentar", 7) -> 7,  LiesGanzzahl("True", 7) -> 7
std::int32_t LiesGanzzahl(std::string_view text, std::int32_t standard);

// The profile keeps the file's text and what a read can find: 16 bytes for
// the first section of each name and 8 for the first key of each name in
// it. Repeated sections and keys cost nothing beyond their text, so a file
// of a million equal lines takes about its own size.
class Profil {
public:
  // An empty profile: every read gives the default.
  Profil() = default;

  // The profile of the bytes; more than kProfilDateiMax bytes give the empty
  // profile, as such a file would.
  static Profil AusText(std::string_view bytes);
  // The profile of a file; nothing when it is missing, not a regular file,
  // unreadable or larger than kProfilDateiMax. The file is opened without
  // waiting and judged by the open handle, so a pipe or device never blocks
  // the reader, even one put in the file's place a moment before.
  static std::optional<Profil> AusDatei(const std::string& pfad);
  // The files' profiles laid over each other: a key is answered by the first
  // file whose first section of that name holds it. Missing files are skipped.
  static Profil AusDateien(const std::vector<std::string>& pfade);
  // `oben` over `unten`: a key `oben` holds comes from there, any other from `unten`.
  // Taken by value: a caller that moves its profiles in pays no copy.
  static Profil Ueber(Profil oben, Profil unten);

  // The value of the profile service, `standard` when the key is missing.
  std::string ReadString(std::string_view abschnitt, std::string_view schluessel,
                         const std::string& standard) const;
  // The value read by LiesGanzzahl.
  std::int32_t ReadInteger(std::string_view abschnitt, std::string_view schluessel,
                           std::int32_t standard) const;
  // An integer with default 1 or 0; 0 is false, every other integer true.
  bool ReadBool(std::string_view abschnitt, std::string_view schluessel, bool standard) const;

  // As ReadString, then leading and trailing blanks and control characters
  // removed; `standard` when nothing remains.
  std::string IniReadString(std::string_view abschnitt, std::string_view schluessel,
                            const std::string& standard) const;

private:
  // A section or key name: where it stands in text_.
  struct Name {
    std::uint32_t anfang = 0, laenge = 0;
  };
  struct Abschnitt {
    Name name;
    std::uint32_t von = 0, bis = 0; // its keys: schluessel_[von, bis)
  };
  static Profil AusBytes(std::string bytes);
  std::string_view text(Name n) const { return {text_.data() + n.anfang, n.laenge}; }
  bool kleiner(Name a, Name b) const;
  // The value after the key's "=", blanks removed; nothing without "=".
  std::optional<std::string_view> wert(Name schluessel) const;
  const Name* finde(std::string_view abschnitt, std::string_view schluessel) const;

  std::string text_;                  // as UTF-8, names in one letter case
  std::vector<Abschnitt> abschnitte_; // by name, only the first of a name
  std::vector<Name> schluessel_;      // per section by name, then position
};

// Read one value from a settings file: the default when the file does not
// exist, else the file's value by the rules of Profil.
std::string IniReadString(const std::string& datei, std::string_view abschnitt,
                          std::string_view schluessel, const std::string& standard);
std::int32_t IniReadInteger(const std::string& datei, std::string_view abschnitt,
                            std::string_view schluessel, std::int32_t standard);
bool IniReadBool(const std::string& datei, std::string_view abschnitt,
                 std::string_view schluessel, bool standard);

} // namespace basis
