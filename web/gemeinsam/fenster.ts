// A program's window as a page: the controls at the places and sizes of the
// window's layout table (client area, CSS pixels), the whole window scaled to
// fit the browser's viewport (a projector shows it large), the caption as the
// page title. Controls are the browser's own, so that a screen reader finds
// them as on the desktop: buttons named by their caption, labels with the
// design's component name as element id, memos as read-only multi-line text
// boxes, the progress bar as <progress>. Every window page registers the
// site's service worker, which keeps it usable offline, and the link
// "Genauigkeitslupe" with F12 (lupenlink.ts).
import type { Fensterplan } from '@browser/fensterplan_typen';
import { VerbindeLupe, type Lupenauftrag } from './lupenlink';
import { RegistriereOffline } from './offline';
import { FangeFehler, IstAbgebrochen, kModulOptionen } from './fehler';
import { MitKompiliertem } from './fassade';
import type { Uebersetzung } from './bruecke';

// A place in the client area: left, top, width, height. A label without
// width and height sizes itself to its text.
export type Ort = readonly number[];

export interface Schrift {
  px: number;
  fett?: boolean;
  farbe?: string;
}

interface Basis {
  name: string; // the design's component name, the element's id
  ort: Ort;
  schrift?: Schrift;
  verborgen?: boolean; // never shown, as in the window
}
export type Steuerelement = Basis &
  (
    | { art: 'panel' }
    | { art: 'knopf'; text: string; aktiv?: boolean }
    | { art: 'label'; text: string; fuer?: string }
    | { art: 'memo'; zugang: string }
    | { art: 'zahl'; wert: string; zugang?: string }
    | { art: 'auswahl'; eintraege?: readonly string[]; zugang?: string }
    | { art: 'fortschritt'; zugang: string; max?: number }
    | { art: 'eigen'; element: HTMLElement }
  );

export interface Fensterbeschreibung {
  titel: string; // the window's caption
  breite: number; // client area in CSS pixels
  hoehe: number;
  schrift: number; // the window's font height in pixels
  elemente: readonly Steuerelement[];
}

// The window of a layout table (as its module writes it, web/wasm/json.h
// SchreibePlan; its type in web/wasm/fensterplan.typen), the page's own
// elements (its grid, its list) in place of the controls of those names.
export function AusPlan(plan: Fensterplan, eigene: Record<string, HTMLElement> = {}): Fensterbeschreibung {
  return {
    ...plan,
    elemente: plan.elemente.map((s): Steuerelement => {
      const element = eigene[s.name];
      if (element) return { name: s.name, ort: s.ort, schrift: s.schrift, verborgen: s.verborgen, art: 'eigen', element };
      if (s.art === 'gitter') throw new Error(`Steuerelement ${s.name} fehlt`);
      return s;
    }),
  };
}

export interface Fenster {
  wurzel: HTMLElement;
  // The control of that design name; raises when there is none.
  el<T extends HTMLElement = HTMLElement>(name: string): T;
  // What the link "Genauigkeitslupe" and F12 hand over at that moment (as
  // the window's signal LupeGewuenscht on the desktop); without it the
  // Lupe opens on its first tab.
  LupeLiefert(auftrag: () => Lupenauftrag): void;
}

// The longest text a number field takes (Vudari's count rules have cases
// up to 80 characters).
const kFeldlaenge = 256;

function erzeuge(s: Steuerelement): HTMLElement {
  switch (s.art) {
    case 'panel':
      return document.createElement('div');
    case 'knopf': {
      const k = document.createElement('button');
      k.type = 'button';
      k.textContent = s.text;
      k.disabled = s.aktiv === false;
      return k;
    }
    case 'label': {
      const l = document.createElement(s.fuer ? 'label' : 'span');
      if (s.fuer) (l as HTMLLabelElement).htmlFor = s.fuer;
      l.textContent = s.text;
      l.classList.add('label');
      return l;
    }
    case 'memo': {
      const m = document.createElement('textarea');
      m.readOnly = true;
      m.spellcheck = false;
      m.wrap = 'off';
      m.setAttribute('aria-label', s.zugang);
      return m;
    }
    case 'zahl': {
      const z = document.createElement('input');
      z.type = 'text';
      z.inputMode = 'numeric';
      z.autocomplete = 'off';
      z.spellcheck = false;
      z.value = s.wert;
      z.maxLength = kFeldlaenge;
      if (s.zugang) z.setAttribute('aria-label', s.zugang);
      return z;
    }
    case 'auswahl': {
      const a = document.createElement('select');
      for (const text of s.eintraege ?? []) a.add(new Option(text, String(a.options.length)));
      if (s.zugang) a.setAttribute('aria-label', s.zugang);
      return a;
    }
    case 'fortschritt': {
      const p = document.createElement('progress');
      p.max = s.max ?? 100;
      p.value = 0;
      p.setAttribute('aria-label', s.zugang);
      return p;
    }
    case 'eigen':
      return s.element;
  }
}

