// Davadur's page in Chromium: the example list, the three buttons, the memo
// and the progress bar, against the same files as the desktop's tests
// (davadur/tests/memo/). The root scans run once each in the whole web test
// run; the two of two hundred million steps report their duration.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { MitBrowser, basis, neueSeite, repo } from './umgebung.mjs';

MitBrowser();

// A memo file: { zeilen, text: Map(index -> line) } ("Zeilen: n", "index: text").
async function memoDatei(name) {
  const e = { zeilen: 0, text: new Map() };
  const inhalt = await readFile(path.join(repo, 'davadur', 'tests', 'memo', name), 'utf8');
  for (const zeile of inhalt.split('\n')) {
    if (!zeile || zeile.startsWith('#')) continue;
    const i = zeile.indexOf(': ');
    const kopf = zeile.slice(0, i);
    if (kopf === 'Zeilen') e.zeilen = Number(zeile.slice(i + 2));
    else e.text.set(Number(kopf), zeile.slice(i + 2));
  }
  return e;
}

async function pruefeMemo(memo, name) {
  const e = await memoDatei(name);
  const zeilen = (await memo.inputValue()).split('\n');
  assert.equal(zeilen.pop(), ''); // after the last line's end
  assert.equal(zeilen.length, e.zeilen, name);
  for (const [i, t] of e.text) assert.equal(zeilen[i], t, `${name}, Zeile ${i}`);
}

const titel = 'NUmerische Beispiele / Lösen von lineares Gleichungsystemen';
const knopfname = ['Bsp Single', 'Bsp Double', 'Bsp Extended'];

async function oeffne() {
  const s = await neueSeite();
  await s.seite.goto(`${basis}davadur/`);
  await s.seite.locator('.fenster[data-bereit="ja"]').waitFor();
  return s;
}

