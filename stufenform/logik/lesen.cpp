// ReadSystem: the run-time's rules for reading numbers from a text file.
//
// Whitespace is every code 0..32, line ends included; a number is the run up
// to the next code <= 32, cut after 64 characters (32 for the dimension), the
// rest of a longer run being the next number. Only the two line skips (after
// the dimension and after each right-hand side) see lines: a line ends at LF
// (so also at CR LF); a lone CR is whitespace. The file ends at its physical
// end or at the first code 26; a number still to be read there is 0.
#include "stufenform/logik/gleichungssystem.h"
#include "stufenform/logik/zahlentext.h"

#include "numerik/fehler.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace stufenform {

namespace {

constexpr std::size_t kLaengeDimension = 32;
constexpr std::size_t kLaengeZahl = 64;
constexpr int kDateiende = -1;

[[noreturn]] void ungueltigeEingabe() {
  throw num::EAFehler(106, "Ungültige numerische Eingabe");
}

// An open file, closed on every path.
class Datei {
public:
  explicit Datei(const std::string& pfad) {
    fd_ = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) fehler(errno);
    struct stat st {};
    if (::fstat(fd_, &st) != 0) fehler(errno);
    // Only regular files: a directory, a pipe or a device could block or
    // never end.
    if (!S_ISREG(st.st_mode)) fehler(EACCES);
    groesse_ = static_cast<long long>(st.st_size);
  }
  ~Datei() {
    if (fd_ >= 0) ::close(fd_);
  }
  Datei(const Datei&) = delete;
  Datei& operator=(const Datei&) = delete;

  // Size of the open file (its own, not a later one of that name).
  long long groesse() const { return groesse_; }

  // Up to n bytes into buf; 0 at the end.
  std::size_t lies(char* buf, std::size_t n) {
    for (;;) {
      const ssize_t r = ::read(fd_, buf, n);
      if (r >= 0) return static_cast<std::size_t>(r);
      if (errno != EINTR) fehler(errno);
    }
  }

private:
  // Raises the run-time's input/output error for an errno value.
  [[noreturn]] void fehler(int err) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    num::RaiseEAFehler(err, num::EAVorgang::Lesen);
  }
  int fd_ = -1;
  long long groesse_ = 0;
};

// Bytes of a text file with one byte of look-ahead; ends at the physical end
// or at code 26. Reads from memory, or from a file in blocks.
class Textleser {
public:
  explicit Textleser(std::string_view inhalt) : daten_(inhalt) {}
  explicit Textleser(Datei& datei) : datei_(&datei), puffer_(1 << 16) {}

  // The next byte (0..255), or kDateiende.
  int zeichen() {
    if (ende_) return kDateiende;
    if (pos_ == daten_.size() && !nachfuellen()) {
      ende_ = true;
      return kDateiende;
    }
    const int c = static_cast<unsigned char>(daten_[pos_]);
    if (c == 26) {
      ende_ = true;
      return kDateiende;
    }
    return c;
  }
  void weiter() {
    if (!ende_ && pos_ < daten_.size()) ++pos_;
  }

private:
  bool nachfuellen() {
    if (datei_ == nullptr) return false;
    const std::size_t n = datei_->lies(puffer_.data(), puffer_.size());
    daten_ = std::string_view(puffer_.data(), n);
    pos_ = 0;
    return n > 0;
  }

  std::string_view daten_;
  std::size_t pos_ = 0;
  bool ende_ = false;
  Datei* datei_ = nullptr;
  std::vector<char> puffer_;
};

// The run of the next number, or nothing at the end of the file.
std::optional<std::string> naechsterLauf(Textleser& t, std::size_t maxLaenge) {
  int c = t.zeichen();
  while (c != kDateiende && c <= 32) {
    t.weiter();
    c = t.zeichen();
  }
  if (c == kDateiende) return std::nullopt;
  std::string lauf;
  while (c > 32 && lauf.size() < maxLaenge) {
    lauf.push_back(static_cast<char>(c));
    t.weiter();
    c = t.zeichen();
  }
  return lauf;
}

// Skips the rest of the line, its LF included.
void zeilenendeUeberspringen(Textleser& t) {
  for (int c = t.zeichen(); c != kDateiende; c = t.zeichen()) {
    t.weiter();
    if (c == '\n') return;
  }
}

std::int32_t liesGanzzahl(Textleser& t) {
  const auto lauf = naechsterLauf(t, kLaengeDimension);
  if (!lauf) return 0;
  const auto wert = TextZuGanzzahl(*lauf);
  if (!wert) ungueltigeEingabe();
  return *wert;
}

Extended liesReell(Textleser& t) {
  const auto lauf = naechsterLauf(t, kLaengeZahl);
  if (!lauf) return 0.0L;
  const auto wert = TextZuExtended(*lauf);
  if (!wert) ungueltigeEingabe();
  return *wert;
}

bool liesSystem(TEquationSystem& s, Textleser& t, const Meldung& errorBox) {
  s.n = liesGanzzahl(t);
  zeilenendeUeberspringen(t);
  if (s.n < 2 || s.n > kMaxDimension) {
    errorBox(kFehlerTitel, kDimensionText);
    return false;
  }
  for (std::int32_t i = 1; i <= s.n; ++i) {
    for (std::int32_t j = 1; j <= s.n; ++j) s.A(i, j) = liesReell(t);
    s.b[i] = liesReell(t);
    // Nothing after the last number is read.
    if (i < s.n) zeilenendeUeberspringen(t);
  }
  return true;
}

} // namespace

bool TEquationSystem::ReadSystem(const std::string& pfad, const Meldung& errorBox) {
  Datei datei(pfad);
  if (datei.groesse() > kMaxDateigroesse) {
    errorBox(kFehlerTitel, kGroesseText);
    return false;
  }
  Textleser leser(datei);
  return liesSystem(*this, leser, errorBox);
}

bool TEquationSystem::ReadSystemAusText(std::string_view inhalt, const Meldung& errorBox) {
  if (static_cast<long long>(inhalt.size()) > kMaxDateigroesse) {
    errorBox(kFehlerTitel, kGroesseText);
    return false;
  }
  Textleser leser(inhalt);
  return liesSystem(*this, leser, errorBox);
}

} // namespace stufenform
