// A worker of the Lupe's tab "Ausdruck": sweeps one expression (and its
// rewrite) over a range in its own copy of the Lupe's module and sends the
// progress, then the tab's JSON. The page cancels by ending the worker.
import fabrik from '@browser/lupe.js';
import { Rufe, TextBei, type Modul } from '../gemeinsam/modul';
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
export type Tastnachricht = { fertig: number; gesamt: number } | { json: string };

let melden = false; // the progress of an order, not of the warming sweep
const instanz = fabrik({
  ...MeldeFehlerDesArbeiters(),
  fortschritt: (fertig: number, gesamt: number) => {
    if (melden) postMessage({ fertig, gesamt } satisfies Tastnachricht);
  },
});

// The texts in the module's memory (any length: a link may carry long ones).
function inSpeicher(m: Modul, texte: string[]): number[] {
  return texte.map((t) => {
    const bytes = new TextEncoder().encode(t);
    const a = Rufe(m, 'malloc', bytes.length + 1);
    m.HEAPU8.set(bytes, a);
    m.HEAPU8[a + bytes.length] = 0;
    return a;
  });
}

// A small sweep at once, so that the browser optimises the module's code
// while the worker waits for its first order (fresh code is compiled
// quickly and runs slowly at first).
const warm = instanz.then((m: Modul) => {
  const adressen = inSpeicher(m, ['sqrt(x+1)-sqrt(x)', 'exp(x)-1', '1', '1e10', '200', '1']);
  Rufe(m, 'LupeAusdruckTaste', ...adressen);
  for (const a of adressen) Rufe(m, 'free', a);
  return m;
});

onmessage = async (e: MessageEvent<Tastauftrag>) => {
  const m = await warm;
  const { trenner, ausdruck, umformung, von, bis, proben, startwert } = e.data;
  Rufe(m, 'LupeTrenner', trenner);
  const adressen = inSpeicher(m, [ausdruck, umformung, von, bis, proben, startwert]);
  melden = true;
  try {
    postMessage({ json: TextBei(m, Rufe(m, 'LupeAusdruckTaste', ...adressen)) } satisfies Tastnachricht);
  } finally {
    melden = false;
    for (const a of adressen) Rufe(m, 'free', a);
  }
};
