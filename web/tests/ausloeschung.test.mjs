// Ausloeschung's page in Chromium: the window's controls by role and name,
// the grid after clicks against the same file as the desktop's tests
// (ausloeschung/tests/ein_klick.erwartet), typing and moving in the grid, the
// context menu, and the downloaded workbook: its cells and fonts read back
// as the desktop's test reads them (unzip), and opened by LibreOffice.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { MitBrowser, basis, neueSeite, repo } from './umgebung.mjs';

MitBrowser();
const fuehreAus = promisify(execFile);

// The 21 rows of one click: [label, A, B, result], decimal comma.
async function einKlick() {
  const text = await readFile(path.join(repo, 'ausloeschung', 'tests', 'ein_klick.erwartet'), 'utf8');
  return text
    .split('\n')
    .filter((z) => z && !z.startsWith('#'))
    .map((z) => z.split('\t'));
}

async function oeffne(optionen) {
  const s = await neueSeite(optionen);
  await s.seite.goto(`${basis}ausloeschung/`);
  await s.seite.locator('.fenster[data-bereit="ja"]').waitFor();
  return s;
}

// Every row of the grid as the texts of its cells (header and data alike).
function gitterTexte(seite) {
  return seite
    .getByRole('grid', { name: 'Grid' })
    .getByRole('row')
    .evaluateAll((zeilen) => zeilen.map((z) => [...z.children].map((c) => c.textContent)));
}

const klicke = (seite) => seite.getByRole('button', { name: 'Beispiel Ausloeschung', exact: true }).click();

// The data cell (column, row) of the grid, counted as on the desktop.
const zelle = (seite, spalte, zeile) =>
  seite.getByRole('grid', { name: 'Grid' }).getByRole('row').nth(zeile).locator(`[data-spalte="${spalte}"]`);

