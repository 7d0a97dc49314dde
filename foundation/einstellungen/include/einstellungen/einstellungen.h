// The settings of "KRT.INI": the general settings of every windowed program
// and the printer settings of Vudari. No Qt.
#pragma once

#include "einstellungen/profil.h"
#include "numerik/ganzzahl.h"

#include <cstdint>
#include <functional>
#include <string>

namespace basis {

// A pen pattern: a count and up to ten entries (indices 1..10). A negative
// count is kept as read; its entries stay 0.
struct Stiftmuster {
  static constexpr std::int32_t kMaxEintraege = 10;
  std::int32_t Anzahl = 0;
  num::Feld<std::int32_t, 1, kMaxEintraege> psLinie;
};

// General settings. The initial values are the defaults of the file's keys;
// the two paths and the pen patterns get theirs when the file is read.
struct Einstellungen {
  std::string PfadGrafik;      // [Pfade] Grafik
  std::string PfadGrafikASCII; // [Pfade] GrafikASCII
  std::string Grafikdatei;
  std::int32_t TabellenSchriftGroesse = 10;
  std::int32_t TabellenSchriftFarbe = 0;
  std::string TabellenSchriftName = "MS Sans Serif";
  bool TabellenSchriftBold = false;
  std::int32_t EditorSchriftGroesse = 9;
  std::int32_t EditorSchriftFarbe = 0;
  std::string EditorSchriftName = "Fixedsys";
  bool EditorSchriftBold = false;
  std::int16_t DruckerSchriftEinstellungGroesse = 10;
  std::int32_t DruckerSchriftEinstellungFarbe = 0;
  std::string DruckerSchriftEinstellungName = "MS Sans Serif";
  bool DruckerSchriftEinstellungBold = false;
  bool MonatsnamenAbschneidenBenutzen = false;
  std::int32_t ButtonLeisteZOBAn = 2;
  std::int32_t MaxBreiteOptimal = 0; // pixels; 0: no upper limit
  bool KompletterPfad = false;
  std::string WindowsSystemPfad;
  bool AutoSave = true;
  bool FensterImmerMaximal = true;
  bool MainFensterImmerMaximal = true;
  bool ZahlenInSpalte0 = true;
  bool ImmerSicherheitsabfrage = false;
  bool GrafikAbfrageAufVorhanden = false;
  bool BackupDerGrafik = false;
  bool GrfAuswahlFensterAktiv = false;
  bool DirektesSchliessenImTabllenmodus = false;
  bool PlusMinusMalMitSymbol = false;
  bool EineKoordinateZeichenGerade = false;
  std::int32_t ZeitZumNeuMalen = 100;
  std::int32_t OffsetMetafileWinkel = 0;
  bool ErgebnisMitMittelwert = false;
  std::int32_t ErgebnisN1 = 6;
  std::int32_t ErgebnisN2 = 6;
  std::int32_t PenFaktorPrn = 8;
  std::int32_t PenFaktorWMF = 16;
  num::Feld<Stiftmuster, 2, 5> PenMuster; // patterns 2..5
};

// Printer settings (Vudari). All zero, false or empty in the other programs.
struct Druckereinstellungen {
  std::int32_t SchriftGroesse = 0; // [DruckerSchrift]
  std::int32_t SchriftFarbe = 0;
  std::string SchriftName;
  bool SchriftBold = false;
  std::int32_t HeadSchriftGroesse = 0; // [DruckerHeadSchrift]
  std::int32_t HeadSchriftFarbe = 0;
  std::string HeadSchriftName;
  bool HeadSchriftBold = false;
  bool HeadSchriftKursiv = false;
  bool HeadSchriftUnderline = false;
  std::int32_t SpaltenUeberschriftAttribut = 0; // [SpaltenÜberschrift] Attribut
  std::int32_t LinkerRandMM = 0;                // [Drucker]
  std::int32_t RechterRandMM = 0;
  std::int32_t ObererRandMM = 0;
  std::int32_t UntererRandMM = 0;
  std::int32_t TrennRandMM = 0;
  bool HeadProSeite = false;
  bool LeerzeileNachSpaltenUeberschrift = false;
};

// The built-in pen pattern k (2..5), used when the file gives count 0.
Stiftmuster EingebautesStiftmuster(int k);

// Reads the general settings from the profile, key by key in the file's
// documented order. A path setting that `istVerzeichnis` rejects becomes
// `aktuellesVerzeichnis`.
//
// Limits: a DruckerSchriftEinstellungGroesse outside -32768..32767 gives its
// default 10; a pen-pattern count above 10 reads entries 1..10 and is kept
// as 10.
Einstellungen LiesEinstellungen(const Profil& profil, const std::string& exeDir,
                                const std::string& aktuellesVerzeichnis,
                                const std::function<bool(const std::string&)>& istVerzeichnis);

// Reads the printer settings, each value by the rules of IniReadString,
// IniReadInteger and IniReadBool. The four margins and the separator width
// (millimetres) take the value read only within 1..99, else the default.
Druckereinstellungen LiesDruckereinstellungen(const Profil& profil);
// The same from a file; a missing file gives every default.
Druckereinstellungen LiesDruckereinstellungen(const std::string& datei);

} // namespace basis
