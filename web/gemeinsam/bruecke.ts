// The one bridge between a page and its Web Workers, both halves, over
// comlink: a worker offers an object of functions (its API, a TypeScript
// type that the page imports), the page calls them by name and gets their
// answers as promises. Beyond comlink the bridge
// - ends the worker at once when the page stops it (Beende), and settles
//   every call still open with Gestoppt, which a page tells from a failure;
// - ends a worker that was idle for its rest time (it starts again with the
//   next call);
// - brings the worker's failures to the page as Arbeiterfehler: a worker
//   that fails to load, an error it did not catch, a rejected promise
//   nobody awaited, its module's abort (each of which would otherwise leave
//   the page waiting for an answer that never comes);
// - hands a worker the page's compiled WebAssembly module as its first
//   message, so that it only instantiates it (ModulDesArbeiters).
// A function among a call's arguments reaches the worker as a function it
// can call back (progress, answers in parts), on the worker's own channel,
// so that what it sends arrives before the call's answer; Uebertrage hands
// byte buffers over without copying.
import { expose, transfer, transferHandlers, wrap, type Remote } from 'comlink';
import { Fehlertext, MitKompiliertem, Modulfehler } from './fassade';

// A call ended by Beende before its answer came.
export class Gestoppt extends Error {
  constructor() {
    super('Gestoppt');
    this.name = 'Gestoppt';
  }
}

// The worker itself failed (see above); its text says how.
export class Arbeiterfehler extends Error {
  constructor(text: string) {
    super(text);
    this.name = 'Arbeiterfehler';
  }
}

// The worker's report of a failure and its call of a callback, beside
// comlink's messages (which carry an id), and the page's first message to a
// new worker.
interface Fehlermeldung {
  arbeiterfehler: string;
  ende: boolean; // its module aborted: the worker is of no more use
}
interface Rueckruf {
  rueckruf: number;
  werte: unknown[];
}
interface Erstnachricht {
  kompiliert: WebAssembly.Module | undefined;
}

// A callback goes to the worker as its number; the worker's function for it
// posts its arguments (their buffers moved when handed to Uebertrage), and
// the page's bridge calls the callback with them. It answers nothing.
type Funktion = (...werte: unknown[]) => void;
let rueckrufe: Map<number, Funktion> | null = null; // of the call being sent
let naechsterRueckruf = 0;
const uebertragen = new WeakMap<object, Transferable[]>();
transferHandlers.set('rueckruf', {
  canHandle: (w: unknown): w is Funktion => typeof w === 'function',
  serialize(f: Funktion): [number, Transferable[]] {
    const nr = ++naechsterRueckruf;
    rueckrufe?.set(nr, f);
    return [nr, []];
  },
  deserialize:
    (nr: number): Funktion =>
    (...werte) =>
      postMessage({ rueckruf: nr, werte } satisfies Rueckruf, {
        transfer: werte.flatMap((w) => (typeof w === 'object' && w !== null ? (uebertragen.get(w) ?? []) : [])),
      }),
} as Parameters<typeof transferHandlers.set>[1]);

// `wert` handed over with `puffer` moved instead of copied (they are empty
// on the sending side afterwards).
export function Uebertrage<T extends object>(wert: T, puffer: Transferable[]): T {
  uebertragen.set(wert, puffer);
  return transfer(wert, puffer);
}

// How long a worker that holds nothing the page needs stays without a call
// (its module loaded, ready for the next one) before it ends.
export const kRuhezeit = 30_000;

// A page's WebAssembly module compiled once, from the first Warte on, for
// the workers that take it over; undefined when it cannot be compiled (the
// workers then load it themselves).
export class Uebersetzung {
  private fertig: WebAssembly.Module | undefined;
  private laeuft: Promise<WebAssembly.Module | undefined> | null = null;

  constructor(private readonly adresse: string) {}

  // The compiled module, once it is.
  Warte(): Promise<WebAssembly.Module | undefined> {
    this.laeuft ??= WebAssembly.compileStreaming(fetch(this.adresse)).then(
      (k) => (this.fertig = k),
      () => undefined,
    );
    return this.laeuft;
  }

