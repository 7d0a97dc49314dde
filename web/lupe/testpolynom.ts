// The Lupe's tab "Testpolynom" on the page (TabTestpolynom on the desktop):
// Davadur's test polynomial at every precision from 24 to 200 bits, its
// table and plot from the module, filled when the tab is first shown.
import { LupeTestpolynom, type LupeModul, type Lupentexte } from '@browser/lupe_fassade';
import { Modulfehler, Versuche } from '../gemeinsam/fassade';
import { Absatz, Baue, Fuelle, NeueTabelle, Plotflaeche, Rollbar } from './seitenhilfen';

export function BaueTestpolynom(tafel: HTMLElement, modul: LupeModul, texte: Lupentexte): { Zeige(): void } {
  const tabelle = NeueTabelle();
  const plot = new Plotflaeche();
  const exakt = Absatz();
  const warum = Absatz();
  tafel.append(
    exakt,
    Baue('div', { className: 'teiler' }, Rollbar(tabelle), plot.leinwand),
    Absatz(texte.testpolynom.erklaerung),
    warum,
  );
  let gefuellt = false;
  return {
    Zeige() {
      if (gefuellt) return;
      gefuellt = true;
      const a = Versuche(() => LupeTestpolynom(modul));
      if (a instanceof Modulfehler) {
        exakt.textContent = a.message;
        return;
      }
      exakt.textContent = a.exakt;
      warum.textContent = a.warum;
      Fuelle(tabelle, a.tabelle);
      plot.Zeichne(a.plot);
    },
  };
}
