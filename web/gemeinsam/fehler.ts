// Every failure of a page shown to its user, as the desktop's toolkit shows
// an exception in a box: an error nobody caught, a rejected promise nobody
// awaited, a WebAssembly module that aborted (which then disables the page:
// its memory may be broken), and what a worker reports (bruecke.ts).
import { Fehlertext } from './fassade';
import { Meldungsbox } from './fenster';

let abgebrochen = false;
const offen = new Set<string>();

// The message box with `text`, once while the same text is open.
export function ZeigeFehler(text: string): void {
  if (offen.has(text)) return;
  offen.add(text);
  void Meldungsbox('Fehler', text).then(() => offen.delete(text));
}

// Installs the page's handlers for `error` and `unhandledrejection`, once.
let gefangen = false;
export function FangeFehler(): void {
  if (gefangen) return;
  gefangen = true;
  window.addEventListener('error', (e) => {
    // After an abort the page is disabled; what follows from it says no more.
    if (!abgebrochen) ZeigeFehler(`Unerwarteter Fehler: ${Fehlertext(e.error ?? e.message)}`);
  });
  window.addEventListener('unhandledrejection', (e) => {
    if (!abgebrochen) ZeigeFehler(`Unerwarteter Fehler: ${Fehlertext(e.reason)}`);
  });
}

// The module has aborted: the page's controls go out of use, and the box
// says why.
export function ModulAbgebrochen(was: unknown): void {
  if (abgebrochen) return;
  abgebrochen = true;
  const haupt = document.querySelector('main');
  if (haupt) {
    haupt.inert = true;
    haupt.classList.add('abgebrochen');
  }
  ZeigeFehler(`Das Programm ist abgebrochen (${Fehlertext(was)}). Bitte die Seite neu laden.`);
}

export function IstAbgebrochen(): boolean {
  return abgebrochen;
}

// The options every page passes to its module's factory.
export const kModulOptionen = { onAbort: ModulAbgebrochen };
