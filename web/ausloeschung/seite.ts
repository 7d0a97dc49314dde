// Ausloeschung's window as a page: the panel with "Beispiel Ausloeschung"
// and the result grid (TDidGrid). The tables and the export's workbook come
// from the WebAssembly module (ausloeschung/logik); the page does what the
// form does with them: the header and column widths of FormCreate, and each
// click appends the three tables' 21 rows below those already shown.
import {
  AuslBeispiel,
  AuslExport,
  AuslFensterplan,
  AuslGitter,
  AuslMappe,
  AuslTrenner,
  AuslZelle,
  LadeAusloeschungModul,
  type AusloeschungModul,
} from '@browser/ausloeschung_fassade';
import { AusPlan, BaueFenster, BieteAn, Dezimaltrenner, Meldungsbox, LadeModul } from '../gemeinsam/fenster';
import { DidGrid } from './didgrid';
import { Versuche, Modulfehler } from '../gemeinsam/fassade';

const kXlsxTyp = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';

export async function StarteAusloeschung(ort: HTMLElement): Promise<void> {
  const geladen = await LadeModul(LadeAusloeschungModul);
  if (!geladen) return;
  const m: AusloeschungModul = geladen;
  // The window's layout table, the one the desktop's window is built from
  // (a page has no frame, so its outer size is all client area, as on the
  // other program pages).
  const plan = AuslFensterplan(m);
  const gitter = plan.elemente.find((s) => s.name === 'Grid');
  if (gitter?.art !== 'gitter') throw new Error('Steuerelement Grid fehlt');
  const grid = new DidGrid({
    name: 'Grid',
    schrift: gitter.schrift?.px ?? plan.schrift,
    messschrift: `${plan.schrift}px 'Liberation Sans', Arial, Helvetica, sans-serif`,
    // MaxBreiteOptimal: no settings file in the browser, so no limit.
    optimieren: () => grid.OptimiereSpalten(0),
    exportieren: () => void exportiere(m, grid),
  });
  const f = BaueFenster(ort, AusPlan(plan, { Grid: grid.element }));
  const knopf = f.el<HTMLButtonElement>('BnBsp1');

  // FormCreate: the header row and the column widths.
  grid.SetColCount(gitter.spalten.length);
  gitter.kopf.forEach((text, c) => {
    if (text) grid.SetCells(c, 0, text);
  });
  gitter.spalten.forEach((b, c) => grid.SetColWidths(c, b));
  let zeilenzahl = 0;
  // Where each row of the tables comes from (precision 0..2, pair 1..7), as
  // the window keeps it with the row's cells; F12 hands over the current
  // row's.
  const herkunft = new Map<number, { genauigkeit: number; paar: number }>();
  let tabelle = -1;
  let paar = 0;
  f.LupeLiefert(() => {
    const h = herkunft.get(grid.Row());
    return h ? { thema: 'ausloeschung', daten: { art: 'ausloeschung', ...h } } : { thema: 'ausloeschung' };
  });

  AuslTrenner(m, Dezimaltrenner());

  // BnBsp1Click: the three tables with the form as receiver, then every row
  // as high as the layout table says.
  knopf.addEventListener('click', () => {
    for (const t of AuslBeispiel(m).tabellen) {
      // The label goes into the row the table's first row will fill.
      grid.SetCells(0, zeilenzahl + 1, t.beschriftung);
      tabelle = Math.max(0, ['SINGLE', 'DOUBLE', 'EXTENDED'].indexOf(t.beschriftung));
      paar = 0;
      for (const z of t.zeilen) {
        // NeueZeile.
        zeilenzahl += 1;
        grid.SetRowCount(zeilenzahl + 1);
        grid.SetCells(1, zeilenzahl, z.a);
        grid.SetCells(2, zeilenzahl, z.b);
        grid.SetCells(3, zeilenzahl, z.ergebnis);
        herkunft.set(zeilenzahl, { genauigkeit: tabelle, paar: ++paar });
      }
    }
    for (let r = 0; r < grid.RowCount(); r++) grid.SetRowHeights(r, gitter.zeilenhoehe);
  });
  f.wurzel.dataset.bereit = 'ja';
}

// "Export nach Excel": the grid's texts to the module, which builds the
// workbook as the desktop does; the page offers it as a download where the
// desktop opens it in the spreadsheet program.
async function exportiere(m: AusloeschungModul, grid: DidGrid): Promise<void> {
  const n = grid.ColCount();
  const zeilen = grid.RowCount();
  AuslGitter(m, n, zeilen);
  for (let r = 0; r < zeilen; r++)
    for (let c = 0; c < n; c++) {
      const text = grid.Cells(c, r);
      if (text) AuslZelle(m, c, r, text);
    }
  const ergebnis = Versuche(() => AuslExport(m));
  if (ergebnis instanceof Modulfehler) {
    await Meldungsbox('Ausloeschung', ergebnis.message);
    return;
  }
  if (!ergebnis.excel) {
    await Meldungsbox('Error', "Can't start Excel", 'warnung');
    return;
  }
  BieteAn('Ausloeschung.xlsx', AuslMappe(m), kXlsxTyp);
}
