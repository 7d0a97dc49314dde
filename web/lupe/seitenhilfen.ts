// What the Lupe's tabs share on the page, as lupe/fenster/seitenhilfen does
// for the window's tabs: elements, labelled controls, the precision choice,
// tables filled from the module's answers in scroll boxes of their own,
// plots that draw when they can be seen, and the module compiled for the
// workers.
import type { Plot, Tabelle } from '@browser/lupe_fassade';
import wasmAdresse from '@browser/lupe.wasm?url';
import { Dezimaltrenner } from '../gemeinsam/fenster';
import { Uebersetzung } from '../gemeinsam/bruecke';
import { ZeichnePlot } from './plot';

// The Lupe's module compiled once on the page, from the first root scan on,
// and handed to the workers of every tab started after that.
export const kUebersetzung = new Uebersetzung(wasmAdresse);

export function Baue<K extends keyof HTMLElementTagNameMap>(
  tag: K,
  eigenschaften: Partial<HTMLElementTagNameMap[K]> = {},
  ...kinder: (Node | string)[]
): HTMLElementTagNameMap[K] {
  const e = Object.assign(document.createElement(tag), eigenschaften);
  e.append(...kinder);
  return e;
}

// A row of controls, a blank between each two (where a narrow screen may
// wrap it).
export function Steuerzeile(...teile: Node[]): HTMLDivElement {
  const zeile = Baue('div', { className: 'zeile' });
  teile.forEach((t, i) => (i ? zeile.append(' ', t) : zeile.append(t)));
  return zeile;
}

// A label with its control, the label's text as the control's name.
export function Beschriftet(text: string, steuer: HTMLElement, id: string): HTMLElement {
  steuer.id = id;
  return Baue('span', { className: 'feld' }, Baue('label', { htmlFor: id }, text), ' ', steuer);
}

// The choice of a precision, by the precisions' names.
export function Genauigkeitswahl(namen: readonly string[]): HTMLSelectElement {
  const w = Baue('select');
  namen.forEach((n, i) => w.add(new Option(n, String(i))));
  return w;
}

// Fills `tabelle` (a <table> named by its aria-label) with the desktop's
// columns and rows; bold rows as the desktop marks them.
export function Fuelle(tabelle: HTMLTableElement, d: Tabelle | undefined): void {
  tabelle.replaceChildren();
  if (!d) return;
  // The name the module gives the table, also its scroll box's.
  if (d.name) {
    tabelle.setAttribute('aria-label', d.name);
    if (tabelle.parentElement?.getAttribute('role') === 'region') tabelle.parentElement.setAttribute('aria-label', d.name);
  }
  const kopf = tabelle.createTHead().insertRow();
  for (const k of d.kopf) kopf.append(Baue('th', { scope: 'col' }, k));
  const rumpf = tabelle.createTBody();
  d.zeilen.forEach((z, r) => {
    const zeile = rumpf.insertRow();
    if (d.fett.includes(r)) zeile.className = 'markiert';
    z.forEach((text, c) => {
      const zelle = zeile.insertCell();
      zelle.textContent = text;
      zelle.dataset.spalte = String(c);
    });
  });
}

// A table named `name`; without one, named by the module when filled.
export function NeueTabelle(name = ''): HTMLTableElement {
  const t = Baue('table', { className: 'lupentabelle' });
  if (name) t.setAttribute('aria-label', name);
  return t;
}

// A table's scroll box: a region named as its table, a stop of the Tab
// key, so that the arrow keys, Bild auf/ab, Pos1 and Ende scroll it.
export function Rollbar(tabelle: HTMLTableElement, niedrig = false): HTMLDivElement {
  const box = Baue('div', { className: niedrig ? 'rollbar niedrig' : 'rollbar', tabIndex: 0 }, tabelle);
  box.setAttribute('role', 'region');
  const name = tabelle.getAttribute('aria-label');
  if (name) box.setAttribute('aria-label', name);
  return box;
}

// A paragraph of explanation.
export function Absatz(text = ''): HTMLParagraphElement {
  return Baue('p', { className: 'erklaerung' }, text);
}

const trenner = Dezimaltrenner();
const plots: Plotflaeche[] = [];

// A plot's canvas; its data are drawn when the canvas can be seen, and
// again by ZeichneSichtbare.
export class Plotflaeche {
  readonly leinwand = Baue('canvas', { className: 'plot' });
  private daten: Plot | null = null;

  constructor() {
    this.leinwand.setAttribute('role', 'img');
    plots.push(this);
  }

  Zeichne(daten: Plot | null): void {
    this.daten = daten;
    if (this.leinwand.isConnected && this.leinwand.offsetParent) this.ZeichneNeu();
  }

  ZeichneNeu(): void {
    ZeichnePlot(this.leinwand, this.daten, trenner);
  }
}

// Every plot that can be seen, drawn anew (a tab shown, the window resized).
export function ZeichneSichtbare(): void {
  for (const p of plots) if (p.leinwand.offsetParent) p.ZeichneNeu();
}
