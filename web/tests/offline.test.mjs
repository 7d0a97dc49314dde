// The site without network: after the first visit every page comes from the
// service worker's store, with the server gone; a new build shows at the
// next visit and replaces the stored files.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { StarteBrowser, neueSeiteIn, ordner, repo, site, starteServer } from './umgebung.mjs';

let browser;
before(async () => {
  browser = await StarteBrowser();
});
after(async () => {
  await browser?.close();
});

// A server that can be taken away completely, as a lost network is.
async function netz() {
  const server = await starteServer();
  const verbindungen = new Set();
  server.on('connection', (v) => {
    verbindungen.add(v);
    v.on('close', () => verbindungen.delete(v));
  });
  return {
    server,
    basis: `http://127.0.0.1:${server.address().port}${ordner}`,
    trenne: () => {
      server.close();
      for (const v of verbindungen) v.destroy();
    },
  };
}

// Waits until the page's service worker controls it and has stored the site.
async function offlineBereit(seite) {
  await seite.waitForFunction(() => navigator.serviceWorker?.controller != null);
  return seite.evaluate(() => caches.keys());
}

async function seitenDerSite() {
  const ordnerListe = [];
  for (const e of await readdir(site, { withFileTypes: true }))
    if (e.isDirectory() && (await readdir(path.join(site, e.name))).includes('index.html')) ordnerListe.push(`${e.name}/`);
  return ['', ...ordnerListe.sort()];
}

test('nach dem ersten Besuch geht jede Seite ohne Netz', async () => {
  const { basis, trenne } = await netz();
  const { seite, kontext, fehler, schliesse } = await neueSeiteIn(browser);
  try {
    await seite.goto(basis);
    await offlineBereit(seite);
    const titel = {};
    for (const s of await seitenDerSite()) {
      await seite.goto(basis + s);
      titel[s] = await seite.title();
    }
    trenne();
    await kontext.setOffline(true);
    for (const s of Object.keys(titel)) {
      await seite.goto(basis + s);
      assert.equal(await seite.title(), titel[s], s);
    }
    // The WebAssembly program runs from the store too.
    await seite.goto(`${basis}polylang/`);
    await seite.getByRole('status').getByText('wartet').waitFor();
    const erwartet = new TextDecoder('windows-1252').decode(await readFile(path.join(repo, 'konsole', 'tests', 'polylang.expected')));
    assert.equal(await seite.getByRole('textbox', { name: 'Ausgabe', exact: true }).inputValue(), erwartet);
    assert.deepEqual(fehler, []);
  } finally {
    await schliesse();
    trenne();
  }
});

test('ein neuer Bau zeigt sich beim nächsten Besuch und ersetzt den Speicher', async () => {
  const { server, basis, trenne } = await netz();
  const { seite, kontext, fehler, schliesse } = await neueSeiteIn(browser);
  try {
    await seite.goto(basis);
    const alt = await offlineBereit(seite);
    assert.equal(alt.length, 1);

    const html = await readFile(path.join(site, 'index.html'), 'utf8');
    const neuerTitel = 'Genauigkeit – neuer Bau';
    server.ersetze('index.html', html.replace(/<title>[^<]*<\/title>/, `<title>${neuerTitel}</title>`));
    server.ersetze('sw.js', (await readFile(path.join(site, 'sw.js'), 'utf8')).replace(/'genauigkeit-' \+ "/, `'genauigkeit-' + "neu-`));
    await seite.goto(basis);
    assert.equal(await seite.title(), neuerTitel);
    // The new worker takes over and drops the old store.
    await seite.waitForFunction((alt) => caches.keys().then((k) => k.length == 1 && k[0] != alt), alt[0]);

    trenne();
    await kontext.setOffline(true);
    await seite.goto(basis);
    assert.equal(await seite.title(), neuerTitel);
    assert.deepEqual(fehler, []);
  } finally {
    await schliesse();
    trenne();
  }
});

test('das Manifest macht die Suite installierbar', async () => {
  const manifest = JSON.parse(await readFile(path.join(site, 'manifest.webmanifest'), 'utf8'));
  assert.equal(manifest.lang, 'de');
  assert.equal(manifest.short_name, 'Genauigkeit');
  assert.equal(manifest.display, 'standalone');
  for (const symbol of [...manifest.icons, ...manifest.shortcuts.flatMap((s) => s.icons ?? [])])
    assert.match(await readFile(path.join(site, symbol.src), 'utf8'), /^<svg/);
  const seiten = await seitenDerSite();
  assert.deepEqual(manifest.shortcuts.map((s) => s.url.replace(/^\.\//, '')).sort(), seiten.filter((s) => s).sort());
  const { basis, trenne } = await netz();
  const { seite, fehler, schliesse } = await neueSeiteIn(browser);
  try {
    for (const s of seiten) {
      await seite.goto(basis + s);
      const href = await seite.locator('link[rel="manifest"]').getAttribute('href');
      assert.equal(new URL(href, basis + s).href, `${basis}manifest.webmanifest`, s);
    }
    assert.deepEqual(fehler, []);
  } finally {
    await schliesse();
    trenne();
  }
});
