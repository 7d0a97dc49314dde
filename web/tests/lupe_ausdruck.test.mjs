// The Lupe's tab "Ausdruck" on the page: its tables against the file the
// console's and the desktop tab's tests read (ausdruck/tests/
// wurzeldifferenz.expected), a value in the Bitansicht, the fields through
// the address's fragment and "Link kopieren", bad fragments, and a sweep
// stopped by "Abbrechen".
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { MitBrowser, basis, neueSeite, repo } from './umgebung.mjs';

MitBrowser();

const datei = (name) => readFile(path.join(repo, 'ausdruck', 'tests', name), 'utf8');

async function oeffne(hash = 'ausdruck', optionen = {}) {
  const s = await neueSeite(optionen);
  await s.seite.goto(`${basis}lupe/#${hash}`);
  await s.seite.locator('[data-bereit="ja"]').waitFor();
  return { ...s, tafel: s.seite.locator('#tafel-ausdruck') };
}

// A table by its accessible name as rows of cells joined by tabs, the header first.
async function zeilen(tafel, name) {
  const t = tafel.getByRole('table', { name, exact: true });
  await t.locator('tbody tr').first().waitFor();
  return t.evaluate((e) => [...e.rows].map((r) => [...r.cells].map((c) => c.textContent)));
}

// The sweep ended (or never started): the tab is no longer busy.
const fertig = (tafel) => tafel.page().locator('#tafel-ausdruck:not([aria-busy="true"])').waitFor();

