/*
 * Turns error conditions into exceptions with fixed German messages: errno values become numbered
 * I/O errors, while floating-point, integer-overflow and range errors pick their text in the
 * constructor.
 */
#include "numerik/fehler.h"

#include <cerrno>

namespace num {

namespace {
const char* textFuer(FpArt art) {
  switch (art) {
  case FpArt::Ueberlauf:
    return kUeberlaufText;
  case FpArt::DivisionDurchNull:
    return kDivisionText;
  case FpArt::Ungueltig:
    return kUngueltigText;
  }
  // Reached only when art holds a value outside the three enumerators.
  return kUngueltigText;
}
} // namespace

// Every path throws; the caller passes errno in, since it is not read here.
void RaiseEAFehler(int errnoWert, EAVorgang vorgang) {
  switch (errnoWert) {
  case ENOENT:
    if (vorgang == EAVorgang::Lesen) throw EAFehler(2, "Datei nicht gefunden");
    throw EAFehler(3, "Pfad nicht gefunden");
  case ENOTDIR:
  case ENAMETOOLONG:
  case ELOOP:
    throw EAFehler(3, "Pfad nicht gefunden");
  case EMFILE:
  case ENFILE:
    throw EAFehler(4, "Zu viele geöffnete Dateien");
  case EACCES:
  case EPERM:
  case EROFS:
  case EISDIR:
  case ETXTBSY:
    throw EAFehler(5, "Zugriff verweigert");
  case ENOSPC:
  case EDQUOT:
  case EFBIG:
    throw EAFehler(101, "Disk voll");
  default:
    if (vorgang == EAVorgang::Lesen) throw EAFehler(100, "Fehler beim Lesen der Datei");
    // Outside reading, the errno itself becomes the code: EINVAL (22 on Linux) gives "E/A-Fehler
    // 22".
    throw EAFehler(errnoWert, "E/A-Fehler " + std::to_string(errnoWert));
  }
}

GleitkommaFehler::GleitkommaFehler(FpArt art) : Fehler(textFuer(art)), art_(art) {}
IntegerUeberlauf::IntegerUeberlauf() : Fehler(kIntegerUeberlaufText) {}
BereichsFehler::BereichsFehler() : Fehler(kBereichText) {}

} // namespace num
