/*
 * Gathers the fixed labels, hints and explanations of all tabs into one list of named Anzeige
 * objects, drawing on the constants and text functions that the tabs themselves declare. Each
 * block in FesteTexte appends one entry and fills it by chained calls; the first entry holds what
 * the tabs share. Names and keys are plain strings by which a reader of the list finds a text, so
 * renaming one here breaks that lookup.
 */
#include "lupe/ansicht/texte.h"

#include "lupe/ansicht/ausloeschung.h"
#include "lupe/ansicht/bitansicht.h"
#include "lupe/ansicht/gleichungen.h"
#include "lupe/ansicht/nullstellen.h"
#include "lupe/ansicht/summen.h"

#include <iterator>

namespace lupe {

namespace {

// This order fixes the positions in every list built by jeGenauigkeit: index 0 is Single in
// "genauigkeiten" as well as in "laeuft", "abgebrochen" and "fehlgeschlagen".
constexpr Genauigkeit kGenauigkeiten[3] = {Genauigkeit::Single, Genauigkeit::Double, Genauigkeit::Extended};

// A text for each precision.
template <class Text> std::vector<std::string> jeGenauigkeit(Text text) {
  std::vector<std::string> t;
  for (const Genauigkeit g : kGenauigkeiten) t.push_back(text(g));
  return t;
}

} // namespace

std::vector<std::pair<std::string, Anzeige>> FesteTexte() {
  std::vector<std::pair<std::string, Anzeige>> t;

  // The reference is good only until the next emplace_back on t, which may move the entries, so
  // this entry is completed before another is added.
  Anzeige& lupe = t.emplace_back("lupe", Anzeige()).second;
  // Labels carrying the '&' keyboard mark pass through OhneKuerzel; texts without one are taken as
  // they are.
  lupe.Text("titel", kLupenTitel)
      .Texte("reiter", std::vector<std::string>(std::begin(kReiterTitel), std::end(kReiterTitel)))
      .Texte("genauigkeiten", jeGenauigkeit([](Genauigkeit g) { return std::string(Name(g)); }))
      .Text("genauigkeit", OhneKuerzel(kLabelGenauigkeit));

  t.emplace_back("testpolynom", Anzeige()).second.Text("erklaerung", Erklaerung(Reiter::Testpolynom));

  t.emplace_back("ausloeschung", Anzeige())
      .second.Text("paar", OhneKuerzel(kLabelPaar))
      .Texte("paare", PaarTexte())
      .Text("erklaerung", Erklaerung(Reiter::Ausloeschung));

  // Built ahead of the chain because it is moved into it. Its order is that of kBitformate, so a
  // position in "formate" stands for the format at the same position there.
  std::vector<std::string> formate;
  for (const Bitformat f : kBitformate) formate.emplace_back(FormatName(f));
  // The start number goes through MitSeparator and so depends on the separator in force when
  // FesteTexte runs: "0,1" becomes "0.1" where that is a point.
  t.emplace_back("bitansicht", Anzeige())
      .second.Text("zahl", OhneKuerzel(kLabelZahl))
      .Text("platzhalter", kZahlPlatzhalter)
      .Text("tipp", kZahlTipp)
      .Text("zeigen", kKnopfZeigen)
      .Text("format", OhneKuerzel(kLabelFormat))
      .Texte("formate", std::move(formate))
      .Text("darunter", kKnopfDarunter)
      .Text("darueber", kKnopfDarueber)
      .Text("bits", kBitsName)
      .Text("start", MitSeparator(kStartzahl))
      // The page draws no number line: its neighbours stand as text.
      .Text("erklaerung", BitErklaerung(false));

  // The running and aborted messages need only the precision, so those functions are passed
  // directly. The failure message also takes an error text; an empty one leaves the beginning, up
  // to and including ": ".
  t.emplace_back("nullstellen", Anzeige())
      .second.Text("starten", kKnopfSucheStarten)
      .Text("abbrechen", kKnopfAbbrechen)
      .Text("fortschritt", kFortschrittSuche)
      .Text("tabelle", kWechselTabelle)
      .Texte("laeuft", jeGenauigkeit(SucheLaeuft))
      .Texte("abgebrochen", jeGenauigkeit(SucheAbgebrochen))
      // Each followed by the failure's message.
      .Texte("fehlgeschlagen", jeGenauigkeit([](Genauigkeit g) { return SucheFehlgeschlagen(g, ""); }))
      .Text("erklaerung", Erklaerung(Reiter::Nullstellen));

  t.emplace_back("summen", Anzeige())
      .second.Text("anzahl", OhneKuerzel(kLabelAnzahl))
      .Text("anzahlTipp", kAnzahlTipp)
      .Text("startwert", OhneKuerzel(kLabelStartwert))
      .Text("startwertLeer", kStartwertLeer)
      .Text("erzeugen", OhneKuerzel(kKnopfErzeugen))
      .Text("diagramm", OhneKuerzel(kLabelDiagramm))
      .Text("zahlen", kZahlenListe)
      .Texte("zahlenKopf", std::vector<std::string>(std::begin(kZahlenKopf), std::end(kZahlenKopf)))
      .Text("erklaerung", Erklaerung(Reiter::Summen));
  // These two are numbers, so they go into `zahlen` rather than among the texts. t.back() is the
  // "summen" entry only as long as no other entry has been appended, so both lines must stay ahead
  // of the next block.
  t.back().second.zahlen.emplace_back("startAnzahl", kStartAnzahl);
  t.back().second.zahlen.emplace_back("startwertStellen", kStartwertStellen);

  // RechnungFehlgeschlagen is called with an empty error for the same reason as in the
  // "nullstellen" block: the result is a beginning to which the actual message is appended.
  t.emplace_back("gleichungen", Anzeige())
      .second.Text("oeffnen", OhneKuerzel(kKnopfOeffnen))
      .Text("davadur", kDavadurWahl)
      .Text("davadurName", kDavadurName)
      .Text("davadurTipp", kDavadurTipp)
      .Texte("systeme", DavadurSystemEintraege())
      .Text("keineDatei", kKeineDatei)
      .Text("fortschritt", kFortschrittVergleich)
      .Text("residuen", kResiduenTabelle)
      .Text("loesung", kLoesungTabelle)
      .Text("laeuft", RechnungLaeuftText())
      // Followed by the failure's message.
      .Text("fehlgeschlagen", RechnungFehlgeschlagen(""))
      .Text("erklaerung", Erklaerung(Reiter::Gleichungen));
  return t;
}

} // namespace lupe
