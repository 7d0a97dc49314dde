// The Genauigkeitslupe as a page: its seven tabs (Testpolynom, Auslöschung,
// Bitansicht, Nullstellen, Summen, Gleichungssysteme, Ausdruck) over its own
// logic in WebAssembly (lupe/logik through web/wasm/lupe_seite.cpp), which
// hands each tab its texts, tables and plot series as JSON. Tables are
// <table>s with the desktop's column headers, plots a <canvas>
// (lupe_plot.ts). The root scan's blocks are computed by Web Workers, as
// many as the browser has cores (at most 8), and replayed in block order.
// The address names the tab (lupe/#nullstellen) and what another page
// handed over by F12 (lupenlink.ts).
import fabrik from '@browser/lupe.js';
import { Dezimaltrenner, LadeModul, Meldungsbox } from './fenster';
import { Rufe, TextBei, type Modul } from './modul';
import { RegistriereOffline } from './offline';
import { ZeichnePlot, type Plotdaten } from './lupe_plot';
import { AusHex, NimmAuftrag, type Lupenauftrag, type Thema } from './lupenlink';
import { VerteileBloecke } from './bloecke';
import type { Systemantwort, Systemauftrag } from './lupe_rechner';
import { IstArbeiterfehler, type Arbeiterfehler } from './arbeiterfehler';
import { FangeFehler } from './fehler';
import { BaueAusdruck } from './lupe_ausdruck';

interface Tabellendaten {
  name?: string;
  titel?: string;
  kopf: string[];
  zeilen: string[][];
  fett: number[];
}
// What a tab's call of the module returns; `fehler` when it raised.
interface Antwort {
  fehler?: string;
  [feld: string]: unknown;
}

// The tabs in the order of the tab bar (their titles: the module's).
const kThemen: Thema[] = ['testpolynom', 'ausloeschung', 'bitansicht', 'nullstellen', 'summen', 'gleichungssysteme', 'ausdruck'];

// The tabs' fixed texts (LupeTexte, lupe/ansicht/texte.h).
interface Lupentexte {
  lupe: { titel: string; reiter: string[]; genauigkeiten: string[]; genauigkeit: string; meldungenUnvollstaendig: string };
  testpolynom: { erklaerung: string };
  ausloeschung: { paar: string; paare: string[]; erklaerung: string };
  bitansicht: Record<
    'zahl' | 'platzhalter' | 'tipp' | 'zeigen' | 'format' | 'darunter' | 'darueber' | 'bits' | 'start' | 'erklaerung',
    string
  > & { formate: string[] };
  nullstellen: Record<'starten' | 'abbrechen' | 'fortschritt' | 'tabelle' | 'erklaerung', string> &
    Record<'laeuft' | 'abgebrochen' | 'fehlgeschlagen', string[]>;
  summen: Record<
    'anzahl' | 'anzahlTipp' | 'startwert' | 'startwertLeer' | 'erzeugen' | 'diagramm' | 'zahlen' | 'erklaerung',
    string
  > & { zahlenKopf: string[]; startAnzahl: number; startwertStellen: number };
  gleichungen: Record<
    | 'oeffnen'
    | 'davadur'
    | 'davadurName'
    | 'davadurTipp'
    | 'keineDatei'
    | 'fortschritt'
    | 'residuen'
    | 'loesung'
    | 'laeuft'
    | 'fehlgeschlagen'
    | 'erklaerung',
    string
  > & { systeme: string[] };
}

// The example files of Stufenform, bundled with the site.
const beispiele = Object.entries(
  import.meta.glob('../../stufenform/examples/*.dat', { query: '?url', import: 'default', eager: true }) as Record<
    string,
    string
  >,
)
  .map(([pfad, adresse]) => ({ name: pfad.slice(pfad.lastIndexOf('/') + 1), adresse }))
  .sort((a, b) => a.name.localeCompare(b.name));

function element<K extends keyof HTMLElementTagNameMap>(
  tag: K,
  eigenschaften: Partial<HTMLElementTagNameMap[K]> = {},
  ...kinder: (Node | string)[]
): HTMLElementTagNameMap[K] {
  const e = Object.assign(document.createElement(tag), eigenschaften);
  e.append(...kinder);
  return e;
}

// A label with its control, the label's text as the control's name.
function beschriftet(text: string, steuer: HTMLElement, id: string): HTMLElement {
  steuer.id = id;
  return element('span', { className: 'feld' }, element('label', { htmlFor: id }, text), ' ', steuer);
}

function genauigkeitswahl(namen: string[]): HTMLSelectElement {
  const w = element('select');
  namen.forEach((n, i) => w.add(new Option(n, String(i))));
  return w;
}

