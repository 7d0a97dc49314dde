// End-to-end tests of the built site (build/web/) in Debian's Chromium,
// driven by playwright-core. The site is served from a subfolder, as on a
// school's web server, by a small static server (umgebung.mjs). Pages are
// found by role and accessible name, as a screen reader finds them.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { MitBrowser, basis, neueSeite, repo } from './umgebung.mjs';

// The same files the desktop tests compare byte for byte, decoded as the
// console shows them.
async function erwartet(name) {
  const bytes = await readFile(path.join(repo, 'konsole', 'tests', `${name}.expected`));
  return new TextDecoder('windows-1252').decode(bytes);
}

MitBrowser();

describe('Startseite', () => {
  test('verlinkt die Programmseiten', async () => {
    const { seite, fehler, schliesse } = await neueSeite();
    try {
      await seite.goto(basis);
      assert.match(await seite.title(), /^Genauigkeit/);
      // Link, folder and the page's title (the window's caption).
      const seiten = [
        ['polylang', 'polylang', 'polylang'],
        ['polykurz', 'polykurz', 'polykurz'],
        ['Ausloeschung', 'ausloeschung', 'FMain'],
        ['Vudari', 'vudari', 'Vudaribeispiel'],
        ['Davadur', 'davadur', 'NUmerische Beispiele / Lösen von lineares Gleichungsystemen'],
        ['Stufenform', 'stufenform', 'Radud 4'],
        ['Genauigkeitslupe', 'lupe', 'Genauigkeitslupe'],
      ];
      for (const [name, ordner, titel] of seiten) {
        await seite.getByRole('link', { name, exact: true }).click();
        await seite.waitForURL(`${basis}${ordner}/`);
        assert.equal(await seite.title(), titel);
        await seite.getByRole('link', { name: 'Alle Programme' }).click();
        await seite.waitForURL(basis);
      }
      // Every program has its page now: no entry is still to follow.
      assert.equal(await seite.getByRole('listitem').filter({ hasText: '(folgt)' }).count(), 0);
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });
});

// Each console page: its output against the desktop's expected file, then
// the lines typed, each with whether the program's wait ends with it.
// polylang waits for a word (lines of white space do not end the wait),
// polykurz for any line.
const konsolen = [
  { name: 'polylang', eingaben: [['', false], ['   ', false], ['weiter', true]] },
  { name: 'polylang', eingaben: [['  zwei Wörter ', true]] },
  { name: 'polykurz', eingaben: [['', true]] },
  { name: 'polykurz', eingaben: [['irgendetwas', true]] },
];

describe('Konsolenseiten', () => {
  for (const { name, eingaben } of konsolen) {
    test(`${name}: Ausgabe, dann Eingabe ${JSON.stringify(eingaben.map((e) => e[0]))}`, async () => {
      const text = await erwartet(name);
      const { seite, fehler, schliesse } = await neueSeite();
      try {
        await seite.goto(`${basis}${name}/`);
        assert.equal(await seite.title(), name);
        const zustand = seite.getByRole('status');
        await zustand.getByText('wartet').waitFor();
        const ausgabe = seite.getByRole('textbox', { name: 'Ausgabe', exact: true });
        assert.equal(await ausgabe.inputValue(), text);
        assert.equal(await ausgabe.isEditable(), false);

        const feld = seite.getByRole('textbox', { name: 'Eingabe', exact: true });
        for (const [zeile, endet] of eingaben) {
          await feld.fill(zeile);
          await seite.getByRole('button', { name: 'Senden' }).click();
          if (endet) {
            await zustand.getByText('Das Programm ist beendet.').waitFor();
            assert.equal(await feld.isDisabled(), true);
          } else {
            assert.match(await zustand.innerText(), /wartet/);
            assert.equal(await feld.inputValue(), '');
          }
        }
        assert.equal(await ausgabe.inputValue(), text);
        assert.deepEqual(fehler, []);
      } finally {
        await schliesse();
      }
    });
  }
});

test('die erwarteten Texte enthalten das "ö" als 0xF6', async () => {
  assert.ok((await erwartet('polylang')).includes('Lösung:'));
});