// Everything the tab shows, to compare two views.
async function ansicht(tafel) {
  const felder = {};
  for (const n of ['Ausdruck:', 'x:', 'Umformung:', 'Bereich von:', 'bis:', 'Proben:', 'Startwert:'])
    felder[n] = await tafel.getByRole('textbox', { name: n, exact: true }).inputValue();
  const tabellen = await tafel.locator('table').evaluateAll((ts) => ts.map((t) => t.innerText));
  const plot = await tafel.getByRole('img').getAttribute('aria-label');
  const text = (await tafel.innerText()).split('\n').filter((z) => /^(Umformung: )?Bereich \[|^Kondition/.test(z));
  return { felder, tabellen, text, plot };
}

describe('Genauigkeitslupe, Ausdruck', () => {
  test('the tables as the console and the desktop tab expect them; a value in the Bitansicht', async () => {
    const { seite, tafel, fehler, schliesse } = await oeffne();
    try {
      assert.equal(await seite.getByRole('tab', { selected: true }).innerText(), 'Ausdruck');
      await tafel.getByRole('textbox', { name: 'Ausdruck:', exact: true }).fill('sqrt(x+1)-sqrt(x)');
      await tafel.getByRole('textbox', { name: 'x:', exact: true }).fill('1e8');
      await tafel.getByRole('textbox', { name: 'x:', exact: true }).press('Enter');
      const erwartet = (await datei('wurzeldifferenz.expected')).split('\n');
      const formate = await zeilen(tafel, 'Ausdruck in den vier Formaten');
      assert.deepEqual(formate.map((z) => z.join('\t')), erwartet.slice(0, 5));
      // The trace: "Spur Double" of the file is the table's Double rows
      // after the format column.
      const spur = await zeilen(tafel, 'Spur: Ausdruck, Knoten für Knoten');
      const k = erwartet.indexOf('Spur Double');
      assert.equal(spur[0].slice(1).join('\t'), erwartet[k + 1]);
      const double = spur.filter((z) => z[0] === 'Double').map((z) => z.slice(1).join('\t'));
      assert.deepEqual(double, erwartet.slice(k + 2, k + 9));
      assert.equal(spur.length, 1 + 4 * 7);
      const kappa = erwartet.find((z) => z.startsWith('Kondition κ\t')).split('\t')[1];
      const verloren = erwartet.find((z) => z.startsWith('verlorene Ziffern')).split('\t');
      await tafel.getByText(`Kondition κ = ${kappa}; ${verloren[0]} = ${verloren[1]}`, { exact: true }).waitFor();
      assert.ok(await tafel.getByRole('table', { name: 'Umformung in den vier Formaten' }).isHidden());

      // Enter on the Double result: its encoding in the Bitansicht.
      await tafel.getByRole('table', { name: 'Ausdruck in den vier Formaten' }).locator('tbody tr').nth(2).locator('td').nth(1).dblclick();
      assert.equal(await seite.getByRole('tab', { selected: true }).innerText(), 'Bitansicht');
      const bits = await zeilen(seite.getByRole('tabpanel'), 'Die Zahl in Single, Double, Extended und binary16');
      const hex = bits.find((z) => z[0] === 'Hexadezimal');
      assert.equal(hex[bits[0].indexOf('Double')], '3F0A36E2F0000000');
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });

  test('an example with its rewrite swept, the link reproduces the view and goes to the clipboard', async () => {
    const { seite, kontext, tafel, fehler, schliesse } = await oeffne();
    try {
      await kontext.grantPermissions(['clipboard-read', 'clipboard-write']);
      const liste = tafel.getByRole('combobox', { name: 'Beispiel:' });
      const optionen = await liste.locator('option').allInnerTexts();
      await liste.selectOption({ index: optionen.findIndex((o) => o.startsWith('sqrt(x+1)-sqrt(x)  gegen')) });
      await fertig(tafel);
      await tafel.getByRole('textbox', { name: 'Proben:' }).fill('300');
      await tafel.getByRole('textbox', { name: 'Startwert:' }).fill('7');
      await tafel.getByRole('button', { name: 'Rechnen' }).click();
      await tafel.getByText(/Umformung: Bereich \[1e6; 1e10\], 300 Proben/).waitFor();
      await fertig(tafel);
      const vorher = await ansicht(tafel);
      assert.match(vorher.plot, /Legende: binary16, Single, Double, Extended, binary16 \(Umformung\), Single \(Umformung\), Double \(Umformung\), Extended \(Umformung\)$/);
      assert.equal(vorher.tabellen.length, 4);
      await tafel.getByRole('button', { name: 'Link kopieren' }).click();
      await tafel.getByText('Der Link steht in der Zwischenablage.').waitFor();
      const link = await seite.evaluate(() => navigator.clipboard.readText());
      assert.equal(link, seite.url());
      assert.match(new URL(link).hash, /^#ausdruck&ausdruck=sqrt%28x%2B1%29-sqrt%28x%29&umformung=.*&proben=300&startwert=7$/);

      const zweite = await neueSeite();
      try {
        await zweite.seite.goto(link);
        const t2 = zweite.seite.locator('#tafel-ausdruck');
        await t2.getByText(/Umformung: Bereich/).waitFor();
        await fertig(t2);
        const nachher = await ansicht(t2);
        assert.deepEqual(nachher, vorher);
        assert.equal(nachher.text.length, 4);
        assert.deepEqual(zweite.fehler, []);
      } finally {
        await zweite.schliesse();
      }
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });

  test('bad values in the fragment: a German message, the page still works', async () => {
    const unbekannt = (await datei('unbekannt.stderr')).replace(/^ausdruck: /, '').trim();
    const faelle = [
      ['ausdruck=sinn(x)&x=1', unbekannt],
      ['ausdruck=x&umformung=(x&x=1', /^Umformung: /],
      ['ausdruck=x%2B1&x=abc', /x/],
      [`ausdruck=${'x%2B'.repeat(2000)}x&x=1`, /1000/],
      ['ausdruck=x&x=1&von=5&bis=zwei', /zwei/],
      ['ausdruck=x&x=1&von=5&bis=1', /Bereich ist leer/],
      ['ausdruck=x&x=1&von=1&bis=2&proben=abc', /Proben/],
      ['ausdruck=x&x=1&von=1&bis=2&proben=1000000', /Proben/],
      ['ausdruck=x&x=1&von=1&bis=2&startwert=-3', /Startwert/],
      ['ausdruck=%E0%A4%A&x=%', /./],
    ];
    const { seite, tafel, fehler, schliesse } = await oeffne();
    try {
      for (const [hash, meldung] of faelle) {
        await seite.evaluate((h) => (location.hash = h), `ausdruck&${hash}`);
        await fertig(tafel);
        const text = tafel.locator('.meldungstext');
        await text.filter({ hasText: /./ }).waitFor();
        const ist = await text.innerText();
        if (typeof meldung === 'string') assert.equal(ist, meldung, hash);
        else assert.match(ist, meldung, hash);
      }
      // Still usable: a good link after the bad ones.
      await seite.evaluate(() => (location.hash = 'ausdruck&ausdruck=(1%2Bx)-1&x=1e-10'));
      await tafel.getByRole('table', { name: 'Ausdruck in den vier Formaten' }).locator('tbody tr').first().waitFor();
      assert.equal(await tafel.locator('.meldungstext').innerText(), '');
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });

  test('a worker that fails says so in the tab, instead of sweeping forever', async () => {
    const s = await neueSeite({ serviceWorkers: 'block' });
    try {
      await s.kontext.route('**/assets/ausdruck_rechner-*.js', async (route) => {
        const echt = await route.fetch();
        await route.fulfill({ response: echt, body: `Promise.reject(new Error("Probe: abgelehnt"));\n${await echt.text()}` });
      });
      await s.seite.goto(`${basis}lupe/#ausdruck&ausdruck=x&x=1&von=1&bis=2`);
      await s.seite.locator('#tafel-ausdruck .meldungstext').getByText(/Probe: abgelehnt/).waitFor();
      await s.seite.locator('#tafel-ausdruck:not([aria-busy="true"])').waitFor();
    } finally {
      // A new worker in reserve may be loading.
      await s.kontext.unrouteAll({ behavior: 'ignoreErrors' });
      await s.schliesse();
    }
  });

  test('Abbrechen ends the sweep and its worker at once', async () => {
    const { seite, tafel, fehler, schliesse } = await oeffne('ausdruck&ausdruck=sin(x)&x=1&von=0&bis=1&proben=100000');
    try {
      const balken = tafel.getByRole('progressbar', { name: 'Fortschritt der Abtastung' });
      await seite.waitForFunction(() => Number(document.querySelector('#tafel-ausdruck progress')?.value) > 0);
      // The sweep's worker (a fresh one waits in reserve afterwards).
      assert.equal(seite.workers().length, 1);
      const beendet = new Promise((fertig) => seite.workers()[0].once('close', fertig));
      await tafel.getByRole('button', { name: 'Abbrechen' }).click();
      await beendet;
      await tafel.getByText('Abtastung abgebrochen.', { exact: true }).waitFor();
      assert.ok(await balken.isHidden());
      assert.ok(await tafel.getByRole('button', { name: 'Abbrechen' }).isDisabled());
      assert.equal(await tafel.getByRole('img').getAttribute('aria-label'), 'Diagramm (leer)');
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });
});
