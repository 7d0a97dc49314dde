/*
 * Writes a fixed help text to a file and opens that file in a viewer. ZeigeHilfe builds the path,
 * SchreibeHilfe replaces the file through schreibeZeilen, and only then is oeffner called, so an
 * exception from writing skips the opening. schreibeZeilen passes errors on as errno values, which
 * its callers turn into exceptions.
 */
#include "vudari/logik/hilfe.h"

#include "einstellungen/ersetzen.h"
#include "numerik/fehler.h"
#include "numerik/format.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace vudari {

const std::array<const char*, 28>& HilfeZeilen() {
  // The size must match the entries: with fewer, the rest would be null pointers, from which
  // schreibeZeilen must not build a std::string.
  static const std::array<const char*, 28> zeilen = {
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
      "                   Addiert werden erst die kleinsten Werte",
      "",
      "Resultat:",
      "---------",
      "",
      "Mit Sortierung werden die Vudari genauer, da mehrere Zehntel sich summieren",
      "",
      "",
      "Autor: Team Genauigkeit",
      "Lehrprogramme zur Gleitkommagenauigkeit",
      "Kontakt: siehe README",
      "Version 1.0",
  };
  return zeilen;
}

namespace {

[[noreturn]] void eaFehler(int fehler) { num::RaiseEAFehler(fehler, num::EAVorgang::Schreiben); }

// The lines, one write each, so a failing line stops the file right there:
// 0, or the errno value of that write.
int schreibeZeilen(int fd) {
  for (const char* zeile : HilfeZeilen())
    if (const int fehler = basis::SchreibeAlles(fd, std::string(zeile) + "\r\n")) return fehler;
  return 0;
}

} // namespace

void SchreibeHilfeZeilen(int fd) {
  if (const int fehler = schreibeZeilen(fd); fehler != 0) eaFehler(fehler);
}

void SchreibeHilfe(const std::string& pfad, bool eigenerOrdner) {
  const basis::Ersetzung e = basis::ErsetzeDatei(
      pfad, schreibeZeilen, eigenerOrdner);
  // A refusal carries its own reason text, so it is tested before the errno value and raised as a
  // different type.
  if (!e.abgelehnt.empty()) throw num::Fehler(e.abgelehnt);
  if (e.fehler != 0) eaFehler(e.fehler);
}

void ZeigeHilfe(const std::string& ordner, const Oeffner& oeffner, const Fehlerbox& fehlerbox,
                bool eigenerOrdner) {
  std::string pfad = ordner;
  // An empty folder gets no slash, so the path is the relative "help.txt" and not "/help.txt" in
  // the root directory.
  if (!pfad.empty() && pfad.back() != '/') pfad += '/';
  pfad += "help.txt";
  SchreibeHilfe(pfad, eigenerOrdner);
  if (oeffner("Notepad.exe", pfad, "", 5) <= 32)
    fehlerbox("Fehler", "Fehler beim Aufruf des Hilfetextes");
}

} // namespace vudari
