// Recording implementations of the logic's two outputs: the memo's line list
// and the progress indicator.
#pragma once

#include "numerik/ausgabe.h"

#include <string>
#include <utility>
#include <vector>

namespace testhilfe {

struct Zeilen final : num::Zeilenliste {
  std::vector<std::string> z;
  int geleert = 0; // calls of Clear
  void Clear() override {
    z.clear();
    ++geleert;
  }
  void Add(const std::string& zeile) override { z.push_back(zeile); }
};

struct Fortschritt final : num::Fortschritt {
  // Every call in order: ('m', v) SetMin, ('M', v) SetMax, ('p', v) SetPosition.
  std::vector<std::pair<char, int>> log;
  // The same condensed: "min", "max", and "pos" for a run of positions.
  std::vector<std::string> aufrufe;
  std::vector<int> positionen;    // every position handed in
  int minimum = 0, maximum = 100; // the range last set

  void SetMin(int v) override {
    log.emplace_back('m', v);
    aufrufe.push_back("min");
    minimum = v;
  }
  void SetMax(int v) override {
    log.emplace_back('M', v);
    aufrufe.push_back("max");
    maximum = v;
  }
  void SetPosition(int v) override {
    log.emplace_back('p', v);
    if (aufrufe.empty() || aufrufe.back() != "pos") aufrufe.push_back("pos");
    positionen.push_back(v);
  }
};

} // namespace testhilfe
