// The Lupe's tab "Summen" on the page (TabSummen on the desktop): Vudari's
// six sums against the exact sums of the stored numbers, the error of every
// partial sum on a log scale, and the summed numbers as each precision
// stores them in a long list that makes only the rows in view.
import {
  LupeAnzahl,
  LupeSummenAusVudari,
  LupeSummenErzeuge,
  LupeSummenPlot,
  LupeSummenZahl,
  type LupeModul,
  type Lupentexte,
  type Summenanzeige,
} from '@browser/lupe_fassade';
import { Modulfehler, Versuche } from '../gemeinsam/fassade';
import { Zeilentabelle } from '../gemeinsam/zeilenliste';
import { Absatz, Baue, Beschriftet, Fuelle, Genauigkeitswahl, NeueTabelle, Plotflaeche, Rollbar, Steuerzeile } from './seitenhilfen';

export interface Summenreiter {
  // The tab shown: the numbers generated the first time, else the list
  // drawn for the size it has now.
  Zeige(): void;
  // Vudari's numbers, one per line; the module's reason when it refuses them.
  Uebernimm(zahlen: string): string | undefined;
}

export function BaueSummen(tafel: HTMLElement, modul: LupeModul, texte: Lupentexte): Summenreiter {
  const st = texte.summen;
  const anzahl = Baue('input', {
    type: 'text',
    inputMode: 'numeric',
    value: String(st.startAnzahl),
    autocomplete: 'off',
    maxLength: 256,
  });
  anzahl.title = st.anzahlTipp;
  const start = Baue('input', {
    type: 'text',
    inputMode: 'numeric',
    placeholder: st.startwertLeer,
    autocomplete: 'off',
    maxLength: st.startwertStellen,
  });
  const erzeugen = Baue('button', { type: 'button', textContent: st.erzeugen });
  const quelle = Baue('span', { className: 'erklaerung' });
  const genauigkeit = Genauigkeitswahl(texte.lupe.genauigkeiten);
  const tabelle = NeueTabelle();
  const plot = new Plotflaeche();
  const nullen = Absatz();
  // The summed numbers as each precision stores them.
  const zahlen = NeueTabelle(st.zahlen);
  const box = Rollbar(zahlen, true);
  const liste = new Zeilentabelle(box, zahlen, st.zahlenKopf, (i) => {
    const a = Versuche(() => LupeSummenZahl(modul, i + 1));
    const z = !(a instanceof Modulfehler) && 'e' in a ? a : { e: '', d: '', s: '' };
    return [String(i + 1), z.e, z.d, z.s];
  });
  tafel.append(
    Steuerzeile(
      Beschriftet(st.anzahl, anzahl, 'EdAnzahl'),
      Beschriftet(st.startwert, start, 'EdStartwert'),
      erzeugen,
      quelle,
      Beschriftet(st.diagramm, genauigkeit, 'cbDiagramm'),
    ),
    Rollbar(tabelle),
    plot.leinwand,
    nullen,
    box,
    Absatz(st.erklaerung),
  );
  let gefuellt = false;
  const zeigeSummen = (a: Summenanzeige | Modulfehler) => {
    gefuellt = true;
    if (a instanceof Modulfehler) {
      quelle.textContent = a.message;
      return;
    }
    quelle.textContent = a.quelle;
    anzahl.value = String(a.anzahl);
    Fuelle(tabelle, a.tabelle);
    liste.Setze(a.anzahl);
    zeigePlot();
  };
  const zeigePlot = () => {
    const a = Versuche(() => LupeSummenPlot(modul, genauigkeit.selectedIndex));
    const p = !(a instanceof Modulfehler) && 'plot' in a ? a : null;
    plot.Zeichne(p?.plot ?? null);
    nullen.textContent = p?.nullen ?? '';
  };
  const erzeuge = () => {
    // Vudari's count field's rule, from Vudari's logic.
    const n = LupeAnzahl(modul, anzahl.value);
    anzahl.value = String(n);
    zeigeSummen(Versuche(() => LupeSummenErzeuge(modul, n, start.value.trim())));
  };
  erzeugen.addEventListener('click', erzeuge);
  anzahl.addEventListener('keydown', (e) => {
    if (e.key === 'Enter') erzeuge();
  });
  genauigkeit.addEventListener('change', zeigePlot);
  return {
    Zeige() {
      if (gefuellt) liste.Zeichne();
      else erzeuge();
    },
    Uebernimm(zeilen: string) {
      const a = Versuche(() => LupeSummenAusVudari(modul, zeilen));
      if (a instanceof Modulfehler) return a.message;
      zeigeSummen(a);
      return undefined;
    },
  };
}