  // The compiled module if it is ready now (the compiling begun, if not yet).
  Jetzt(): WebAssembly.Module | undefined {
    void this.Warte();
    return this.fertig;
  }
}

// The functions of an API, by name.
type Funktionen<A> = { [K in keyof A]: A[K] extends (...werte: never[]) => unknown ? K : never }[keyof A];
type Ergebnis<F> = F extends (...werte: never[]) => infer R ? Awaited<R> : never;
type Werte<F> = F extends (...werte: infer P) => unknown ? P : never;

export interface Brueckenoptionen {
  // Milliseconds without an open call after which the worker ends; none:
  // it stays until Beende (a worker that holds the page's data).
  ruhezeit?: number;
  // A failure while no call is open (else the open calls fail with it);
  // without, the browser reports it as an error of the page.
  beiFehler?: (fehler: Arbeiterfehler) => void;
  // The compiled module for a new worker (or a promise of it); none, or
  // undefined: the worker loads its module itself.
  modul?: () => WebAssembly.Module | undefined | Promise<WebAssembly.Module | undefined>;
}

// The page's half: one worker at a time of the script at `adresse` (the
// URL of a worker's entry point, imported as `./rechner.ts?worker&url`),
// started by the first call or by Starte.
export class Bruecke<A extends object> {
  private arbeiter: Worker | null = null;
  private fern: Remote<A> | null = null;
  private readonly offen = new Set<(fehler: Error) => void>();
  private readonly rueckrufe = new Map<number, Funktion>();
  private uhr: ReturnType<typeof setTimeout> | undefined;

  constructor(
    private readonly adresse: string,
    private readonly optionen: Brueckenoptionen = {},
  ) {}

  // Whether a worker runs (loaded, loading or computing).
  get Laeuft(): boolean {
    return this.arbeiter !== null;
  }

  // Starts the worker now (its module loads while the page waits for the
  // user), unless one runs.
  Starte(): void {
    if (this.arbeiter) return;
    const w = new Worker(this.adresse, { type: 'module' });
    this.arbeiter = w;
    w.addEventListener('message', (e: MessageEvent<Fehlermeldung | Rueckruf | object>) => {
      const d = e.data;
      if (!d || this.arbeiter !== w) return;
      if ('rueckruf' in d) this.rueckrufe.get(d.rueckruf)?.(...d.werte);
      else if ('arbeiterfehler' in d) this.scheitere(w, new Arbeiterfehler(d.arbeiterfehler), d.ende);
    });
    // Its script did not load or run to its end, or an error escaped it.
    w.addEventListener('error', (e) => {
      e.preventDefault();
      this.scheitere(w, new Arbeiterfehler(`Fehler im Hintergrund: ${e.message || 'das Programm ließ sich nicht starten'}`), true);
    });
    const k = this.optionen.modul?.();
    const erst = (kompiliert: WebAssembly.Module | undefined) => {
      if (this.arbeiter === w) w.postMessage({ kompiliert } satisfies Erstnachricht);
    };
    if (k instanceof Promise) void k.then(erst, () => erst(undefined));
    else erst(k);
    this.fern = wrap<A>(w);
    this.ruhe();
  }