// The smallest text a scaled window may show, in CSS pixels. A viewport
// narrower than the window scaled to this size gets the column layout.
const kLesbar = 14;

// Scales the window to the largest size at which it fits the viewport below
// the navigation line, centred across; in the column layout (body.schmal)
// the window is as wide as the viewport and as high as its contents.
function passeAn(buehne: HTMLElement, wurzel: HTMLElement, b: number, h: number): void {
  if (document.body.classList.contains('schmal')) {
    wurzel.style.transform = '';
    wurzel.style.left = '';
    wurzel.style.width = '';
    wurzel.style.height = '';
    buehne.style.height = '';
    return;
  }
  const oben = buehne.offsetTop;
  const faktor = Math.max(0.25, Math.min(window.innerWidth / b, (window.innerHeight - oben) / h));
  wurzel.style.width = `${b}px`;
  wurzel.style.height = `${h}px`;
  wurzel.style.transform = `scale(${faktor})`;
  wurzel.style.left = `${Math.max(0, (window.innerWidth - b * faktor) / 2)}px`;
  buehne.style.height = `${h * faktor}px`;
}

// The column layout's order: the controls in the window's reading order,
// as CSS `order` (the tab order stays the window's). Small controls that
// overlap vertically form a row, read left to right; a row wraps on a narrow
// screen, and a label with its field stands on a line of its own. A memo,
// list or grid follows everything that begins above its lower edge, at full
// width; the progress bar comes last; panels are only frames and drop out.
// Line breaks between the rows are empty elements of their own.
function ordneSpalte(wurzel: HTMLElement, f: Fensterbeschreibung, elemente: Map<string, HTMLElement>): void {
  const gross = (s: Steuerelement) => s.art === 'memo' || s.art === 'eigen';
  const hoehe = (s: Steuerelement) => s.ort[3] ?? (s.schrift?.px ?? f.schrift) * 1.2;
  type Gruppe = { schluessel: number; glieder: Steuerelement[] };
  const gruppen: Gruppe[] = [];
  let reihe: Gruppe | null = null;
  let reiheUnten = -Infinity;
  for (const s of [...f.elemente].filter((s) => s.art !== 'panel' && s.art !== 'fortschritt' && !gross(s)).sort((a, b) => a.ort[1] - b.ort[1])) {
    if (!reihe || s.ort[1] >= reiheUnten) {
      reihe = { schluessel: s.ort[1], glieder: [] };
      gruppen.push(reihe);
      reiheUnten = -Infinity;
    }
    reihe.glieder.push(s);
    reiheUnten = Math.max(reiheUnten, s.ort[1] + hoehe(s));
  }
  for (const s of f.elemente) {
    if (gross(s)) gruppen.push({ schluessel: s.ort[1] + hoehe(s), glieder: [s] });
    else if (s.art === 'fortschritt') gruppen.push({ schluessel: Infinity, glieder: [s] });
  }
  gruppen.sort((a, b) => a.schluessel - b.schluessel);
  let rang = 0;
  const umbruch = () => {
    const u = document.createElement('div');
    u.className = 'umbruch';
    u.setAttribute('aria-hidden', 'true');
    u.style.order = String(rang++);
    wurzel.append(u);
  };
  for (const g of gruppen) {
    const glieder = g.glieder.sort((a, b) => a.ort[0] - b.ort[0]);
    glieder.forEach((s, i) => {
      const beschriftet = s.art === 'label' && s.fuer !== undefined;
      const beschriftetesFeld = glieder.some((l) => l.art === 'label' && l.fuer === s.name);
      if (beschriftet && i > 0) umbruch();
      elemente.get(s.name)!.style.order = String(rang++);
      if (beschriftetesFeld && i < glieder.length - 1) umbruch();
    });
    umbruch();
  }
}