// Fills `tabelle` (a <table> named by its aria-label) with the desktop's
// columns and rows; bold rows as the desktop marks them.
function fuelle(tabelle: HTMLTableElement, d: Tabellendaten | undefined): void {
  tabelle.replaceChildren();
  if (!d) return;
  // The name the module gives the table, also its scroll box's.
  if (d.name) {
    tabelle.setAttribute('aria-label', d.name);
    if (tabelle.parentElement?.getAttribute('role') === 'region') tabelle.parentElement.setAttribute('aria-label', d.name);
  }
  const kopf = tabelle.createTHead().insertRow();
  for (const k of d.kopf) kopf.append(element('th', { scope: 'col' }, k));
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
function neueTabelle(name = ''): HTMLTableElement {
  const t = element('table', { className: 'lupentabelle' });
  if (name) t.setAttribute('aria-label', name);
  return t;
}

// A table's scroll box: a region named as its table, a stop of the Tab
// key, so that the arrow keys, Bild auf/ab, Pos1 and Ende scroll it.
function rollbar(tabelle: HTMLTableElement, niedrig = false): HTMLDivElement {
  const box = element('div', { className: niedrig ? 'rollbar niedrig' : 'rollbar', tabIndex: 0 }, tabelle);
  box.setAttribute('role', 'region');
  const name = tabelle.getAttribute('aria-label');
  if (name) box.setAttribute('aria-label', name);
  return box;
}

function erklaerung(text = ''): HTMLParagraphElement {
  return element('p', { className: 'erklaerung' }, text);
}

// The most of a chosen file that is read: Stufenform's reader refuses
// files above 1 MiB, and one byte more is enough for it to tell.
const kMaxLesen = (1 << 20) + 1;

export async function StarteLupe(ort: HTMLElement): Promise<void> {
  FangeFehler();
  RegistriereOffline();
  const trenner = Dezimaltrenner();

  // The tab bar and its panels; the titles come with the module's texts.
  const leiste = element('div', { className: 'reiter' });
  leiste.setAttribute('role', 'tablist');
  const reiter = new Map<Thema, HTMLButtonElement>();
  const tafeln = new Map<Thema, HTMLElement>();
  for (const kennung of kThemen) {
    const r = element('button', { type: 'button', id: `reiter-${kennung}` });
    r.setAttribute('role', 'tab');
    r.setAttribute('aria-controls', `tafel-${kennung}`);
    const t = element('section', { id: `tafel-${kennung}`, className: 'tafel' });
    t.setAttribute('role', 'tabpanel');
    t.setAttribute('aria-labelledby', r.id);
    t.tabIndex = 0;
    reiter.set(kennung, r);
    tafeln.set(kennung, t);
    leiste.append(r);
  }
  const titel = element('h1');
  ort.append(titel, leiste, ...tafeln.values());
  const plots: { leinwand: HTMLCanvasElement; daten: Plotdaten | null }[] = [];
  const neuerPlot = () => {
    const p = { leinwand: element('canvas', { className: 'plot' }), daten: null as Plotdaten | null };
    p.leinwand.setAttribute('role', 'img');
    plots.push(p);
    return p;
  };
  const zeichne = (p: { leinwand: HTMLCanvasElement; daten: Plotdaten | null }, d: Plotdaten | null) => {
    p.daten = d;
    if (p.leinwand.isConnected && p.leinwand.offsetParent) ZeichnePlot(p.leinwand, d, trenner);
  };
  const zeichneSichtbare = () => {
    for (const p of plots) if (p.leinwand.offsetParent) ZeichnePlot(p.leinwand, p.daten, trenner);
  };
  window.addEventListener('resize', zeichneSichtbare);

  const geladen = await LadeModul(fabrik);
  if (!geladen) return;
  const m: Modul = geladen;
  Rufe(m, 'LupeTrenner', trenner);

  // A call of the module with text arguments put into its memory (texts of
  // any length: Vudari's numbers, an equation file), its JSON answer parsed.
  const frage = (name: string, ...werte: (number | string)[]): Antwort => {
    const frei: number[] = [];
    try {
      const zahlen = werte.map((w) => {
        if (typeof w === 'number') return w;
        const bytes = new TextEncoder().encode(w);
        const a = Rufe(m, 'malloc', bytes.length + 1);
        m.HEAPU8.set(bytes, a);
        m.HEAPU8[a + bytes.length] = 0;
        frei.push(a);
        return a;
      });
      return JSON.parse(TextBei(m, Rufe(m, name, ...zahlen))) as Antwort;
    } finally {
      for (const a of frei) Rufe(m, 'free', a);
    }
  };

  // Every fixed text of the tabs, as the desktop's tabs show them.
  const texte = frage('LupeTexte') as unknown as Lupentexte;
  document.title = texte.lupe.titel;
  titel.textContent = texte.lupe.titel;
  leiste.setAttribute('aria-label', texte.lupe.titel);
  kThemen.forEach((kennung, i) => (reiter.get(kennung)!.textContent = texte.lupe.reiter[i]));

  // ---- Testpolynom
  const tp = tafeln.get('testpolynom')!;
  const tpTabelle = neueTabelle();
  const tpPlot = neuerPlot();
  const tpExakt = erklaerung();
  const tpWarum = erklaerung();
  tp.append(
    tpExakt,
    element('div', { className: 'teiler' }, rollbar(tpTabelle), tpPlot.leinwand),
    erklaerung(texte.testpolynom.erklaerung),
    tpWarum,
  );
  let tpGefuellt = false;
  const zeigeTestpolynom = () => {
    if (tpGefuellt) return;
    tpGefuellt = true;
    const a = frage('LupeTestpolynom');
    tpExakt.textContent = String(a.exakt ?? a.fehler ?? '');
    tpWarum.textContent = String(a.warum ?? '');
    fuelle(tpTabelle, a.tabelle as Tabellendaten);
    zeichne(tpPlot, a.plot as Plotdaten);
  };

  // ---- Bitansicht
  const ba = tafeln.get('bitansicht')!;
  const bt = texte.bitansicht;
  const baZahl = element('input', {
    type: 'text',
    placeholder: bt.platzhalter,
    autocomplete: 'off',
    spellcheck: false,
    // Room for every digit of an exact Extended value (about 16500), no more.
    maxLength: 20000,
  });
  baZahl.title = bt.tipp;
  const baZeigen = element('button', { type: 'button', textContent: bt.zeigen });
  const baFormat = element('select');
  for (const n of bt.formate) baFormat.add(new Option(n, String(baFormat.options.length)));
  const baDarunter = element('button', { type: 'button', textContent: bt.darunter });
  const baDarueber = element('button', { type: 'button', textContent: bt.darueber });
  const baBits = element('div', { className: 'bits' });
  baBits.setAttribute('role', 'group');
  baBits.setAttribute('aria-label', bt.bits);
  const baStrahl = erklaerung();
  const baMeldung = element('p', { className: 'meldungstext' });
  baMeldung.setAttribute('role', 'status');
  const baQuelle = erklaerung();
  const baTabelle = neueTabelle();
  ba.append(
    element('div', { className: 'zeile' }, beschriftet(bt.zahl, baZahl, 'EdZahl'), ' ', baZeigen),
    element('div', { className: 'zeile' }, beschriftet(bt.format, baFormat, 'cbFormat'), ' ', baDarunter, ' ', baDarueber),
    baBits,
    baStrahl,
    baMeldung,
    baQuelle,
    rollbar(baTabelle),
    erklaerung(bt.erklaerung),
  );
  baZahl.value = bt.start;
  // Typed since the value shown: "Zeigen" reads the text anew (else it
  // shows the value again, a value of another tab with its exact value).
  let baGetippt = true;
  baZahl.addEventListener('input', () => (baGetippt = true));
  // The chosen format's bits as buttons in the colours of their fields.
  const zeigeFormat = (a: Antwort) => {
    if (typeof a.format === 'number') baFormat.selectedIndex = a.format;
    const bits = String(a.bits ?? '');
    const [v, e, g] = (a.felder as number[]) ?? [1, 0, 0, 0];
    baBits.replaceChildren(
      ...[...bits].map((b, i) => {
        const feld = i < v ? 'vorzeichen' : i < v + e ? 'exponent' : i < v + e + g ? 'ganzzahl' : 'bruch';
        const k = element('button', { type: 'button', className: `bit ${feld}`, textContent: b });
        k.setAttribute('aria-label', `Bit ${i}: ${b}`);
        k.addEventListener('click', () => zeigeBits(frage('LupeBitKippen', baFormat.selectedIndex, i)));
        return k;
      }),
    );
    baDarunter.disabled = a.darunter !== true;
    baDarueber.disabled = a.darueber !== true;
    baStrahl.textContent = String(a.strahl ?? '');
  };
  const zeigeBits = (a: Antwort) => {
    if (a.meldung !== undefined || a.fehler !== undefined) {
      baMeldung.textContent = String(a.meldung ?? a.fehler);
      return;
    }
    if (!a.tabelle) return;
    baMeldung.textContent = String(a.hinweis ?? '');
    baQuelle.textContent = String(a.quelle ?? '');
    baZahl.value = String(a.text ?? '');
    baGetippt = false;
    fuelle(baTabelle, a.tabelle as Tabellendaten);
    for (const zeile of [0, 1, 3, 4, 5]) baTabelle.tBodies[0]?.rows[zeile]?.classList.add('fest');
    zeigeFormat(a);
  };
  const baKlick = () => zeigeBits(frage('LupeBitansicht', baZahl.value, baFormat.selectedIndex, baGetippt ? 1 : 0));
  baZeigen.addEventListener('click', baKlick);
  baZahl.addEventListener('keydown', (e) => {
    if (e.key === 'Enter') baKlick();
  });
  baFormat.addEventListener('change', () => zeigeFormat(frage('LupeBitformat', baFormat.selectedIndex)));
  baDarunter.addEventListener('click', () => zeigeBits(frage('LupeBitNachbar', baFormat.selectedIndex, 0)));
  baDarueber.addEventListener('click', () => zeigeBits(frage('LupeBitNachbar', baFormat.selectedIndex, 1)));
  baKlick();

  // ---- Auslöschung
  const au = tafeln.get('ausloeschung')!;
  const auGenauigkeit = genauigkeitswahl(texte.lupe.genauigkeiten);
  const auPaar = element('select');
  for (const p of texte.ausloeschung.paare) auPaar.add(new Option(p, String(auPaar.options.length + 1)));
  const auOperanden = erklaerung();
  const auEnde = element('p', { className: 'erklaerung fett' });
  const auTabelle = neueTabelle();
  au.append(
    element(
      'div',
      { className: 'zeile' },
      beschriftet(texte.lupe.genauigkeit, auGenauigkeit, 'cbGenauigkeit'),
      ' ',
      beschriftet(texte.ausloeschung.paar, auPaar, 'cbPaar'),
    ),
    auOperanden,
    auEnde,
    rollbar(auTabelle),
    erklaerung(texte.ausloeschung.erklaerung),
  );
  const zeigeSpur = () => {
    const a = frage('LupeAusloeschung', auGenauigkeit.selectedIndex, auPaar.selectedIndex + 1);
    auOperanden.textContent = String(a.operanden ?? a.fehler ?? '');
    auEnde.textContent = String(a.endergebnis ?? '');
    fuelle(auTabelle, a.tabelle as Tabellendaten);
    for (const zelle of auTabelle.querySelectorAll('td')) zelle.tabIndex = -1;
  };
  auGenauigkeit.addEventListener('change', zeigeSpur);
  auPaar.addEventListener('change', zeigeSpur);
  // A value of the step table in the Bitansicht.
  const zelleOeffnen = (zelle: HTMLTableCellElement) => {
    const spalte = Number(zelle.dataset.spalte);
    const zeile = (zelle.parentElement as HTMLTableRowElement).sectionRowIndex;
    const kopf = auTabelle.tHead?.rows[0].cells[spalte]?.textContent ?? '';
    const a = frage('LupeSpurWert', zeile, spalte, kopf, baFormat.selectedIndex);
    if (!a.tabelle) return;
    zeigeBits(a);
    waehle('bitansicht');
  };
  auTabelle.addEventListener('dblclick', (e) => {
    const zelle = (e.target as HTMLElement).closest('td');
    if (zelle) zelleOeffnen(zelle);
  });
  auTabelle.addEventListener('keydown', (e) => {
    const zelle = (e.target as HTMLElement).closest('td');
    if (zelle && e.key === 'Enter') zelleOeffnen(zelle);
  });
  auPaar.selectedIndex = 0;
  zeigeSpur();

  // ---- Nullstellen
  const ns = tafeln.get('nullstellen')!;
  const nt = texte.nullstellen;
  const nsGenauigkeit = genauigkeitswahl(texte.lupe.genauigkeiten);
  const nsKnopf = element('button', { type: 'button', textContent: nt.starten });
  const nsBalken = element('progress', { max: 100, value: 0 });
  nsBalken.setAttribute('aria-label', nt.fortschritt);
  const nsPolynom = erklaerung();
  const nsStatus = element('p', { className: 'erklaerung' });
  nsStatus.setAttribute('role', 'status');
  const nsZaehlung = element('p', { className: 'erklaerung fett' });
  const nsTabelle = neueTabelle(nt.tabelle);
  const nsPlot = neuerPlot();
  const nsWarum = erklaerung();
  ns.append(
    element('div', { className: 'zeile' }, beschriftet(texte.lupe.genauigkeit, nsGenauigkeit, 'cbNullstellenGenauigkeit'), ' ', nsKnopf, ' ', nsBalken),
    nsPolynom,
    nsStatus,
    nsZaehlung,
    rollbar(nsTabelle, true),
    nsPlot.leinwand,
    nsWarum,
    erklaerung(nt.erklaerung),
  );
  let nsGewaehlt = 0;
  const zeigeNullstellen = (a: Antwort) => {
    nsPolynom.textContent = String(a.polynom ?? '');
    nsWarum.textContent = String(a.warum ?? '');
    nsStatus.textContent = String(a.status ?? a.fehler ?? '');
    nsZaehlung.textContent = String(a.zaehlung ?? '');
    fuelle(nsTabelle, a.tabelle as Tabellendaten | undefined);
    zeichne(nsPlot, null);
    const zeilen = nsTabelle.tBodies[0]?.rows ?? [];
    for (const z of zeilen) {
      z.tabIndex = -1;
      z.addEventListener('click', () => waehleWechsel(z.sectionRowIndex));
      z.addEventListener('focus', () => waehleWechsel(z.sectionRowIndex));
    }
    if (zeilen.length) waehleWechsel(0);
  };
  const waehleWechsel = (zeile: number) => {
    for (const z of nsTabelle.tBodies[0]?.rows ?? []) z.setAttribute('aria-selected', String(z.sectionRowIndex === zeile));
    zeichne(nsPlot, (frage('LupeUmgebung', nsGewaehlt, zeile).plot as Plotdaten) ?? null);
  };
  nsGenauigkeit.addEventListener('change', () => {
    nsGewaehlt = nsGenauigkeit.selectedIndex;
    zeigeNullstellen(frage('LupeNullstellen', nsGewaehlt));
  });
  nsTabelle.addEventListener('keydown', (e) => {
    const z = (e.target as HTMLElement).closest('tr');
    if (!z || z.parentElement?.tagName !== 'TBODY') return;
    const n = z.sectionRowIndex + (e.key === 'ArrowDown' ? 1 : e.key === 'ArrowUp' ? -1 : 0);
    const ziel = nsTabelle.tBodies[0].rows[n];
    if (ziel && ziel !== z) {
      e.preventDefault();
      ziel.focus();
    }
  });

  // The scan: blocks spread over the workers, at most a few ahead of the
  // block being replayed; "Abbrechen" ends the workers.
  const anzahlArbeiter = Math.max(1, Math.min(8, navigator.hardwareConcurrency || 1));
  let lauf = 0;
  let abbrechen: (() => void) | null = null;
  const setzeLaeuft = (laeuft: boolean) => {
    nsKnopf.textContent = laeuft ? nt.abbrechen : nt.starten;
    nsGenauigkeit.disabled = laeuft;
    nsBalken.value = 0;
    ns.setAttribute('aria-busy', String(laeuft));
  };
  const suche = (g: number): Promise<'fertig' | 'abgebrochen'> => {
    const bloecke = Rufe(m, 'LupeSucheBeginne', g);
    // The scan's workers, each with its own module's memory, for this scan only.
    const arbeiter = Array.from(
      { length: anzahlArbeiter },
      () => new Worker(new URL('./lupe_rechner.ts', import.meta.url), { type: 'module' }),
    );
    const beendeArbeiter = () => {
      for (const w of arbeiter) w.terminate();
    };
    const verteilung = VerteileBloecke({
      m,
      arbeiter,
      lauf: ++lauf,
      g,
      bloecke,
      nimm: 'LupeNimm',
      nachBlock: (abgespielt) => {
        nsBalken.value = Math.round((100 * abgespielt) / bloecke);
      },
    });
    abbrechen = () => {
      verteilung.beende();
      beendeArbeiter();
    };
    return verteilung.fertig.then((ganz) => (ganz ? 'fertig' : 'abgebrochen')).finally(beendeArbeiter);
  };
  const starte = async (g: number) => {
    nsGewaehlt = g;
    nsGenauigkeit.selectedIndex = g;
    setzeLaeuft(true);
    nsStatus.textContent = nt.laeuft[g];
    const beginn = performance.now();
    try {
      const ergebnis = await suche(g);
      if (ergebnis === 'abgebrochen') {
        nsStatus.textContent = nt.abgebrochen[g];
        return;
      }
      const a = frage('LupeSucheEnde');
      ns.dataset.suchzeit = String(performance.now() - beginn);
      if (nsGewaehlt === g) zeigeNullstellen(a);
    } catch (fehler) {
      nsStatus.textContent = nt.fehlgeschlagen[g] + (fehler instanceof Error ? fehler.message : String(fehler));
    } finally {
      abbrechen = null;
      setzeLaeuft(false);
    }
  };
  nsKnopf.addEventListener('click', () => {
    if (abbrechen) abbrechen();
    else void starte(nsGenauigkeit.selectedIndex);
  });

  // ---- Summen
  const su = tafeln.get('summen')!;
  const st = texte.summen;
  const suAnzahl = element('input', {
    type: 'text',
    inputMode: 'numeric',
    value: String(st.startAnzahl),
    autocomplete: 'off',
    maxLength: 256,
  });
  suAnzahl.title = st.anzahlTipp;
  const suStart = element('input', {
    type: 'text',
    inputMode: 'numeric',
    placeholder: st.startwertLeer,
    autocomplete: 'off',
    maxLength: st.startwertStellen,
  });
  const suErzeugen = element('button', { type: 'button', textContent: st.erzeugen });
  const suQuelle = element('span', { className: 'erklaerung' });
  const suGenauigkeit = genauigkeitswahl(texte.lupe.genauigkeiten);
  const suTabelle = neueTabelle();
  const suPlot = neuerPlot();
  const suNullen = erklaerung();
  // The summed numbers as each precision stores them: only the rows in view
  // are made (100000 rows cost nothing until scrolled to).
  const suZahlen = neueTabelle(st.zahlen);
  const suListe = rollbar(suZahlen, true);
  const kZeilenhoehe = 20;
  let suZahlenAnzahl = 0;
  const zeigeZahlen = () => {
    const kopf = suZahlen.tHead ?? suZahlen.createTHead();
    if (!kopf.rows.length) {
      const z = kopf.insertRow();
      for (const k of st.zahlenKopf) z.append(element('th', { scope: 'col' }, k));
    }
    suZahlen.setAttribute('aria-rowcount', String(suZahlenAnzahl + 1));
    const erste = Math.floor(suListe.scrollTop / kZeilenhoehe);
    const von = Math.max(0, erste - 5);
    const bis = Math.min(suZahlenAnzahl, erste + Math.ceil(suListe.clientHeight / kZeilenhoehe) + 10);
    const rumpf = document.createElement('tbody');
    const abstand = (zeilen: number) => {
      const z = rumpf.insertRow();
      z.setAttribute('aria-hidden', 'true');
      z.style.height = `${zeilen * kZeilenhoehe}px`;
    };
    if (von > 0) abstand(von);
    for (let i = von; i < bis; i++) {
      const a = frage('LupeSummenZahl', i + 1);
      const z = rumpf.insertRow();
      z.style.height = `${kZeilenhoehe}px`;
      z.setAttribute('aria-rowindex', String(i + 2));
      for (const t of [String(i + 1), String(a.e ?? ''), String(a.d ?? ''), String(a.s ?? '')]) z.insertCell().textContent = t;
    }
    if (bis < suZahlenAnzahl) abstand(suZahlenAnzahl - bis);
    suZahlen.tBodies[0]?.remove();
    suZahlen.append(rumpf);
  };
  suListe.addEventListener('scroll', () => requestAnimationFrame(zeigeZahlen));
  su.append(
    element(
      'div',
      { className: 'zeile' },
      beschriftet(st.anzahl, suAnzahl, 'EdAnzahl'),
      ' ',
      beschriftet(st.startwert, suStart, 'EdStartwert'),
      ' ',
      suErzeugen,
      ' ',
      suQuelle,
      ' ',
      beschriftet(st.diagramm, suGenauigkeit, 'cbDiagramm'),
    ),
    rollbar(suTabelle),
    suPlot.leinwand,
    suNullen,
    suListe,
    erklaerung(st.erklaerung),
  );
  let suGefuellt = false;
  const zeigeSummen = (a: Antwort) => {
    suGefuellt = true;
    if (a.fehler) {
      suQuelle.textContent = String(a.fehler);
      return;
    }
    suQuelle.textContent = String(a.quelle ?? '');
    if (typeof a.anzahl === 'number') suAnzahl.value = String(a.anzahl);
    fuelle(suTabelle, a.tabelle as Tabellendaten);
    suZahlenAnzahl = typeof a.anzahl === 'number' ? a.anzahl : 0;
    suListe.scrollTop = 0;
    zeigeZahlen();
    zeigeSummenPlot();
  };
  const zeigeSummenPlot = () => {
    const a = frage('LupeSummenPlot', suGenauigkeit.selectedIndex);
    zeichne(suPlot, (a.plot as Plotdaten) ?? null);
    suNullen.textContent = String(a.nullen ?? '');
  };
  const erzeuge = () => {
    // Vudari's count field's rule, from Vudari's logic.
    const n = Rufe(m, 'LupeAnzahl', suAnzahl.value);
    suAnzahl.value = String(n);
    zeigeSummen(frage('LupeSummenErzeuge', n, suStart.value.trim()));
  };
  suErzeugen.addEventListener('click', erzeuge);
  suAnzahl.addEventListener('keydown', (e) => {
    if (e.key === 'Enter') erzeuge();
  });
  suGenauigkeit.addEventListener('change', zeigeSummenPlot);

  // ---- Gleichungssysteme
  const gl = tafeln.get('gleichungssysteme')!;
  const gt = texte.gleichungen;
  const glOeffnen = element('button', { type: 'button', textContent: gt.oeffnen });
  const glWahl = element('input', { type: 'file', accept: '.dat,text/plain' });
  glWahl.hidden = true;
  const glBeispiele = element('select');
  glBeispiele.add(new Option('– Beispieldatei öffnen –', ''));
  for (const b of beispiele) glBeispiele.add(new Option(b.name, b.adresse));
  const glDavadur = element('select');
  glDavadur.add(new Option(gt.davadur, '0'));
  for (const t of gt.systeme) glDavadur.add(new Option(t, String(glDavadur.options.length)));
  glDavadur.setAttribute('aria-label', gt.davadurName);
  glDavadur.title = gt.davadurTipp;
  const glDatei = element('span', { className: 'erklaerung' }, gt.keineDatei);
  glDatei.setAttribute('role', 'status');
  const glExakt = erklaerung();
  const glLaeufe = erklaerung();
  const glKondition = element('p', { className: 'erklaerung fett' });
  const glResiduen = neueTabelle(gt.residuen);
  const glLoesung = neueTabelle(gt.loesung);
  const glPivots = element('div', { className: 'pivots' });
  // Busy while the comparison runs (no steps to count here).
  const glBalken = element('progress');
  glBalken.setAttribute('aria-label', gt.fortschritt);
  glBalken.hidden = true;
  gl.append(
    element(
      'div',
      { className: 'zeile' },
      glOeffnen,
      glWahl,
      ' ',
      beschriftet('Beispiele', glBeispiele, 'glBeispiele'),
      ' ',
      glDavadur,
      ' ',
      glDatei,
      ' ',
      glBalken,
    ),
    glExakt,
    glLaeufe,
    glKondition,
    rollbar(glResiduen, true),
    rollbar(glLoesung),
    glPivots,
    erklaerung(gt.erklaerung),
  );
  // The comparison of the system the module holds (a file read or one of
  // Davadur's systems).
  // The comparison runs in a worker of its own, as on the desktop in the
  // background; a new system stops the one before.
  let glArbeiter: Worker | null = null;
  let glNr = 0;
  const vergleiche = async (datei: string, auftrag: Omit<Systemauftrag, 'nr'>) => {
    glDatei.textContent = datei;
    glExakt.textContent = gt.laeuft;
    glLaeufe.textContent = '';
    glKondition.textContent = '';
    fuelle(glResiduen, undefined);
    fuelle(glLoesung, undefined);
    glPivots.replaceChildren();
    gl.setAttribute('aria-busy', 'true');
    glBalken.hidden = false;
    glArbeiter?.terminate();
    const w = new Worker(new URL('./lupe_rechner.ts', import.meta.url), { type: 'module' });
    glArbeiter = w;
    const nr = ++glNr;
    let a: Antwort;
    try {
      a = await new Promise<Antwort>((fertig, fehlgeschlagen) => {
        w.onmessage = (e: MessageEvent<Systemantwort | Arbeiterfehler>) =>
          IstArbeiterfehler(e.data)
            ? fehlgeschlagen(new Error(e.data.arbeiterfehler))
            : fertig(JSON.parse(e.data.json) as Antwort);
        w.onerror = (e) => {
          e.preventDefault();
          fehlgeschlagen(new Error(e.message));
        };
        w.postMessage({ nr, ...auftrag } satisfies Systemauftrag);
      });
    } catch (fehler) {
      a = { fehler: gt.fehlgeschlagen + (fehler instanceof Error ? fehler.message : String(fehler)) };
    }
    if (nr !== glNr) return; // another system meanwhile
    w.terminate();
    glArbeiter = null;
    glBalken.hidden = true;
    gl.setAttribute('aria-busy', 'false');
    glExakt.textContent = String(a.exakt ?? a.fehler ?? '');
    glLaeufe.textContent = String(a.laeufe ?? '');
    glKondition.textContent = String(a.kondition ?? '');
    fuelle(glResiduen, a.residuen as Tabellendaten);
    fuelle(glLoesung, a.loesung as Tabellendaten);
    for (const p of (a.pivots as Tabellendaten[]) ?? []) {
      const t = neueTabelle(p.name);
      fuelle(t, p);
      glPivots.append(element('h2', {}, p.titel ?? ''), rollbar(t));
    }
  };
  const ladeSystem = async (name: string, inhalt: string) => {
    const gelesen = frage('LupeSystemLesen', inhalt, name);
    if (gelesen.meldung !== undefined || gelesen.fehler !== undefined) {
      await Meldungsbox(String(gelesen.titel ?? 'Stufenform'), String(gelesen.meldung ?? gelesen.fehler));
      return;
    }
    await vergleiche(String(gelesen.datei), { inhalt });
  };
  const zeigeDavadurSystem = async (eintrag: number) => {
    const a = frage('LupeDavadurSystem', eintrag);
    glDavadur.selectedIndex = 0;
    if (a.datei) await vergleiche(String(a.datei), { eintrag });
  };
  glDavadur.addEventListener('change', () => void zeigeDavadurSystem(glDavadur.selectedIndex));
  glOeffnen.addEventListener('click', () => glWahl.click());
  glWahl.addEventListener('change', async () => {
    const datei = glWahl.files?.[0];
    glWahl.value = '';
    if (datei) await ladeSystem(datei.name, await datei.slice(0, kMaxLesen).text());
  });
  glBeispiele.addEventListener('change', async () => {
    const b = beispiele.find((x) => x.adresse === glBeispiele.value);
    glBeispiele.selectedIndex = 0;
    if (!b) return;
    const abruf = await fetch(b.adresse);
    if (!abruf.ok) await Meldungsbox('Fehler', `Die Beispieldatei ${b.name} konnte nicht geladen werden (${abruf.status}).`);
    else await ladeSystem(b.name, await abruf.text());
  });

  // ---- Ausdruck (lupe_ausdruck.ts)
  const ausdruck = BaueAusdruck(tafeln.get('ausdruck')!, {
    ...{ rufe: frage, trenner, element, beschriftet, fuelle, neueTabelle, rollbar, erklaerung, neuerPlot, zeichne },
    zeigeInBitansicht: (text) => {
      zeigeBits(frage('LupeBitansicht', text, baFormat.selectedIndex, 1));
      waehle('bitansicht');
    },
  });

  // ---- The tabs
  let aktiv: Thema = 'bitansicht';
  let nsGezeigt = false;
  const waehle = (gewaehlt: Thema, fokus = false) => {
    aktiv = gewaehlt;
    for (const [t, r] of reiter) {
      const an = t === gewaehlt;
      r.setAttribute('aria-selected', String(an));
      r.tabIndex = an ? 0 : -1;
      tafeln.get(t)!.hidden = !an;
    }
    if (fokus) reiter.get(gewaehlt)!.focus();
    if (gewaehlt === 'testpolynom') zeigeTestpolynom();
    if (gewaehlt === 'ausdruck') ausdruck.zeige();
    if (gewaehlt === 'summen') {
      if (suGefuellt) zeigeZahlen();
      else erzeuge();
    }
    if (gewaehlt === 'nullstellen' && !nsGezeigt) {
      // First shown: the Single scan takes a moment only and starts at
      // once, as on the desktop (unless reports came from Davadur).
      nsGezeigt = true;
      zeigeNullstellen(frage('LupeNullstellen', nsGewaehlt));
      if (!nsZaehlung.textContent && nsGewaehlt === 0) void starte(0);
    }
    zeichneSichtbare();
  };
  for (const [t, r] of reiter) r.addEventListener('click', () => waehle(t));
  leiste.addEventListener('keydown', (e) => {
    const i = kThemen.indexOf(aktiv);
    const n = kThemen.length;
    const ziel =
      e.key === 'ArrowRight' ? (i + 1) % n : e.key === 'ArrowLeft' ? (i + n - 1) % n : e.key === 'Home' ? 0 : e.key === 'End' ? n - 1 : -1;
    if (ziel < 0) return;
    e.preventDefault();
    waehle(kThemen[ziel], true);
  });

  // What another page handed over (F12), and the tab the address names.
  const uebernimm = async (auftrag: Lupenauftrag | null) => {
    if (!auftrag) return;
    const abgelehnt = (meldung: string) => {
      waehle('bitansicht');
      void Meldungsbox('Genauigkeitslupe', `${meldung} Die Lupe zeigt ihren ersten Reiter.`, 'warnung');
    };
    if (auftrag.meldung) return abgelehnt(auftrag.meldung);
    const d = auftrag.daten;
    // What the module would refuse or misread: more numbers than Vudari's
    // count rule admits (it lowers a larger count to its limit), reports
    // that are no whole number of reports.
    if (d?.art === 'summen') {
      const n = d.zahlen.split('\n').filter((z) => z !== '').length;
      if (Rufe(m, 'LupeAnzahl', String(n)) < n) return abgelehnt(`Vudari erzeugt höchstens 100000 Zahlen, hier sind es ${n}.`);
    }
    if (d?.art === 'nullstellen' && (d.meldungen.length / 2) % Rufe(m, 'LupeMeldungGroesse') !== 0)
      return abgelehnt(texte.lupe.meldungenUnvollstaendig);
    if (d?.art === 'ausloeschung') {
      auGenauigkeit.selectedIndex = Math.min(2, Math.max(0, d.genauigkeit));
      auPaar.selectedIndex = Math.min(7, Math.max(1, d.paar)) - 1;
      zeigeSpur();
    } else if (d?.art === 'summen') {
      const a = frage('LupeSummenAusVudari', d.zahlen);
      if (a.fehler !== undefined) return abgelehnt(String(a.fehler));
      zeigeSummen(a);
    } else if (d?.art === 'nullstellen') {
      if (abbrechen) abbrechen();
      const bytes = AusHex(d.meldungen);
      const adresse = Rufe(m, 'malloc', Math.max(1, bytes.length));
      m.HEAPU8.set(bytes, adresse);
      try {
        nsGewaehlt = Math.min(2, Math.max(0, d.genauigkeit));
        nsGenauigkeit.selectedIndex = nsGewaehlt;
        zeigeNullstellen(
          JSON.parse(TextBei(m, Rufe(m, 'LupeUebernimmMeldungen', nsGewaehlt, adresse, bytes.length))) as Antwort,
        );
      } finally {
        Rufe(m, 'free', adresse);
      }
    } else if (d?.art === 'gleichungen') {
      waehle('gleichungssysteme');
      await ladeSystem(d.name, d.inhalt);
    } else if (d?.art === 'davadursystem') {
      waehle('gleichungssysteme');
      await zeigeDavadurSystem(d.eintrag);
    }
    if (kThemen.includes(auftrag.thema)) waehle(auftrag.thema);
  };
  window.addEventListener('hashchange', () => void uebernimm(NimmAuftrag(location.hash)));
  waehle('bitansicht');
  await uebernimm(NimmAuftrag(location.hash));
  ort.dataset.bereit = 'ja';
}
