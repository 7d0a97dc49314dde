// Stand-in for the starter seam: a program starter that only records (tests
// never start a real program). Message boxes: testhilfe/meldungen.h.
#pragma once

#include "basis/shell.h"

#include <map>
#include <string>
#include <vector>

namespace basis::test {

class StarterAttrappe final : public Starter {
public:
  struct Aufruf {
    std::string programm;
    std::vector<std::string> argumente;
    std::string verzeichnis;
  };
  StarterAttrappe() { SetzeStarter(this); }
  ~StarterAttrappe() override { SetzeStarter(nullptr); }

  std::string SucheProgramm(const std::string& name) override {
    gesucht.push_back(name);
    const auto it = imPfad.find(name);
    return it == imPfad.end() ? std::string() : it->second;
  }
  int Starte(const std::string& programm, const std::vector<std::string>& argumente,
             const std::string& verzeichnis) override {
    aufrufe.push_back({programm, argumente, verzeichnis});
    return ergebnis;
  }

  std::map<std::string, std::string> imPfad; // name -> full path
  int ergebnis = kShellErfolg;
  std::vector<std::string> gesucht;
  std::vector<Aufruf> aufrufe;
};

} // namespace basis::test
