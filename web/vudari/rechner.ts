// Vudari's experiment in a Web Worker: the page calls its functions through
// the bridge, the worker runs them in the WebAssembly module, which holds
// the numbers generated; the progress of generating goes to the page's
// callback.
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
import { BieteAn, ModulDesArbeiters, Uebertrage } from '../gemeinsam/bruecke';

// Where the module's progress goes while an experiment is generated.
let melde: ((min: number, max: number, position: number) => void) | null = null;
const modul = ModulDesArbeiters(LadeVudariModul, {
  fortschritt: (min: number, max: number, position: number) => melde?.(min, max, position),
});

// The result labels' texts, in the order of vudari::Feld.
const texte = (m: VudariModul) => VudariErgebnisse(m).texte;

const rechner = {
  // The window's layout table, the one the desktop's window is built from.
  async fensterplan(): Promise<Fensterplan> {
    return VudariFensterplan(await modul);
  },
  async trenner(trenner: string): Promise<string[]> {
    const m = await modul;
    VudariTrenner(m, trenner);
    VudariLeeren(m);
    return texte(m);
  },
  // The count field's text after leaving it.
  async verlassen(text: string): Promise<string> {
    return VudariFeldVerlassen(await modul, text).feld;
  },
  // Up and down: the count the text stands for, plus the step, within 10 … 100000.
  async schritt(text: string, schritt: number): Promise<string> {
    const m = await modul;
    return VudariFeldVerlassen(m, String(VudariAnzahl(m, text) + schritt)).feld;
  },
  // The field is left before the button's click arrives; the memo's lines,
  // each ended by "\n".
  async erzeuge(
    text: string,
    fortschritt: (min: number, max: number, position: number) => void,
  ): Promise<{ feld: string; zeilen: string; texte: string[] }> {
    const m = await modul;
    const feld = VudariFeldVerlassen(m, text).feld;
    melde = fortschritt;
    try {
      const { zeilen } = VudariErzeuge(m, VudariAnzahl(m, feld));
      return { feld, zeilen, texte: texte(m) };
    } finally {
      melde = null;
    }
  },
  async summe1(): Promise<string[]> {
    const m = await modul;
    VudariSumme1(m);
    return texte(m);
  },
  async summe2(): Promise<string[]> {
    const m = await modul;
    VudariSumme2(m);
    return texte(m);
  },
  async abweichung(): Promise<string[]> {
    const m = await modul;
    VudariAbweichung(m);
    return texte(m);
  },
  // help.txt, byte for byte.
  async hilfe(): Promise<Uint8Array> {
    const bytes = VudariHilfe(await modul);
    return Uebertrage(bytes, [bytes.buffer]);
  },
};
export type Vudarirechner = typeof rechner;

BieteAn(rechner);
