// The Lupe's tab "Auslöschung" on the page (TabAusloeschung on the desktop):
// Ausloeschung's expression step by step in one precision for one operand
// pair, each step's rounding error and cancellation from the module. A
// double click or Enter on a value opens it in the Bitansicht.
import {
  LupeAusloeschung,
  LupeSpurWert,
  type Bitanzeige,
  type LupeModul,
  type Lupentexte,
  type Spuranzeige,
} from '@browser/lupe_fassade';
import { Modulfehler, Versuche } from '../gemeinsam/fassade';
import { Absatz, Baue, Beschriftet, Fuelle, Genauigkeitswahl, NeueTabelle, Rollbar, Steuerzeile } from './seitenhilfen';

export interface Ausloeschungsreiter {
  // Precision 0..2 and pair 1..7, as Ausloeschung's F12 hands them over.
  Uebernimm(genauigkeit: number, paar: number): void;
}

// `format()`: the Bitansicht's format, in which a value opens there;
// `oeffne`: shows a value in the Bitansicht.
export function BaueAusloeschung(
  tafel: HTMLElement,
  modul: LupeModul,
  texte: Lupentexte,
  format: () => number,
  oeffne: (a: Bitanzeige) => void,
): Ausloeschungsreiter {
  const genauigkeit = Genauigkeitswahl(texte.lupe.genauigkeiten);
  const paar = Baue('select');
  for (const p of texte.ausloeschung.paare) paar.add(new Option(p, String(paar.options.length + 1)));
  const operanden = Absatz();
  const ende = Baue('p', { className: 'erklaerung fett' });
  const tabelle = NeueTabelle();
  tafel.append(
    Steuerzeile(
      Beschriftet(texte.lupe.genauigkeit, genauigkeit, 'cbGenauigkeit'),
      Beschriftet(texte.ausloeschung.paar, paar, 'cbPaar'),
    ),
    operanden,
    ende,
    Rollbar(tabelle),
    Absatz(texte.ausloeschung.erklaerung),
  );
  const zeigeSpur = () => {
    const a: Spuranzeige | Modulfehler = Versuche(() =>
      LupeAusloeschung(modul, genauigkeit.selectedIndex, paar.selectedIndex + 1),
    );
    const fehler = a instanceof Modulfehler;
    operanden.textContent = fehler ? a.message : a.operanden;
    ende.textContent = fehler ? '' : a.endergebnis;
    Fuelle(tabelle, fehler ? undefined : a.tabelle);
    for (const zelle of tabelle.querySelectorAll('td')) zelle.tabIndex = -1;
  };
  genauigkeit.addEventListener('change', zeigeSpur);
  paar.addEventListener('change', zeigeSpur);
  // A value of the step table in the Bitansicht.
  const zelleOeffnen = (zelle: HTMLTableCellElement) => {
    const spalte = Number(zelle.dataset.spalte);
    const zeile = (zelle.parentElement as HTMLTableRowElement).sectionRowIndex;
    const kopf = tabelle.tHead?.rows[0].cells[spalte]?.textContent ?? '';
    const a = Versuche(() => LupeSpurWert(modul, zeile, spalte, kopf, format()));
    if (!(a instanceof Modulfehler) && 'tabelle' in a) oeffne(a);
  };
  tabelle.addEventListener('dblclick', (e) => {
    const zelle = (e.target as HTMLElement).closest('td');
    if (zelle) zelleOeffnen(zelle);
  });
  tabelle.addEventListener('keydown', (e) => {
    const zelle = (e.target as HTMLElement).closest('td');
    if (zelle && e.key === 'Enter') zelleOeffnen(zelle);
  });
  paar.selectedIndex = 0;
  zeigeSpur();
  return {
    Uebernimm(g: number, p: number) {
      genauigkeit.selectedIndex = Math.min(2, Math.max(0, g));
      paar.selectedIndex = Math.min(7, Math.max(1, p)) - 1;
      zeigeSpur();
    },
  };
}