// Builds the window into `ziel` (usually the page's <main>) and sets the
// page title.
export function BaueFenster(ziel: HTMLElement, f: Fensterbeschreibung): Fenster {
  FangeFehler();
  RegistriereOffline();
  document.title = f.titel;
  const buehne = document.createElement('div');
  buehne.className = 'buehne';
  const wurzel = document.createElement('div');
  wurzel.className = 'fenster';
  wurzel.setAttribute('role', 'region');
  wurzel.setAttribute('aria-label', f.titel);
  wurzel.style.fontSize = `${f.schrift}px`;
  buehne.append(wurzel);
  ziel.append(buehne);

  const elemente = new Map<string, HTMLElement>();
  for (const s of f.elemente) {
    const e = erzeuge(s);
    e.id = s.name;
    e.classList.add('steuer', `art-${s.art}`);
    const [x, y, b, h] = s.ort;
    e.style.left = `${x}px`;
    e.style.top = `${y}px`;
    if (b !== undefined) e.style.width = `${b}px`;
    if (h !== undefined) e.style.height = `${h}px`;
    if (s.verborgen) e.hidden = true;
    if (s.schrift) {
      e.style.fontSize = `${s.schrift.px}px`;
      if (s.schrift.fett) e.style.fontWeight = 'bold';
      if (s.schrift.farbe) e.style.color = s.schrift.farbe;
    }
    elemente.set(s.name, e);
    wurzel.append(e);
  }

  let lupe: () => Lupenauftrag = () => ({ thema: 'bitansicht' });
  VerbindeLupe(document.querySelector<HTMLElement>('body > nav'), () => lupe());

  ordneSpalte(wurzel, f, elemente);
  const schmal = window.matchMedia(`(max-width: ${Math.ceil((f.breite * kLesbar) / f.schrift) - 1}px)`);
  const anpassen = () => {
    document.body.classList.toggle('schmal', schmal.matches);
    passeAn(buehne, wurzel, f.breite, f.hoehe);
  };
  window.addEventListener('resize', anpassen);
  anpassen();

  return {
    wurzel,
    el<T extends HTMLElement = HTMLElement>(name: string): T {
      const e = elemente.get(name);
      if (!e) throw new Error(`Steuerelement ${name} fehlt`);
      return e as T;
    },
    LupeLiefert(auftrag: () => Lupenauftrag): void {
      lupe = auftrag;
    },
  };
}

// The decimal separator of the browser's language (German: ","), which the
// C++ number formats take in place of the desktop's locale.
export function Dezimaltrenner(sprache: string = navigator.language): string {
  try {
    const teil = new Intl.NumberFormat(sprache)
      .formatToParts(1.5)
      .find((t) => t.type === 'decimal');
    return teil?.value ?? '.';
  } catch {
    return '.';
  }
}

// A modal message box with caption, text and "OK", as the desktop's
// ErrorBox and WarningBox; resolves when it is closed.
export function Meldungsbox(titel: string, text: string, art: 'fehler' | 'warnung' = 'fehler'): Promise<void> {
  const box = document.createElement('dialog');
  box.className = `meldung ${art}`;
  box.setAttribute('role', 'alertdialog');
  const kopf = document.createElement('h2');
  kopf.textContent = titel;
  kopf.id = `meldung-${Date.now()}-${Math.random().toString(36).slice(2)}`;
  const inhalt = document.createElement('p');
  inhalt.textContent = text;
  const ok = document.createElement('button');
  ok.type = 'button';
  ok.textContent = 'OK';
  box.setAttribute('aria-labelledby', kopf.id);
  box.append(kopf, inhalt, ok);
  document.body.append(box);
  return new Promise((fertig) => {
    box.addEventListener('close', () => {
      box.remove();
      fertig();
    });
    ok.addEventListener('click', () => box.close());
    box.showModal();
    ok.focus();
  });
}

// Offers a text as a file download (the desktop writes and opens it).
export function BieteAn(dateiname: string, inhalt: BlobPart, typ = 'text/plain'): void {
  const url = URL.createObjectURL(new Blob([inhalt], { type: typ }));
  const a = document.createElement('a');
  a.href = url;
  a.download = dateiname;
  a.style.display = 'none';
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

// The page's WebAssembly module with its facade (`lade`, the facade's
// loader); null once the user has been told that it could not be loaded.
// Should it abort later, the page is disabled with a message (fehler.ts).
// With `uebersetzung`, the module compiled there is the page's too, so that
// the page's workers get it without compiling the file a second time (a
// failed compile leaves the loading to the factory).
export async function LadeModul<T>(lade: (optionen: object) => Promise<T>, uebersetzung?: Uebersetzung): Promise<T | null> {
  try {
    const kompiliert = await uebersetzung?.Warte();
    return await lade(kompiliert ? MitKompiliertem(kModulOptionen, kompiliert) : kModulOptionen);
  } catch (fehler) {
    if (!IstAbgebrochen()) await Meldungsbox('Fehler', `Das Programm konnte nicht geladen werden: ${String(fehler)}`);
    return null;
  }
}
