// The site without network: after the first visit every page comes from the
// service worker's store, with the server gone; a new build installs whole
// beside the old one and takes over when the user asks or at the next
// visit, a broken one leaves the old working; two copies of the site keep
// their own stores; redirects and errors of the server pass unchanged.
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

// The site's stores in the page's origin, by name.
const speicher = (seite) => seite.evaluate(() => caches.keys());

// A new build on the server: a changed title on the index page and a sw.js
// of another version (under the folder `kopie` only, if given).
async function neuerBau(server, titel, kopie) {
  const html = await readFile(path.join(site, 'index.html'), 'utf8');
  server.ersetze('index.html', html.replace(/<title>[^<]*<\/title>/, `<title>${titel}</title>`), kopie);
  const dienst = await readFile(path.join(site, 'sw.js'), 'utf8');
  server.ersetze('sw.js', dienst.replace(/const VERSION = "/, `const VERSION = "${titel.length}-`), kopie);
}

test('ein neuer Bau installiert sich ganz, dann bringt ihn „Neu laden“ oder der nächste Besuch', async () => {
  const { server, basis, trenne } = await netz();
  const { seite, kontext, fehler, schliesse } = await neueSeiteIn(browser);
  try {
    await seite.goto(basis);
    const alt = await offlineBereit(seite);
    assert.equal(alt.length, 1);
    const alterTitel = await seite.title();

    const neuerTitel = 'Genauigkeit – neuer Bau';
    await neuerBau(server, neuerTitel);
    // The visit finds the new build and installs it beside the old one; the
    // page still comes from the old version's store, and offers the new one.
    await seite.goto(basis);
    assert.equal(await seite.title(), alterTitel);
    const hinweis = seite.getByRole('status').filter({ hasText: 'Neue Version – neu laden' });
    await hinweis.waitFor();
    assert.equal((await speicher(seite)).length, 2);
    await Promise.all([seite.waitForURL(basis), seite.waitForEvent('load'), hinweis.getByRole('button', { name: 'Neu laden' }).click()]);
    await seite.waitForFunction((t) => document.title === t, neuerTitel);

    // Offline the new version's pages and modules work.
    trenne();
    await kontext.setOffline(true);
    await seite.goto(`${basis}polylang/`);
    await seite.getByRole('status').getByText('wartet').waitFor();
    await seite.goto(basis);
    assert.equal(await seite.title(), neuerTitel);
    // Once no page of the old version is open, its store goes.
    await seite.waitForFunction((a) => caches.keys().then((k) => k.length === 1 && k[0] !== a), alt[0]);
    assert.deepEqual(fehler, []);
  } finally {
    await schliesse();
    trenne();
  }

  // Without the notice: the new version takes over at the next visit, once
  // the pages of the old one are closed.
  const zweites = await netz();
  const s = await neueSeiteIn(browser);
  try {
    await s.seite.goto(zweites.basis);
    await offlineBereit(s.seite);
    await neuerBau(zweites.server, 'Genauigkeit – nächster Besuch');
    await s.seite.goto(zweites.basis);
    await s.seite.getByRole('status').filter({ hasText: 'Neue Version' }).waitFor();
    await s.seite.close();
    const wieder = await s.kontext.newPage();
    await wieder.goto(zweites.basis);
    assert.equal(await wieder.title(), 'Genauigkeit – nächster Besuch');
    assert.deepEqual(s.fehler, []);
  } finally {
    await s.schliesse();
    zweites.trenne();
  }
});

test('ein abgebrochener Einbau eines neuen Baus lässt den alten offline laufen', async () => {
  const { server, basis, trenne } = await netz();
  const { seite, kontext, fehler, schliesse } = await neueSeiteIn(browser);
  try {
    await seite.goto(basis);
    const alt = await offlineBereit(seite);
    const alterTitel = await seite.title();
    await neuerBau(server, 'Genauigkeit – halb hochgeladen');
    // The new build's largest file breaks off halfway.
    const dateien = await readdir(path.join(site, 'assets'));
    const groesste = (await Promise.all(dateien.map(async (d) => [d, (await readFile(path.join(site, 'assets', d))).length])))
      .sort((a, b) => b[1] - a[1])[0][0];
    server.brichAb(`assets/${groesste}`);
    // The install fails: the browser drops the new worker, and its store goes.
    const zustand = await seite.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      const ende = new Promise((fertig) =>
        r.addEventListener('updatefound', () => {
          const neu = r.installing;
          neu.addEventListener('statechange', () => {
            if (neu.state === 'redundant' || neu.state === 'installed') fertig(neu.state);
          });
        }),
      );
      await r.update().catch(() => {});
      return ende;
    });
    assert.equal(zustand, 'redundant');
    assert.deepEqual(await speicher(seite), alt);

    trenne();
    await kontext.setOffline(true);
    for (const s of await seitenDerSite()) {
      await seite.goto(basis + s);
      assert.notEqual(await seite.title(), '', s);
    }
    await seite.goto(`${basis}lupe/`);
    await seite.locator('[data-bereit="ja"]').waitFor();
    await seite.goto(basis);
    assert.equal(await seite.title(), alterTitel);
    assert.equal(await seite.getByRole('status').filter({ hasText: 'Neue Version' }).count(), 0);
    assert.deepEqual(
      fehler.filter((f) => !f.includes(groesste)),
      [],
    );
  } finally {
    await schliesse();
    trenne();
  }
});

test('zwei Kopien der Site auf einem Server behalten ihre Speicher', async () => {
  const kopien = ['/genauigkeit/', '/~lehrer/genauigkeit/'];
  const server = await starteServer({ ordnerListe: kopien });
  const verbindungen = new Set();
  server.on('connection', (v) => verbindungen.add(v));
  const trenne = () => {
    server.close();
    for (const v of verbindungen) v.destroy();
  };
  const basen = kopien.map((k) => `http://127.0.0.1:${server.address().port}${k}`);
  const { seite, kontext, fehler, schliesse } = await neueSeiteIn(browser);
  try {
    await seite.goto(basen[0]);
    await offlineBereit(seite);
    // The second copy is of another build, so its worker's version differs.
    await neuerBau(server, 'Genauigkeit beim Lehrer', kopien[1]);
    await seite.goto(basen[1]);
    await offlineBereit(seite);
    await seite.goto(basen[1]);
    assert.equal(await seite.title(), 'Genauigkeit beim Lehrer');
    const namen = await speicher(seite);
    assert.equal(namen.length, 2);
    for (const b of basen) assert.equal(namen.filter((n) => n.includes(` ${b} `)).length, 1, b);

    trenne();
    await kontext.setOffline(true);
    for (const b of basen)
      for (const s of ['', 'lupe/', 'polylang/']) {
        await seite.goto(b + s);
        assert.notEqual(await seite.title(), '', b + s);
      }
    await seite.goto(`${basen[0]}polylang/`);
    await seite.getByRole('status').getByText('wartet').waitFor();
    assert.deepEqual(fehler, []);
  } finally {
    await schliesse();
    trenne();
  }
});

test('Umleitungen und Fehlerantworten kommen unverändert durch; „lupe“ ohne „/“ öffnet sich', async () => {
  const { basis, trenne } = await netz();
  const { seite, kontext, fehler, schliesse } = await neueSeiteIn(browser);
  try {
    await seite.goto(basis);
    await offlineBereit(seite);
    // Online: the server's redirect to the folder.
    await seite.goto(`${basis}lupe`);
    assert.equal(seite.url(), `${basis}lupe/`);
    await seite.locator('[data-bereit="ja"]').waitFor();
    // A file the site does not have: the server's 404 as it is, not a
    // network error.
    assert.equal(await seite.evaluate((a) => fetch(a).then((r) => r.status), `${basis}gibt-es-nicht.html`), 404);
    assert.deepEqual(
      fehler.filter((f) => !f.includes('gibt-es-nicht') && !f.includes('status of 404')),
      [],
    );
    // Offline: the stored folder.
    trenne();
    await kontext.setOffline(true);
    await seite.goto(`${basis}stufenform`);
    assert.equal(seite.url(), `${basis}stufenform/`);
    assert.equal(await seite.title(), 'Radud 4');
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
