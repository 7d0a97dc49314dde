// A root scan split into blocks (davadur::Blocksuche): Web Workers compute
// the blocks, each in its own copy of the WebAssembly module, and the page
// replays them in block order into its own copy, so that its lines and
// positions are those of one loop. Used by the Davadur page and the Lupe's
// "Nullstellen"; the workers answer through BeantworteBlock (or, given
// their whole share at once, BeantworteBlockfolge, several blocks a
// message). The blocks are bytes of the module's build, which only its
// copies read.
import { IstArbeiterfehler, type Arbeiterfehler } from './arbeiterfehler';

export interface Blockauftrag {
  lauf: number; // the page's scan, so that late answers of an earlier one are known
  g: number; // 0 Single, 1 Double, 2 Extended
  i: number;
}
// A worker's share of a scan at once: blocks von, von + schritt, … below bis.
export interface Blockfolge {
  lauf: number;
  g: number;
  von: number;
  schritt: number;
  bis: number;
}
export interface Blockantwort extends Blockauftrag {
  bytes?: Uint8Array;
  fehler?: string;
}

// The page's compiled module, handed to a block worker as its first
// message, so that the worker only instantiates it (without one, the
// worker loads the module itself).
export interface Kompiliert {
  kompiliert?: WebAssembly.Module;
}

// In a worker: its module through the facade's loader `lade`, instantiated
// from the compiled module handed to `nimm`, or loaded by itself when nimm
// gets none; only nimm's first call counts.
export function ModulDesArbeiters<M>(
  lade: (optionen: object) => Promise<M>,
  optionen: { onAbort: (was: unknown) => void },
): { modul: Promise<M>; nimm: (k: WebAssembly.Module | undefined) => void } {
  let nimm: (k: WebAssembly.Module | undefined) => void = () => {};
  const modul = new Promise<WebAssembly.Module | undefined>((r) => (nimm = r)).then((k) =>
    lade(
      k
        ? {
            ...optionen,
            instantiateWasm(
              importe: WebAssembly.Imports,
              fertig: (i: WebAssembly.Instance, m: WebAssembly.Module) => void,
            ) {
              WebAssembly.instantiate(k, importe).then((i) => fertig(i, k), optionen.onAbort);
              return {};
            },
          }
        : optionen,
    ),
  );
  return { modul, nimm };
}

// In a worker: block i (`rechne`, through the module's facade) as the
// answer to the page, with its bytes or the error.
async function antwort<M>(
  instanz: Promise<M>,
  rechne: (m: M, g: number, i: number) => Uint8Array<ArrayBuffer>,
  { lauf, g, i }: Blockauftrag,
): Promise<Blockantwort> {
  try {
    return { lauf, g, i, bytes: rechne(await instanz, g, i) };
  } catch (fehler) {
    return { lauf, g, i, fehler: String(fehler) };
  }
}

// In a worker: computes block i and sends its bytes, or the error, back to
// the page.
export async function BeantworteBlock<M>(
  instanz: Promise<M>,
  rechne: (m: M, g: number, i: number) => Uint8Array<ArrayBuffer>,
  auftrag: Blockauftrag,
): Promise<boolean> {
  const a = await antwort(instanz, rechne, auftrag);
  postMessage(a, { transfer: a.bytes ? [a.bytes.buffer] : [] });
  return !a.fehler;
}

// A worker's answers to several blocks of its share (Blockfolge) in one
// message.
export interface Blockantworten {
  lauf: number;
  antworten: Blockantwort[];
}
// The blocks a worker computes within this many milliseconds go out in one
// message: a fast worker sends few, a slow one still shows its progress.
const kSammelzeit = 30;

