// Ausloeschung's window as a page: the panel with "Beispiel Ausloeschung"
// and the result grid (TDidGrid). The tables and the export's workbook come
// from the WebAssembly module (ausloeschung/logik); the page does what the
// form does with them: the header and column widths of FormCreate, and each
// click appends the three tables' 21 rows below those already shown.
import {
  AuslBeispiel,
  AuslExport,
  AuslGitter,
  AuslMappe,
  AuslTrenner,
  AuslZelle,
  LadeAusloeschungModul,
  type AusloeschungModul,
} from '@browser/ausloeschung_fassade';
import { BaueFenster, BieteAn, Dezimaltrenner, Meldungsbox, LadeModul } from '../gemeinsam/fenster';
import { DidGrid } from './didgrid';
import { Versuche, Modulfehler } from '../gemeinsam/fassade';

// The window's size (a page has no frame, so its outer size is all client
// area, as on the other program pages), the panel's height and the fonts.
const kBreite = 783;
const kHoehe = 540;
const kPanel = 41;
const kFormSchrift = 11;
const kGitterSchrift = 21;
const kXlsxTyp = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';

export async function StarteAusloeschung(ort: HTMLElement): Promise<void> {
  let m: AusloeschungModul | undefined;
  const grid = new DidGrid({
    name: 'Grid',
    schrift: kGitterSchrift,
    messschrift: `${kFormSchrift}px 'Liberation Sans', Arial, Helvetica, sans-serif`,
    // MaxBreiteOptimal: no settings file in the browser, so no limit.
    optimieren: () => grid.OptimiereSpalten(0),
    exportieren: () => {
      if (m) void exportiere(m, grid);
    },
  });
  const f = BaueFenster(ort, {
    titel: 'FMain',
    breite: kBreite,
    hoehe: kHoehe,
    schrift: kFormSchrift,
    elemente: [
      { name: 'Panel1', art: 'panel', ort: [0, 0, kBreite, kPanel] },
      { name: 'BnBsp1', art: 'knopf', text: 'Beispiel Ausloeschung', ort: [308, 8, 117, 25], aktiv: false },
      // Aligned to the whole client area below the panel.
      { name: 'Grid', art: 'eigen', element: grid.element, ort: [0, kPanel, kBreite, kHoehe - kPanel] },
    ],
  });
  const knopf = f.el<HTMLButtonElement>('BnBsp1');

  // FormCreate.
  grid.SetColCount(4);
  grid.SetCells(1, 0, 'A');
  grid.SetCells(2, 0, 'B');
  grid.SetCells(3, 0, 'Ergebnis');
  [140, 230, 270, 230].forEach((b, c) => grid.SetColWidths(c, b));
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

  const geladen = await LadeModul(LadeAusloeschungModul);
  if (!geladen) return;
  const modul: AusloeschungModul = geladen;
  m = modul;
  AuslTrenner(modul, Dezimaltrenner());

  // BnBsp1Click: the three tables with the form as receiver, then every row
  // 30 pixels high.
  knopf.addEventListener('click', () => {
    for (const t of AuslBeispiel(modul).tabellen) {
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
    for (let r = 0; r < grid.RowCount(); r++) grid.SetRowHeights(r, 30);
  });
  knopf.disabled = false;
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
