// The way from every page to the Genauigkeitslupe: a visible link
// "Genauigkeitslupe" in the page's navigation line and F12, both opening the
// Lupe page on the tab that fits with what the page offers (as F12 in a
// desktop window hands its numbers, reports or file to the Lupe).
//
// The Lupe opens in a browser window of its own, one for the site (a second
// F12 switches that window to the new tab and data, as the desktop raises its
// Lupe). What the page hands over waits in localStorage under a key the
// address names; the Lupe page takes it and removes it. Any page of the
// origin can write there, so the Lupe checks what it takes (its version,
// each field's type and size) before anything reaches its module.

// The Lupe's tabs, as the address names them (lupe/#thema).
export type Thema =
  | 'testpolynom'
  | 'ausloeschung'
  | 'bitansicht'
  | 'nullstellen'
  | 'summen'
  | 'gleichungssysteme'
  | 'ausdruck';

export type Lupendaten =
  | { art: 'ausloeschung'; genauigkeit: number; paar: number } // precision 0..2, pair 1..7
  | { art: 'nullstellen'; genauigkeit: number; meldungen: string } // the reports' bytes in hex
  | { art: 'summen'; zahlen: string } // Vudari's numbers, one per line
  | { art: 'gleichungen'; name: string; inhalt: string } // the equation file
  | { art: 'davadursystem'; eintrag: number }; // one of Davadur's 2×2 systems, 1..4

export interface Lupenauftrag {
  thema: Thema;
  daten?: Lupendaten;
  // Why the handed-over data were refused (the Lupe then opens on its first
  // tab and shows it).
  meldung?: string;
}

export const kLupenFenster = 'genauigkeitslupe';
const kPraefix = 'genauigkeitslupe.auftrag.';
// The format of what is stored; an order of another version is refused.
export const kAuftragsversion = 2;
// The most a text of an order may hold: Stufenform's file limit, and
// Vudari's 100000 numbers (one per line).
export const kMaxBytes = 1 << 20;
export const kMaxZeilen = 100000;

const kThemen: readonly Thema[] = ['testpolynom', 'ausloeschung', 'bitansicht', 'nullstellen', 'summen', 'gleichungssysteme', 'ausdruck'];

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
      localStorage.setItem(kPraefix + kennung, JSON.stringify({ version: kAuftragsversion, daten: auftrag.daten }));
      hash += `&auftrag=${kennung}`;
    } catch {
      // No storage (private mode, too large): the Lupe opens on the tab alone.
    }
  }
  return new URL(`../lupe/#${hash}`, basis).href;
}

const ganz = (x: unknown, von: number, bis: number): x is number =>
  typeof x === 'number' && Number.isInteger(x) && x >= von && x <= bis;

// The number of lines of a text (a last line without its end counted).
function zeilen(text: string): number {
  let n = 0;
  for (let i = text.indexOf('\n'); i >= 0; i = text.indexOf('\n', i + 1)) n++;
  return text.length && !text.endsWith('\n') ? n + 1 : n;
}

// A text of at most kMaxBytes bytes (UTF-8) and kMaxZeilen lines; else why not.
function pruefeText(x: unknown, was: string): string | null {
  if (typeof x !== 'string') return `${was} fehlt.`;
  // Counting bytes costs a copy; a text of fewer characters than a third of
  // the limit cannot exceed it.
  if (x.length > kMaxBytes || (x.length * 3 > kMaxBytes && new TextEncoder().encode(x).length > kMaxBytes))
    return `${was} ist größer als 1 MiB.`;
  if (zeilen(x) > kMaxZeilen) return `${was} hat mehr als ${kMaxZeilen} Zeilen.`;
  return null;
}

// The stored order checked field by field: its data, or why they are refused.
export function PruefeDaten(gespeichert: unknown): { daten: Lupendaten } | { meldung: string } {
  const kaputt = { meldung: 'Die übergebenen Daten sind unvollständig oder beschädigt.' };
  if (typeof gespeichert !== 'object' || gespeichert === null) return kaputt;
  const { version, daten: d } = gespeichert as { version?: unknown; daten?: unknown };
  if (version !== kAuftragsversion)
    return { meldung: 'Die übergebenen Daten stammen von einer anderen Version der Seiten. Bitte dort F12 noch einmal drücken.' };
  if (typeof d !== 'object' || d === null) return kaputt;
  const o = d as Record<string, unknown>;
  switch (o.art) {
    case 'ausloeschung':
      return ganz(o.genauigkeit, 0, 2) && ganz(o.paar, 1, 7)
        ? { daten: { art: 'ausloeschung', genauigkeit: o.genauigkeit, paar: o.paar } }
        : kaputt;
    case 'nullstellen': {
      if (!ganz(o.genauigkeit, 0, 2) || typeof o.meldungen !== 'string') return kaputt;
      if (o.meldungen.length > 2 * kMaxBytes) return { meldung: 'Die Meldungen aus Davadur sind größer als 1 MiB.' };
      if (!/^(?:[0-9a-f]{2})*$/.test(o.meldungen)) return kaputt;
      return { daten: { art: 'nullstellen', genauigkeit: o.genauigkeit, meldungen: o.meldungen } };
    }
    case 'summen': {
      const fehler = pruefeText(o.zahlen, 'Die Liste der Zahlen');
      return fehler ? { meldung: fehler } : { daten: { art: 'summen', zahlen: o.zahlen as string } };
    }
    case 'gleichungen': {
      if (typeof o.name !== 'string' || o.name.length > 1000) return kaputt;
      const fehler = pruefeText(o.inhalt, 'Die Gleichungsdatei');
      return fehler ? { meldung: fehler } : { daten: { art: 'gleichungen', name: o.name, inhalt: o.inhalt as string } };
    }
    case 'davadursystem':
      return ganz(o.eintrag, 1, 4) ? { daten: { art: 'davadursystem', eintrag: o.eintrag } } : kaputt;
    default:
      return kaputt;
  }
}

// The order an address of the Lupe names: its tab and the data, taken out
// of localStorage and checked. Refused data, or a tab the Lupe does not
// have, give the first tab with the reason.
export function NimmAuftrag(hash: string): Lupenauftrag | null {
  const teile = new URLSearchParams(hash.replace(/^#/, '').replace(/^([a-z]+)/, 'thema=$1'));
  const reiter = teile.get('thema');
  if (!reiter) return null;
  const kennung = teile.get('auftrag');
  let text: string | null = null;
  if (kennung) {
    try {
      text = localStorage.getItem(kPraefix + kennung);
      localStorage.removeItem(kPraefix + kennung);
    } catch {
      text = null;
    }
  }
  const erster: Thema = 'bitansicht';
  if (!kThemen.includes(reiter as Thema)) return { thema: erster, meldung: `Die Lupe hat keinen Reiter „${reiter.slice(0, 40)}“.` };
  // No data, or taken already (the same address again): the tab alone.
  if (text === null) return { thema: reiter as Thema };
  if (text.length > 2 * kMaxBytes + 1000) return { thema: erster, meldung: 'Die übergebenen Daten sind größer als 1 MiB.' };
  let gespeichert: unknown = null;
  try {
    gespeichert = JSON.parse(text);
  } catch {
    gespeichert = null;
  }
  const geprueft = PruefeDaten(gespeichert);
  return 'daten' in geprueft ? { thema: reiter as Thema, daten: geprueft.daten } : { thema: erster, meldung: geprueft.meldung };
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
