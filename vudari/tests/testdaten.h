// Expected texts kept in files under vudari/tests/, which the web page's
// tests read as well.
#pragma once

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace vudari_test {

// A file of this folder, byte for byte.
inline std::string LiesTestdatei(const std::string& name) {
  const std::string pfad = std::string(VUDARI_TESTDATEN) + "/" + name;
  std::ifstream ein(pfad, std::ios::binary);
  if (!ein) throw std::runtime_error("fehlt: " + pfad);
  return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

// anzahl.txt: lines "text" count ("#" starts a comment; in the text \t
// stands for a tab).
struct Anzahlfall {
  std::string text;
  int anzahl;
};
inline std::vector<Anzahlfall> Anzahlfaelle() {
  std::vector<Anzahlfall> faelle;
  std::string zeile;
  std::ifstream ein(std::string(VUDARI_TESTDATEN) + "/anzahl.txt");
  while (std::getline(ein, zeile)) {
    if (zeile.empty() || zeile[0] == '#') continue;
    const auto ende = zeile.rfind('"');
    if (zeile[0] != '"' || ende == 0 || ende == std::string::npos)
      throw std::runtime_error("unlesbar: " + zeile);
    std::string text;
    for (std::size_t i = 1; i < ende; ++i) {
      if (zeile[i] == '\\' && i + 1 < ende && zeile[i + 1] == 't') {
        text += '\t';
        ++i;
      } else {
        text += zeile[i];
      }
    }
    faelle.push_back({text, std::stoi(zeile.substr(ende + 1))});
  }
  if (faelle.empty()) throw std::runtime_error("anzahl.txt ohne Fälle");
  return faelle;
}

} // namespace vudari_test