  // Calls the worker's function `name`; a function among `werte` is called
  // back from the worker until the call has its answer. An error the
  // function raises arrives as the same kind where the page knows it
  // (Modulfehler: the module's answer {"fehler"}), else as an Error with its
  // text.
  Rufe<K extends Funktionen<A>>(name: K, ...werte: Werte<A[K]>): Promise<Ergebnis<A[K]>> {
    this.Starte();
    clearTimeout(this.uhr);
    const fern = this.fern as unknown as Record<PropertyKey, (...w: unknown[]) => Promise<Ergebnis<A[K]>>>;
    return new Promise<Ergebnis<A[K]>>((fertig, fehlgeschlagen) => {
      let offen = true;
      const meine = new Map<number, Funktion>();
      const schliesse = (ende: () => void) => {
        if (!offen) return;
        offen = false;
        this.offen.delete(scheitere);
        for (const nr of meine.keys()) this.rueckrufe.delete(nr);
        ende();
        this.ruhe();
      };
      const scheitere = (fehler: Error) => schliesse(() => fehlgeschlagen(fehler));
      this.offen.add(scheitere);
      rueckrufe = meine;
      let gesendet: Promise<Ergebnis<A[K]>>;
      try {
        gesendet = fern[name](...werte);
      } catch (fehler) {
        // An argument that cannot go to a worker.
        return scheitere(fehler instanceof Error ? fehler : new Error(String(fehler)));
      } finally {
        rueckrufe = null;
      }
      for (const [nr, f] of meine) this.rueckrufe.set(nr, f);
      gesendet.then(
        (a) => schliesse(() => fertig(a)),
        (f: unknown) => scheitere(f instanceof Error && f.name === 'Modulfehler' ? new Modulfehler(f.message) : f instanceof Error ? f : new Error(String(f))),
      );
    });
  }

  // Ends the worker at once; each open call fails with Gestoppt.
  Beende(): void {
    this.ende(new Gestoppt());
  }

  private ende(fehler: Error): void {
    clearTimeout(this.uhr);
    const w = this.arbeiter;
    if (!w) return;
    this.arbeiter = null;
    this.fern = null;
    w.terminate();
    for (const f of [...this.offen]) f(fehler);
  }

  // The worker `w` failed: its open calls fail with it (or it is reported);
  // with `ende` the worker is ended (its script or module is broken).
  private scheitere(w: Worker, fehler: Arbeiterfehler, ende: boolean): void {
    if (this.arbeiter !== w) return;
    const offen = this.offen.size > 0;
    if (ende) this.ende(fehler);
    else for (const f of [...this.offen]) f(fehler);
    if (offen) return;
    if (this.optionen.beiFehler) this.optionen.beiFehler(fehler);
    else reportError(fehler);
  }

  private ruhe(): void {
    const zeit = this.optionen.ruhezeit;
    if (zeit === undefined || this.offen.size || !this.arbeiter) return;
    clearTimeout(this.uhr);
    this.uhr = setTimeout(() => {
      if (!this.offen.size) this.Beende();
    }, zeit);
  }
}

// ---- The worker's half

function melde(text: string, ende = false): void {
  postMessage({ arbeiterfehler: text, ende } satisfies Fehlermeldung);
}

// In a worker: offers `api` to the page and reports the worker's failures
// to it (an error nobody caught, a rejected promise nobody awaited). The
// entry point's one call into the bridge.
export function BieteAn(api: object): void {
  addEventListener('error', (e) => {
    e.preventDefault();
    melde(`Fehler im Hintergrund: ${Fehlertext((e as ErrorEvent).error ?? (e as ErrorEvent).message)}`);
  });
  addEventListener('unhandledrejection', (e) => {
    e.preventDefault();
    melde(`Fehler im Hintergrund: ${Fehlertext((e as PromiseRejectionEvent).reason)}`);
  });
  expose(api);
}

// In a worker: its module through the facade's loader `lade` (with the
// factory's `optionen`), instantiated from the compiled module the page's
// bridge hands over first, or loaded by itself when it hands over none.
// The module's abort goes to the page as the worker's failure.
export function ModulDesArbeiters<M>(lade: (optionen: object) => Promise<M>, optionen: object = {}): Promise<M> {
  const mit = { ...optionen, onAbort: (was: unknown) => melde(`Das Programm im Hintergrund ist abgebrochen (${Fehlertext(was)}).`, true) };
  return new Promise<WebAssembly.Module | undefined>((nimm) => {
    const erst = (e: MessageEvent<Erstnachricht | object>) => {
      if (!e.data || !('kompiliert' in e.data)) return;
      removeEventListener('message', erst);
      nimm(e.data.kompiliert);
    };
    addEventListener('message', erst);
  }).then((k) => lade(k ? MitKompiliertem(mit, k) : mit));
}