// In a worker: computes each block of the share, in order, and sends the
// answers in messages of Blockantworten; an error ends the share.
export async function BeantworteBlockfolge<M>(
  instanz: Promise<M>,
  rechne: (m: M, g: number, i: number) => Uint8Array<ArrayBuffer>,
  { lauf, g, von, schritt, bis }: Blockfolge,
): Promise<void> {
  let antworten: Blockantwort[] = [];
  let seit = performance.now();
  const sende = () => {
    if (antworten.length)
      postMessage({ lauf, antworten } satisfies Blockantworten, {
        transfer: antworten.flatMap((a) => (a.bytes ? [a.bytes.buffer] : [])),
      });
    antworten = [];
    seit = performance.now();
  };
  for (let i = von; i < bis; i += schritt) {
    const a = await antwort(instanz, rechne, { lauf, g, i });
    antworten.push(a);
    if (a.fehler) return sende();
    if (performance.now() - seit >= kSammelzeit) sende();
  }
  sende();
}

export interface Blockverteilung {
  arbeiter: readonly Worker[];
  lauf: number; // this scan's number, new for each scan
  g: number;
  bloecke: number;
  nimm: (bytes: Uint8Array) => boolean; // replays one block in the page's module; false ends the scan
  // Each worker's share (every n-th block) in one message at the start
  // (Blockfolge), instead of block by block as the replay goes on: no
  // message per block to the workers, but no bound on the blocks waiting
  // here either.
  alleVorab?: boolean;
  nachBlock?: (abgespielt: number) => void; // after each block replayed
}

// Spreads the blocks over the workers, at most four per worker ahead of the
// block being replayed (or all at once, alleVorab), and replays them in
// order as they arrive. `fertig`
// resolves when the last block is replayed (or the module ends the scan),
// with false when `beende` stopped it first.
export function VerteileBloecke(v: Blockverteilung): { fertig: Promise<boolean>; beende: () => void } {
  let beende = () => {};
  const fertig = new Promise<boolean>((ganz, fehlgeschlagen) => {
    const bereit = new Map<number, Uint8Array>();
    let vergeben = 0;
    let abgespielt = 0;
    let ende = v.bloecke <= 0;
    const vorlauf = 4 * v.arbeiter.length;
    const frei: Worker[] = [];
    const scheitere = (fehler: unknown) => {
      ende = true;
      fehlgeschlagen(fehler);
    };
    beende = () => {
      ende = true;
      ganz(false);
    };
    const gib = (w: Worker) => {
      if (v.alleVorab || ende || vergeben >= v.bloecke || vergeben >= abgespielt + vorlauf) return false;
      w.postMessage({ lauf: v.lauf, g: v.g, i: vergeben++ } satisfies Blockauftrag);
      return true;
    };
    const verteile = () => {
      while (frei.length && gib(frei[frei.length - 1])) frei.pop();
    };
    const spiele = () => {
      while (!ende && bereit.has(abgespielt)) {
        const bytes = bereit.get(abgespielt)!;
        bereit.delete(abgespielt);
        const weiter = v.nimm(bytes);
        abgespielt++;
        v.nachBlock?.(abgespielt);
        if (!weiter || abgespielt >= v.bloecke) ende = true;
      }
      if (ende) ganz(true);
      else verteile();
    };
    if (ende) return ganz(true);
    for (const w of v.arbeiter) {
      w.onmessage = (e: MessageEvent<Blockantwort | Blockantworten | Arbeiterfehler>) => {
        if (IstArbeiterfehler(e.data)) return scheitere(new Error(e.data.arbeiterfehler));
        if (e.data.lauf !== v.lauf) return;
        frei.push(w);
        for (const a of 'antworten' in e.data ? e.data.antworten : [e.data]) {
          if (a.fehler || !a.bytes) return scheitere(new Error(a.fehler ?? 'Block ohne Inhalt'));
          bereit.set(a.i, a.bytes);
        }
        try {
          spiele();
        } catch (fehler) {
          scheitere(fehler);
        }
      };
      w.onerror = (e) => {
        e.preventDefault();
        scheitere(new Error(e.message));
      };
      frei.push(w);
    }
    if (v.alleVorab) {
      const schritt = v.arbeiter.length;
      v.arbeiter.forEach((w, von) =>
        w.postMessage({ lauf: v.lauf, g: v.g, von, schritt, bis: v.bloecke } satisfies Blockfolge),
      );
    }
    verteile();
  });
  return { fertig, beende };
}
