// Recording implementations of the memo and the progress indicator.
#pragma once

#include "numerik/ausgabe.h"

#include <string>
#include <vector>

namespace davadur::test {

struct Zeilen : num::Zeilenliste {
  std::vector<std::string> z;
  int geleert = 0;
  void Clear() override {
    z.clear();
    ++geleert;
  }
  void Add(const std::string& zeile) override { z.push_back(zeile); }
};

// Every call in order: minimum and maximum as ("min", v), ("max", v).
struct Balken : num::Fortschritt {
  std::vector<int> positionen;
  int minimum = 0, maximum = 100;
  std::vector<std::string> aufrufe; // "pos" / "max" / "min", condensed
  void SetMin(int v) override {
    minimum = v;
    aufrufe.push_back("min");
  }
  void SetMax(int v) override {
    maximum = v;
    aufrufe.push_back("max");
  }
  void SetPosition(int v) override {
    positionen.push_back(v);
    if (aufrufe.empty() || aufrufe.back() != "pos")
      aufrufe.push_back("pos");
  }
};

} // namespace davadur::test
