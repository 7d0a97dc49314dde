// The Lupe's tab "Nullstellen" on the page (TabNullstellen on the desktop):
// every sign change of Davadur's root scan judged by the exact P, and the
// plot around the one chosen. The scan's blocks are computed by the pool of
// Web Workers (gemeinsam/bloecke.ts, worker rechner.ts) and replayed in
// block order into the page's module; "Abbrechen" ends the workers.
import {
  LupeExakt,
  LupeNimm,
  LupeNullstellen,
  LupePosition,
  LupeSucheBeginne,
  LupeSucheEnde,
  LupeUebernimmMeldungen,
  LupeUmgebung,
  type LupeModul,
  type Lupentexte,
  type Nullstellenanzeige,
} from '@browser/lupe_fassade';
import { Fehlertext, Modulfehler, Versuche } from '../gemeinsam/fassade';
import { Arbeiterzahl, Blockpool } from '../gemeinsam/bloecke';
import rechnerAdresse from './rechner.ts?worker&url';
import {
  Absatz,
  Baue,
  Beschriftet,
  Fuelle,
  Genauigkeitswahl,
  kUebersetzung,
  NeueTabelle,
  Plotflaeche,
  Rollbar,
  Steuerzeile,
} from './seitenhilfen';

export interface Nullstellenreiter {
  // The tab shown for the first time: the Single scan starts at once, as on
  // the desktop (unless reports came from Davadur).
  ZeigeErstmals(): void;
  // Davadur's reports of its scan in g (DavadurMeldungen's bytes); the
  // module's reason when it refuses them.
  Uebernimm(g: number, meldungen: Uint8Array): string | undefined;
}

