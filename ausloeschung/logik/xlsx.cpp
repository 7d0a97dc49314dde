#include "ausloeschung/logik/xlsx.h"

#include "numerik/fehler.h"

#include <xlsxwriter.h>

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <map>
#include <stdexcept>
#include <utility>

namespace ausl::excel {

namespace {

constexpr int kZeilenMax = 1048576;
constexpr int kSpaltenMax = 16384;
constexpr std::size_t kTextMax = 32767; // characters

class XlsxFehler : public num::Fehler {
public:
  using num::Fehler::Fehler;
};

// The C locale's numbers for this thread while it lives. libxlsxwriter
// writes the numbers of its XML (page margins, widths, font sizes) with
// printf, which takes the decimal separator from the locale: under a German
// locale "0,7", which spreadsheet programs read as 0 or have to repair.
class CZahlen {
public:
  CZahlen() : c_(::newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr))) {
    if (c_) vorher_ = ::uselocale(c_);
  }
  ~CZahlen() {
    if (!c_) return;
    ::uselocale(vorher_);
    ::freelocale(c_);
  }
  CZahlen(const CZahlen&) = delete;
  CZahlen& operator=(const CZahlen&) = delete;
  // Whether the C numbers are in force (newlocale can only fail for memory).
  explicit operator bool() const { return c_ != nullptr; }

private:
  locale_t c_;
  locale_t vorher_ = LC_GLOBAL_LOCALE;
};

