/*
 * Turns a parsed profile into two plain structs, one with the general settings and one with the
 * printer settings. Every value is read by section and key together with its default, so an empty
 * profile yields a complete set. The general reader then checks the two picture paths and fills
 * the pen patterns, taking the built-in ones where the profile gives no count. The printer reader
 * can also start from a file name, in which case it loads the profile first and passes it to the
 * same code. No state is kept between calls.
 */
#include "einstellungen/einstellungen.h"

#include <initializer_list>

namespace basis {

// The count is taken from the length of the list, so count and entries cannot disagree. For k = 2
// the result has Anzahl 2, psLinie[1] = 25 and psLinie[2] = 9.
Stiftmuster EingebautesStiftmuster(int k) {
  auto muster = [](std::initializer_list<std::int32_t> eintraege) {
    Stiftmuster m;
    m.Anzahl = static_cast<std::int32_t>(eintraege.size());
    // psLinie is indexed from 1, so starting at 0 would be out of range.
    int j = 1;
    for (const std::int32_t e : eintraege) m.psLinie[j++] = e;
    return m;
  };
  switch (k) {
  case 2: return muster({25, 9});
  case 3: return muster({5, 6});
  case 4: return muster({15, 7, 5, 7});
  case 5: return muster({15, 7, 5, 7, 5, 7});
  // A k outside 2..5 is a caller's error and does not give an empty pattern.
  default: num::bereichsFehler();
  }
}

// The defaults passed here overwrite the initial values in the struct. A default that changes must
// be changed in both places, or a fresh Einstellungen and one read from an empty profile would
// differ.
Einstellungen LiesEinstellungen(const Profil& p, const std::string& exeDir,
                                const std::string& aktuellesVerzeichnis,
                                const std::function<bool(const std::string&)>& istVerzeichnis) {
  Einstellungen e;
  // The name is appended directly, so exeDir must end with "/": "/opt/krt/" gives
  // "/opt/krt/GRAFIKEN".
  const std::string grafiken = exeDir + "GRAFIKEN";
  e.PfadGrafik = p.ReadString("Pfade", "Grafik", grafiken);
  e.PfadGrafikASCII = p.ReadString("Pfade", "GrafikASCII", grafiken);
  e.Grafikdatei = p.ReadString("Grafik", "Grafikdatei", "");
  e.TabellenSchriftGroesse = p.ReadInteger("Schrift", "TabellenSchriftGroesse", 10);
  e.TabellenSchriftFarbe = p.ReadInteger("Schrift", "TabellenSchriftFarbe", 0);
  e.TabellenSchriftName = p.ReadString("Schrift", "TabellenSchriftName", "MS Sans Serif");
  e.TabellenSchriftBold = p.ReadBool("Schrift", "TabellenSchriftBold", false);
  e.EditorSchriftGroesse = p.ReadInteger("Schrift", "EditorSchriftGroesse", 9);
  e.EditorSchriftFarbe = p.ReadInteger("Schrift", "EditorSchriftFarbe", 0);
  e.EditorSchriftName = p.ReadString("Schrift", "EditorSchriftName", "Fixedsys");
  e.EditorSchriftBold = p.ReadBool("Schrift", "EditorSchriftBold", false);
  // A small integer: a value beyond 16 bits is not taken, the default stays.
  const std::int32_t groesse = p.ReadInteger("Schrift", "DruckerSchriftEinstellungGroesse", 10);
  // The range is tested on the 32-bit value, before the cast narrows it. 40000 gives 10, whereas
  // the cast alone would typically turn it into -25536; -5 is in range and is kept.
  e.DruckerSchriftEinstellungGroesse =
      groesse >= INT16_MIN && groesse <= INT16_MAX ? static_cast<std::int16_t>(groesse) : 10;
  e.DruckerSchriftEinstellungFarbe = p.ReadInteger("Schrift", "DruckerSchriftEinstellungFarbe", 0);
  e.DruckerSchriftEinstellungName =
      p.ReadString("Schrift", "DruckerSchriftEinstellungName", "MS Sans Serif");
  e.DruckerSchriftEinstellungBold = p.ReadBool("Schrift", "DruckerSchriftEinstellungBold", false);
  e.MonatsnamenAbschneidenBenutzen =
      p.ReadBool("Monatsnamen", "MonatsnamenAbschneidenBenutzen", false);
  e.ButtonLeisteZOBAn = p.ReadInteger("Allgemein", "ButtonLeisteZOBAn", 2);
  e.MaxBreiteOptimal = p.ReadInteger("Allgemein", "MaxBreiteOptimal", 0);
  e.KompletterPfad = p.ReadBool("Allgemein", "KompletterPfad", false);
  e.WindowsSystemPfad = p.ReadString("Allgemein", "WindowsSystemPfad", "");
  e.AutoSave = p.ReadBool("Allgemein", "AutoSave", true);
  e.FensterImmerMaximal = p.ReadBool("Allgemein", "FensterImmerMaximal", true);
  e.MainFensterImmerMaximal = p.ReadBool("Allgemein", "MainFensterImmerMaximal", true);
  e.ZahlenInSpalte0 = p.ReadBool("Allgemein", "ZahlenInSpalte0", true);
  e.ImmerSicherheitsabfrage = p.ReadBool("Allgemein", "ImmerSicherheitsabfrage", false);
  e.GrafikAbfrageAufVorhanden = p.ReadBool("Grafik", "GrafikAbfrageAufVorhanden", false);
  e.BackupDerGrafik = p.ReadBool("Grafik", "BackupDerGrafik", false);
  e.GrfAuswahlFensterAktiv = p.ReadBool("Grafik", "GrfAuswahlFensterAktiv", false);
  e.DirektesSchliessenImTabllenmodus =
      p.ReadBool("Grafik", "DirektesSchliessenImTabllenmodus", false);
  e.PlusMinusMalMitSymbol = p.ReadBool("Grafik", "PlusMinusMalMitSymbol", false);
  e.EineKoordinateZeichenGerade = p.ReadBool("Grafik", "EineKoordinateZeichenGerade", false);
  e.ZeitZumNeuMalen = p.ReadInteger("Grafik", "ZeitZumNeuMalen", 100);
  e.OffsetMetafileWinkel = p.ReadInteger("Grafik", "OffsetMetafileWinkel", 0);
  e.ErgebnisMitMittelwert = p.ReadBool("Allgemein", "ErgebnisMitMittelwert", false);
  e.ErgebnisN1 = p.ReadInteger("Allgemein", "ErgebnisN1", 6);
  e.ErgebnisN2 = p.ReadInteger("Allgemein", "ErgebnisN2", 6);
  // The two factors are in the section "PenMuster" without a digit, apart from the sections
  // "PenMuster2" to "PenMuster5" read below.
  e.PenFaktorPrn = p.ReadInteger("PenMuster", "PenFaktorPrn", 8);
  e.PenFaktorWMF = p.ReadInteger("PenMuster", "PenFaktorWMF", 16);

  // The check covers the default as well as a value from the file, so a program folder without
  // "GRAFIKEN" also ends up with the current directory. That replacement is not checked again.
  if (!istVerzeichnis(e.PfadGrafik)) e.PfadGrafik = aktuellesVerzeichnis;
  if (!istVerzeichnis(e.PfadGrafikASCII)) e.PfadGrafikASCII = aktuellesVerzeichnis;

  for (int k = 2; k <= 5; ++k) {
    const std::string abschnitt = "PenMuster" + std::to_string(k);
    Stiftmuster& m = e.PenMuster[k];
    // A missing section, a missing key and a written 0 all read as 0 and so select the built-in
    // pattern.
    const std::int32_t anzahl = p.ReadInteger(abschnitt, "AnzpsLinie", 0);
    if (anzahl == 0) {
      m = EingebautesStiftmuster(k);
    } else if (anzahl > 0) {
      // A pattern holds ten entries: a larger count reads those ten.
      m.Anzahl = anzahl > Stiftmuster::kMaxEintraege ? Stiftmuster::kMaxEintraege : anzahl;
      // The bound is the limited count, not the one read. With AnzpsLinie = 14, Anzahl is 10 and
      // the keys psLinie1 to psLinie10 are read; running to 14 would leave the field's range. An
      // entry without a key becomes 0.
      for (int j = 1; j <= m.Anzahl; ++j)
        m.psLinie[j] = p.ReadInteger(abschnitt, "psLinie" + std::to_string(j), 0);
    } else {
      // No entries are read here, and a loop from 1 to Anzahl does nothing for a negative count.
      m.Anzahl = anzahl;
    }
  }
  return e;
}

Druckereinstellungen LiesDruckereinstellungen(const Profil& p) {
  // Margins in millimetres: only 1..99 is taken; a missing key reads as 0.
  auto breite = [&](std::string_view schluessel, std::int32_t standard) {
    // The 0 for a missing key lies outside 1..99 and so leads to the default by the same test as a
    // bad value. For the left margin, 99 stays 99, while 0, 100 and a missing key all give 20.
    const std::int32_t w = p.ReadInteger("Drucker", schluessel, 0);
    return w >= 1 && w <= 99 ? w : standard;
  };
  Druckereinstellungen d;
  d.SchriftGroesse = p.ReadInteger("DruckerSchrift", "Groesse", 10);
  d.SchriftFarbe = p.ReadInteger("DruckerSchrift", "Farbe", 0);
  // Unlike ReadString, this read also takes the default when the key is there but its value is
  // blank, so the font name does not end up empty.
  d.SchriftName = p.IniReadString("DruckerSchrift", "Name", "Times New Roman");
  d.SchriftBold = p.ReadBool("DruckerSchrift", "Bold", false);
  d.HeadSchriftGroesse = p.ReadInteger("DruckerHeadSchrift", "Groesse", 12);
  d.HeadSchriftFarbe = p.ReadInteger("DruckerHeadSchrift", "Farbe", 0);
  d.HeadSchriftName = p.IniReadString("DruckerHeadSchrift", "Name", "Times New Roman");
  d.HeadSchriftBold = p.ReadBool("DruckerHeadSchrift", "Bold", true);
  d.HeadSchriftKursiv = p.ReadBool("DruckerHeadSchrift", "Kursiv", false);
  d.HeadSchriftUnderline = p.ReadBool("DruckerHeadSchrift", "Underline", false);
  // The section name contains a non-ASCII letter, so the literal must be compiled as UTF-8, the
  // form in which the profile holds its text.
  d.SpaltenUeberschriftAttribut = p.ReadInteger("SpaltenÜberschrift", "Attribut", 2);
  d.LinkerRandMM = breite("LinkerRandMM", 20);
  d.RechterRandMM = breite("RechterRandMM", 20);
  d.ObererRandMM = breite("ObererRandMM", 20);
  d.UntererRandMM = breite("UntererRandMM", 20);
  d.TrennRandMM = breite("TrennRandMM", 5);
  d.HeadProSeite = p.ReadBool("Drucker", "HeadProSeite", true);
  d.LeerzeileNachSpaltenUeberschrift = p.ReadBool("Drucker", "LeerzeileNachSpaltenUeberschrift", true);
  return d;
}

Druckereinstellungen LiesDruckereinstellungen(const std::string& datei) {
  // Reading the file once gives the same values as opening it per value.
  const auto p = Profil::AusDatei(datei);
  // A file that cannot be read becomes an empty profile and takes the same path. The result then
  // has the real defaults, such as size 10 and margins of 20, not the zeros of a fresh
  // Druckereinstellungen.
  return LiesDruckereinstellungen(p ? *p : Profil());
}

} // namespace basis
