// Faults a page must show rather than hide: a worker that throws or rejects,
// a WebAssembly module that aborts (each broken here on its way from the
// server, as a broken upload would break it); the Content-Security-Policy
// every page carries, and the length limit of every text field.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { MitBrowser, basis, neueSeite, repo, site } from './umgebung.mjs';

MitBrowser();

const kRichtlinie =
  "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self' blob: data:; " +
  "object-src 'none'; base-uri 'self'";

const seiten = ['', 'polylang/', 'polykurz/', 'ausloeschung/', 'vudari/', 'davadur/', 'stufenform/', 'lupe/'];

// The built file of assets/ whose name starts with `name` (and ends with `art`).
async function asset(name, art = '') {
  const datei = (await readdir(path.join(site, 'assets'))).find((d) => d.startsWith(name) && d.endsWith(art));
  assert.ok(datei, name);
  return datei;
}

// A page whose requests for `datei` (an asset) get `aendere(text)` instead;
// the service worker stays out, so that every request meets the route.
async function mitGeaendertem(datei, aendere) {
  const s = await neueSeite({ serviceWorkers: 'block' });
  await s.kontext.route(`**/assets/${datei}`, async (route) => {
    const echt = await route.fetch();
    await route.fulfill({ response: echt, body: aendere(await echt.text()) });
  });
  return s;
}

describe('Fehler werden gezeigt', () => {
  // A worker's failure at its start: an exception (the page's onerror), a
  // rejected promise (only the worker sees it, and answers with it), its
  // module's abort (Vudari's page has no module of its own: only the
  // worker loads this one).
  const vorweg = (text) => (js) => `${text}\n${js}`;
  const arbeiterfaelle = [
    ['Vudari, exception', 'vudari_rechner-', vorweg('throw new Error("Probe: Ausnahme");'), 'vudari/', /Probe: Ausnahme/],
    ['Vudari, rejection', 'vudari_rechner-', vorweg('Promise.reject(new Error("Probe: abgelehnt"));'), 'vudari/', /Probe: abgelehnt/],
    ['Vudari, module aborts', 'vudari-', () => 'kaputt', 'vudari/', /Das Programm im Hintergrund ist abgebrochen/],
    ['Lupe, comparison', 'lupe_rechner-', vorweg('Promise.reject(new Error("Probe: abgelehnt"));'), 'lupe/#gleichungssysteme', /Probe: abgelehnt/],
  ];
  for (const [fall, name, aendere, seitenpfad, text] of arbeiterfaelle) {
    test(`a worker that fails shows it: ${fall}`, async () => {
      const s = await mitGeaendertem(await asset(name, name.endsWith('rechner-') ? '.js' : '.wasm'), aendere);
      try {
        await s.seite.goto(basis + seitenpfad);
        if (seitenpfad.startsWith('lupe/')) {
          await s.seite.locator('[data-bereit="ja"]').waitFor();
          await s.seite.getByRole('combobox', { name: 'Beispiele aus Davadur' }).selectOption({ index: 1 });
          // The comparison's place says so, instead of computing forever.
          await s.seite.getByText(/Die Rechnung ist fehlgeschlagen: .*Probe: abgelehnt/).waitFor();
        } else {
          const box = s.seite.getByRole('alertdialog');
          await box.waitFor();
          assert.match(await box.innerText(), text);
        }
      } finally {
        await s.schliesse();
      }
    });
  }

  test('a module that aborts disables its page with a message', async () => {
    for (const [seitenpfad, modul] of [
      ['polylang/', 'polylang-'],
      ['ausloeschung/', 'ausloeschung-'],
      ['davadur/', 'davadur-'],
      ['stufenform/', 'stufenform-'],
      ['lupe/', 'lupe-'],
    ]) {
      const datei = (await readdir(path.join(site, 'assets'))).find((d) => d.startsWith(modul) && d.endsWith('.wasm'));
      assert.ok(datei, modul);
      const s = await neueSeite({ serviceWorkers: 'block' });
      try {
        await s.kontext.route(`**/assets/${datei}`, (route) =>
          route.fulfill({ status: 200, contentType: 'application/wasm', body: Buffer.from('kaputt') }),
        );
        await s.seite.goto(basis + seitenpfad);
        const box = s.seite.getByRole('alertdialog');
        await box.waitFor();
        assert.match(await box.innerText(), /Das Programm ist abgebrochen .*Bitte die Seite neu laden/, seitenpfad);
        assert.equal(await s.seite.locator('main').evaluate((m) => m.inert), true, seitenpfad);
        // One box only, not one more for each consequence.
        assert.equal(await s.seite.getByRole('alertdialog').count(), 1, seitenpfad);
      } finally {
        await s.schliesse();
      }
    }
  });
});

describe('Content-Security-Policy', () => {
  test('every page carries it, as the README gives it for the server', async () => {
    for (const s of seiten) {
      const html = await readFile(path.join(site, s, 'index.html'), 'utf8');
      const meta = html.match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)"/);
      assert.equal(meta?.[1], kRichtlinie, s);
      // Before anything it governs.
      assert.ok(html.indexOf(meta[0]) < html.search(/<script|<link/), s);
    }
    assert.ok((await readFile(path.join(repo, 'README.md'), 'utf8')).includes(kRichtlinie));
  });

  test('a violation shows in the console, which the tests watch', async () => {
    const { seite, fehler, schliesse } = await neueSeite();
    try {
      await seite.goto(`${basis}polylang/`);
      await seite.getByRole('status').getByText('wartet').waitFor();
      await seite.evaluate(() => {
        const s = document.createElement('script');
        s.textContent = 'document.title = "eingeschleust"';
        document.body.append(s);
      });
      for (let i = 0; i < 100 && !fehler.length; i++) await seite.waitForTimeout(20);
      assert.equal(await seite.title(), 'polylang');
      assert.equal(fehler.length, 1);
      assert.match(fehler[0], /Content Security Policy/);
    } finally {
      await schliesse();
    }
  });
});

test('every text field has a length limit', async () => {
  const { seite, fehler, schliesse } = await neueSeite();
  try {
    for (const s of seiten) {
      await seite.goto(basis + s);
      if (s) await seite.locator('[data-bereit="ja"], #zustand:has-text("wartet")').first().waitFor();
      const ohne = await seite.evaluate(() =>
        [...document.querySelectorAll('input:not([type]), input[type="text"], input[type="search"], textarea')]
          .filter((e) => !e.readOnly && e.maxLength < 0)
          .map((e) => e.id || e.outerHTML.slice(0, 80)),
      );
      assert.deepEqual(ohne, [], s);
    }
    assert.deepEqual(fehler, []);
  } finally {
    await schliesse();
  }
});
