// The Genauigkeitslupe's page: every tab against the cells the desktop Lupe's
// tests expect (lupe/tests/tabellen.erwartet, which they read too), the tabs
// as a tab list, and the link "Genauigkeitslupe" with F12 on every page of
// the suite, which opens the Lupe on the matching tab with that page's data.
import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { MitBrowser, basis, neueSeite, repo, seiten } from './umgebung.mjs';

MitBrowser();

// The cases: "== Tab: setting", then tables ("-- name", rows) and labels.
async function faelle() {
  const text = await readFile(path.join(repo, 'lupe', 'tests', 'tabellen.erwartet'), 'utf8');
  const liste = [];
  let fall = null;
  let teil = null;
  for (const zeile of text.split('\n')) {
    if (zeile.startsWith('#') || zeile.trim() === '') continue;
    if (zeile.startsWith('== ')) {
      const [tab, einstellung = ''] = zeile.slice(3).split(/: (.*)/s);
      fall = { tab, einstellung, tabellen: [], label: [] };
      liste.push(fall);
    } else if (zeile.startsWith('-- ')) {
      const name = zeile.slice(3);
      teil = name === 'Label' ? fall.label : { name, zellen: [] };
      if (name !== 'Label') fall.tabellen.push(teil);
    } else if (teil === fall.label) {
      fall.label.push(zeile);
    } else {
      const [reihe, spalte, soll] = zeile.split('\t');
      teil.zellen.push({ reihe, spalte, soll });
    }
  }
  return liste;
}

function passt(ist, soll) {
  if (soll.endsWith('…')) return ist.startsWith(soll.slice(0, -1));
  if (soll.startsWith('…')) return ist.endsWith(soll.slice(1));
  return ist === soll;
}

// A table by its accessible name as rows of texts, the header first.
async function tabelle(seite, name) {
  const t = seite.getByRole('table', { name, exact: true });
  await t.locator('tbody tr').first().waitFor();
  return t.evaluate((e) => [...e.rows].map((r) => [...r.cells].map((c) => c.textContent)));
}

async function lupeOeffnen(adresse = `${basis}lupe/`) {
  const s = await neueSeite();
  await s.seite.goto(adresse);
  await s.seite.locator('[data-bereit="ja"]').waitFor();
  return s;
}

// The tab panel shown, and its text.
async function gezeigt(seite) {
  const tab = seite.getByRole('tab', { selected: true });
  return { tab: await tab.innerText(), text: await seite.getByRole('tabpanel').innerText() };
}

// The data another page hands over, put where F12 puts it.
async function mitAuftrag(seite, thema, daten) {
  await seite.evaluate(
    ([t, d]) => {
      localStorage.setItem('genauigkeitslupe.auftrag.test', JSON.stringify({ version: 2, daten: d }));
      location.hash = `${t}&auftrag=test`;
    },
    [thema, daten],
  );
}

let soll;
before(async () => {
  soll = await faelle();
});

