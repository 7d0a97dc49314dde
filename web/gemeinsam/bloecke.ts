// A root scan split into blocks (davadur::Blocksuche), as the Davadur page
// and the Lupe's "Nullstellen" run it: a pool of Web Workers, each on the
// bridge (bruecke.ts) with its own copy of the WebAssembly module, computes
// the blocks; the page replays them in block order into its own copy, so
// that its lines and positions are those of one loop. The blocks are bytes
// of the module's build, which only its copies read.
import { Bruecke, Gestoppt, Uebertrage, type Brueckenoptionen } from './bruecke';

// How many workers a scan uses: one per core of the browser's machine, at
// most 8. The one place every page takes it from.
export function Arbeiterzahl(): number {
  return Math.max(1, Math.min(8, navigator.hardwareConcurrency || 1));
}

// A worker's share of a scan: blocks von, von + schritt, … below bis of
// the scan in g; `filter` (Davadur's), built once on the page, the worker
// takes over before its first block.
export interface Blockfolge {
  g: number;
  von: number;
  schritt: number;
  bis: number;
  filter?: Uint8Array;
}
export interface Blockantwort {
  i: number;
  bytes: Uint8Array;
}
// What every block worker offers: its share computed, the blocks handed
// back through `melde` several at a time.
export interface Blockrechner {
  bloecke(folge: Blockfolge, melde: (antworten: Blockantwort[]) => void): Promise<void>;
}

// The blocks a worker computes within this many milliseconds go back in one
// message: a fast worker sends few, a slow one still shows its progress.
const kSammelzeit = 30;

// In a worker: computes its share in order (`rechne`, through the module's
// facade) and hands the blocks back, their bytes moved, not copied. An
// error ends the share and fails the call.
export async function RechneBloecke<M>(
  modul: Promise<M>,
  rechne: (m: M, g: number, i: number) => Uint8Array<ArrayBuffer>,
  { g, von, schritt, bis }: Blockfolge,
  melde: (antworten: Blockantwort[]) => void,
): Promise<void> {
  const m = await modul;
  let antworten: Blockantwort[] = [];
  let seit = performance.now();
  const sende = () => {
    if (antworten.length) melde(Uebertrage(antworten, antworten.map((a) => a.bytes.buffer)));
    antworten = [];
    seit = performance.now();
  };
  for (let i = von; i < bis; i += schritt) {
    antworten.push({ i, bytes: rechne(m, g, i) });
    if (performance.now() - seit >= kSammelzeit) sende();
  }
  sende();
}

export interface Blockverteilung {
  g: number;
  bloecke: number;
  filter?: Uint8Array;
  nimm: (bytes: Uint8Array) => boolean; // replays one block in the page's module; false ends the scan
  nachBlock?: (abgespielt: number) => void; // after each block replayed
}

// The pool of one page: Arbeiterzahl() workers of the script at `adresse`
// (a worker that offers Blockrechner), started by Starte (or the first scan), ended with each scan, also when it
// fails or is stopped, and after the bridge's rest time when idle.
export class Blockpool {
  private arbeiter: Bruecke<Blockrechner>[] = [];
  private beende: (() => void) | null = null;

  constructor(
    private readonly adresse: string,
    private readonly optionen: Brueckenoptionen = {},
  ) {}

  // The workers start loading their modules now.
  Starte(): void {
    while (this.arbeiter.length < Arbeiterzahl()) this.arbeiter.push(new Bruecke<Blockrechner>(this.adresse, this.optionen));
    for (const b of this.arbeiter) b.Starte();
  }

  // The scan: each worker's share asked for at once (blocks interleaved by
  // worker), the blocks replayed in order as they arrive. Resolves with true
  // when the last block is replayed (or the module ended the scan), with
  // false when Beende stopped it first; fails with the first failure of a
  // worker or of the replay. The workers end with it.
  Verteile(v: Blockverteilung): Promise<boolean> {
    if (v.bloecke <= 0) {
      this.Beende();
      return Promise.resolve(true);
    }
    this.Starte();
    const arbeiter = this.arbeiter;
    const fertig = new Promise<boolean>((ganz, fehlgeschlagen) => {
      const bereit = new Map<number, Uint8Array>();
      let abgespielt = 0;
      let ende = false;
      const schluss = (mit: () => void) => {
        if (ende) return;
        ende = true;
        this.beende = null;
        mit();
      };
      this.beende = () => schluss(() => ganz(false));
      const nimm = (antworten: Blockantwort[]) => {
        if (ende) return;
        for (const a of antworten) bereit.set(a.i, a.bytes);
        try {
          while (!ende && bereit.has(abgespielt)) {
            const bytes = bereit.get(abgespielt)!;
            bereit.delete(abgespielt);
            const weiter = v.nimm(bytes);
            abgespielt++;
            v.nachBlock?.(abgespielt);
            if (!weiter || abgespielt >= v.bloecke) schluss(() => ganz(true));
          }
        } catch (fehler) {
          schluss(() => fehlgeschlagen(fehler));
        }
      };
      const schritt = arbeiter.length;
      arbeiter.forEach((b, von) =>
        b.Rufe('bloecke', { g: v.g, von, schritt, bis: v.bloecke, filter: v.filter }, nimm).catch((fehler: unknown) => {
          if (!(fehler instanceof Gestoppt)) schluss(() => fehlgeschlagen(fehler));
        }),
      );
    });
    return fertig.finally(() => {
      for (const b of arbeiter) b.Beende();
    });
  }

  // Stops the scan that runs: its workers end at once.
  Beende(): void {
    this.beende?.();
    for (const b of this.arbeiter) b.Beende();
  }
}
