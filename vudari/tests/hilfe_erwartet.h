// The help file as it must be on disk, written out byte for byte.
#pragma once

#include <string>

namespace vudari_test {

// The expected file, written out byte for byte.
inline std::string erwarteteDatei() {
  const std::string zeilen[28] = {
      "Online Hilfe",
      "------------",
      "",
      "Dieses Programm simuliert die Vudaribildung von beliebigen Zahlen",
      "Es werden n-Zufallszahlen generiert",
      "Dabei werden die Zahlen immer kleiner",
      "",
      "Verwendet werden die Datentypen Single, Double, Extended",
      "Single hat eine Mantisse von 6-7 Stellen",
      "Double hat eine Mantisse von 13-14 Stellen",
      "Extended hat eine Mantisse von 16-17 Stellen",
      "",
      "Angezeigt wird die Summe und die Abweichung von Extended-Wert",
      "",
      "Schalter \"Summe 1\" addiert ohne Sortierung",
      "Schalter \"Summe 2\" addiert nach einer aufsteigenden Sortierung",
      std::string(19, ' ') + "Addiert werden erst die kleinsten Werte",
      "",
      "Resultat:",
      std::string(9, '-'),
      "",
      "Mit Sortierung werden die Vudari genauer, da mehrere Zehntel sich summieren",
      "",
      "",
      "Autor: Team Genauigkeit",
      "Lehrprogramme zur Gleitkommagenauigkeit",
      "Kontakt: siehe README",
      "Version 1.0",
  };
  std::string s;
  for (const auto& z : zeilen) s += z + "\r\n";
  return s;
}

} // namespace vudari_test
