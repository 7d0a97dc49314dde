// The way from every page to the Genauigkeitslupe: a visible link
// "Genauigkeitslupe" in the page's navigation line and F12, both opening the
// Lupe page on the tab that fits with what the page offers (as F12 in a
// desktop window hands its numbers, reports or file to the Lupe).
//
// The Lupe opens in a browser window of its own, one for the site (a second
// F12 switches that window to the new tab and data, as the desktop raises its
// Lupe). What the page hands over waits in localStorage under a key the
// address names; the Lupe page takes it and removes it.

// The Lupe's tabs, as the address names them (lupe/#thema).
export type Thema = 'testpolynom' | 'ausloeschung' | 'bitansicht' | 'nullstellen' | 'summen' | 'gleichungssysteme';

export type Lupendaten =
  | { art: 'ausloeschung'; genauigkeit: number; paar: number } // precision 0..2, pair 1..7
  | { art: 'nullstellen'; genauigkeit: number; meldungen: string } // the reports' bytes in hex
  | { art: 'summen'; zahlen: string } // Vudari's numbers, one per line
  | { art: 'gleichungen'; name: string; inhalt: string } // the equation file
  | { art: 'davadursystem'; eintrag: number }; // one of Davadur's 2×2 systems, 1..4

export interface Lupenauftrag {
  thema: Thema;
  daten?: Lupendaten;
}

export const kLupenFenster = 'genauigkeitslupe';
const kPraefix = 'genauigkeitslupe.auftrag.';

// The Lupe's address for an order, relative to the page's folder; the data
// stored under the key the address names.
export function LupenAdresse(auftrag: Lupenauftrag, basis: string = document.baseURI): string {
  let hash = auftrag.thema as string;
  if (auftrag.daten) {
    const kennung = `${Date.now().toString(36)}${Math.random().toString(36).slice(2, 8)}`;
    try {
      // Orders of earlier F12s nobody took (a closed Lupe) make room.
      for (let i = localStorage.length - 1; i >= 0; i--) {
        const k = localStorage.key(i);
        if (k?.startsWith(kPraefix)) localStorage.removeItem(k);
      }
      localStorage.setItem(kPraefix + kennung, JSON.stringify(auftrag.daten));
      hash += `&auftrag=${kennung}`;
    } catch {
      // No storage (private mode, too large): the Lupe opens on the tab alone.
    }
  }
  return new URL(`../lupe/#${hash}`, basis).href;
}

// The order an address of the Lupe names: its tab and the data, taken out
// of localStorage.
export function NimmAuftrag(hash: string): Lupenauftrag | null {
  const teile = new URLSearchParams(hash.replace(/^#/, '').replace(/^([a-z]+)/, 'thema=$1'));
  const thema = teile.get('thema') as Thema | null;
  if (!thema) return null;
  const kennung = teile.get('auftrag');
  let daten: Lupendaten | undefined;
  if (kennung) {
    try {
      const text = localStorage.getItem(kPraefix + kennung);
      localStorage.removeItem(kPraefix + kennung);
      if (text) daten = JSON.parse(text) as Lupendaten;
    } catch {
      daten = undefined;
    }
  }
  return { thema, daten };
}

export function OeffneLupe(auftrag: Lupenauftrag): void {
  const adresse = LupenAdresse(auftrag);
  const fenster = window.open(adresse, kLupenFenster);
  // A blocked window: the Lupe in this one.
  if (!fenster) location.href = adresse;
  else fenster.focus();
}

// The link in the navigation line `kopf` (or at the top of the page) and F12.
// `auftrag` says what the page hands over at this moment.
export function VerbindeLupe(kopf: HTMLElement | null, auftrag: () => Lupenauftrag): HTMLAnchorElement {
  const link = document.createElement('a');
  link.href = '../lupe/';
  link.textContent = 'Genauigkeitslupe';
  link.className = 'lupenlink';
  link.title = 'Genauigkeitslupe (F12): was diese Seite rechnet, gegen exakte Werte';
  link.setAttribute('aria-keyshortcuts', 'F12');
  link.addEventListener('click', (e) => {
    e.preventDefault();
    OeffneLupe(auftrag());
  });
  if (kopf) kopf.append(' ', link);
  else document.body.prepend(link);
  window.addEventListener('keydown', (e) => {
    if (e.key !== 'F12' || e.altKey || e.ctrlKey || e.metaKey || e.shiftKey) return;
    e.preventDefault();
    OeffneLupe(auftrag());
  });
  return link;
}

// Bytes as hex text and back (the reports of a root scan).
export function AlsHex(bytes: Uint8Array): string {
  let t = '';
  for (const b of bytes) t += b.toString(16).padStart(2, '0');
  return t;
}
export function AusHex(text: string): Uint8Array {
  const b = new Uint8Array(text.length >> 1);
  for (let i = 0; i < b.length; i++) b[i] = parseInt(text.substr(2 * i, 2), 16);
  return b;
}