// Number of characters of a UTF-8 text (continuation bytes not counted).
std::size_t Zeichen(const std::string& s) {
  std::size_t n = 0;
  for (const char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

struct Zellinhalt {
  std::string text;
  bool fett = false;
  int groesse = 0; // 0: the sheet's default
};

// Column names "A".."XFD" back to numbers; 0 when the text is no cell name
// of the form letters + row number, else sets zeile.
int Zerlege(const std::string& name, int& zeile) {
  std::size_t i = 0;
  long long spalte = 0;
  while (i < name.size() && name[i] >= 'A' && name[i] <= 'Z' && spalte <= kSpaltenMax) {
    spalte = spalte * 26 + (name[i] - 'A' + 1);
    ++i;
  }
  if (i == 0 || i == name.size() || spalte > kSpaltenMax) return 0;
  long long z = 0;
  for (; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9' || z > kZeilenMax) return 0;
    z = z * 10 + (name[i] - '0');
  }
  if (z < 1 || z > kZeilenMax) return 0;
  zeile = static_cast<int>(z);
  return static_cast<int>(spalte);
}

// The one sheet of the new workbook.
struct Blatt {
  std::string pfad;
  Oeffner oeffner;
  bool eigeneDatei = false;
  // Identity of the file created for the export, when it was.
  std::optional<std::pair<unsigned long long, unsigned long long>> kennung;
  bool geschrieben = false;
  bool mappe = false;                               // Workbooks().Add() called
  std::map<std::pair<int, int>, Zellinhalt> zellen; // (row, column) from 1
  int auswahlZeile = 1, auswahlSpalte = 1;

  Blatt() = default;
  Blatt(const Blatt&) = delete;
  Blatt& operator=(const Blatt&) = delete;
  ~Blatt() {
    // Only the file made for the export, never what took its name.
    if (eigeneDatei && !geschrieben && (!kennung || nochUnsere())) std::remove(pfad.c_str());
  }

  // Whether the name still leads to the file created: a regular file (not
  // a link) on the same device with the same inode.
  bool nochUnsere() const {
    struct stat st {};
    return kennung && ::lstat(pfad.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           static_cast<unsigned long long>(st.st_dev) == kennung->first &&
           static_cast<unsigned long long>(st.st_ino) == kennung->second;
  }
  void pruefeKennung() const {
    if (kennung && !nochUnsere()) throw XlsxFehler("Die Arbeitsmappe wurde durch eine andere Datei ersetzt");
  }

  void pruefeMappe() const {
    if (!mappe) throw XlsxFehler("Keine Arbeitsmappe geöffnet");
  }
  static void pruefeZelle(int zeile, int spalte) {
    if (zeile < 1 || zeile > kZeilenMax || spalte < 1 || spalte > kSpaltenMax)
      throw XlsxFehler("Zelle außerhalb des Tabellenblatts");
  }
  void setze(int zeile, int spalte, const std::string& text) {
    pruefeMappe();
    pruefeZelle(zeile, spalte);
    if (Zeichen(text) > kTextMax) throw XlsxFehler("Text zu lang für eine Zelle");
    zellen[{zeile, spalte}].text = text;
  }

  void schreibe() {
    pruefeMappe();
    pruefeKennung();
    const CZahlen cZahlen;
    if (!cZahlen) throw XlsxFehler("Arbeitsmappe kann nicht angelegt werden");
    lxw_workbook* wb = workbook_new(pfad.c_str());
    if (!wb) throw XlsxFehler("Arbeitsmappe kann nicht angelegt werden");
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    std::map<std::pair<bool, int>, lxw_format*> formate;
    auto format = [&](const Zellinhalt& z) -> lxw_format* {
      if (!z.fett && z.groesse == 0) return nullptr;
      lxw_format*& f = formate[{z.fett, z.groesse}];
      if (!f) {
        f = workbook_add_format(wb);
        if (z.fett) format_set_bold(f);
        if (z.groesse > 0) format_set_font_size(f, z.groesse);
      }
      return f;
    };
    lxw_error fehler = ws ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    for (const auto& [ort, z] : zellen) {
      if (fehler != LXW_NO_ERROR) break;
      const auto zeile = static_cast<lxw_row_t>(ort.first - 1);
      const auto spalte = static_cast<lxw_col_t>(ort.second - 1);
      lxw_format* f = format(z);
      fehler = z.text.empty() ? (f ? worksheet_write_blank(ws, zeile, spalte, f) : LXW_NO_ERROR)
                              : worksheet_write_string(ws, zeile, spalte, z.text.c_str(), f);
    }
    if (ws && fehler == LXW_NO_ERROR) {
      const auto zeile = static_cast<lxw_row_t>(auswahlZeile - 1);
      const auto spalte = static_cast<lxw_col_t>(auswahlSpalte - 1);
      worksheet_set_selection(ws, zeile, spalte, zeile, spalte);
    }
    const lxw_error schluss = workbook_close(wb); // frees wb in every case
    if (fehler == LXW_NO_ERROR) fehler = schluss;
    if (fehler != LXW_NO_ERROR)
      throw XlsxFehler(std::string("Arbeitsmappe kann nicht geschrieben werden: ") +
                       lxw_strerror(fehler));
    geschrieben = true;
  }
};

class SchriftImpl final : public Schrift {
public:
  explicit SchriftImpl(std::shared_ptr<Blatt> b) : blatt_(std::move(b)) {}
  void Bold(bool wert) override { zelle().fett = wert; }
  void Size(int wert) override {
    if (wert < 1 || wert > 409) throw XlsxFehler("Ungültige Schriftgröße");
    zelle().groesse = wert;
  }

private:
  Zellinhalt& zelle() {
    blatt_->pruefeMappe();
    return blatt_->zellen[{blatt_->auswahlZeile, blatt_->auswahlSpalte}];
  }
  std::shared_ptr<Blatt> blatt_;
};

class AuswahlImpl final : public Auswahl {
public:
  explicit AuswahlImpl(std::shared_ptr<Blatt> b) : blatt_(std::move(b)) {}
  std::shared_ptr<Schrift> Font() override { return std::make_shared<SchriftImpl>(blatt_); }

private:
  std::shared_ptr<Blatt> blatt_;
};

class BereichImpl final : public Bereich {
public:
  BereichImpl(std::shared_ptr<Blatt> b, int zeile, int von, int bis)
      : blatt_(std::move(b)), zeile_(zeile), von_(von), bis_(bis) {}
  void Value(const std::vector<std::string>& werte) override {
    // Element k to the k-th column of the range; a range wider than the
    // array is left empty beyond it, a narrower one takes what fits.
    for (int s = von_; s <= bis_; ++s) {
      const auto k = static_cast<std::size_t>(s - von_);
      if (k >= werte.size()) break;
      blatt_->setze(zeile_, s, werte[k]);
    }
  }

private:
  std::shared_ptr<Blatt> blatt_;
  int zeile_, von_, bis_;
};

class ZelleImpl final : public Zelle {
public:
  ZelleImpl(std::shared_ptr<Blatt> b, int zeile, int spalte)
      : blatt_(std::move(b)), zeile_(zeile), spalte_(spalte) {}
  void value(const std::string& text) override { blatt_->setze(zeile_, spalte_, text); }
  void Select() override {
    blatt_->pruefeMappe();
    blatt_->auswahlZeile = zeile_;
    blatt_->auswahlSpalte = spalte_;
  }

private:
  std::shared_ptr<Blatt> blatt_;
  int zeile_, spalte_;
};

class MappenImpl final : public Mappen {
public:
  explicit MappenImpl(std::shared_ptr<Blatt> b) : blatt_(std::move(b)) {}
  void Add() override {
    blatt_->mappe = true;
    blatt_->zellen.clear();
    blatt_->auswahlZeile = blatt_->auswahlSpalte = 1;
  }

private:
  std::shared_ptr<Blatt> blatt_;
};

class AnwendungImpl final : public Anwendung,
                            public std::enable_shared_from_this<AnwendungImpl> {
public:
  explicit AnwendungImpl(std::shared_ptr<Blatt> b) : blatt_(std::move(b)) {}
  std::shared_ptr<Mappen> Workbooks() override { return std::make_shared<MappenImpl>(blatt_); }
  std::shared_ptr<Bereich> Range(const std::string& erste, const std::string& letzte) override {
    int z1 = 0, z2 = 0;
    const int s1 = Zerlege(erste, z1);
    const int s2 = Zerlege(letzte, z2);
    if (s1 == 0 || s2 == 0 || z1 != z2 || s2 < s1)
      throw XlsxFehler("Ungültiger Zellbereich " + erste + ":" + letzte);
    return std::make_shared<BereichImpl>(blatt_, z1, s1, s2);
  }
  std::shared_ptr<Zelle> cells(int zeile, int spalte) override {
    Blatt::pruefeZelle(zeile, spalte);
    return std::make_shared<ZelleImpl>(blatt_, zeile, spalte);
  }
  std::shared_ptr<Auswahl> Selection() override { return std::make_shared<AuswahlImpl>(blatt_); }
  std::shared_ptr<Anwendung> Application() override { return shared_from_this(); }
  void visible(bool wert) override {
    if (!wert) return;
    blatt_->schreibe();
    // The opener gets the name only while it still means the file written.
    blatt_->pruefeKennung();
    if (blatt_->oeffner) blatt_->oeffner(blatt_->pfad);
  }

private:
  std::shared_ptr<Blatt> blatt_;
};

} // namespace

std::shared_ptr<Anwendung> XlsxAnwendung(std::string pfad, Oeffner oeffner, bool eigeneDatei) {
  auto blatt = std::make_shared<Blatt>();
  blatt->eigeneDatei = eigeneDatei;
  blatt->pfad = std::move(pfad);
  blatt->oeffner = std::move(oeffner);
  return std::make_shared<AnwendungImpl>(std::move(blatt));
}

std::shared_ptr<Anwendung> XlsxAnwendung(const NeueMappe& mappe, Oeffner oeffner) {
  auto blatt = std::make_shared<Blatt>();
  blatt->eigeneDatei = true;
  blatt->pfad = mappe.pfad;
  blatt->kennung = std::make_pair(mappe.geraet, mappe.knoten);
  blatt->oeffner = std::move(oeffner);
  return std::make_shared<AnwendungImpl>(std::move(blatt));
}

NeueMappe LegeMappeAn(const std::string& ordner) {
  static constexpr char kZeichen[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  if (ordner.empty() || ordner.find('\0') != std::string::npos)
    throw XlsxFehler("Kein Ordner für die Arbeitsmappe");
  const std::string kopf = (ordner.back() == '/' ? ordner : ordner + "/") + "Ausloeschung-";
  // Unnamed first: the file exists before any name leads to it.
  int fd = ::open(ordner.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  const bool unbenannt = fd >= 0;
  for (int versuch = 0; versuch < 100; ++versuch) {
    unsigned char zufall[6];
    // getentropy: the kernel's random bytes, also in WebAssembly (no getrandom there).
    if (::getentropy(zufall, sizeof zufall) != 0) break;
    std::string pfad = kopf;
    for (unsigned char z : zufall) pfad += kZeichen[z % (sizeof kZeichen - 1)];
    pfad += ".xlsx";
    bool angelegt;
    if (unbenannt) {
      // A new name only: linkat never replaces an entry nor follows a link there.
      const std::string eigen = "/proc/self/fd/" + std::to_string(fd);
      angelegt = ::linkat(AT_FDCWD, eigen.c_str(), AT_FDCWD, pfad.c_str(), AT_SYMLINK_FOLLOW) == 0;
    } else {
      fd = ::open(pfad.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      angelegt = fd >= 0;
    }
    if (angelegt) {
      struct stat st {};
      const bool ok = ::fstat(fd, &st) == 0;
      ::close(fd);
      if (!ok) {
        std::remove(pfad.c_str());
        break;
      }
      return {pfad, static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
    }
    if (errno != EEXIST) break;
  }
  if (unbenannt) ::close(fd);
  throw XlsxFehler("Arbeitsmappe kann nicht angelegt werden");
}

} // namespace ausl::excel
