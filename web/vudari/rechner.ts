// Vudari's experiment in a Web Worker: the page sends an order, the worker
// runs it in the WebAssembly module and answers with the same id; progress
// comes in between as messages of its own.
import fabrik from '@browser/vudari.js';
import { Rufe, TextBei, type Modul } from '../gemeinsam/modul';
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

const instanz: Promise<Modul> = fabrik({
  ...MeldeFehlerDesArbeiters(),
  fortschritt: (min: number, max: number, pos: number) =>
    postMessage({ fortschritt: [min, max, pos] } satisfies Fortschrittsmeldung),
});

function texte(m: Modul): string[] {
  const n = Rufe(m, 'VudariFelder');
  return Array.from({ length: n }, (_, i) => TextBei(m, Rufe(m, 'VudariFeld', i)));
}

function fuehreAus(m: Modul, a: Auftrag): Omit<Antwort, 'id'> {
  switch (a.art) {
    case 'trenner':
      Rufe(m, 'VudariTrenner', a.trenner);
      Rufe(m, 'VudariLeeren');
      return { texte: texte(m) };
    case 'verlassen':
      return { feld: TextBei(m, Rufe(m, 'VudariFeldVerlassen', a.text)) };
    case 'schritt': {
      // Up and down: the count the text stands for, plus the step, within 10 … 100000.
      const n = Rufe(m, 'VudariAnzahl', a.text) + a.schritt;
      return { feld: TextBei(m, Rufe(m, 'VudariFeldVerlassen', String(n))) };
    }
    case 'erzeuge': {
      // The field is left before the button's click arrives.
      const feld = TextBei(m, Rufe(m, 'VudariFeldVerlassen', a.text));
      Rufe(m, 'VudariErzeuge', Rufe(m, 'VudariAnzahl', feld));
      const zeilen = TextBei(m, Rufe(m, 'VudariZeilen'), Rufe(m, 'VudariZeilenLaenge'));
      return { feld, zeilen, texte: texte(m) };
    }
    case 'summe1':
    case 'summe2':
    case 'abweichung':
      Rufe(m, { summe1: 'VudariSumme1', summe2: 'VudariSumme2', abweichung: 'VudariAbweichung' }[a.art]);
      return { texte: texte(m) };
    case 'hilfe': {
      const adresse = Rufe(m, 'VudariHilfe');
      return { hilfe: m.HEAPU8.slice(adresse, adresse + Rufe(m, 'VudariHilfeLaenge')) };
    }
  }
}

onmessage = async (e: MessageEvent<{ id: number; auftrag: Auftrag }>) => {
  const { id, auftrag: a } = e.data;
  try {
    postMessage({ id, ...fuehreAus(await instanz, a) } satisfies Antwort);
  } catch (fehler) {
    postMessage({ id, fehler: String(fehler) } satisfies Antwort);
  }
};
