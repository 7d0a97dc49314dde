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

class Profil {
public:
  // An empty profile: every read gives the default.
  Profil() = default;

  static Profil AusText(std::string_view bytes);
  // The profile of a file; nothing when it is missing, not a regular file,
  // unreadable or larger than kProfilDateiMax.
  static std::optional<Profil> AusDatei(const std::string& pfad);
  // The files' profiles laid over each other: a key is answered by the first
  // file whose first section of that name holds it. Missing files are skipped.
  static Profil AusDateien(const std::vector<std::string>& pfade);
  // `oben` over `unten`: a key `oben` holds comes from there, any other from `unten`.
  static Profil Ueber(const Profil& oben, const Profil& unten);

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
  struct Eintrag {
    std::string name; // case-folded
    std::optional<std::string> wert; // a line without "=" has none
  };
  struct Abschnitt {
    std::string name; // case-folded
    std::vector<Eintrag> eintraege;
  };
  const Eintrag* finde(std::string_view abschnitt, std::string_view schluessel) const;
  const Abschnitt* ersterAbschnitt(const std::string& gefalteterName) const;

  std::vector<Abschnitt> abschnitte_;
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
