// A worker's failures as answers to its page: an error it did not catch, a
// rejected promise nobody awaited, its module's abort. (An uncaught error
// alone would reach the page's `onerror`, a rejection not at all, and the
// page would wait for its answer forever.)
export interface Arbeiterfehler {
  arbeiterfehler: string;
}

export function IstArbeiterfehler(d: unknown): d is Arbeiterfehler {
  return typeof d === 'object' && d !== null && typeof (d as Arbeiterfehler).arbeiterfehler === 'string';
}

function melde(text: string): void {
  postMessage({ arbeiterfehler: text } satisfies Arbeiterfehler);
}

function alsText(grund: unknown): string {
  return grund instanceof Error ? grund.message || grund.name : String(grund);
}

// In a worker: installs the handlers; returns the options of its module's
// factory (with onAbort).
export function MeldeFehlerDesArbeiters(): { onAbort: (was: unknown) => void } {
  addEventListener('error', (e) => {
    e.preventDefault();
    melde(`Fehler im Hintergrund: ${alsText((e as ErrorEvent).error ?? (e as ErrorEvent).message)}`);
  });
  addEventListener('unhandledrejection', (e) => {
    e.preventDefault();
    melde(`Fehler im Hintergrund: ${alsText((e as PromiseRejectionEvent).reason)}`);
  });
  return { onAbort: (was) => melde(`Das Programm im Hintergrund ist abgebrochen (${alsText(was)}).`) };
}
