// Vudari's experiment in a Web Worker: the page sends an order, the worker
// runs it in the WebAssembly module and answers with the same id; progress
// comes in between as messages of its own.
import { LadeVudariModul, type VudariModul } from '@browser/vudari_fassade';
import { Fehlertext } from '../gemeinsam/fassade';
import { MeldeFehlerDesArbeiters } from '../gemeinsam/arbeiterfehler';

export type Auftrag =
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
    case 'trenner':
      m.VudariTrenner(a.trenner);
      m.VudariLeeren();
      return { texte: m.VudariErgebnisse().texte };
    case 'verlassen':
      return { feld: m.VudariFeldVerlassen(a.text).feld };
    case 'schritt': {
      // Up and down: the count the text stands for, plus the step, within 10 … 100000.
      const n = m.VudariAnzahl(a.text) + a.schritt;
      return { feld: m.VudariFeldVerlassen(String(n)).feld };
    }
    case 'erzeuge': {
      // The field is left before the button's click arrives.
      const feld = m.VudariFeldVerlassen(a.text).feld;
      const { zeilen } = m.VudariErzeuge(m.VudariAnzahl(feld));
      return { feld, zeilen, texte: m.VudariErgebnisse().texte };
    }
    case 'summe1':
      m.VudariSumme1();
      return { texte: m.VudariErgebnisse().texte };
    case 'summe2':
      m.VudariSumme2();
      return { texte: m.VudariErgebnisse().texte };
    case 'abweichung':
      m.VudariAbweichung();
      return { texte: m.VudariErgebnisse().texte };
    case 'hilfe':
      return { hilfe: m.VudariHilfe() };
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
