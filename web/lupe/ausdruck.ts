// The Lupe's tab "Ausdruck" on the page: a student's expression (and a
// rewrite beside it) in binary16, Single, Double and Extended against its
// exact value, as the desktop's tab shows it. Every text, table and plot
// series comes from the expression lab in the Lupe's module
// (web/wasm/ausdruck_seite.cpp); the sweep over a range runs in a Web
// Worker (ausdruck_rechner.ts) with a progress bar, "Abbrechen" ends it.
// The fields live in the address's fragment (lupe/#ausdruck&ausdruck=…&x=…),
// so a link shows the same view.
import { LupeAusdruckTexte, LupeAusdruckZeige, type Abtastantwort, type LupeModul } from '@browser/lupe_fassade';
import { Dezimaltrenner } from '../gemeinsam/fenster';
import { Fehlertext, Modulfehler, Versuche } from '../gemeinsam/fassade';
import { Bruecke, Gestoppt, kRuhezeit } from '../gemeinsam/bruecke';
import type { Ausdrucksrechner, Tastauftrag } from './ausdruck_rechner';
import rechnerAdresse from './ausdruck_rechner.ts?worker&url';
import { Absatz, Baue, Beschriftet, Fuelle, kUebersetzung, NeueTabelle, Plotflaeche, Rollbar, Steuerzeile } from './seitenhilfen';

// The fields as the fragment names them, in its order.
const kSchluessel = ['ausdruck', 'umformung', 'x', 'von', 'bis', 'proben', 'startwert'] as const;
type Feldname = (typeof kSchluessel)[number];
export const kThemaAusdruck = 'ausdruck';

