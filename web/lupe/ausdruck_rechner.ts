// A worker of the Lupe's tab "Ausdruck": sweeps one expression (and its
// rewrite) over a range in its own copy of the Lupe's module, reports its
// progress and answers with the tab's display, checked by the module's
// facade. The page cancels by ending the worker.
import { LadeLupeModul, LupeAusdruckTaste, LupeTrenner, type Abtastantwort, type LupeModul } from '@browser/lupe_fassade';
import { BieteAn, ModulDesArbeiters } from '../gemeinsam/bruecke';

export interface Tastauftrag {
  trenner: string;
  ausdruck: string;
  umformung: string;
  von: string;
  bis: string;
  proben: string;
  startwert: string;
}

// Where the module's progress goes: to the order's callback, not from the
// warming sweep.
let melde: ((fertig: number, gesamt: number) => void) | null = null;
const modul = ModulDesArbeiters(LadeLupeModul, {
  fortschritt: (fertig: number, gesamt: number) => melde?.(fertig, gesamt),
});

// A small sweep at once, so that the browser optimises the module's code
// while the worker waits for its first order (fresh code is compiled
// quickly and runs slowly at first).
const warm = modul.then((m: LupeModul) => {
  LupeAusdruckTaste(m, 'sqrt(x+1)-sqrt(x)', 'exp(x)-1', '1', '1e10', '200', '1');
  return m;
});

const rechner = {
  async taste(a: Tastauftrag, fortschritt: (fertig: number, gesamt: number) => void): Promise<Abtastantwort> {
    const m = await warm;
    LupeTrenner(m, a.trenner);
    melde = fortschritt;
    try {
      return LupeAusdruckTaste(m, a.ausdruck, a.umformung, a.von, a.bis, a.proben, a.startwert);
    } finally {
      melde = null;
    }
  },
};
export type Ausdrucksrechner = typeof rechner;

BieteAn(rechner);