describe('Ausloeschung', () => {
  test('Fenster: Titel, Knopf, Gitter mit Kopfzeile und vier leeren Zeilen', async () => {
    const { seite, fehler, schliesse } = await oeffne();
    try {
      assert.equal(await seite.title(), 'FMain');
      // Design name, place and size in the window (783 x 540): the panel at
      // the top, the button on it, the grid below it over the rest.
      const ort = (id) =>
        seite.locator(`#${id}`).evaluate((e) => [e.offsetLeft, e.offsetTop, e.offsetWidth, e.offsetHeight]);
      const knopf = seite.getByRole('button', { name: 'Beispiel Ausloeschung', exact: true });
      assert.equal(await knopf.getAttribute('id'), 'BnBsp1');
      assert.equal(await knopf.isEnabled(), true);
      assert.deepEqual(await ort('Panel1'), [0, 0, 783, 41]);
      assert.deepEqual(await ort('BnBsp1'), [308, 8, 117, 25]);
      assert.deepEqual(await ort('Grid'), [0, 41, 783, 540 - 41]);
      assert.equal(await seite.getByRole('grid', { name: 'Grid' }).evaluate((e) => e.closest('#Grid') !== null), true);
      const gitter = seite.getByRole('grid', { name: 'Grid' });
      const koepfe = await gitter.getByRole('columnheader').allTextContents();
      assert.deepEqual(koepfe, ['', 'A', 'B', 'Ergebnis']);
      assert.deepEqual(await gitterTexte(seite), [['', 'A', 'B', 'Ergebnis'], ...Array(4).fill(['', '', '', ''])]);
      assert.equal(await gitter.getByRole('rowheader').count(), 4);
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });

  // The rows after k clicks, in the browser's language: German with the
  // file's decimal comma, English with a point.
  for (const { sprache, klicks } of [
    { sprache: 'de-DE', klicks: 1 },
    { sprache: 'de-DE', klicks: 2 },
    { sprache: 'en-US', klicks: 1 },
  ]) {
    test(`${klicks} Klick(s), Sprache ${sprache}: die Zeilen der drei Tabellen`, async () => {
      const erwartet = (await einKlick()).map((z) =>
        sprache === 'de-DE' ? z : z.map((t) => t.replace(',', '.')),
      );
      const { seite, fehler, schliesse } = await oeffne({ locale: sprache });
      try {
        for (let k = 0; k < klicks; k++) await klicke(seite);
        const texte = await gitterTexte(seite);
        assert.equal(texte.length, 1 + 21 * klicks);
        assert.deepEqual(texte[0], ['', 'A', 'B', 'Ergebnis']);
        for (let k = 0; k < klicks; k++) assert.deepEqual(texte.slice(1 + 21 * k, 22 + 21 * k), erwartet);
        // Labels are row headers; every row is 30 pixels high.
        const koepfe = await seite.getByRole('grid', { name: 'Grid' }).getByRole('rowheader').allTextContents();
        assert.deepEqual(koepfe.filter(Boolean), Array(klicks).fill(['SINGLE', 'DOUBLE', 'EXTENDED']).flat());
        const hoehen = await seite.getByRole('row').evaluateAll((z) => z.map((r) => r.offsetHeight));
        assert.ok(hoehen.every((h) => h === 30), String(hoehen));
        assert.deepEqual(fehler, []);
      } finally {
        await schliesse();
      }
    });
  }

  test('Tippen, Bewegen, Auswählen und Escape wie im Gitter des Desktops', async () => {
    const { seite, fehler, schliesse } = await oeffne();
    try {
      await klicke(seite);
      await zelle(seite, 3, 2).click();
      await seite.keyboard.type('neu');
      assert.equal(await zelle(seite, 3, 2).textContent(), 'neu');
      // Keys and where the current cell goes from (3, 2); typing then
      // replaces the text of the cell it reached.
      const faelle = [
        ['ArrowDown', [3, 3]],
        ['ArrowUp', [3, 1]],
        ['ArrowLeft', [2, 2]],
        ['Tab', [1, 3]],
        ['Shift+Tab', [2, 2]],
        ['Control+End', [3, 21]],
        ['Control+Home', [1, 1]],
      ];
      for (const [taste, [c, r]] of faelle) {
        await zelle(seite, 3, 2).click();
        await seite.keyboard.press(taste);
        const vorher = await zelle(seite, c, r).textContent();
        await seite.keyboard.type('x');
        assert.equal(await zelle(seite, c, r).textContent(), 'x', taste);
        // Escape takes back what was typed into this cell.
        await seite.keyboard.press('Escape');
        assert.equal(await zelle(seite, c, r).textContent(), vorher, taste);
      }
      assert.equal(await zelle(seite, 3, 2).textContent(), 'neu');
      // Fixed cells take no text and never become the current cell.
      await seite.getByRole('rowheader', { name: 'SINGLE' }).click();
      await seite.keyboard.type('y');
      assert.equal(await seite.getByRole('rowheader').first().textContent(), 'SINGLE');
      // Shift extends the selection from the current cell.
      await zelle(seite, 1, 4).click();
      await seite.keyboard.press('Shift+ArrowDown');
      await seite.keyboard.press('Shift+ArrowRight');
      const gewaehlt = seite.locator('[role="gridcell"][aria-selected="true"]');
      assert.equal(await gewaehlt.count(), 4);
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });

  test('eine Zeile, an ihrer festen Zelle gezogen, wandert mit ihren Texten', async () => {
    const { seite, fehler, schliesse } = await oeffne();
    try {
      await klicke(seite);
      const vorher = await gitterTexte(seite);
      // Row 1 ("SINGLE") dropped on row 3, then row 5 back up onto row 4.
      const kopf = (r) => seite.getByRole('row').nth(r).getByRole('rowheader');
      await kopf(1).dragTo(kopf(3));
      const erwartet = [...vorher];
      erwartet.splice(3, 0, ...erwartet.splice(1, 1));
      assert.deepEqual(await gitterTexte(seite), erwartet);
      await kopf(5).dragTo(zelle(seite, 2, 4));
      erwartet.splice(4, 0, ...erwartet.splice(5, 1));
      assert.deepEqual(await gitterTexte(seite), erwartet);
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });

  test('die Ränder der festen Zellen ändern Spaltenbreite und Zeilenhöhe', async () => {
    const { seite, fehler, schliesse } = await oeffne();
    try {
      await klicke(seite);
      // Dragged by (dx, dy) page pixels from the right or bottom edge; the
      // window is scaled, so the sizes change by the pixels over the factor.
      const ziehe = async (ort, dx, dy) => {
        const box = await ort.boundingBox();
        const x = dx ? box.x + box.width - 1 : box.x + box.width / 2;
        const y = dy ? box.y + box.height - 1 : box.y + box.height / 2;
        await seite.mouse.move(x, y);
        await seite.mouse.down();
        await seite.mouse.move(x + dx, y + dy, { steps: 4 });
        await seite.mouse.up();
      };
      // The mouse moves by whole screen pixels: to 1 pixel of the window.
      const ungefaehr = (ist, soll) =>
        assert.ok(ist.length === soll.length && ist.every((x, i) => Math.abs(x - soll[i]) <= 1), `${ist} statt ${soll}`);
      const b = seite.getByRole('columnheader', { name: 'B', exact: true });
      const faktor = (await b.boundingBox()).width / 270;
      await ziehe(b, -100 * faktor, 0);
      const breiten = await seite.locator('col').evaluateAll((s) => s.map((c) => parseInt(c.style.width)));
      ungefaehr(breiten, [140, 230, 170, 230]);
      assert.deepEqual([breiten[0], breiten[1], breiten[3]], [140, 230, 230]);
      const kopf = seite.getByRole('row').nth(2).getByRole('rowheader');
      await ziehe(kopf, 0, 20 * faktor);
      const hoehen = await seite.getByRole('row').evaluateAll((z) => z.slice(0, 4).map((r) => r.offsetHeight));
      ungefaehr(hoehen, [30, 30, 50, 30]);
      assert.deepEqual([hoehen[0], hoehen[1], hoehen[3]], [30, 30, 30]);
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });

  test('Rechtsklick: Menü, Zelle bleibt; Spaltenbreite optimieren', async () => {
    const { seite, fehler, schliesse } = await oeffne();
    try {
      await klicke(seite);
      await zelle(seite, 1, 1).click();
      await zelle(seite, 3, 5).click({ button: 'right' });
      const menu = seite.getByRole('menu');
      const punkte = await menu.getByRole('menuitem').allTextContents();
      assert.deepEqual(punkte, ['Spaltenbreite optimieren', 'Export nach Excel']);
      assert.equal(await menu.getByRole('separator').count(), 1);
      assert.equal(await zelle(seite, 1, 1).getAttribute('aria-selected'), 'true');
      assert.equal(await zelle(seite, 3, 5).getAttribute('aria-selected'), 'false');
      const breiten = () => seite.locator('col').evaluateAll((s) => s.map((c) => parseInt(c.style.width)));
      assert.deepEqual(await breiten(), [140, 230, 270, 230]);
      await menu.getByRole('menuitem', { name: 'Spaltenbreite optimieren' }).click();
      assert.equal(await menu.isHidden(), true);
      // Column 0 and the first data column keep their widths; B and the
      // results fit their widest text in the 11-pixel form font, plus 5.
      const [b0, b1, b2, b3] = await breiten();
      assert.deepEqual([b0, b1], [140, 230]);
      const miss = (texte) =>
        seite.evaluate((t) => {
          const k = document.createElement('canvas').getContext('2d');
          k.font = "11px 'Liberation Sans', Arial, Helvetica, sans-serif";
          return Math.max(...t.map((x) => Math.round(k.measureText(x || ' ').width)));
        }, texte);
      const zeilen = await einKlick();
      assert.equal(b2, (await miss(['B', ...zeilen.map((z) => z[2])])) + 5);
      assert.equal(b3, (await miss(['Ergebnis', ...zeilen.map((z) => z[3])])) + 5);
      assert.ok(b2 < 270 && b3 < 230);
      // Escape closes the menu from the keyboard.
      await zelle(seite, 2, 2).click({ button: 'right' });
      await seite.keyboard.press('Escape');
      assert.equal(await menu.isHidden(), true);
      // Shift+F10 opens it from the keyboard; the arrow keys and Enter choose.
      await zelle(seite, 1, 3).click();
      await seite.keyboard.press('Shift+F10');
      assert.equal(await menu.isVisible(), true);
      await seite.keyboard.press('ArrowDown');
      assert.equal(await menu.getByRole('menuitem', { name: 'Export nach Excel' }).evaluate((e) => e === document.activeElement), true);
      await seite.keyboard.press('ArrowDown');
      await seite.keyboard.press('Enter');
      assert.equal(await menu.isHidden(), true);
      assert.deepEqual(await breiten(), [140, 230, b2, b3]);
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });

  test('Export nach Excel: Arbeitsmappe wie die des Desktops, LibreOffice liest sie', async () => {
    const ordner = await mkdtemp(path.join(os.tmpdir(), 'ausl-web-'));
    const { seite, fehler, schliesse } = await oeffne();
    try {
      await klicke(seite);
      // A typed text counts, as on the desktop.
      await zelle(seite, 3, 21).click();
      await seite.keyboard.type('getippt');
      await zelle(seite, 2, 2).click({ button: 'right' });
      const laden = seite.waitForEvent('download');
      await seite.getByRole('menuitem', { name: 'Export nach Excel' }).click();
      const download = await laden;
      assert.match(download.suggestedFilename(), /\.xlsx$/);
      const datei = path.join(ordner, 'Ausloeschung.xlsx');
      await download.saveAs(datei);

      const mappe = await liesMappe(datei);
      const zeilen = await einKlick();
      zeilen[20][3] = 'getippt';
      const kopf = [['A1', null], ['B1', 'A'], ['C1', 'B'], ['D1', 'Ergebnis']];
      for (const [ort, text] of kopf) {
        assert.equal(mappe.zellen[ort]?.text ?? null, text, ort);
        assert.equal(mappe.zellen[ort].fett, true, ort);
        assert.equal(mappe.zellen[ort].groesse, 12, ort);
      }
      for (let k = 0; k < 21; k++)
        for (let s = 0; s < 4; s++) {
          const ort = `${'ABCD'[s]}${k + 2}`;
          const text = zeilen[k][s];
          assert.equal(mappe.zellen[ort]?.text ?? '', text, ort);
          if (text) assert.equal(mappe.zellen[ort].fett, false, ort);
        }
      assert.equal(mappe.zellen.A23, undefined);
      assert.equal(mappe.auswahl, 'A2');

      // LibreOffice opens it; its CSV has the same texts.
      await fuehreAus(
        'soffice',
        ['--headless', `-env:UserInstallation=file://${ordner}/profil`, '--convert-to', 'csv', '--outdir', ordner, datei],
        { timeout: 120_000 },
      );
      const csv = (await readFile(path.join(ordner, 'Ausloeschung.csv'), 'utf8')).trimEnd().split(/\r?\n/);
      assert.equal(csv.length, 22);
      assert.equal(csv[0], ',A,B,Ergebnis');
      assert.equal(csv[3], zeilen[2].map((t) => (t.includes(',') ? `"${t}"` : t)).join(','));
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
      await rm(ordner, { recursive: true, force: true });
    }
  });
});

// What the test reads of a workbook, as the desktop's test does (unzip -p):
// the first sheet's cells with text and font, and the selection.
async function liesMappe(datei) {
  const teil = async (name) => (await fuehreAus('unzip', ['-p', datei, name], { maxBuffer: 1 << 24 })).stdout;
  const entschluessle = (t) =>
    t.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"').replace(/&apos;/g, "'").replace(/&amp;/g, '&');
  const texte = [...(await teil('xl/sharedStrings.xml')).matchAll(/<si>(.*?)<\/si>/gs)].map((m) =>
    entschluessle([...m[1].matchAll(/<t[^>]*>(.*?)<\/t>/gs)].map((t) => t[1]).join('')),
  );
  const stile = await teil('xl/styles.xml');
  const schriften = [...stile.match(/<fonts[^>]*>(.*?)<\/fonts>/s)[1].matchAll(/<font>(.*?)<\/font>/gs)].map((m) => ({
    fett: /<b\/>/.test(m[1]),
    groesse: Number(m[1].match(/<sz val="([^"]+)"/)?.[1] ?? 0),
  }));
  const formate = [...stile.match(/<cellXfs[^>]*>(.*?)<\/cellXfs>/s)[1].matchAll(/<xf [^>]*fontId="(\d+)"/g)].map(
    (m) => Number(m[1]),
  );
  const blatt = await teil('xl/worksheets/sheet1.xml');
  const zellen = {};
  for (const m of blatt.matchAll(/<c r="([A-Z]+\d+)"([^>]*?)(?:\/>|>(.*?)<\/c>)/gs)) {
    const [, ort, attribute, inhalt] = m;
    const stil = Number(attribute.match(/ s="(\d+)"/)?.[1] ?? 0);
    const schrift = schriften[formate[stil] ?? 0] ?? { fett: false, groesse: 0 };
    const z = { text: null, fett: stil > 0 && schrift.fett, groesse: schrift.groesse };
    if (/ t="s"/.test(attribute)) z.text = texte[Number(inhalt.match(/<v>(\d+)<\/v>/)[1])];
    zellen[ort] = z;
  }
  return { zellen, auswahl: blatt.match(/<selection [^>]*sqref="([^"]+)"/)?.[1] ?? 'A1' };
}
