// Ausloeschung's page as a WebAssembly module (exports: ausloeschung.exporte):
// the three tables and the workbook of "Export nach Excel", both by the
// program's own code (ausloeschung/logik). The page hands over the grid's texts cell by cell,
// and takes the workbook's bytes from the module's memory to offer them as a
// download, where the desktop opens the file in its spreadsheet program.
#include "ausloeschung_exporte.h"

#include "ausloeschung/logik/excel.h"
#include "ausloeschung/logik/fensterplan.h"
#include "ausloeschung/logik/tabellen.h"
#include "ausloeschung/logik/xlsx.h"

#include "numerik/format.h"
#include "web/wasm/json.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// One click's tables, written as the page's JSON: each label opens a table,
// whose rows follow it.
class Tabellenschreiber final : public ausl::Empfaenger {
public:
  explicit Tabellenschreiber(seite::Json& j) : json_(j) { json_.feldAuf("tabellen"); }
  void Beschriftung(const std::string& t) override {
    schliesse();
    json_.auf().paar("beschriftung", t).feldAuf("zeilen");
    offen_ = true;
  }
  void Zeile(const ausl::Tabellenzeile& z) override {
    if (!offen_) Beschriftung("");
    json_.auf().paar("a", z.a).paar("b", z.b).paar("ergebnis", z.ergebnis).zu();
  }
  void ende() {
    schliesse();
    json_.feldZu();
  }

private:
  void schliesse() {
    if (offen_) json_.feldZu().zu();
    offen_ = false;
  }
  seite::Json& json_;
  bool offen_ = false;
};

// The grid as the page has it: column and row count, the cells' texts (UTF-8).
class Seitengitter final : public ausl::Gitterinhalt {
public:
  int spaltenzahl = 0;
  int zeilenzahl = 0;
  std::map<std::pair<int, int>, std::string> zellen;
  int Spalten() const override { return spaltenzahl; }
  int Zeilen() const override { return zeilenzahl; }
  std::string Text(int spalte, int zeile) const override {
    const auto it = zellen.find({spalte, zeile});
    return it == zellen.end() ? std::string() : it->second;
  }
};

Seitengitter gitter;
std::string mappe; // the last workbook's bytes

// The workbook in the module's own file system, read back as the opener and
// removed again: nothing stays behind on the page.
constexpr const char* kMappenPfad = "/tmp/Ausloeschung.xlsx";

} // namespace

extern "C" {

// The decimal separator of the browser's language.
void AuslTrenner(const char* trenner) { num::SetDecimalSeparator(trenner); }

// The window's layout table (seite::SchreibePlan).
const char* AuslFensterplan() {
  return seite::Gib([](seite::Json& j) { seite::SchreibePlan(j, ausl::plan::kFenster); });
}

// One click on "Beispiel Ausloeschung": TabelleSingle, TabelleDouble and
// TabelleExtended in that order.
const char* AuslBeispiel() {
  return seite::Gib([](seite::Json& j) {
    Tabellenschreiber t(j);
    ausl::TabelleSingle(t);
    ausl::TabelleDouble(t);
    ausl::TabelleExtended(t);
    t.ende();
  });
}

// A new grid of spalten x zeilen cells, all empty; AuslZelle fills them.
void AuslGitter(int spalten, int zeilen) {
  gitter.spaltenzahl = spalten;
  gitter.zeilenzahl = zeilen;
  gitter.zellen.clear();
}

void AuslZelle(int spalte, int zeile, const char* text) {
  if (text != nullptr && *text != '\0') gitter.zellen[{spalte, zeile}] = text;
}

// "Export nach Excel" of the grid: {excel: true} when the workbook is ready
// (AuslMappe), false when no spreadsheet could be made (the export's warning
// "Can't start Excel"); an error during the export is the answer's "fehler".
const char* AuslExport() {
  mappe.clear();
  const ausl::excel::Fabrik fabrik = [] {
    return ausl::excel::XlsxAnwendung(
        kMappenPfad, [](const std::string& pfad) {
          std::ifstream ein(pfad, std::ios::binary);
          mappe.assign(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
          const bool gelesen = ein.good() || ein.eof();
          ein.close();
          std::remove(pfad.c_str());
          if (!gelesen || mappe.empty()) throw std::runtime_error("Die Arbeitsmappe ist leer");
        },
        true);
  };
  return seite::Gib([&](seite::Json& j) {
    bool excel = false;
    try {
      excel = ausl::ExportNachExcel(gitter, fabrik);
    } catch (...) {
      mappe.clear();
      throw;
    }
    j.paar("excel", excel);
  });
}

const seite::Bytes* AuslMappe() { return seite::AlsBytes(mappe); }

} // extern "C"
