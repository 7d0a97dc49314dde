// A worker of the Lupe's tab "Ausdruck": sweeps one expression (and its
// rewrite) over a range in its own copy of the Lupe's module and sends the
// progress, then the tab's answer, checked by the module's facade. The page
// cancels by ending the worker.
import {
  LadeLupeModul,
  LupeAusdruckTaste,
  LupeTrenner,
  type Abtastantwort,
  type LupeModul,
} from '@browser/lupe_fassade';
import { Modulfehler } from '../gemeinsam/fassade';
import { MeldeFehlerDesArbeiters } from '../gemeinsam/arbeiterfehler';

export interface Tastauftrag {
  trenner: string;
  ausdruck: string;
  umformung: string;
  von: string;
  bis: string;
  proben: string;
  startwert: string;
}
export type Tastnachricht = { fertig: number; gesamt: number } | { ergebnis: Abtastantwort } | { fehler: string };

let melden = false; // the progress of an order, not of the warming sweep
const instanz = LadeLupeModul({
  ...MeldeFehlerDesArbeiters(),
  fortschritt: (fertig: number, gesamt: number) => {
    if (melden) postMessage({ fertig, gesamt } satisfies Tastnachricht);
  },
});

// A small sweep at once, so that the browser optimises the module's code
// while the worker waits for its first order (fresh code is compiled
// quickly and runs slowly at first).
const warm = instanz.then((m: LupeModul) => {
  LupeAusdruckTaste(m, 'sqrt(x+1)-sqrt(x)', 'exp(x)-1', '1', '1e10', '200', '1');
  return m;
});

onmessage = async (e: MessageEvent<Tastauftrag>) => {
  const m = await warm;
  const { trenner, ausdruck, umformung, von, bis, proben, startwert } = e.data;
  LupeTrenner(m, trenner);
  melden = true;
  try {
    postMessage({ ergebnis: LupeAusdruckTaste(m, ausdruck, umformung, von, bis, proben, startwert) } satisfies Tastnachricht);
  } catch (fehler) {
    if (!(fehler instanceof Modulfehler)) throw fehler;
    postMessage({ fehler: fehler.message } satisfies Tastnachricht);
  } finally {
    melden = false;
  }
};
