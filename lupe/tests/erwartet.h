// The cases of tabellen.erwartet and what reading them needs, for the
// tests that compare the Lupe's tables with it (at the view layer and in the
// window).
#pragma once

#include "lupe/logik/bitansicht.h"
#include "lupe/logik/genauigkeit.h"
#include "lupe/logik/summen.h"
#include "numerik/register.h"
#include "vudari/logik/experiment.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lupe::test {

struct Zelle {
  std::string reihe, spalte, text;
};
struct Tabelle {
  std::string name;
  std::vector<Zelle> zellen;
};
struct Fall {
  std::string tab, einstellung;
  std::vector<Tabelle> tabellen;
  std::vector<std::string> label;
};

inline std::vector<Fall> LiesFaelle(const std::string& datei) {
  std::ifstream ein(datei);
  std::vector<Fall> faelle;
  bool imLabel = false;
  std::string zeile;
  while (std::getline(ein, zeile)) {
    if (zeile.empty() || zeile[0] == '#') continue;
    if (zeile.rfind("== ", 0) == 0) {
      const std::string kopf = zeile.substr(3);
      const std::size_t p = kopf.find(": ");
      faelle.push_back({kopf.substr(0, p), p == std::string::npos ? "" : kopf.substr(p + 2), {}, {}});
    } else if (zeile.rfind("-- ", 0) == 0) {
      imLabel = zeile == "-- Label";
      if (!imLabel) faelle.back().tabellen.push_back({zeile.substr(3), {}});
    } else if (imLabel) {
      faelle.back().label.push_back(zeile);
    } else {
      std::istringstream teile(zeile);
      Zelle z;
      std::getline(teile, z.reihe, '\t');
      std::getline(teile, z.spalte, '\t');
      std::getline(teile, z.text);
      faelle.back().tabellen.back().zellen.push_back(z);
    }
  }
  return faelle;
}

// A text ending in "…" is the cell's beginning, one starting with it its end.
inline bool Passt(const std::string& ist, const std::string& soll) {
  const std::string punkte = "…";
  if (soll.size() >= punkte.size() && soll.compare(soll.size() - punkte.size(), punkte.size(), punkte) == 0)
    return ist.rfind(soll.substr(0, soll.size() - punkte.size()), 0) == 0;
  if (soll.rfind(punkte, 0) == 0) {
    const std::string ende = soll.substr(punkte.size());
    return ist.size() >= ende.size() && ist.compare(ist.size() - ende.size(), ende.size(), ende) == 0;
  }
  return ist == soll;
}

inline lupe::Genauigkeit GenauigkeitNamens(const std::string& n) {
  return n == "Single" ? lupe::Genauigkeit::Single : n == "Double" ? lupe::Genauigkeit::Double
                                                                   : lupe::Genauigkeit::Extended;
}

// Vudari's numbers as the Lupe takes them: each read exactly and rounded to
// Extended once, then stored into Double and Single as Vudari stores them.
inline lupe::Summendaten Zahlen(const std::string& text) {
  lupe::Summendaten d;
  std::istringstream ein(text);
  std::string wort;
  while (ein >> wort) {
    std::string meldung;
    const num::Extended x = lupe::LiesZahl(wort, meldung)->wert;
    d.vecExtended.push_back(x);
    num::Double dd;
    num::store(dd, num::Reg(x));
    d.vecDouble.push_back(dd);
    d.vecSingle.push_back(vudari::AlsSingle(x));
  }
  return d;
}

} // namespace lupe::test
