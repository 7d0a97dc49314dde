// Vudari's experiment in a Web Worker: the page sends an order, the worker
// runs it in the WebAssembly module and answers with the same id; progress
// comes in between as messages of its own.
import type { Fensterplan } from '@browser/fensterplan_typen';
import {
  LadeVudariModul,
  VudariAbweichung,
  VudariAnzahl,
  VudariErgebnisse,
  VudariErzeuge,
  VudariFeldVerlassen,
  VudariFensterplan,
  VudariHilfe,
  VudariLeeren,
  VudariSumme1,
  VudariSumme2,
  VudariTrenner,
  type VudariModul,
} from '@browser/vudari_fassade';
import { Fehlertext } from '../gemeinsam/fassade';
import { MeldeFehlerDesArbeiters } from '../gemeinsam/arbeiterfehler';

export type Auftrag =
  | { art: 'fensterplan' }
  | { art: 'trenner'; trenner: string }
  | { art: 'verlassen'; text: string }
  | { art: 'schritt'; text: string; schritt: number }
  | { art: 'erzeuge'; text: string }
  | { art: 'summe1' | 'summe2' | 'abweichung' }
  | { art: 'hilfe' };

export interface Antwort {
  id: number;
  fehler?: string;
  feld?: string; // the count field's text after leaving it
  zeilen?: string; // the memo's lines, each ended by "\n"
  texte?: string[]; // the result labels in the order of vudari::Feld
  hilfe?: Uint8Array; // help.txt, byte for byte
  plan?: Fensterplan; // the window's layout table
}

export interface Fortschrittsmeldung {
  fortschritt: [number, number, number]; // minimum, maximum, position
}

const instanz: Promise<VudariModul> = LadeVudariModul({
  ...MeldeFehlerDesArbeiters(),
  fortschritt: (min: number, max: number, pos: number) =>
    postMessage({ fortschritt: [min, max, pos] } satisfies Fortschrittsmeldung),
});

function fuehreAus(m: VudariModul, a: Auftrag): Omit<Antwort, 'id'> {
  switch (a.art) {
    case 'fensterplan':
      return { plan: VudariFensterplan(m) };
    case 'trenner':
      VudariTrenner(m, a.trenner);
      VudariLeeren(m);
      return { texte: VudariErgebnisse(m).texte };
    case 'verlassen':
      return { feld: VudariFeldVerlassen(m, a.text).feld };
    case 'schritt': {
      // Up and down: the count the text stands for, plus the step, within 10 … 100000.
      const n = VudariAnzahl(m, a.text) + a.schritt;
      return { feld: VudariFeldVerlassen(m, String(n)).feld };
    }
    case 'erzeuge': {
      // The field is left before the button's click arrives.
      const feld = VudariFeldVerlassen(m, a.text).feld;
      const { zeilen } = VudariErzeuge(m, VudariAnzahl(m, feld));
      return { feld, zeilen, texte: VudariErgebnisse(m).texte };
    }
    case 'summe1':
      VudariSumme1(m);
      return { texte: VudariErgebnisse(m).texte };
    case 'summe2':
      VudariSumme2(m);
      return { texte: VudariErgebnisse(m).texte };
    case 'abweichung':
      VudariAbweichung(m);
      return { texte: VudariErgebnisse(m).texte };
    case 'hilfe':
      return { hilfe: VudariHilfe(m) };
  }
}

onmessage = async (e: MessageEvent<{ id: number; auftrag: Auftrag }>) => {
  const { id, auftrag: a } = e.data;
  try {
    postMessage({ id, ...fuehreAus(await instanz, a) } satisfies Antwort);
  } catch (fehler) {
    postMessage({ id, fehler: Fehlertext(fehler) } satisfies Antwort);
  }
};
