// Expected memo texts kept in files under davadur/tests/memo/, which the web
// page's tests read as well: the memo's length ("Zeilen: n") and lines
// "index: text" (UTF-8; the text is everything after ": "); "#" starts a
// comment line. A file may list only some of the lines. Other files hold
// lines "key: text" (LiesSchluessel).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace davadur::test {

struct Memoerwartung {
  std::size_t zeilen = 0;
  std::map<std::size_t, std::string> text;
  // Every line as a list (for a file that lists them all).
  std::vector<std::string> alle() const {
    std::vector<std::string> z;
    for (const auto& [i, t] : text) z.push_back(t);
    return z;
  }
};

// The file's lines "key: text" in order, comments left out.
inline std::vector<std::pair<std::string, std::string>> LiesSchluessel(const std::string& name) {
  const std::string pfad = std::string(DAVADUR_TESTDATEN) + "/" + name;
  std::ifstream ein(pfad);
  if (!ein) throw std::runtime_error("fehlt: " + pfad);
  std::vector<std::pair<std::string, std::string>> paare;
  std::string zeile;
  while (std::getline(ein, zeile)) {
    if (zeile.empty() || zeile[0] == '#') continue;
    const auto doppelpunkt = zeile.find(": ");
    if (doppelpunkt == std::string::npos) throw std::runtime_error("unlesbar: " + zeile);
    paare.emplace_back(zeile.substr(0, doppelpunkt), zeile.substr(doppelpunkt + 2));
  }
  return paare;
}

inline Memoerwartung LiesMemo(const std::string& name) {
  Memoerwartung e;
  for (const auto& [kopf, text] : LiesSchluessel(name)) {
    if (kopf == "Zeilen")
      e.zeilen = std::stoul(text);
    else
      e.text[std::stoul(kopf)] = text;
  }
  return e;
}

// The memo's length and every line the file names.
inline void PruefeMemo(const std::vector<std::string>& memo, const std::string& name) {
  const Memoerwartung e = LiesMemo(name);
  ASSERT_GT(e.zeilen, 0u) << name;
  ASSERT_EQ(memo.size(), e.zeilen) << name;
  for (const auto& [i, t] : e.text) EXPECT_EQ(memo[i], t) << name << ", Zeile " << i;
}

} // namespace davadur::test
