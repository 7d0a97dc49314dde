// Vudari's page in Chromium: the window's controls by role and name, the
// count field's rules and the help file from the same files as the desktop's
// tests (vudari/tests/), the memo list, sums and deviations.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { MitBrowser, basis, neueSeite, repo } from './umgebung.mjs';

MitBrowser();

const daten = (name) => readFile(path.join(repo, 'vudari', 'tests', name));

// anzahl.txt: lines "text" count; \t in the text stands for a tab.
async function anzahlfaelle() {
  const faelle = [];
  for (const zeile of (await daten('anzahl.txt')).toString('utf8').split('\n')) {
    if (!zeile || zeile.startsWith('#')) continue;
    const ende = zeile.lastIndexOf('"');
    faelle.push({ text: zeile.slice(1, ende).replaceAll('\\t', '\t'), anzahl: Number(zeile.slice(ende + 1)) });
  }
  return faelle;
}

async function oeffne(optionen) {
  const s = await neueSeite(optionen);
  await s.seite.goto(`${basis}vudari/`);
  await s.seite.locator('.fenster[data-bereit="ja"]').waitFor();
  return s;
}

// Waits for the order that the click started to end.
async function klicke(seite, name) {
  await seite.getByRole('button', { name, exact: true }).click();
  await seite.locator('.fenster[aria-busy="false"]').waitFor({ timeout: 120_000 });
}

// Every line of the memo list, through select-all and copy.
async function kopiereAlles(seite) {
  const liste = seite.getByRole('list', { name: 'Zahlen' });
  await liste.focus();
  // The listener in place before the keys (a busy machine could otherwise
  // let the copy pass before it, and the test wait for ever).
  await seite.evaluate(() => {
    window.kopiert = new Promise((fertig) =>
      window.addEventListener('copy', (e) => fertig(e.clipboardData.getData('text/plain')), { once: true }),
    );
  });
  await seite.keyboard.press('Control+A');
  await seite.keyboard.press('Control+C');
  return seite.evaluate(() => window.kopiert);
}

const text = (seite, id) => seite.locator(`#${id}`).innerText();