// `zeigeInBitansicht`: a value of the tables in the Lupe's Bitansicht.
export function BaueAusdruck(
  tafel: HTMLElement,
  modul: LupeModul,
  zeigeInBitansicht: (text: string) => void,
): { Zeige(): void } {
  const texte = LupeAusdruckTexte(modul);
  const trenner = Dezimaltrenner();

  const feld = (schluessel: Feldname, breite: number, platzhalter = '') => {
    const e = Baue('input', {
      type: 'text',
      autocomplete: 'off',
      spellcheck: false,
      maxLength: texte.hoechstZeichen,
      size: breite,
      placeholder: platzhalter,
    });
    if (schluessel === 'proben' || schluessel === 'startwert') e.inputMode = 'numeric';
    return e;
  };
  const felder: Record<Feldname, HTMLInputElement> = {
    ausdruck: feld('ausdruck', 24),
    umformung: feld('umformung', 24, texte.umformungLeer),
    x: feld('x', 10),
    von: feld('von', 10),
    bis: feld('bis', 10),
    proben: feld('proben', 7),
    startwert: feld('startwert', 12, texte.startwertLeer),
  };
  felder.proben.value = String(texte.standardProben);
  const mit = (s: Feldname) => Beschriftet(texte.felder[s], felder[s], `EdAusdruck-${s}`);

  const beispiele = Baue('select');
  beispiele.add(new Option(texte.beispielWaehlen, ''));
  texte.beispiele.forEach((b, i) => beispiele.add(new Option(b.text, String(i))));
  const satz = Absatz();
  const knopf = (text: string) => Baue('button', { type: 'button', textContent: text });
  const rechnen = knopf(texte.knoepfe.rechnen);
  const abbrechen = knopf(texte.knoepfe.abbrechen);
  abbrechen.disabled = true;
  const link = knopf(texte.knoepfe.link);
  const balken = Baue('progress', { max: 1, value: 0 });
  balken.setAttribute('aria-label', texte.fortschritt);
  balken.hidden = true;
  const meldung = Baue('p', { className: 'meldungstext' });
  meldung.setAttribute('role', 'status');
  const hinweis = Absatz();
  hinweis.setAttribute('role', 'status');

  // The display of one expression: title, per-format table, trace, κ.
  const teile = [0, 1].map((i) => {
    const titel = Baue('h2', {}, texte.titel[i]);
    const formate = NeueTabelle(texte.formattabellen[i]);
    const spur = NeueTabelle(texte.spurtabellen[i]);
    const kondition = Absatz();
    const box = Baue('div', {}, titel, Rollbar(formate, true), Rollbar(spur), kondition);
    for (const t of [formate, spur]) {
      // A value in the Bitansicht: the result by its encoding, the
      // reference, a trace's exact and rounded values.
      const oeffne = (zelle: HTMLTableCellElement | null) => {
        if (!zelle) return;
        const spalte = Number(zelle.dataset.spalte);
        const zeile = zelle.parentElement as HTMLTableRowElement;
        const quelle = t === formate ? ({ 1: 2, 2: 2, 3: 3 } as Record<number, number>)[spalte] : spalte === 4 || spalte === 5 ? spalte : undefined;
        const text = quelle === undefined ? '' : (zeile.cells[quelle]?.textContent ?? '');
        if (text) zeigeInBitansicht(text);
      };
      t.addEventListener('dblclick', (e) => oeffne((e.target as HTMLElement).closest('td')));
      t.addEventListener('keydown', (e) => {
        if (e.key === 'Enter') oeffne((e.target as HTMLElement).closest('td'));
      });
    }
    return { box, formate, spur, kondition };
  });
  teile[1].box.hidden = true;
  const plot = new Plotflaeche();
  const bereich = Absatz();
  bereich.setAttribute('role', 'status');

  // The list as wide as its longest example, at most as wide as the tab.
  const beispielFeld = Beschriftet(texte.felder.beispiel, beispiele, 'cbAusdruckBeispiel');
  beispielFeld.style.maxWidth = '100%';
  beispiele.style.maxWidth = '100%';
  tafel.append(
    Steuerzeile(beispielFeld, satz),
    Steuerzeile(mit('ausdruck'), mit('x'), mit('umformung')),
    Steuerzeile(mit('von'), mit('bis'), mit('proben'), mit('startwert'), rechnen, abbrechen, link, balken),
    meldung,
    hinweis,
    teile[0].box,
    teile[1].box,
    plot.leinwand,
    bereich,
    Absatz(texte.erklaerung),
  );

  // ---- The sweep in a worker of its own; a new one or "Abbrechen" ends it.
  // The worker starts when the tab is shown, so that it waits with its
  // module loaded and its code warm; a finished sweep's worker stays for the
  // next one, until idle for the bridge's rest time; after a stopped or
  // failed sweep a new one starts at once. A failure while it waits shows
  // as the tab's message.
  const rechner: Bruecke<Ausdrucksrechner> = new Bruecke<Ausdrucksrechner>(rechnerAdresse, {
    modul: () => kUebersetzung.Jetzt(),
    ruhezeit: kRuhezeit,
    beiFehler: (fehler) => {
      rechner.Beende();
      meldung.textContent = fehler.message;
    },
  });
  let tastet = false;
  let lauf = 0;
  const stoppe = () => {
    if (tastet) rechner.Beende();
    tastet = false;
  };
  const laeuft = (an: boolean) => {
    abbrechen.disabled = !an;
    balken.hidden = !an;
    tafel.setAttribute('aria-busy', String(an));
  };
  const taste = async (auftrag: Omit<Tastauftrag, 'trenner'>) => {
    stoppe();
    const nr = ++lauf;
    bereich.textContent = texte.tastetAb;
    balken.value = 0;
    laeuft(true);
    tastet = true;
    let a: Abtastantwort | Modulfehler;
    try {
      a = await rechner.Rufe('taste', { trenner, ...auftrag }, (fertig, gesamt) => {
        if (nr !== lauf) return;
        balken.max = gesamt;
        balken.value = fertig;
      });
    } catch (fehler) {
      if (fehler instanceof Gestoppt) return; // stopped, or a newer sweep
      a = fehler instanceof Modulfehler ? fehler : new Modulfehler(Fehlertext(fehler));
    }
    if (nr !== lauf) return; // a newer sweep meanwhile
    tastet = false;
    laeuft(false);
    if (a instanceof Modulfehler || 'meldung' in a) {
      if (a instanceof Modulfehler) {
        rechner.Beende();
        rechner.Starte();
      }
      bereich.textContent = '';
      meldung.textContent = a instanceof Modulfehler ? a.message : a.meldung;
      return;
    }
    bereich.textContent = a.zeilen.join('\n');
    plot.Zeichne(a.plot);
  };
  abbrechen.addEventListener('click', () => {
    if (!tastet) return;
    ++lauf;
    stoppe();
    laeuft(false);
    rechner.Starte();
    bereich.textContent = texte.abgebrochen;
  });

  // ---- The fragment: the fields, written on "Rechnen", read from a link.
  let gelesen = '';
  const adresse = () => {
    const p = new URLSearchParams();
    for (const s of kSchluessel) if (felder[s].value.trim() !== '') p.set(s, felder[s].value);
    return `#${kThemaAusdruck}&${p.toString()}`;
  };
  const schreibeAdresse = () => {
    gelesen = adresse();
    if (location.hash !== gelesen) history.replaceState(null, '', gelesen);
  };
  // The fields a fragment of this tab names (the others empty, the samples
  // at their default); false for any other fragment.
  const liesAdresse = (): boolean => {
    const hash = location.hash;
    if (hash === gelesen || !hash.startsWith(`#${kThemaAusdruck}&`)) return false;
    gelesen = hash;
    const p = new URLSearchParams(hash.slice(kThemaAusdruck.length + 2));
    for (const s of kSchluessel) felder[s].value = p.get(s) ?? (s === 'proben' ? String(texte.standardProben) : '');
    beispiele.selectedIndex = 0;
    satz.textContent = '';
    return true;
  };

  // ---- "Rechnen": the display at x of both expressions, then the sweep.
  const rechne = () => {
    stoppe();
    laeuft(false);
    ++lauf;
    meldung.textContent = '';
    hinweis.textContent = '';
    bereich.textContent = '';
    plot.Zeichne(null);
    schreibeAdresse();
    const zwei = felder.umformung.value.trim() !== '';
    teile[1].box.hidden = !zwei;
    for (const t of teile) {
      Fuelle(t.formate, undefined);
      Fuelle(t.spur, undefined);
      t.kondition.textContent = '';
    }
    const texteDerAusdruecke = [felder.ausdruck.value, felder.umformung.value];
    for (let i = 0; i < (zwei ? 2 : 1); i++) {
      const a = Versuche(() => LupeAusdruckZeige(modul, texteDerAusdruecke[i], felder.x.value, i));
      if (a instanceof Modulfehler || 'meldung' in a) {
        meldung.textContent = a instanceof Modulfehler ? a.message : a.meldung;
        return;
      }
      if (!('formate' in a)) continue;
      Fuelle(teile[i].formate, a.formate);
      Fuelle(teile[i].spur, a.spur);
      teile[i].kondition.textContent = a.kondition;
    }
    if (felder.von.value.trim() === '' && felder.bis.value.trim() === '') return;
    void taste({
      ausdruck: felder.ausdruck.value,
      umformung: felder.umformung.value,
      von: felder.von.value,
      bis: felder.bis.value,
      proben: felder.proben.value,
      startwert: felder.startwert.value,
    });
  };
  rechnen.addEventListener('click', rechne);
  for (const f of Object.values(felder))
    f.addEventListener('keydown', (e) => {
      if (e.key === 'Enter') rechne();
    });
  beispiele.addEventListener('change', () => {
    const b = texte.beispiele[Number(beispiele.value)];
    if (beispiele.value === '' || !b) return;
    satz.textContent = b.satz;
    felder.ausdruck.value = b.ausdruck;
    felder.umformung.value = b.umformung;
    felder.x.value = b.x;
    felder.von.value = b.von;
    felder.bis.value = b.bis;
    rechne();
  });
  link.addEventListener('click', async () => {
    schreibeAdresse();
    try {
      await navigator.clipboard.writeText(location.href);
      hinweis.textContent = texte.linkKopiert;
    } catch {
      hinweis.textContent = texte.linkNichtKopiert;
    }
  });

  // A link's fields, when the tab is shown or the fragment changes.
  const zeige = () => {
    rechner.Starte();
    if (liesAdresse()) rechne();
  };
  window.addEventListener('hashchange', zeige);
  return { Zeige: zeige };
}
