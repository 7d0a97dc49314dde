// The Stufenform page against the window's expected texts and message boxes
// (stufenform/tests/fenster.erwartet, which the window's tests read too):
// the example files from the page's list, files from the file chooser and
// dropped on the page, and bad files.
import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { MitBrowser, basis, neueSeite, repo } from './umgebung.mjs';

MitBrowser();

// The sections of the expected texts: "== name", then its lines.
async function erwartet() {
  const text = await readFile(path.join(repo, 'stufenform', 'tests', 'fenster.erwartet'), 'utf8');
  const abschnitte = {};
  let name = null;
  for (const zeile of text.replace(/\n$/, '').split('\n')) {
    if (zeile.startsWith('== ')) abschnitte[(name = zeile.slice(3))] = [];
    else if (name) abschnitte[name].push(zeile);
  }
  return abschnitte;
}

let soll;
before(async () => {
  soll = await erwartet();
});

async function seiteOeffnen() {
  const s = await neueSeite();
  await s.seite.goto(`${basis}stufenform/`);
  await s.seite.locator('[data-bereit="ja"]').waitFor();
  const knopf = (name) => s.seite.getByRole('button', { name, exact: true });
  const memo = async () => {
    const wert = await s.seite.getByRole('textbox', { name: 'Ausgabe' }).inputValue();
    return wert === '' ? [] : wert.split('\n');
  };
  const beispiel = (name) => s.seite.getByRole('combobox', { name: 'Beispiele' }).selectOption({ label: name });
  // The open message box as the window's tests write it ("E caption: text"),
  // closed with its "OK".
  const box = async () => {
    await s.seite.getByRole('alertdialog').waitFor();
    // This box, not the one that may follow it.
    const kennung = await s.seite.getByRole('alertdialog').getAttribute('aria-labelledby');
    const dialog = s.seite.locator(`[aria-labelledby="${kennung}"]`);
    const art = (await dialog.getAttribute('class')).includes('warnung') ? 'W' : 'E';
    const zeile = `${art} ${await dialog.locator('h2').innerText()}: ${await dialog.locator('p').innerText()}`;
    await dialog.getByRole('button', { name: 'OK' }).click();
    await dialog.waitFor({ state: 'detached' });
    return zeile;
  };
  const datei = async (name, inhalt) => {
    const [waehler] = await Promise.all([s.seite.waitForEvent('filechooser'), knopf('Öffnen').click()]);
    await waehler.setFiles({ name, mimeType: 'application/octet-stream', buffer: Buffer.from(inhalt) });
  };
  return { ...s, knopf, memo, beispiel, box, datei };
}