describe('Vudari', () => {
  test('Fenster: Titel, Steuerelemente an ihren Plätzen, Startzustand', async () => {
    const { seite, fehler, schliesse } = await oeffne();
    try {
      assert.equal(await seite.title(), 'Vudaribeispiel');
      // Design name, accessible name, place and size in the client area, enabled.
      const knoepfe = [
        ['BnSumme1', 'Summe 1', [52, 12, 75, 25], false],
        ['BnSumme2', 'Summe 2', [148, 12, 75, 25], false],
        ['BnAbweichung', 'Abweichung', [244, 12, 75, 25], false],
        ['BncalcVector', 'Create Zahlen', [564, 12, 89, 25], true],
        ['BnHilfe', 'Hilfe', [692, 12, 75, 25], true],
      ];
      const ort = (id) =>
        seite.locator(`#${id}`).evaluate((e) => [e.offsetLeft, e.offsetTop, e.offsetWidth, e.offsetHeight]);
      for (const [id, name, platz, aktiv] of knoepfe) {
        const k = seite.getByRole('button', { name, exact: true });
        assert.equal(await k.getAttribute('id'), id);
        assert.equal(await k.isEnabled(), aktiv, name);
        assert.deepEqual(await ort(id), platz, name);
      }
      const feld = seite.getByRole('textbox', { name: 'Anzahl', exact: true });
      assert.equal(await feld.inputValue(), '10000');
      assert.deepEqual(await ort('Spe_Max'), [428, 12, 101, 22]);
      assert.deepEqual(await ort('Memo1'), [795 - 199, 45, 199, 480 - 45 - 16]);
      assert.deepEqual(await ort('ProgressBar1'), [0, 480 - 16, 795, 16]);
      assert.equal(await seite.getByRole('progressbar', { name: 'Fortschritt' }).getAttribute('id'), 'ProgressBar1');
      for (const [id, x, y] of [['Label7', 24, 80], ['LSingle1', 52, 108], ['LExtendedDiff2', 296, 396], ['LDifferenz', 280, 76]])
        assert.deepEqual((await ort(id)).slice(0, 2), [x, y], id);
      // ClearResults at creation: "-" for the sums, nothing for the deviations.
      for (const id of ['LSingle1', 'LSingle2', 'LDouble1', 'LDouble2', 'LExtended1', 'LExtended2'])
        assert.equal(await text(seite, id), '-', id);
      for (const id of ['LSingleDiff1', 'LExtendedDiff2', 'LDifferenz']) assert.equal(await text(seite, id), '', id);
      assert.equal(await seite.getByRole('list', { name: 'Zahlen' }).getByRole('listitem').count(), 0);
      // The window fills the viewport's width or height.
      const { b, h } = await seite.locator('.fenster').evaluate((e) => {
        const r = e.getBoundingClientRect();
        return { b: r.width / innerWidth, h: r.height / (innerHeight - e.parentElement.offsetTop) };
      });
      assert.ok(Math.abs(Math.max(b, h) - 1) < 0.01, `${b} ${h}`);
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });

  test('Anzahl: die Regeln des Zählfelds (anzahl.txt)', async () => {
    const { seite, fehler, schliesse } = await oeffne();
    try {
      const feld = seite.getByRole('textbox', { name: 'Anzahl', exact: true });
      for (const { text: eingabe, anzahl } of await anzahlfaelle()) {
        await feld.fill(eingabe);
        await klicke(seite, 'Create Zahlen');
        const zeilen = await seite.getByRole('listitem').first().getAttribute('aria-setsize');
        assert.equal(Number(zeilen), anzahl, JSON.stringify(eingabe));
      }
      // An integer beyond the limits is replaced in the field; keys other
      // than digits, signs and the separator are refused.
      await feld.fill('200000');
      await klicke(seite, 'Create Zahlen');
      assert.equal(await feld.inputValue(), '100000');
      // Up and down step within 10 … 100000.
      for (const [text, taste, erwartet] of [['100000', 'ArrowUp', '100000'], ['10', 'ArrowDown', '10'], ['41', 'ArrowUp', '42'], ['x', 'ArrowUp', '11']]) {
        await feld.fill(text);
        await feld.press(taste);
        await seite.waitForFunction(([e]) => document.getElementById('Spe_Max').value === e, [erwartet]);
      }
      await feld.fill('');
      await feld.pressSequentially('1x2a,+-');
      await feld.press('Enter');
      assert.equal(await feld.inputValue(), '12,+-');
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });

  test('100000 Zahlen: der Balken läuft, die Liste gibt jede Zeile', async () => {
    const { seite, fehler, schliesse } = await oeffne();
    try {
      await seite.getByRole('textbox', { name: 'Anzahl', exact: true }).fill('100000');
      // Every position the bar shows, in order.
      await seite.locator('#ProgressBar1').evaluate((balken) => {
        window.positionen = [];
        new MutationObserver(() => window.positionen.push(balken.value)).observe(balken, { attributes: true });
      });
      // The page answers while the worker generates: a timer of the page
      // counts its turns while the window is busy (counted in the page, so
      // that a fast run cannot slip between two looks from here).
      await seite.evaluate(() => {
        const fenster = document.querySelector('.fenster');
        window.zwischendurch = 0;
        window.uhr = setInterval(() => {
          if (fenster.getAttribute('aria-busy') === 'true') window.zwischendurch++;
        }, 0);
      });
      await seite.getByRole('button', { name: 'Create Zahlen' }).click();
      await seite.waitForFunction(
        () => document.querySelector('.fenster').getAttribute('aria-busy') !== 'true' && window.positionen.length > 0,
      );
      const zwischendurch = await seite.evaluate(() => {
        clearInterval(window.uhr);
        return window.zwischendurch;
      });
      const positionen = await seite.evaluate(() => window.positionen);
      assert.ok(positionen.filter((p) => p > 0).length > 10, `${positionen.length} Positionen`);
      assert.ok(zwischendurch > 0);

      const liste = seite.getByRole('list', { name: 'Zahlen' });
      assert.ok((await liste.getByRole('listitem').count()) < 100); // only the visible rows
      const zeilen = (await kopiereAlles(seite)).split('\n');
      assert.equal(zeilen.pop(), '');
      assert.equal(zeilen.length, 100000);
      // The first 1000 numbers are integers below 10^8, the others carry the
      // page's decimal separator or an exponent.
      assert.ok(zeilen.slice(0, 1000).every((z) => /^\d{1,8}$/.test(z)));
      assert.ok(zeilen.slice(1000).every((z) => /^(\d+(,\d+)?(E-?\d+)?)$/.test(z)), zeilen.slice(1000, 1010).join(' '));
      assert.ok(zeilen.slice(1000).some((z) => z.includes(',')));
      // The list scrolls to its last line.
      await liste.press('End');
      await liste.getByRole('listitem').filter({ hasText: zeilen[99999] }).last().waitFor();
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });

  test('Summe 1, Summe 2, Abweichung bei 1000 ganzen Zahlen: exakt', async () => {
    const { seite, fehler, schliesse } = await oeffne();
    try {
      await seite.getByRole('textbox', { name: 'Anzahl', exact: true }).fill('1000');
      await klicke(seite, 'Create Zahlen');
      const zahlen = (await kopiereAlles(seite)).trim().split('\n');
      assert.equal(zahlen.length, 1000);
      // Integers below 10^8: the Double and Extended sums are exact.
      const summe = String(zahlen.reduce((s, z) => s + BigInt(z), 0n));
      await klicke(seite, 'Summe 1');
      await klicke(seite, 'Summe 2');
      for (const id of ['LDouble1', 'LDouble2', 'LExtended1', 'LExtended2']) assert.equal(await text(seite, id), summe, id);
      assert.notEqual(await text(seite, 'LSingle1'), '-');
      await klicke(seite, 'Abweichung');
      assert.equal(await text(seite, 'LDifferenz'), 'Differenz');
      // Zero in the exponent format: 0, the separator, seventeen zeros, E+0.
      const null18 = `0,${'0'.repeat(17)}E+0`;
      for (const id of ['LDoubleDiff1', 'LDoubleDiff2', 'LExtendedDiff1', 'LExtendedDiff2'])
        assert.equal(await text(seite, id), null18, id);
      assert.match(await text(seite, 'LSingleDiff1'), /^-?\d,\d{17}E[+-]\d+$/);
      // A new generation resets the texts.
      await klicke(seite, 'Create Zahlen');
      assert.equal(await text(seite, 'LDouble1'), '-');
      assert.equal(await text(seite, 'LDifferenz'), '');
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });

  test('englische Sprache: der Punkt als Dezimaltrenner', async () => {
    const { seite, fehler, schliesse } = await oeffne({ locale: 'en-US' });
    try {
      await seite.getByRole('textbox', { name: 'Anzahl', exact: true }).fill('10');
      await klicke(seite, 'Create Zahlen');
      await klicke(seite, 'Abweichung');
      assert.equal(await text(seite, 'LExtendedDiff2'), `0.${'0'.repeat(17)}E+0`);
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });

  test('Hilfe: die 28 Zeilen, help.txt zum Herunterladen (hilfe.txt)', async () => {
    const { seite, fehler, schliesse } = await oeffne({ acceptDownloads: true });
    try {
      const datei = await daten('hilfe.txt');
      await klicke(seite, 'Hilfe');
      const box = seite.getByRole('dialog', { name: 'help.txt' });
      const inhalt = box.getByRole('textbox', { name: 'Hilfetext' });
      assert.equal(await inhalt.inputValue(), datei.toString('latin1').replaceAll('\r\n', '\n'));
      assert.equal((await inhalt.inputValue()).split('\n').length - 1, 28);
      const laden = seite.waitForEvent('download');
      await box.getByRole('link', { name: 'help.txt herunterladen' }).click();
      const download = await laden;
      assert.equal(download.suggestedFilename(), 'help.txt');
      assert.deepEqual(await readFile(await download.path()), datei);
      await box.getByRole('button', { name: 'Schließen' }).click();
      await box.waitFor({ state: 'detached' });
      // Twice: the same file.
      await klicke(seite, 'Hilfe');
      assert.equal(await inhalt.inputValue(), datei.toString('latin1').replaceAll('\r\n', '\n'));
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });
});
