// The Genauigkeitslupe as a page: its seven tabs (Testpolynom, Auslöschung,
// Bitansicht, Nullstellen, Summen, Gleichungssysteme, Ausdruck) over its own
// logic in WebAssembly (lupe/logik through web/wasm/lupe_seite.cpp), which
// hands each tab its texts, tables and plot series as JSON. Tables are
// <table>s with the desktop's column headers, plots a <canvas>
// (plot.ts). The root scan's blocks are computed by Web Workers, as
// many as the browser has cores (at most 8), and replayed in block order.
// The address names the tab (lupe/#nullstellen) and what another page
// handed over by F12 (lupenlink.ts).
import fabrik from '@browser/lupe.js';
import { Dezimaltrenner, LadeModul, Meldungsbox } from '../gemeinsam/fenster';
import { Rufe, TextBei, type Modul } from '../gemeinsam/modul';
import { RegistriereOffline } from '../gemeinsam/offline';
import { ZeichnePlot, type Plotdaten } from './plot';
import { AusHex, NimmAuftrag, type Lupenauftrag, type Thema } from '../gemeinsam/lupenlink';
import { VerteileBloecke } from '../gemeinsam/bloecke';
import type { Systemantwort, Systemauftrag } from './rechner';
import { IstArbeiterfehler, type Arbeiterfehler } from '../gemeinsam/arbeiterfehler';
import { FangeFehler } from '../gemeinsam/fehler';
import { BaueAusdruck } from './ausdruck';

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

const kThemen: { thema: Thema; titel: string }[] = [
  { thema: 'testpolynom', titel: 'Testpolynom' },
  { thema: 'ausloeschung', titel: 'Auslöschung' },
  { thema: 'bitansicht', titel: 'Bitansicht' },
  { thema: 'nullstellen', titel: 'Nullstellen' },
  { thema: 'summen', titel: 'Summen' },
  { thema: 'gleichungssysteme', titel: 'Gleichungssysteme' },
  { thema: 'ausdruck', titel: 'Ausdruck' },
];
const kGenauigkeiten = ['Single', 'Double', 'Extended'];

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