describe('Davadur', () => {
  test('Fenster: Titel, Liste der Beispiele (eintraege.txt), Knöpfe nach der Auswahl', async () => {
    const { seite, fehler, schliesse } = await oeffne();
    try {
      assert.equal(await seite.title(), titel);
      const liste = seite.getByRole('combobox', { name: 'Beispiele' });
      assert.equal(await liste.evaluate((e) => e.tagName), 'SELECT');
      assert.equal(await liste.getAttribute('id'), 'cbEquation');
      const eintraege = await memoDatei('eintraege.txt');
      const texte = await liste.locator('option').allTextContents();
      assert.equal(texte.length, eintraege.zeilen);
      texte.forEach((t, i) => assert.equal(t, eintraege.text.get(i)));
      assert.equal(await liste.evaluate((e) => e.selectedIndex), 0);
      const memo = seite.getByRole('textbox', { name: 'Ausgabe' });
      assert.equal(await memo.inputValue(), '');
      assert.equal(await memo.isEditable(), false);
      assert.equal(await memo.getAttribute('id'), 'Memo1');
      assert.equal(await seite.getByRole('progressbar', { name: 'Fortschritt' }).evaluate((e) => e.value), 0);
      const ort = (id) =>
        seite.locator(`#${id}`).evaluate((e) => [e.offsetLeft, e.offsetTop, e.offsetWidth, e.offsetHeight]);
      assert.deepEqual(await ort('Bn_bsp1_single'), [16, 12, 100, 25]);
      assert.deepEqual(await ort('cbEquation'), [436, 6, 951 - 436 - 10, 32]);
      assert.deepEqual(await ort('Memo1'), [0, 45, 951, 610 - 45 - 18]);
      assert.deepEqual(await ort('ProgressBar1'), [0, 610 - 18, 951, 18]);
      assert.equal(await seite.locator('#Label1').innerText(), 'Beispiele');

      // Only "Bsp Single" for the test polynomial; all three for the others.
      const aktiv = async () =>
        Promise.all(knopfname.map((name) => seite.getByRole('button', { name, exact: true }).isEnabled()));
      assert.deepEqual(await aktiv(), [true, false, false]);
      for (const [i, erwartet] of [[3, [true, true, true]], [5, [true, true, true]], [0, [true, false, false]]]) {
        await liste.selectOption(String(i));
        assert.deepEqual(await aktiv(), erwartet, `Eintrag ${i}`);
      }
      // "Bsp Single" right after the start shows the test polynomial, twice
      // the same.
      for (let i = 0; i < 2; i++) {
        await seite.getByRole('button', { name: 'Bsp Single' }).click();
        await pruefeMemo(memo, 'testpolynom.txt');
      }
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });

  test('Gleichungssysteme 1 bis 4 in jeder Genauigkeit (gleichungen.txt)', async () => {
    const { seite, fehler, schliesse } = await oeffne();
    try {
      const paare = (await readFile(path.join(repo, 'davadur', 'tests', 'memo', 'gleichungen.txt'), 'utf8'))
        .split('\n')
        .filter((z) => z && !z.startsWith('#'))
        .map((z) => [z.slice(0, z.indexOf(': ')), z.slice(z.indexOf(': ') + 2)]);
      const systemText = (n) => paare.filter(([k]) => k === `text ${n}`).map(([, t]) => t);
      const faelle = paare.filter(([k]) => k.startsWith('loesung '));
      assert.equal(faelle.length, 12);
      const liste = seite.getByRole('combobox', { name: 'Beispiele' });
      const memo = seite.getByRole('textbox', { name: 'Ausgabe' });
      for (const [kopf, werte] of faelle) {
        const [, eintrag, genauigkeit] = kopf.split(' ');
        const [x, y, r1, r2] = werte.split('; ');
        await liste.selectOption(eintrag);
        await seite.getByRole('button', { name: `Bsp ${genauigkeit}`, exact: true }).click();
        const erwartet = [...systemText(eintrag), `X: ${x}`, `Y: ${y}`, '', 'rechte Seiten:', `R1: ${r1}`, `R2: ${r2}`, '', ''];
        assert.equal(await memo.inputValue(), erwartet.map((z) => z + '\n').join(''), kopf);
      }
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });

  test('Nullstellensuche Single, Double, Extended (single.txt, double.txt, extended.txt)', async (t) => {
    const { seite, fehler, schliesse } = await oeffne();
    try {
      await seite.getByRole('combobox', { name: 'Beispiele' }).selectOption({ label: 'Nullstellensuche Polynom 5. Grades' });
      const memo = seite.getByRole('textbox', { name: 'Ausgabe' });
      // Every position the page hands the bar, in order (the bar itself
      // shows the last of each look).
      await seite.locator('#ProgressBar1').evaluate((balken) => {
        window.positionen = [];
        window.letzteGezeigt = [];
        balken.addEventListener('positionen', (e) => {
          window.positionen.push(...e.detail);
          window.letzteGezeigt.push([balken.value, e.detail.at(-1)]);
        });
      });
      // Name, memo file, iterations of the scan.
      const laeufe = [
        ['Bsp Single', 'single.txt', 20972],
        ['Bsp Double', 'double.txt', 199999984],
        ['Bsp Extended', 'extended.txt', 200000000],
      ];
      for (const [name, datei, schritte] of laeufe) {
        await seite.evaluate(() => ((window.positionen = []), (window.letzteGezeigt = [])));
        const anfang = Date.now();
        await seite.getByRole('button', { name, exact: true }).click();
        // The page answers while the workers scan: the bar moves.
        const gesehen = new Set();
        while ((await seite.locator('.fenster').getAttribute('aria-busy')) === 'true') {
          gesehen.add(await seite.locator('#ProgressBar1').evaluate((e) => e.value));
          await seite.waitForTimeout(200);
        }
        const dauer = (Date.now() - anfang) / 1000;
        t.diagnostic(`${name}: ${dauer.toFixed(1)} s, ${await seite.evaluate(() => navigator.hardwareConcurrency)} Kerne`);
        await pruefeMemo(memo, datei);
        // The bar went through many positions (a filtered scan may end
        // within a few looks of the loop above, which the page answered).
        const p = await seite.evaluate(() => window.positionen);
        for (const [gezeigt, letzte] of await seite.evaluate(() => window.letzteGezeigt)) assert.equal(gezeigt, letzte, name);
        if (schritte > 1e6) assert.ok(new Set(p).size > 50, `${name}: ${new Set(p).size} Stellungen`);
        // Position 0, one update every 1001 iterations (below 100), 0 at the end.
        assert.equal(p.length, 1 + Math.floor(schritte / 1001) + 1, name);
        assert.equal(p[0], 0);
        assert.equal(p.at(-1), 0);
        for (let i = 2; i + 1 < p.length; i++) assert.ok(p[i - 1] <= p[i] && p[i] < 100, `${name}: ${i}`);
        if (schritte > 1e6) assert.equal(p.at(-2), 99);
      }
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });
});
