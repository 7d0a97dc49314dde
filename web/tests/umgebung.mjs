// What the end-to-end tests share: the built site (build/web/) served from a
// subfolder, as on a school's web server, by a small static server; Debian's
// Chromium driven by playwright-core; a new page that collects every error.
import { after, before } from 'node:test';
import http from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { gzipSync } from 'node:zlib';

export const repo = fileURLToPath(new URL('../../', import.meta.url));
export const site = path.join(repo, 'build', 'web');
export const ordner = '/genauigkeit/';

const typen = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};

// Files under build/web/ at /genauigkeit/ (or at each of `ordnerListe`, as
// copies of the site); a folder answers with its index.html, or with a
// redirect to its address with "/" as servers do.
// `server.ersetze(datei, inhalt, kopie)` serves other contents for a file of
// the site (relative to build/web/), as a new build would, in every copy or
// in the one under the folder `kopie`; `server.brichAb(datei)` sends half
// of that file and then drops the connection, as a failing upload or
// network does. With `komprimiert`, texts and modules go out gzip-compressed
// to a browser that accepts it, as a web server configured for them sends
// them.
export function starteServer({ ordnerListe = [ordner], komprimiert = false } = {}) {
  const ersetzt = new Map();
  const abbrechen = new Set();
  const server = http.createServer(async (anfrage, antwort) => {
    const adresse = new URL(anfrage.url ?? '/', 'http://127.0.0.1');
    const pfad = decodeURIComponent(adresse.pathname);
    const nichtDa = () => {
      antwort.writeHead(404);
      antwort.end();
    };
    const kopie = ordnerListe.find((o) => pfad.startsWith(o));
    if (!kopie) return nichtDa();
    let datei = path.join(site, pfad.slice(kopie.length));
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
      const relativ = path.relative(site, datei);
      const inhalt = ersetzt.get(kopie + relativ) ?? ersetzt.get(relativ) ?? (await readFile(datei));
      const kopf = { 'content-type': typen[path.extname(datei)] ?? 'application/octet-stream' };
      if (komprimiert && /gzip/.test(anfrage.headers['accept-encoding'] ?? '') && path.extname(datei) in typen) {
        antwort.writeHead(200, { ...kopf, 'content-encoding': 'gzip', vary: 'Accept-Encoding' });
        return antwort.end(gzipSync(inhalt));
      }
      antwort.writeHead(200, { ...kopf, 'content-length': Buffer.byteLength(inhalt) });
      if (abbrechen.has(relativ)) {
        const bytes = Buffer.from(inhalt);
        antwort.write(bytes.subarray(0, bytes.length >> 1));
        return setTimeout(() => antwort.destroy(), 100);
      }
      antwort.end(inhalt);
    } catch {
      nichtDa();
    }
  });
  server.ersetze = (datei, inhalt, kopie) => ersetzt.set((kopie ?? '') + datei, inhalt);
  server.brichAb = (datei) => abbrechen.add(datei);
  return new Promise((fertig) => server.listen(0, '127.0.0.1', () => fertig(server)));
}

let server;
let browser;
// The site's address, known once the server runs.
export let basis;