describe('Stufenform', () => {
  test('Aufbau, Beispieldatei, Gauss1 und Gauss2 wie im Fenster', async () => {
    const s = await seiteOeffnen();
    try {
      assert.equal(await s.seite.title(), 'Radud 4');
      assert.equal(await s.knopf('Öffnen').isEnabled(), true);
      assert.equal(await s.knopf('Gauss1').isDisabled(), true);
      assert.equal(await s.knopf('Gauss2').isDisabled(), true);
      assert.equal(await s.seite.getByRole('button', { name: 'Gauss3' }).count(), 0);
      assert.deepEqual(await s.memo(), []);

      await s.beispiel('beispiel_2x2.dat');
      await s.seite.waitForFunction(() => document.title !== 'Radud 4');
      assert.equal(await s.seite.title(), 'beispiel_2x2.dat');
      assert.deepEqual(await s.memo(), soll.geoeffnet);
      await s.knopf('Gauss1').click();
      assert.deepEqual(await s.memo(), [...soll.geoeffnet, ...soll.gauss1]);
      await s.knopf('Gauss2').click();
      assert.deepEqual(await s.memo(), [...soll.geoeffnet, ...soll.gauss1, ...soll.gauss2]);
      assert.deepEqual(s.fehler, []);
    } finally {
      await s.schliesse();
    }
  });

  test('Gauss2 warnt dreimal nacheinander bei der Einheitsmatrix', async () => {
    const s = await seiteOeffnen();
    try {
      await s.beispiel('einheitsmatrix_3x3.dat');
      await s.knopf('Gauss2').waitFor();
      await s.seite.waitForFunction(() => document.title === 'einheitsmatrix_3x3.dat');
      await s.knopf('Gauss2').click();
      for (let i = 0; i < 3; i++) assert.equal(await s.box(), soll.box_nullpivot[0], `Warnung ${i + 1}`);
      await s.seite.waitForFunction(() => !document.querySelector('[aria-busy="true"]'));
      assert.deepEqual((await s.memo()).slice(-3), ['x1  =  1', 'x2  =  2', 'x3  =  3']);
      assert.deepEqual(s.fehler, []);
    } finally {
      await s.schliesse();
    }
  });

  test('Rechenfehler: Division durch Null und Pivotfehler', async () => {
    const s = await seiteOeffnen();
    try {
      await s.datei('null.dat', '2\n0 1 1\n1 0 1\n');
      const geoeffnet = ['+0·x1   +1·x2      =  1', '+1·x1   +0·x2      =  1', '', ''];
      await s.seite.waitForFunction(() => document.title === 'null.dat');
      assert.deepEqual(await s.memo(), geoeffnet);
      await s.knopf('Gauss1').click();
      assert.deepEqual([await s.box()], soll.box_division);
      assert.deepEqual(await s.memo(), [...geoeffnet, '']);
      await s.knopf('Gauss2').click();
      assert.deepEqual([await s.box()], soll.box_pivotfehler);
      assert.deepEqual(await s.memo(), [...geoeffnet, '', '']);
      assert.deepEqual(s.fehler, []);
    } finally {
      await s.schliesse();
    }
  });

  test('schlechte Dateien: Meldung, die letzte gute Datei bleibt', async () => {
    const s = await seiteOeffnen();
    try {
      await s.beispiel('beispiel_2x2.dat');
      await s.seite.waitForFunction(() => document.title === 'beispiel_2x2.dat');
      await s.datei('gross.dat', '41\n');
      assert.deepEqual([await s.box()], soll.box_dimension);
      assert.equal(await s.seite.title(), 'gross.dat');
      assert.deepEqual(await s.memo(), []);
      // More than 1 MiB: refused by the reader, as on the desktop.
      await s.datei('riesig.dat', '2\n' + ' '.repeat(1 << 20) + '1 2 5\n3 4 6\n');
      assert.equal(await s.box(), 'E Fehler: Die Datei ist zu groß');
      await s.datei('text.dat', '2\n1 zwei 5\n3 4 6\n');
      assert.match(await s.box(), /^E Stufenform: /);
      // The refused files have left the module's memory; the good one stays.
      assert.equal(await s.seite.locator('.buehne > .fenster').getAttribute('data-dateien'), '1');
      // Gauss1 still works on the last file opened successfully.
      await s.knopf('Gauss1').click();
      await s.seite.waitForFunction(() => document.title === 'beispiel_2x2.dat');
      assert.deepEqual(await s.memo(), soll.gauss1);
      // A good file replaces it there.
      await s.datei('zweite.dat', '2\n1 2 5\n3 4 6\n');
      await s.seite.waitForFunction(() => document.title === 'zweite.dat');
      assert.equal(await s.seite.locator('.buehne > .fenster').getAttribute('data-dateien'), '1');
      assert.deepEqual(s.fehler, []);
    } finally {
      await s.schliesse();
    }
  });

  test('eine auf die Seite gezogene Datei wird geöffnet', async () => {
    const s = await seiteOeffnen();
    try {
      await s.seite.evaluate(() => {
        const daten = new DataTransfer();
        daten.items.add(new File(['2\n1 2 5\n3 4 6\n'], 'gezogen.dat'));
        document.getElementById('Memo1').dispatchEvent(new DragEvent('drop', { dataTransfer: daten, bubbles: true, cancelable: true }));
      });
      await s.seite.waitForFunction(() => document.title === 'gezogen.dat');
      assert.deepEqual(await s.memo(), soll.geoeffnet);
      assert.deepEqual(s.fehler, []);
    } finally {
      await s.schliesse();
    }
  });
});
