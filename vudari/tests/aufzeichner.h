// Recording outputs and a fixed source of r for the experiment's tests.
#pragma once

#include "logik/experiment.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace vudari_test {

struct Zeilen final : num::Zeilenliste {
  std::vector<std::string> z;
  int geloescht = 0;
  void Clear() override {
    z.clear();
    ++geloescht;
  }
  void Add(const std::string& zeile) override { z.push_back(zeile); }
};

// Every call in order: ('m', v) SetMin, ('M', v) SetMax, ('p', v) SetPosition.
struct Fortschritt final : num::Fortschritt {
  std::vector<std::pair<char, int>> log;
  void SetMin(int v) override { log.emplace_back('m', v); }
  void SetMax(int v) override { log.emplace_back('M', v); }
  void SetPosition(int v) override { log.emplace_back('p', v); }
};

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
