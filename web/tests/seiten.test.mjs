// End-to-end tests of the built site (build/web/) in Debian's Chromium,
// driven by playwright-core. The site is served from a subfolder, as on a
// school's web server, by a small static server in this file. Pages are
// found by role and accessible name, as a screen reader finds them.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import http from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const repo = fileURLToPath(new URL('../../', import.meta.url));
const site = path.join(repo, 'build', 'web');
const ordner = '/genauigkeit/';

const typen = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
};

// Files under build/web/ at /genauigkeit/; a folder answers with its
// index.html, or with a redirect to its address with "/" as servers do.
function starteServer() {
  const server = http.createServer(async (anfrage, antwort) => {
    const adresse = new URL(anfrage.url ?? '/', 'http://127.0.0.1');
    const pfad = decodeURIComponent(adresse.pathname);
    const nichtDa = () => {
      antwort.writeHead(404);
      antwort.end();
    };
    if (!pfad.startsWith(ordner)) return nichtDa();
    let datei = path.join(site, pfad.slice(ordner.length));
    if (datei !== site && !datei.startsWith(site + path.sep)) return nichtDa();
    const art = await stat(datei).catch(() => null);
    if (art?.isDirectory()) {
      if (!pfad.endsWith('/')) {
        antwort.writeHead(301, { location: pfad + '/' });
        return antwort.end();
      }
      datei = path.join(datei, 'index.html');
    }
    try {
      const inhalt = await readFile(datei);
      antwort.writeHead(200, { 'content-type': typen[path.extname(datei)] ?? 'application/octet-stream' });
      antwort.end(inhalt);
    } catch {
      nichtDa();
    }
  });
  return new Promise((fertig) => server.listen(0, '127.0.0.1', () => fertig(server)));
}

// The same files the desktop tests compare byte for byte, decoded as the
// console shows them.
async function erwartet(name) {
  const bytes = await readFile(path.join(repo, 'konsole', 'tests', `${name}.expected`));
  return new TextDecoder('windows-1252').decode(bytes);
}

let server;
let browser;
let basis;

before(async () => {
  server = await starteServer();
  basis = `http://127.0.0.1:${server.address().port}${ordner}`;
  browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: [
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A new page; `fehler` collects uncaught errors, console errors and failed
// requests, which no test may leave.
async function neueSeite() {
  const kontext = await browser.newContext({ locale: 'de-DE' });
  const seite = await kontext.newPage();
  seite.setDefaultTimeout(60_000);
  const fehler = [];
  seite.on('pageerror', (e) => fehler.push(`pageerror: ${e.message}`));
  seite.on('console', (m) => {
    if (m.type() === 'error') fehler.push(`console: ${m.text()}`);
  });
  seite.on('requestfailed', (r) => fehler.push(`request: ${r.url()} ${r.failure()?.errorText}`));
  seite.on('response', (r) => {
    if (r.status() >= 400) fehler.push(`HTTP ${r.status()}: ${r.url()}`);
  });
  return { seite, fehler, schliesse: () => kontext.close() };
}

describe('Startseite', () => {
  test('verlinkt die Konsolenprogramme und nennt die folgenden', async () => {
    const { seite, fehler, schliesse } = await neueSeite();
    try {
      await seite.goto(basis);
      assert.match(await seite.title(), /^Genauigkeit/);
      for (const name of ['polylang', 'polykurz']) {
        await seite.getByRole('link', { name, exact: true }).click();
        await seite.waitForURL(`${basis}${name}/`);
        assert.equal(await seite.title(), name);
        await seite.getByRole('link', { name: 'Alle Programme' }).click();
        await seite.waitForURL(basis);
      }
      for (const name of ['Ausloeschung', 'Vudari', 'Davadur']) {
        const eintrag = seite.getByRole('listitem').filter({ hasText: name });
        assert.match(await eintrag.innerText(), /\(folgt\)$/);
      }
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