describe('Genauigkeitslupe', () => {
  test('seven tabs as a tab list, Bitansicht first, arrow keys move between them', async () => {
    const { seite, fehler, schliesse } = await lupeOeffnen();
    try {
      assert.equal(await seite.title(), 'Genauigkeitslupe');
      const namen = await seite.getByRole('tab').allInnerTexts();
      assert.deepEqual(namen, ['Testpolynom', 'Auslöschung', 'Bitansicht', 'Nullstellen', 'Summen', 'Gleichungssysteme', 'Ausdruck']);
      assert.equal((await gezeigt(seite)).tab, 'Bitansicht');
      await seite.getByRole('tab', { name: 'Bitansicht' }).focus();
      await seite.keyboard.press('ArrowRight');
      assert.equal((await gezeigt(seite)).tab, 'Nullstellen');
      await seite.keyboard.press('Home');
      assert.equal((await gezeigt(seite)).tab, 'Testpolynom');
      const leinwand = seite.getByRole('img', { name: /Richtige Ziffern: 0 bis \d+ Bit/ });
      assert.match(await leinwand.getAttribute('aria-label'), /Legende: Jede Operation gerundet, Register 64 Bit, gespeichert/);
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });

  test('every tab against the desktop Lupe’s expected cells', async () => {
    const { seite, fehler, schliesse } = await lupeOeffnen();
    try {
      for (const fall of soll) {
        const wo = `${fall.tab}: ${fall.einstellung}`;
        await seite.getByRole('tab', { name: fall.tab, exact: true }).click();
        const panel = seite.getByRole('tabpanel');
        if (fall.tab === 'Auslöschung') {
          const [g, paar] = fall.einstellung.split(' ');
          await panel.getByRole('combobox', { name: 'Genauigkeit:' }).selectOption({ label: g });
          const paare = await panel.getByRole('combobox', { name: 'Paar:' }).locator('option').allInnerTexts();
          await panel.getByRole('combobox', { name: 'Paar:' }).selectOption({ label: paare[Number(paar) - 1] });
        } else if (fall.tab === 'Bitansicht') {
          await panel.getByRole('textbox', { name: 'Zahl:' }).fill(fall.einstellung);
          await panel.getByRole('button', { name: 'Zeigen' }).click();
        } else if (fall.tab === 'Summen') {
          await mitAuftrag(seite, 'summen', { art: 'summen', zahlen: fall.einstellung.split(' ').join('\n') });
          await panel.getByText(/aus Vudari übernommen/).waitFor();
          await panel.getByRole('combobox', { name: 'Diagramm für:' }).selectOption({ label: 'Single' });
        } else if (fall.tab === 'Gleichungssysteme') {
          // Busy from the start of this comparison to its end.
          await seite.locator('#tafel-gleichungssysteme').evaluate((e) => e.removeAttribute('aria-busy'));
          if (fall.einstellung.startsWith('Davadur ')) {
            const liste = panel.getByRole('combobox', { name: 'Beispiele aus Davadur' });
            await liste.selectOption({ index: Number(fall.einstellung.slice(8)) });
          } else {
            const [waehler] = await Promise.all([
              seite.waitForEvent('filechooser'),
              panel.getByRole('button', { name: 'Öffnen …' }).click(),
            ]);
            const inhalt = `${fall.einstellung.split('|').join('\n')}\n`;
            await waehler.setFiles({ name: 'test.dat', mimeType: 'text/plain', buffer: Buffer.from(inhalt) });
          }
          await seite.locator('#tafel-gleichungssysteme[aria-busy="false"]').waitFor();
        } else if (fall.tab === 'Nullstellen') {
          // The Single scan starts when the tab is first shown.
          await panel.getByText(/^echt: \d/).waitFor({ timeout: 120_000 });
        }
        for (const t of fall.tabellen) {
          const zeilen = await tabelle(panel, t.name);
          const kopf = zeilen[0];
          for (const z of t.zellen) {
            const spalte = kopf.indexOf(z.spalte);
            assert.ok(spalte >= 0, `${wo}: Spalte ${z.spalte} fehlt in ${kopf.join(' | ')}`);
            const reihe = z.reihe.startsWith('#') ? Number(z.reihe.slice(1)) + 1 : zeilen.findIndex((r, i) => i > 0 && r[0] === z.reihe);
            assert.ok(reihe > 0 && reihe < zeilen.length, `${wo}: Zeile ${z.reihe} fehlt`);
            const ist = zeilen[reihe][spalte];
            assert.ok(passt(ist, z.soll), `${wo}, ${t.name}, Zeile ${z.reihe}, ${z.spalte}: „${ist}“ statt „${z.soll}“`);
          }
        }
        const text = await panel.innerText();
        for (const l of fall.label) assert.ok(text.includes(l), `${wo}: „${l}“ fehlt`);
      }
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });

  test('Auslöschung: a double click on a value shows it in the Bitansicht', async () => {
    const { seite, fehler, schliesse } = await lupeOeffnen();
    try {
      await seite.getByRole('tab', { name: 'Auslöschung' }).click();
      const panel = seite.getByRole('tabpanel');
      const zeilen = await tabelle(panel, 'Schritte des Ausdrucks');
      const spalte = zeilen[0].indexOf('Ergebnis (Register, Schritt 10 gespeichert)');
      await panel.locator(`tbody tr:last-child td:nth-child(${spalte + 1})`).dblclick();
      assert.equal((await gezeigt(seite)).tab, 'Bitansicht');
      const zahl = await seite.getByRole('textbox', { name: 'Zahl:' }).inputValue();
      assert.equal(zahl, zeilen.at(-1)[spalte]);
      assert.match((await gezeigt(seite)).text, /Aus „Auslöschung“, Single, Paar 1, Schritt 10/);
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });

  test('Summen: the numbers in a list that makes only the rows in view', async () => {
    const { seite, fehler, schliesse } = await lupeOeffnen();
    try {
      await mitAuftrag(seite, 'summen', { art: 'summen', zahlen: '16777216\n1\n1\n1' });
      const panel = seite.getByRole('tabpanel');
      await panel.getByText(/4 Zahlen, aus Vudari übernommen/).waitFor();
      const zeilen = await tabelle(panel, 'Die summierten Zahlen');
      assert.deepEqual(zeilen[0], ['Nr.', 'Extended', 'Double', 'Single']);
      assert.deepEqual(zeilen[1], ['1', '16777216', '16777216', '16777216']);
      assert.equal(zeilen.length, 5);
      // 100000 numbers: the list holds a few dozen rows, the last one after scrolling.
      await panel.getByRole('textbox', { name: 'Anzahl:' }).fill('100000');
      await panel.getByRole('textbox', { name: 'Startwert:' }).fill('7');
      await panel.getByRole('button', { name: 'Erzeugen' }).click();
      await panel.getByText(/100000 Zahlen, in der Lupe erzeugt wie in Vudari, Startwert 7/).waitFor();
      const liste = panel.getByRole('table', { name: 'Die summierten Zahlen' });
      assert.equal(await liste.getAttribute('aria-rowcount'), '100001');
      assert.ok((await liste.locator('tbody tr[aria-rowindex]').count()) < 100);
      await liste.evaluate((t) => {
        t.parentElement.scrollTop = t.parentElement.scrollHeight;
      });
      await liste.locator('tr[aria-rowindex="100001"]').waitFor();
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });

  test('Nullstellen: a scan in Double runs in workers with progress and can be stopped', async () => {
    const { seite, fehler, schliesse } = await lupeOeffnen(`${basis}lupe/#nullstellen`);
    try {
      const panel = seite.getByRole('tabpanel');
      await panel.getByText(/^echt: \d/).waitFor({ timeout: 120_000 });
      await panel.getByRole('combobox', { name: 'Genauigkeit:' }).selectOption({ label: 'Double' });
      assert.match(await panel.getByRole('status').first().innerText(), /Die Suche in Double hat 199999984 Schritte/);
      // Every position the page gives the bar, in order: the scan ends
      // within a second or so, too soon to watch it move.
      const balken = panel.getByRole('progressbar', { name: 'Fortschritt der Suche' });
      await balken.evaluate((b) => {
        window.positionen = [];
        const wert = Object.getOwnPropertyDescriptor(HTMLProgressElement.prototype, 'value');
        Object.defineProperty(b, 'value', {
          get() {
            return wert.get.call(this);
          },
          set(v) {
            window.positionen.push(v);
            wert.set.call(this, v);
          },
        });
      });
      // Stopped while it runs: the scan's workers get no message until the
      // stop, so the scan cannot end first (a whole Double scan takes about
      // a second, less than a click may take on a busy machine).
      await seite.evaluate(() => {
        const Echt = window.Worker;
        window.arbeiterHalten = true;
        window.Worker = class extends Echt {
          postMessage(...a) {
            if (!window.arbeiterHalten) super.postMessage(...a);
          }
        };
      });
      await panel.getByRole('button', { name: 'Suche starten' }).click();
      await panel.getByRole('button', { name: 'Abbrechen' }).click();
      await panel.getByText('Die Suche in Double wurde abgebrochen.').waitFor();
      assert.ok(await panel.getByRole('button', { name: 'Suche starten' }).isEnabled());
      // To its end: the bar went through positions between 0 and 100.
      await seite.evaluate(() => ((window.arbeiterHalten = false), (window.positionen = [])));
      await panel.getByRole('button', { name: 'Suche starten' }).click();
      await panel.getByText(/^Eigene Suche, Suche in Double/).waitFor({ timeout: 120_000 });
      const p = await seite.evaluate(() => window.positionen);
      assert.ok(p.some((v) => v > 0 && v < 100), `${p}`);
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });
});

// Hand-overs the Lupe refuses, stored as they are: each opens the first tab
// with a message, and nothing reaches the module.
const v2 = (daten) => JSON.stringify({ version: 2, daten });
const kaputteAuftraege = [
  ['old, without a version', 'summen', JSON.stringify({ art: 'summen', zahlen: '1\n2' }), /anderen Version/],
  ['no JSON', 'summen', '{"version": 2, "daten": {', /beschädigt/],
  ['reports null', 'nullstellen', v2({ art: 'nullstellen', genauigkeit: 0, meldungen: null }), /beschädigt/],
  ['a number for the file', 'gleichungssysteme', v2({ art: 'gleichungen', name: 'a.dat', inhalt: 42 }), /Gleichungsdatei fehlt/],
  ['a text for the precision', 'ausloeschung', v2({ art: 'ausloeschung', genauigkeit: '1', paar: 3 }), /beschädigt/],
  ['system 5 of 4', 'gleichungssysteme', v2({ art: 'davadursystem', eintrag: 5 }), /beschädigt/],
  ['a file above 1 MiB', 'gleichungssysteme', v2({ art: 'gleichungen', name: 'a.dat', inhalt: '2\n' + ' '.repeat(1 << 20) }), /größer als 1 MiB/],
  ['100001 numbers', 'summen', v2({ art: 'summen', zahlen: '1\n'.repeat(100001) }), /mehr als 100000 Zeilen/],
  ['reports not in whole reports', 'nullstellen', v2({ art: 'nullstellen', genauigkeit: 1, meldungen: 'ab'.repeat(5) }), /unvollständig/],
  ['reports not hex', 'nullstellen', v2({ art: 'nullstellen', genauigkeit: 1, meldungen: 'zz' }), /beschädigt/],
  ['a tab the Lupe lacks', 'hauptmenue', v2({ art: 'ausloeschung', genauigkeit: 1, paar: 3 }), /keinen Reiter/],
];

describe('Genauigkeitslupe: bad hand-overs', () => {
  test('malformed, oversized and old entries open the first tab with a message', async () => {
    const { seite, fehler, schliesse } = await lupeOeffnen();
    try {
      for (const [i, [fall, thema, text, meldung]] of kaputteAuftraege.entries()) {
        await seite.getByRole('tab', { name: 'Summen' }).click();
        // A new address each time, as each F12 makes one.
        await seite.evaluate(
          ([t, x, k]) => {
            localStorage.setItem(`genauigkeitslupe.auftrag.${k}`, x);
            location.hash = `${t}&auftrag=${k}`;
          },
          [thema, text, `kaputt${i}`],
        );
        const box = seite.getByRole('alertdialog');
        await box.waitFor();
        assert.match(await box.innerText(), meldung, fall);
        await box.getByRole('button', { name: 'OK' }).click();
        await box.waitFor({ state: 'detached' });
        assert.equal((await gezeigt(seite)).tab, 'Bitansicht', fall);
        assert.equal(await seite.evaluate(() => localStorage.length), 0, fall);
      }
      // A good hand-over after them is taken as before.
      await mitAuftrag(seite, 'ausloeschung', { art: 'ausloeschung', genauigkeit: 1, paar: 3 });
      await seite.getByRole('tabpanel').getByText(/die Konstanten als Double gespeichert/).waitFor();
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });

  test('"Öffnen …" refuses a file above 1 MiB with Stufenform\'s message', async () => {
    const { seite, fehler, schliesse } = await lupeOeffnen(`${basis}lupe/#gleichungssysteme`);
    try {
      const [waehler] = await Promise.all([
        seite.waitForEvent('filechooser'),
        seite.getByRole('button', { name: 'Öffnen …' }).click(),
      ]);
      await waehler.setFiles({ name: 'riesig.dat', mimeType: 'text/plain', buffer: Buffer.alloc((1 << 20) + 5000, '1 ') });
      const box = seite.getByRole('alertdialog');
      await box.waitFor();
      assert.match(await box.innerText(), /Die Datei ist zu groß/);
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });
});

// F12 and the link on a page open the Lupe in its window, on `thema`.
async function lupeVon(s, weg) {
  const [lupe] = await Promise.all([s.kontext.waitForEvent('page'), weg()]);
  await lupe.locator('[data-bereit="ja"]').waitFor();
  return lupe;
}

describe('Genauigkeitslupe von jeder Seite', () => {
  test('every page has the link; polylang opens the Testpolynom, polykurz the Lupe', async () => {
    for (const [seitenname, tab] of [
      ['polylang', 'Testpolynom'],
      ['polykurz', 'Bitansicht'],
      ['ausloeschung', 'Auslöschung'],
      ['vudari', 'Summen'],
      ['davadur', 'Testpolynom'],
      ['stufenform', 'Gleichungssysteme'],
    ]) {
      const s = await neueSeite();
      try {
        await s.seite.goto(`${basis}${seitenname}/`);
        // The page ready: until then the link has nothing of the page to hand over.
        await s.seite.locator(seiten.find((x) => x.pfad === `${seitenname}/`).bereit).first().waitFor();
        const link = s.seite.getByRole('link', { name: 'Genauigkeitslupe' });
        await link.waitFor();
        assert.equal(await link.getAttribute('aria-keyshortcuts'), 'F12');
        const lupe = await lupeVon(s, () => link.click());
        assert.equal((await gezeigt(lupe)).tab, tab, seitenname);
        assert.deepEqual(s.fehler, [], seitenname);
      } finally {
        await s.schliesse();
      }
    }
  });

  test('Ausloeschung: F12 hands over the current row’s precision and pair', async () => {
    const s = await neueSeite();
    try {
      await s.seite.goto(`${basis}ausloeschung/`);
      await s.seite.locator('[data-bereit="ja"]').waitFor();
      await s.seite.getByRole('button', { name: 'Beispiel Ausloeschung' }).click();
      // The DOUBLE table's third row: pair 3.
      await s.seite.getByRole('row').filter({ hasText: 'DOUBLE' }).getByRole('gridcell').first().click();
      await s.seite.keyboard.press('ArrowDown');
      await s.seite.keyboard.press('ArrowDown');
      const lupe = await lupeVon(s, () => s.seite.keyboard.press('F12'));
      assert.equal((await gezeigt(lupe)).tab, 'Auslöschung');
      const panel = lupe.getByRole('tabpanel');
      assert.equal(await panel.getByRole('combobox', { name: 'Genauigkeit:' }).inputValue(), '1');
      assert.equal(await panel.getByRole('combobox', { name: 'Paar:' }).inputValue(), '3');
      assert.match(await panel.innerText(), /die Konstanten als Double gespeichert/);
      assert.deepEqual(s.fehler, []);
    } finally {
      await s.schliesse();
    }
  });

  test('Vudari: F12 hands over the numbers generated last', async () => {
    const s = await neueSeite();
    try {
      await s.seite.goto(`${basis}vudari/`);
      await s.seite.locator('[data-bereit="ja"]').waitFor();
      await s.seite.locator('#Spe_Max').fill('1000');
      await s.seite.getByRole('button', { name: 'Create Zahlen' }).click();
      await s.seite.waitForFunction(() => !document.querySelector('#BnSumme1')?.disabled);
      const lupe = await lupeVon(s, () => s.seite.keyboard.press('F12'));
      assert.equal((await gezeigt(lupe)).tab, 'Summen');
      assert.match(await lupe.getByRole('tabpanel').innerText(), /1000 Zahlen, aus Vudari übernommen/);
      assert.deepEqual(s.fehler, []);
    } finally {
      await s.schliesse();
    }
  });

  test('Davadur: F12 hands over the scan’s reports, and a 2×2 system', async () => {
    const s = await neueSeite();
    try {
      await s.seite.goto(`${basis}davadur/`);
      await s.seite.locator('[data-bereit="ja"]').waitFor();
      const liste = s.seite.getByRole('combobox');
      await liste.selectOption({ index: 5 });
      await s.seite.getByRole('button', { name: 'Bsp Single' }).click();
      await s.seite.waitForFunction(() => !document.querySelector('#Bn_bsp1_single')?.disabled);
      const lupe = await lupeVon(s, () => s.seite.keyboard.press('F12'));
      assert.equal((await gezeigt(lupe)).tab, 'Nullstellen');
      const text = await lupe.getByRole('tabpanel').innerText();
      assert.match(text, /Meldungen aus Davadur, Suche in Single/);
      assert.match(text, /echt: 4 {3}Rundungsrauschen: 0 {3}verpasst: 0/);

      // The same Lupe window: a 2×2 system switches it to its tab.
      await s.seite.bringToFront();
      await liste.selectOption({ index: 2 });
      await s.seite.keyboard.press('F12');
      await lupe.getByText('Davadur, Beispiel 2 (n = 2)').waitFor();
      assert.equal((await gezeigt(lupe)).tab, 'Gleichungssysteme');
      assert.equal(s.kontext.pages().length, 2);
      assert.deepEqual(s.fehler, []);
    } finally {
      await s.schliesse();
    }
  });

  test('Stufenform: F12 hands over the file opened last', async () => {
    const s = await neueSeite();
    try {
      await s.seite.goto(`${basis}stufenform/`);
      await s.seite.locator('[data-bereit="ja"]').waitFor();
      const [waehler] = await Promise.all([
        s.seite.waitForEvent('filechooser'),
        s.seite.getByRole('button', { name: 'Öffnen', exact: true }).click(),
      ]);
      await waehler.setFiles({ name: 'nullpivot.dat', mimeType: 'text/plain', buffer: Buffer.from('3\n5 25 1 58\n3 15 0 33\n0 1 1 5\n') });
      await s.seite.waitForFunction(() => document.title.includes('nullpivot'));
      const lupe = await lupeVon(s, () => s.seite.keyboard.press('F12'));
      assert.equal((await gezeigt(lupe)).tab, 'Gleichungssysteme');
      await lupe.locator('#tafel-gleichungssysteme[aria-busy="false"]').waitFor();
      const text = await lupe.getByRole('tabpanel').innerText();
      assert.match(text, /Datei: nullpivot\.dat \(n = 3\)/);
      assert.match(text, /Gauss1: gelöst/);
      assert.deepEqual(s.fehler, []);
    } finally {
      await s.schliesse();
    }
  });
});