export function BaueNullstellen(tafel: HTMLElement, modul: LupeModul, texte: Lupentexte): Nullstellenreiter {
  const nt = texte.nullstellen;
  const genauigkeit = Genauigkeitswahl(texte.lupe.genauigkeiten);
  const knopf = Baue('button', { type: 'button', textContent: nt.starten });
  const balken = Baue('progress', { max: 100, value: 0 });
  balken.setAttribute('aria-label', nt.fortschritt);
  const polynom = Absatz();
  const status = Baue('p', { className: 'erklaerung' });
  status.setAttribute('role', 'status');
  const zaehlung = Baue('p', { className: 'erklaerung fett' });
  const tabelle = NeueTabelle(nt.tabelle);
  const plot = new Plotflaeche();
  const warum = Absatz();
  tafel.append(
    Steuerzeile(Beschriftet(texte.lupe.genauigkeit, genauigkeit, 'cbNullstellenGenauigkeit'), knopf, balken),
    polynom,
    status,
    zaehlung,
    Rollbar(tabelle, true),
    plot.leinwand,
    warum,
    Absatz(nt.erklaerung),
  );
  let gewaehlt = 0;
  const zeige = (a: Nullstellenanzeige | Modulfehler) => {
    const fehler = a instanceof Modulfehler;
    polynom.textContent = fehler ? '' : a.polynom;
    warum.textContent = fehler ? '' : a.warum;
    status.textContent = fehler ? a.message : a.status;
    zaehlung.textContent = fehler ? '' : (a.zaehlung ?? '');
    Fuelle(tabelle, fehler ? undefined : a.tabelle);
    plot.Zeichne(null);
    const zeilen = tabelle.tBodies[0]?.rows ?? [];
    for (const z of zeilen) {
      z.tabIndex = -1;
      z.addEventListener('click', () => waehleWechsel(z.sectionRowIndex));
      z.addEventListener('focus', () => waehleWechsel(z.sectionRowIndex));
    }
    if (zeilen.length) waehleWechsel(0);
  };
  const waehleWechsel = (zeile: number) => {
    for (const z of tabelle.tBodies[0]?.rows ?? []) z.setAttribute('aria-selected', String(z.sectionRowIndex === zeile));
    const a = Versuche(() => LupeUmgebung(modul, gewaehlt, zeile));
    plot.Zeichne(!(a instanceof Modulfehler) && 'plot' in a ? a.plot : null);
  };
  genauigkeit.addEventListener('change', () => {
    gewaehlt = genauigkeit.selectedIndex;
    zeige(Versuche(() => LupeNullstellen(modul, gewaehlt)));
  });
  tabelle.addEventListener('keydown', (e) => {
    const z = (e.target as HTMLElement).closest('tr');
    if (!z || z.parentElement?.tagName !== 'TBODY') return;
    const n = z.sectionRowIndex + (e.key === 'ArrowDown' ? 1 : e.key === 'ArrowUp' ? -1 : 0);
    const ziel = tabelle.tBodies[0].rows[n];
    if (ziel && ziel !== z) {
      e.preventDefault();
      ziel.focus();
    }
  });

  // The scan: each worker's share of the blocks asked for at once, replayed
  // in order as they arrive; "Abbrechen" ends the workers. The module is
  // compiled here once, from the first scan on; the workers of a later scan
  // get it and only instantiate it (those of the first load their own).
  // Each phase ends with a mark (performance.mark) for the benchmark, the
  // first with the number of workers, the judgement's with the count of
  // exactly evaluated steps.
  const pool = new Blockpool(rechnerAdresse, { modul: () => kUebersetzung.Jetzt() });
  let laeuft = false;
  // Counts the scans begun and the reports taken over: a scan ended by a
  // takeover leaves the status to the reports shown.
  let auftrag = 0;
  const setzeLaeuft = (an: boolean) => {
    laeuft = an;
    knopf.textContent = an ? nt.abbrechen : nt.starten;
    genauigkeit.disabled = an;
    balken.value = 0;
    tafel.setAttribute('aria-busy', String(an));
  };
  const suche = async (g: number): Promise<'fertig' | 'abgebrochen'> => {
    performance.mark('lupe:suche', { detail: { arbeiter: Arbeiterzahl() } });
    // Compiled from the first scan on, also the Single scan, which has no
    // blocks: the workers of the next take it.
    void kUebersetzung.Warte();
    const bloecke = LupeSucheBeginne(modul, g);
    const ganz = await pool.Verteile({
      g,
      bloecke,
      nimm: (bytes) => LupeNimm(modul, bytes),
      nachBlock: (abgespielt) => {
        balken.value = LupePosition(modul);
        if (abgespielt === 1) performance.mark('lupe:erster-block');
      },
    });
    return ganz ? 'fertig' : 'abgebrochen';
  };
  const starte = async (g: number) => {
    const mein = ++auftrag;
    gewaehlt = g;
    genauigkeit.selectedIndex = g;
    setzeLaeuft(true);
    status.textContent = nt.laeuft[g];
    const beginn = performance.now();
    try {
      const ergebnis = await suche(g);
      if (ergebnis === 'abgebrochen') {
        if (mein === auftrag) status.textContent = nt.abgebrochen[g];
        return;
      }
      performance.mark('lupe:bloecke');
      const a = Versuche(() => LupeSucheEnde(modul));
      performance.mark('lupe:urteil', { detail: { exakt: LupeExakt(modul) } });
      tafel.dataset.suchzeit = String(performance.now() - beginn);
      if (gewaehlt === g) zeige(a);
      performance.mark('lupe:ende');
    } catch (fehler) {
      status.textContent = nt.fehlgeschlagen[g] + Fehlertext(fehler);
    } finally {
      setzeLaeuft(false);
    }
  };
  knopf.addEventListener('click', () => {
    if (laeuft) pool.Beende();
    else void starte(genauigkeit.selectedIndex);
  });

  return {
    ZeigeErstmals() {
      zeige(Versuche(() => LupeNullstellen(modul, gewaehlt)));
      if (!zaehlung.textContent && gewaehlt === 0) void starte(0);
    },
    Uebernimm(g: number, meldungen: Uint8Array) {
      const gw = Math.min(2, Math.max(0, g));
      const a = Versuche(() => LupeUebernimmMeldungen(modul, gw, meldungen));
      if (a instanceof Modulfehler) return a.message;
      ++auftrag;
      pool.Beende();
      gewaehlt = gw;
      genauigkeit.selectedIndex = gewaehlt;
      zeige(a);
      return undefined;
    },
  };
}
