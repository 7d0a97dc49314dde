// Davadur's window as a page: the example list, the three precision
// buttons, the memo and the progress bar. The examples run in the page's
// copy of the WebAssembly module (davadur/logik); a root scan's blocks are
// computed by the pool of Web Workers (gemeinsam/bloecke.ts) and replayed in
// block order, so the memo and the progress bar show what one loop gives.
import {
  DavadurBeispiel,
  DavadurEintraege,
  DavadurExakt,
  DavadurFensterplan,
  DavadurFilterdaten,
  DavadurMeldungen,
  DavadurNeueZeilen,
  DavadurNimm,
  DavadurPositionen,
  DavadurSucheBeginne,
  DavadurSucheEnde,
  DavadurTrenner,
  LadeDavadurModul,
  type DavadurModul,
} from '@browser/davadur_fassade';
import wasmAdresse from '@browser/davadur.wasm?url';
import { AusPlan, BaueFenster, Dezimaltrenner, Meldungsbox, LadeModul } from '../gemeinsam/fenster';
import { AlsHex } from '../gemeinsam/lupenlink';
import { Arbeiterzahl, Blockpool } from '../gemeinsam/bloecke';
import { Fehlertext } from '../gemeinsam/fassade';
import { kRuhezeit, Uebersetzung } from '../gemeinsam/bruecke';
import rechnerAdresse from './rechner.ts?worker&url';

const kNullstellensuche = 5;
const knoepfe = ['Bn_bsp1_single', 'Bn_bsp1_double', 'Bn_bsp1_extended'];

export async function StarteDavadur(ort: HTMLElement): Promise<void> {
  // The module compiled once, for the page and for each worker of the root
  // scan, which then only instantiates it.
  const uebersetzung = new Uebersetzung(wasmAdresse);
  const geladen = await LadeModul(LadeDavadurModul, uebersetzung);
  if (!geladen) return;
  const m: DavadurModul = geladen;
  // The window's layout table, the one the desktop's window is built from.
  const f = BaueFenster(ort, AusPlan(DavadurFensterplan(m)));
  const liste = f.el<HTMLSelectElement>('cbEquation');
  const memo = f.el<HTMLTextAreaElement>('Memo1');
  const balken = f.el<HTMLProgressElement>('ProgressBar1');
  const knopf = (n: string) => f.el<HTMLButtonElement>(n);
  DavadurTrenner(m, Dezimaltrenner());
  // FormCreate: the six entries, index 0 selected (no change event).
  DavadurEintraege(m).eintraege.forEach((text, i) => {
    const eintrag = new Option(text, String(i));
    eintrag.title = text;
    liste.add(eintrag);
  });
  liste.selectedIndex = 0;
  liste.title = liste.options[0].text;

  // cbEquationChange: "Bsp Double" and "Bsp Extended" only for entries
  // other than the test polynomial.
  const richteKnoepfe = () => {
    const nichtNull = liste.selectedIndex !== 0;
    knopf('Bn_bsp1_single').disabled = false;
    knopf('Bn_bsp1_double').disabled = !nichtNull;
    knopf('Bn_bsp1_extended').disabled = !nichtNull;
    liste.disabled = false;
  };
  liste.addEventListener('change', () => {
    liste.title = liste.options[liste.selectedIndex]?.text ?? '';
    richteKnoepfe();
    // The root scan chosen: its workers load their modules now, while the
    // user moves to a button; the scan itself takes a fraction of a second.
    if (liste.selectedIndex === kNullstellensuche) pool.Starte();
  });

  // The lines and positions the module has written since the last look. The
  // bar shows the last of them (a look happens once per replayed block, and
  // the screen shows one position per frame anyway; setting all 200,000 of
  // an Extended scan would cost more than the scan). Every position, in
  // order, goes out with the event "positionen" on the bar, a block's at a
  // time.
  const hole = () => {
    const { zeilen } = DavadurNeueZeilen(m);
    if (zeilen) memo.value += zeilen;
    const positionen = DavadurPositionen(m);
    const n = positionen.length;
    if (n > 0) {
      balken.value = positionen[n - 1];
      balken.dispatchEvent(new CustomEvent('positionen', { detail: positionen }));
    }
  };

  // The scan's workers, started when the root scan is chosen in the list, so
  // their modules load meanwhile; they end with the scan (or when idle for
  // the bridge's rest time, started anew by the scan). Each gets the page's
  // compiled module (a failed compile leaves the loading to the workers).
  const pool = new Blockpool(rechnerAdresse, { modul: () => uebersetzung.Warte(), ruhezeit: kRuhezeit });

  // The scan in g: its blocks spread over the workers, each worker's share
  // (every n-th block) asked for at once with the scan's filter, built here
  // once, and replayed in order as they arrive; the blocks waiting here are
  // at most the whole scan's (a few hundred bytes each). Each phase ends
  // with a mark (performance.mark) for the benchmark, the first with the
  // number of workers, the last with the count of exactly evaluated steps.
  const suche = async (g: number): Promise<void> => {
    performance.mark('davadur:suche', { detail: { arbeiter: Arbeiterzahl() } });
    const bloecke = DavadurSucheBeginne(m, g);
    hole();
    if (bloecke > 0) {
      pool.Starte();
      const filter = DavadurFilterdaten(m, g);
      performance.mark('davadur:filter');
      await pool.Verteile({
        g,
        bloecke,
        filter,
        nimm: (bytes) => DavadurNimm(m, bytes),
        nachBlock: (abgespielt) => {
          if (abgespielt === 1) performance.mark('davadur:erster-block');
          hole();
        },
      });
      performance.mark('davadur:bloecke');
    }
    DavadurSucheEnde(m);
    hole();
    performance.mark('davadur:ende', { detail: { exakt: DavadurExakt(m) } });
    lauf12 = { g, meldungen: AlsHex(DavadurMeldungen(m)) };
  };

  // F12: with the root scan chosen in the list, the Lupe's tab on it, with
  // the reports the memo shows when there are some; with a 2×2 system
  // (entries 1 to 4) that system; else the test polynomial.
  let lauf12: { g: number; meldungen: string } | null = null;
  f.LupeLiefert(() => {
    const i = liste.selectedIndex;
    if (i >= 1 && i <= 4) return { thema: 'gleichungssysteme', daten: { art: 'davadursystem', eintrag: i } };
    if (i !== kNullstellensuche) return { thema: 'testpolynom' };
    if (!lauf12) return { thema: 'nullstellen' };
    return { thema: 'nullstellen', daten: { art: 'nullstellen', genauigkeit: lauf12.g, meldungen: lauf12.meldungen } };
  });

  // The precision buttons: every example replaces the memo's text.
  knoepfe.forEach((n, g) =>
    knopf(n).addEventListener('click', async () => {
      const i = liste.selectedIndex;
      memo.value = '';
      lauf12 = null;
      for (const k of knoepfe) knopf(k).disabled = true;
      liste.disabled = true;
      f.wurzel.setAttribute('aria-busy', 'true');
      try {
        if (i === kNullstellensuche) await suche(g);
        else {
          DavadurBeispiel(m, i, g);
          hole();
        }
      } catch (fehler) {
        await Meldungsbox('Fehler', Fehlertext(fehler));
      } finally {
        f.wurzel.setAttribute('aria-busy', 'false');
        richteKnoepfe();
      }
    }),
  );

  richteKnoepfe();
  f.wurzel.dataset.bereit = 'ja';
}
