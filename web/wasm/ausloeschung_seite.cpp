// Ausloeschung's page as a WebAssembly module: the three tables and the
// workbook of "Export nach Excel", both by the program's own code
// (ausloeschung/logik). The page hands over the grid's texts cell by cell,
// and takes the workbook's bytes from the module's memory to offer them as a
// download, where the desktop opens the file in its spreadsheet program.
#include "ausloeschung/logik/excel.h"
#include "ausloeschung/logik/fensterplan.h"
#include "ausloeschung/logik/tabellen.h"
#include "ausloeschung/logik/xlsx.h"

#include "numerik/format.h"
#include "web/wasm/json.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// One click's tables as lines: "L\t<label>" for a label, "Z\t<A>\t<B>\t<result>"
// for a row, each ended by "\n" (the texts hold neither tabs nor line ends).
class Tabellentext final : public ausl::Empfaenger {
public:
  std::string text;
  void Beschriftung(const std::string& t) override { text += "L\t" + t + "\n"; }
  void Zeile(const ausl::Tabellenzeile& z) override {
    text += "Z\t" + z.a + "\t" + z.b + "\t" + z.ergebnis + "\n";
  }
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

std::string tabellen;
Seitengitter gitter;
std::string mappe;  // the last workbook's bytes
std::string fehler; // the last export's error message

// The workbook in the module's own file system, read back as the opener and
// removed again: nothing stays behind on the page.
constexpr const char* kMappenPfad = "/tmp/Ausloeschung.xlsx";

} // namespace

extern "C" {

// The decimal separator of the browser's language.
EMSCRIPTEN_KEEPALIVE void AuslTrenner(const char* trenner) { num::SetDecimalSeparator(trenner); }

// The window's layout table (seite::SchreibePlan).
EMSCRIPTEN_KEEPALIVE const char* AuslFensterplan() {
  return seite::Gib([](seite::Json& j) { seite::SchreibePlan(j, ausl::plan::kFenster); });
}

// One click on "Beispiel Ausloeschung": TabelleSingle, TabelleDouble and
// TabelleExtended in that order, as lines (see Tabellentext).
EMSCRIPTEN_KEEPALIVE const char* AuslBeispiel() {
  Tabellentext t;
  ausl::TabelleSingle(t);
  ausl::TabelleDouble(t);
  ausl::TabelleExtended(t);
  tabellen = std::move(t.text);
  return tabellen.c_str();
}

// A new grid of spalten x zeilen cells, all empty; AuslZelle fills them.
EMSCRIPTEN_KEEPALIVE void AuslGitter(int spalten, int zeilen) {
  gitter.spaltenzahl = spalten;
  gitter.zeilenzahl = zeilen;
  gitter.zellen.clear();
}

EMSCRIPTEN_KEEPALIVE void AuslZelle(int spalte, int zeile, const char* text) {
  if (text != nullptr && *text != '\0') gitter.zellen[{spalte, zeile}] = text;
}

// "Export nach Excel" of the grid: 0 when the workbook is ready (AuslMappe,
// AuslMappeLaenge), 1 when no spreadsheet could be made (the export's
// warning "Can't start Excel"), 2 on an error during the export (its message:
// AuslFehler).
EMSCRIPTEN_KEEPALIVE int AuslExport() {
  mappe.clear();
  fehler.clear();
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
  try {
    return ausl::ExportNachExcel(gitter, fabrik) ? 0 : 1;
  } catch (const std::exception& e) {
    fehler = e.what();
  } catch (...) {
    fehler = "Unbekannter Fehler";
  }
  mappe.clear();
  return 2;
}

EMSCRIPTEN_KEEPALIVE const char* AuslMappe() { return mappe.data(); }
EMSCRIPTEN_KEEPALIVE int AuslMappeLaenge() { return static_cast<int>(mappe.size()); }
EMSCRIPTEN_KEEPALIVE const char* AuslFehler() { return fehler.c_str(); }

} // extern "C"