// Debian's Chromium, headless, without any network of its own.
export function StarteBrowser() {
  return chromium.launch({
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
}

// Server and browser for the test file that imports this one.
export function MitBrowser() {
  before(async () => {
    server = await starteServer();
    basis = `http://127.0.0.1:${server.address().port}${ordner}`;
    browser = await StarteBrowser();
  });

  after(async () => {
    await browser?.close();
    server?.close();
  });
}

// A new page in a new German browser context; `fehler` collects uncaught
// errors, console errors and failed requests, which no test may leave.
export function neueSeite(optionen = {}) {
  return neueSeiteIn(browser, optionen);
}

export async function neueSeiteIn(einBrowser, optionen = {}) {
  const kontext = await einBrowser.newContext({ locale: 'de-DE', ...optionen });
  const seite = await kontext.newPage();
  seite.setDefaultTimeout(60_000);
  const fehler = [];
  seite.on('pageerror', (e) => fehler.push(`pageerror: ${e.message}`));
  // A violation of the Content-Security-Policy shows in the console.
  seite.on('console', (m) => {
    if (m.type() === 'error' || /Content.Security.Policy/i.test(m.text())) fehler.push(`console: ${m.text()}`);
  });
  // A request cut off by leaving the page (an icon still loading) is no fault.
  seite.on('requestfailed', (r) => {
    if (r.failure()?.errorText !== 'net::ERR_ABORTED') fehler.push(`request: ${r.url()} ${r.failure()?.errorText}`);
  });
  seite.on('response', (r) => {
    if (r.status() >= 400) fehler.push(`HTTP ${r.status()}: ${r.url()}`);
  });
  return { seite, kontext, fehler, schliesse: () => kontext.close() };
}

// The Genauigkeitslupe's tabs, and one shown with its tables filled: the
// Single scan of "Nullstellen" ended, in "Gleichungssysteme" the first
// example file compared, in "Ausdruck" the third example swept.
export const lupenReiter = ['Testpolynom', 'Auslöschung', 'Bitansicht', 'Nullstellen', 'Summen', 'Gleichungssysteme', 'Ausdruck'];
export async function ZeigeLupenReiter(seite, reiter) {
  await seite.getByRole('tab', { name: reiter, exact: true }).click();
  const tafel = seite.getByRole('tabpanel');
  if (reiter === 'Nullstellen') await tafel.getByText(/^echt: \d/).waitFor();
  if (reiter === 'Gleichungssysteme') await tafel.getByRole('combobox', { name: 'Beispiele', exact: true }).selectOption({ index: 1 });
  if (reiter === 'Ausdruck') {
    await tafel.getByRole('combobox', { name: 'Beispiel:' }).selectOption({ index: 3 });
    await seite.locator('#tafel-ausdruck:not([aria-busy="true"])').waitFor();
  }
  if (reiter !== 'Bitansicht') await tafel.locator('table tbody tr').first().waitFor();
}

export const fenster = '.fenster[data-bereit="ja"]';

// Each page: what tells that it is ready, and what makes it show results.
export const seiten = [
  { pfad: '', bereit: 'main' },
  { pfad: 'polylang/', bereit: '#zustand:has-text("wartet")' },
  { pfad: 'polykurz/', bereit: '#zustand:has-text("wartet")' },
  {
    pfad: 'ausloeschung/',
    bereit: fenster,
    zeige: async (s) => {
      await s.getByRole('button', { name: 'Beispiel Ausloeschung' }).click();
      await s.getByRole('gridcell').nth(5).waitFor();
    },
  },
  {
    pfad: 'vudari/',
    bereit: fenster,
    zeige: async (s) => {
      await s.getByRole('textbox', { name: 'Anzahl' }).fill('100');
      await s.getByRole('button', { name: 'Create Zahlen' }).click();
      await s.getByRole('button', { name: 'Summe 1' }).click();
      await s.locator('#LSingle1:not(:empty)').waitFor();
    },
  },
  {
    pfad: 'davadur/',
    bereit: fenster,
    zeige: async (s) => {
      await s.getByRole('combobox', { name: 'Beispiele' }).selectOption('1');
      await s.getByRole('button', { name: 'Bsp Double' }).click();
      await s.locator(`${fenster}[aria-busy="false"]`).waitFor();
    },
  },
  {
    pfad: 'stufenform/',
    bereit: fenster,
    zeige: async (s) => {
      await s.getByRole('combobox', { name: 'Beispiele' }).selectOption({ index: 1 });
      await s.locator('#Memo1').evaluate((m) => new Promise((fertig) => {
        const sieh = () => (m.value ? fertig() : setTimeout(sieh, 50));
        sieh();
      }));
    },
  },
];
