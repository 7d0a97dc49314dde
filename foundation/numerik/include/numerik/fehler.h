// Errors raised by the number model, the checked integers and arrays and the
// text-file readers. Every message is the German text the user sees.
#pragma once

#include <stdexcept>
#include <string>

namespace num {

// Base of every error the programs raise; what() is the user's message.
class Fehler : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The three unmasked conditions of the windowed programs' x87 environment.
enum class FpArt { Ueberlauf,
                   DivisionDurchNull,
                   Ungueltig };

class GleitkommaFehler : public Fehler {
public:
  explicit GleitkommaFehler(FpArt art);
  FpArt art() const noexcept { return art_; }

private:
  FpArt art_;
};

// "Integerüberlauf"
class IntegerUeberlauf : public Fehler {
public:
  IntegerUeberlauf();
};

// "Fehler bei Bereichsprüfung"
class BereichsFehler : public Fehler {
public:
  BereichsFehler();
};

// Input/output error of the run-time's text files, with its error code
// (2 file not found, 5 access denied, 106 invalid numeric input, ...).
class EAFehler : public Fehler {
public:
  EAFehler(int code, const std::string& text) : Fehler(text), code_(code) {}
  int code() const noexcept { return code_; }

private:
  int code_;
};

// What a file operation was doing when it failed: a missing name means a
// missing file when reading, a missing folder when creating a file.
enum class EAVorgang { Lesen,
                       Schreiben };

// Raises the run-time's input/output error for an errno value:
//   ENOENT          2 "Datei nicht gefunden" (Lesen) / 3 "Pfad nicht gefunden" (Schreiben)
//   ENOTDIR, ...    3 "Pfad nicht gefunden"
//   EMFILE, ENFILE  4 "Zu viele geöffnete Dateien"
//   EACCES, ...     5 "Zugriff verweigert"
//   ENOSPC, ...   101 "Disk voll"
//   other         100 "Fehler beim Lesen der Datei" (Lesen) / errno "E/A-Fehler <errno>" (Schreiben)
[[noreturn]] void RaiseEAFehler(int errnoWert, EAVorgang vorgang);

// Message texts, exactly as shown.
inline constexpr const char* kUeberlaufText = "Gleitkommaüberlauf";
inline constexpr const char* kDivisionText = "Gleitkommadivision durch Null";
inline constexpr const char* kUngueltigText = "Ungültige Gleitkommaoperation";
inline constexpr const char* kIntegerUeberlaufText = "Integerüberlauf";
inline constexpr const char* kBereichText = "Fehler bei Bereichsprüfung";

} // namespace num
