#include "ausloeschung/logik/excel.h"

#include "numerik/format.h"
#include "numerik/ganzzahl.h"

#include <exception>
#include <optional>

namespace ausl {

namespace excel {

std::string SpaltenName(int nr) {
  std::string name;
  // Bijective base 26: A=1 .. Z=26, AA=27.
  while (nr > 0) {
    const int rest = (nr - 1) % 26;
    name.insert(name.begin(), static_cast<char>('A' + rest));
    nr = (nr - 1) / 26;
  }
  return name;
}

std::string Trim(const std::string& text) {
  auto weg = [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F;
  };
  std::size_t anfang = 0, ende = text.size();
  while (anfang < ende && weg(text[anfang])) ++anfang;
  while (ende > anfang && weg(text[ende - 1])) --ende;
  return text.substr(anfang, ende - anfang);
}

} // namespace excel

namespace {

std::shared_ptr<excel::Anwendung> Erzeuge(const excel::Fabrik& fabrik) {
  try {
    if (!fabrik) return nullptr;
    return fabrik();
  } catch (const std::exception&) {
    return nullptr;
  }
}

// What both exports write once the application exists: a new workbook, the
// grid's data rows, the header row (bold, 12 point), the selection back on A2,
// and the application made visible. `nimm` decides for each grid row whether
// it is written and returns the sheet row it goes to.
template <class Auswahlregel>
void Schreibe(excel::Anwendung& app, const Gitterinhalt& gitter, Auswahlregel nimm) {
  const int n = gitter.Spalten();
  const int m = gitter.Zeilen();
  app.Workbooks()->Add();
  std::vector<std::string> werte(static_cast<std::size_t>(n > 0 ? n : 0));
  const std::string erste = excel::SpaltenName(1);
  const std::string letzte = excel::SpaltenName(n);
  for (int g = 1; g < m; ++g) {
    const std::optional<int> zeile = nimm(g);
    if (!zeile) continue;
    for (int k = 0; k < n; ++k) werte[static_cast<std::size_t>(k)] = gitter.Text(k, g);
    const std::string nr = num::IntToStr(*zeile);
    app.Range(erste + nr, letzte + nr)->Value(werte);
  }
  for (int k = 0; k < n; ++k) app.cells(1, num::iadd(k, 1))->value(gitter.Text(k, 0));
  for (int j = 1; j <= n; ++j) {
    app.cells(1, j)->Select();
    app.Selection()->Font()->Bold(true);
    app.Selection()->Font()->Size(12);
  }
  app.cells(2, 1)->Select();
  app.Application()->visible(true);
}

} // namespace

bool ExportNachExcel(const Gitterinhalt& gitter, const excel::Fabrik& fabrik) {
  const auto app = Erzeuge(fabrik);
  if (!app) return false;
  Schreibe(*app, gitter, [](int g) -> std::optional<int> { return num::iadd(g, 1); });
  return true;
}

bool ExportNachExcelMarkiert(const Gitterinhalt& gitter, int spalte, const std::string& marke,
                             const excel::Fabrik& fabrik) {
  const auto app = Erzeuge(fabrik);
  if (!app) return false;
  int zaehler = 1;
  Schreibe(*app, gitter, [&](int g) -> std::optional<int> {
    if (excel::Trim(gitter.Text(spalte, g)) != marke) return std::nullopt;
    zaehler = num::iadd(zaehler, 1);
    return zaehler;
  });
  return true;
}

} // namespace ausl
