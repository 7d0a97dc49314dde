// The recorder of the result texts and a fixed source of r for the
// experiment's tests; memo lines and progress: testhilfe/rekorder.h.
#pragma once

#include "vudari/logik/experiment.h"
#include "testhilfe/rekorder.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace vudari_test {

struct Texte final : vudari::Ergebnistexte {
  std::array<std::string, vudari::kFelder> t;
  std::array<bool, vudari::kFelder> gesetzt{};
  void Setze(vudari::Feld f, const std::string& text) override {
    t[static_cast<std::size_t>(f)] = text;
    gesetzt[static_cast<std::size_t>(f)] = true;
  }
  const std::string& operator[](vudari::Feld f) const { return t[static_cast<std::size_t>(f)]; }
};

// Hands out a fixed sequence of r; every generation starts it again.
struct Folge final : vudari::Zufallsquelle {
  std::vector<std::int32_t> r;
  std::size_t pos = 0;
  int saaten = 0;
  explicit Folge(std::vector<std::int32_t> werte) : r(std::move(werte)) {}
  void Saeen() override {
    pos = 0;
    ++saaten;
  }
  std::int32_t Ziehe() override { return r[pos++ % r.size()]; }
};

inline const std::string kNull18 = "0,00000000000000000E+0";

} // namespace vudari_test