function genauigkeitswahl(): HTMLSelectElement {
  const w = element('select');
  kGenauigkeiten.forEach((n, i) => w.add(new Option(n, String(i))));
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
  document.title = 'Genauigkeitslupe';
  const trenner = Dezimaltrenner();

  // The tab bar and its panels.
  const leiste = element('div', { className: 'reiter' });
  leiste.setAttribute('role', 'tablist');
  leiste.setAttribute('aria-label', 'Genauigkeitslupe');
  const reiter = new Map<Thema, HTMLButtonElement>();
  const tafeln = new Map<Thema, HTMLElement>();
  for (const { thema: kennung, titel } of kThemen) {
    const r = element('button', { type: 'button', id: `reiter-${kennung}`, textContent: titel });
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
  ort.append(element('h1', {}, 'Genauigkeitslupe'), leiste, ...tafeln.values());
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

  // A tab's fixed explanation, by its place in the module's tab order.
  const modulErklaerung = (reiter: number) => String(frage('LupeErklaerung', reiter).erklaerung ?? '');

  // ---- Testpolynom
  const tp = tafeln.get('testpolynom')!;
  const tpTabelle = neueTabelle();
  const tpPlot = neuerPlot();
  const tpExakt = erklaerung();
  const tpWarum = erklaerung();
  tp.append(
    tpExakt,
    element('div', { className: 'teiler' }, rollbar(tpTabelle), tpPlot.leinwand),
    erklaerung(modulErklaerung(0)),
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
  const baZahl = element('input', {
    type: 'text',
    placeholder: 'zum Beispiel 0,1   1/3   inf   nan   0x3DCCCCCD',
    autocomplete: 'off',
    spellcheck: false,
    // Room for every digit of an exact Extended value (about 16500), no more.
    maxLength: 20000,
  });
  baZahl.title = 'Dezimalzahl, Bruch wie 1/3, inf, -inf, nan oder eine Kodierung 0x… mit 4, 8, 16 oder 20 Hexziffern';
  const baZeigen = element('button', { type: 'button', textContent: 'Zeigen' });
  const baFormat = element('select');
  for (const n of ['Single', 'Double', 'Extended', 'binary16']) baFormat.add(new Option(n, String(baFormat.options.length)));
  const baDarunter = element('button', { type: 'button', textContent: '◀ Nächstkleinere' });
  const baDarueber = element('button', { type: 'button', textContent: 'Nächstgrößere ▶' });
  const baBits = element('div', { className: 'bits' });
  baBits.setAttribute('role', 'group');
  baBits.setAttribute('aria-label', 'Bits, ein Klick kippt ein Bit');
  const baStrahl = erklaerung();
  const baMeldung = element('p', { className: 'meldungstext' });
  baMeldung.setAttribute('role', 'status');
  const baQuelle = erklaerung();
  const baTabelle = neueTabelle();
  ba.append(
    element('div', { className: 'zeile' }, beschriftet('Zahl:', baZahl, 'EdZahl'), ' ', baZeigen),
    element('div', { className: 'zeile' }, beschriftet('Format:', baFormat, 'cbFormat'), ' ', baDarunter, ' ', baDarueber),
    baBits,
    baStrahl,
    baMeldung,
    baQuelle,
    rollbar(baTabelle),
    erklaerung(
      'Bits: Vorzeichen rot, Exponent grün, Ganzzahlbit (nur Extended speichert es) orange, Signifikand blau; ein ' +
        'Klick kippt ein Bit. Zahlenstrahl: der gespeicherte Wert, seine Nachbarn und die Mitten dazwischen, an ' +
        'denen die Rundung wechselt.\nExakter Wert: der gespeicherte Binärwert, Ziffer für Ziffer exakt.\nulp: ' +
        'Abstand zweier benachbarter Zahlen des Formats an dieser Stelle.\nDifferenz: gespeicherte Zahl minus ' +
        'Eingabe, exakt für die dezimale Eingabe bzw. den übernommenen Wert. Ein Gleichstand liegt genau in der ' +
        'Mitte zweier Nachbarn und wird zur Zahl mit gerader letzter Stelle gerundet.\nExtended speichert das ' +
        'Ganzzahlbit des Signifikanden ausdrücklich, Single, Double und binary16 (IEEE 754, 16 Bit) nicht.',
    ),
  );
  baZahl.value = TextBei(m, Rufe(m, 'LupeMitTrenner', '0,1'));
  let baText = '';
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
    baText = String(a.text ?? '');
    baZahl.value = baText;
    fuelle(baTabelle, a.tabelle as Tabellendaten);
    for (const zeile of [0, 1, 3, 4, 5]) baTabelle.tBodies[0]?.rows[zeile]?.classList.add('fest');
    zeigeFormat(a);
  };
  const baKlick = () => {
    // The value shown, unchanged in the field: shown again exactly.
    if (baText && baZahl.value === baText) return;
    zeigeBits(frage('LupeBitansicht', baZahl.value, baFormat.selectedIndex));
  };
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
  const auGenauigkeit = genauigkeitswahl();
  const auPaar = element('select');
  for (const p of (frage('LupePaare').paare as string[]) ?? []) auPaar.add(new Option(p, String(auPaar.options.length + 1)));
  const auOperanden = erklaerung();
  const auEnde = element('p', { className: 'erklaerung fett' });
  const auTabelle = neueTabelle();
  au.append(
    element(
      'div',
      { className: 'zeile' },
      beschriftet('Genauigkeit:', auGenauigkeit, 'cbGenauigkeit'),
      ' ',
      beschriftet('Paar:', auPaar, 'cbPaar'),
    ),
    auOperanden,
    auEnde,
    rollbar(auTabelle),
    erklaerung(modulErklaerung(1)),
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
  const nsGenauigkeit = genauigkeitswahl();
  const nsKnopf = element('button', { type: 'button', textContent: 'Suche starten' });
  const nsBalken = element('progress', { max: 100, value: 0 });
  nsBalken.setAttribute('aria-label', 'Fortschritt der Suche');
  const nsPolynom = erklaerung();
  const nsStatus = element('p', { className: 'erklaerung' });
  nsStatus.setAttribute('role', 'status');
  const nsZaehlung = element('p', { className: 'erklaerung fett' });
  const nsTabelle = neueTabelle('Gemeldete Vorzeichenwechsel');
  const nsPlot = neuerPlot();
  const nsWarum = erklaerung();
  ns.append(
    element('div', { className: 'zeile' }, beschriftet('Genauigkeit:', nsGenauigkeit, 'cbNullstellenGenauigkeit'), ' ', nsKnopf, ' ', nsBalken),
    nsPolynom,
    nsStatus,
    nsZaehlung,
    rollbar(nsTabelle, true),
    nsPlot.leinwand,
    nsWarum,
    erklaerung(modulErklaerung(3)),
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
    nsKnopf.textContent = laeuft ? 'Abbrechen' : 'Suche starten';
    nsGenauigkeit.disabled = laeuft;
    nsBalken.value = 0;
    ns.setAttribute('aria-busy', String(laeuft));
  };
  const suche = (g: number): Promise<'fertig' | 'abgebrochen'> => {
    const bloecke = Rufe(m, 'LupeSucheBeginne', g);
    // The scan's workers, each with its own module's memory, for this scan only.
    const arbeiter = Array.from(
      { length: anzahlArbeiter },
      () => new Worker(new URL('./rechner.ts', import.meta.url), { type: 'module' }),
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
    nsStatus.textContent = `Die Suche in ${kGenauigkeiten[g]} läuft …`;
    const beginn = performance.now();
    try {
      const ergebnis = await suche(g);
      if (ergebnis === 'abgebrochen') {
        nsStatus.textContent = `Die Suche in ${kGenauigkeiten[g]} wurde abgebrochen.`;
        return;
      }
      const a = frage('LupeSucheEnde');
      ns.dataset.suchzeit = String(performance.now() - beginn);
      if (nsGewaehlt === g) zeigeNullstellen(a);
    } catch (fehler) {
      nsStatus.textContent = `Die Suche in ${kGenauigkeiten[g]} ist fehlgeschlagen: ${
        fehler instanceof Error ? fehler.message : String(fehler)
      }`;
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
  const suAnzahl = element('input', { type: 'text', inputMode: 'numeric', value: '10000', autocomplete: 'off', maxLength: 256 });
  suAnzahl.title = '10 bis 100000, wie das Anzahlfeld in Vudari';
  // A start value has at most 19 digits.
  const suStart = element('input', {
    type: 'text',
    inputMode: 'numeric',
    placeholder: 'leer: jedes Mal neu',
    autocomplete: 'off',
    maxLength: 19,
  });
  const suErzeugen = element('button', { type: 'button', textContent: 'Erzeugen' });
  const suQuelle = element('span', { className: 'erklaerung' });
  const suGenauigkeit = genauigkeitswahl();
  const suTabelle = neueTabelle();
  const suPlot = neuerPlot();
  const suNullen = erklaerung();
  // The summed numbers as each precision stores them: only the rows in view
  // are made (100000 rows cost nothing until scrolled to).
  const suZahlen = neueTabelle('Die summierten Zahlen');
  const suListe = rollbar(suZahlen, true);
  const kZeilenhoehe = 20;
  let suZahlenAnzahl = 0;
  const zeigeZahlen = () => {
    const kopf = suZahlen.tHead ?? suZahlen.createTHead();
    if (!kopf.rows.length) {
      const z = kopf.insertRow();
      for (const k of ['Nr.', 'Extended', 'Double', 'Single']) z.append(element('th', { scope: 'col' }, k));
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
      beschriftet('Anzahl:', suAnzahl, 'EdAnzahl'),
      ' ',
      beschriftet('Startwert:', suStart, 'EdStartwert'),
      ' ',
      suErzeugen,
      ' ',
      suQuelle,
      ' ',
      beschriftet('Diagramm für:', suGenauigkeit, 'cbDiagramm'),
    ),
    rollbar(suTabelle),
    suPlot.leinwand,
    suNullen,
    suListe,
    erklaerung(modulErklaerung(4)),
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
  const glOeffnen = element('button', { type: 'button', textContent: 'Öffnen …' });
  const glWahl = element('input', { type: 'file', accept: '.dat,text/plain' });
  glWahl.hidden = true;
  const glBeispiele = element('select');
  glBeispiele.add(new Option('– Beispieldatei öffnen –', ''));
  for (const b of beispiele) glBeispiele.add(new Option(b.name, b.adresse));
  const glDavadur = element('select');
  glDavadur.add(new Option('Beispiel aus Davadur …', '0'));
  for (const t of (frage('LupeDavadurSysteme').systeme as string[]) ?? []) glDavadur.add(new Option(t, String(glDavadur.options.length)));
  glDavadur.setAttribute('aria-label', 'Beispiele aus Davadur');
  glDavadur.title = 'Davadurs 2×2-Systeme; F12 in Davadur zeigt das dort gewählte';
  const glDatei = element(
    'span',
    { className: 'erklaerung' },
    'Keine Datei geöffnet. F12 in Stufenform übernimmt dessen Datei.',
  );
  glDatei.setAttribute('role', 'status');
  const glExakt = erklaerung();
  const glLaeufe = erklaerung();
  const glKondition = element('p', { className: 'erklaerung fett' });
  const glResiduen = neueTabelle('Fehler und Residuum jeder Variante');
  const glLoesung = neueTabelle('Exakte und berechnete Lösung');
  const glPivots = element('div', { className: 'pivots' });
  // Busy while the comparison runs (no steps to count here).
  const glBalken = element('progress');
  glBalken.setAttribute('aria-label', 'Fortschritt des Vergleichs');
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
    erklaerung(modulErklaerung(5)),
  );
  // The comparison of the system the module holds (a file read or one of
  // Davadur's systems).
  // The comparison runs in a worker of its own, as on the desktop in the
  // background; a new system stops the one before.
  let glArbeiter: Worker | null = null;
  let glNr = 0;
  const vergleiche = async (datei: string, auftrag: Omit<Systemauftrag, 'nr'>) => {
    glDatei.textContent = datei;
    glExakt.textContent = 'Die exakte Lösung und die Läufe werden berechnet …';
    glLaeufe.textContent = '';
    glKondition.textContent = '';
    fuelle(glResiduen, undefined);
    fuelle(glLoesung, undefined);
    glPivots.replaceChildren();
    gl.setAttribute('aria-busy', 'true');
    glBalken.hidden = false;
    glArbeiter?.terminate();
    const w = new Worker(new URL('./rechner.ts', import.meta.url), { type: 'module' });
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
      a = { fehler: `Die Rechnung ist fehlgeschlagen: ${fehler instanceof Error ? fehler.message : String(fehler)}` };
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

  // ---- Ausdruck (ausdruck.ts)
  const ausdruck = BaueAusdruck(tafeln.get('ausdruck')!, {
    ...{ rufe: frage, trenner, element, beschriftet, fuelle, neueTabelle, rollbar, erklaerung, neuerPlot, zeichne },
    zeigeInBitansicht: (text) => {
      zeigeBits(frage('LupeBitansicht', text, baFormat.selectedIndex));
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
    const i = kThemen.findIndex((k) => k.thema === aktiv);
    const n = kThemen.length;
    const ziel =
      e.key === 'ArrowRight' ? (i + 1) % n : e.key === 'ArrowLeft' ? (i + n - 1) % n : e.key === 'Home' ? 0 : e.key === 'End' ? n - 1 : -1;
    if (ziel < 0) return;
    e.preventDefault();
    waehle(kThemen[ziel].thema, true);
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
      return abgelehnt('Die Meldungen aus Davadur sind unvollständig.');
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
    if (kThemen.some((k) => k.thema === auftrag.thema)) waehle(auftrag.thema);
  };
  window.addEventListener('hashchange', () => void uebernimm(NimmAuftrag(location.hash)));
  waehle('bitansicht');
  await uebernimm(NimmAuftrag(location.hash));
  ort.dataset.bereit = 'ja';
}
