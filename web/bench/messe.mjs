// The web edition's figures, measured in this run and printed, never judged
// by a test: node bench/messe.mjs SECONDS THREADS [LUPE_SECONDS [REFERENCE]],
// where SECONDS is the native Extended root scan on THREADS cores
// (bench/suchzeit, Extended in software), LUPE_SECONDS the Lupe's Extended
// scan with its judgement (bench/lupensuchzeit) and REFERENCE the bare
// single-core x87 loop of the scan's arithmetic (bench/suchzeit), all
// measured just before.
//   - Davadur's Extended scan in Chromium on all workers, against the native scan;
//   - the Lupe's Extended scan ("Nullstellen") likewise;
//   - both against the bare x87 loop, timed in the page from the click to
//     the window (the tab) no longer busy, and from outside, from the
//     browser's remote-controlled click to the end seen from there; with
//     the page's phases (its performance marks) and the steps it evaluated
//     exactly;
//   - each page's first paint on localhost (the site served from this machine);
//   - each page's transfer: WebAssembly and JavaScript, uncompressed;
//   - Lighthouse's scores of each page, phone and desktop (leuchtturm.mjs);
//   - the Lupe's tab "Ausdruck": a sweep of 10,000 samples on one worker,
//     against the native console program (ausdruck.mjs).
import { loadavg } from 'node:os';
import { starteServer, StarteBrowser } from '../tests/umgebung.mjs';
import { Leuchtturm } from './leuchtturm.mjs';
import { MesseAusdruck } from './ausdruck.mjs';

const [nativ, kerne, lupeNativ, referenz] = process.argv.slice(2, 6).map(Number);
// The native expression lab's console program, the reference of the Lupe's sweep.
const ausdruckNativ = process.argv[6];
if (!(nativ > 0)) {
  console.error('Aufruf: node bench/messe.mjs SEKUNDEN_NATIV KERNE');
  process.exit(2);
}

const server = await starteServer();
const basis = `http://127.0.0.1:${server.address().port}/genauigkeit/`;
const browser = await StarteBrowser();
let fehler = 0;

// A fresh context (empty cache) per page; every .js and .wasm it loads,
// workers included, counted once with its body's length (the service
// worker's own fetches of the whole site not).
async function oeffne(pfad) {
  const kontext = await browser.newContext({ locale: 'de-DE' });
  const seite = await kontext.newPage();
  seite.setDefaultTimeout(60_000);
  const geladen = new Map();
  const warten = [];
  kontext.on('response', (r) => {
    // Not what the service worker fetches to store the whole site.
    if (r.request().serviceWorker()) return;
    const url = new URL(r.url());
    if (!/\.(js|mjs|wasm)$/.test(url.pathname) || geladen.has(url.pathname)) return;
    geladen.set(url.pathname, 0);
    warten.push(r.body().then((b) => geladen.set(url.pathname, b.length)).catch(() => {}));
  });
  seite.on('pageerror', (e) => {
    fehler++;
    console.error(`Fehler auf ${pfad}: ${e.message}`);
  });
  await seite.goto(basis + pfad);
  return {
    seite,
    async bytes() {
      await Promise.all(warten);
      return [...geladen.values()].reduce((a, b) => a + b, 0);
    },
    schliesse: () => kontext.close(),
  };
}

const zeilen = [];
const ms = (x) => `${x.toFixed(0)} ms`;

// Inside the page: from the click (window.klick) to `ziel` no longer busy
// (window.ende), both in the page's clock.
function misstInDerSeite(seite, ziel) {
  return seite.evaluate((ziel) => {
    const e = document.querySelector(ziel);
    addEventListener('click', () => (window.klick ??= performance.now()), { capture: true });
    new MutationObserver(() => {
      if (window.klick !== undefined && e.getAttribute('aria-busy') === 'false') window.ende ??= performance.now();
    }).observe(e, { attributes: true, attributeFilter: ['aria-busy'] });
  }, ziel);
}
// The seconds inside the page, its marks of one scan (name without the
// prefix, milliseconds after the click), the count of exactly evaluated
// steps and the number of workers the marks carry.
function ausDerSeite(seite, praefix) {
  return seite.evaluate((praefix) => {
    const marken = performance.getEntriesByType('mark').filter((m) => m.name.startsWith(praefix) && m.startTime >= window.klick);
    return {
      inSeite: (window.ende - window.klick) / 1000,
      marken: marken.map((m) => [m.name.slice(praefix.length), m.startTime - window.klick]),
      exakt: marken.find((m) => m.detail?.exakt !== undefined)?.detail.exakt,
      arbeiter: marken.find((m) => m.detail?.arbeiter !== undefined)?.detail.arbeiter,
    };
  }, praefix);
}
const mb = (b) => `${(b / 1e6).toFixed(2)} MB`;

console.log(
  `== Web-Ausgabe: Chromium ${browser.version()}, Seiten von 127.0.0.1, Last ${loadavg().map((l) => l.toFixed(2)).join(' ')}`,
);
for (const [name, bereit] of [
  ['', null],
  ['polylang/', '#zustand:has-text("wartet")'],
  ['polykurz/', '#zustand:has-text("wartet")'],
  ['ausloeschung/', '.fenster[data-bereit="ja"]'],
  ['vudari/', '.fenster[data-bereit="ja"]'],
  ['davadur/', '.fenster[data-bereit="ja"]'],
  ['lupe/', '#lupe[data-bereit="ja"]'],
]) {
  const s = await oeffne(name);
  if (bereit) await s.seite.locator(bereit).waitFor();
  const fertig = await s.seite.evaluate(() => performance.now());
  // The first paint's entry can come after the page is ready (the start
  // page has nothing to wait for): taken when the browser records it.
  const paint = await s.seite.evaluate(
    () =>
      new Promise((gefunden) => {
        new PerformanceObserver((liste) => {
          const e = liste.getEntriesByName('first-contentful-paint')[0];
          if (e) gefunden(e.startTime);
        }).observe({ type: 'paint', buffered: true });
        setTimeout(() => gefunden(NaN), 10_000);
      }),
  );
  let bytes = await s.bytes();
  // Davadur's workers load when a scan starts: the Extended scan, timed.
  let suche = null;
  if (name === 'davadur/') {
    const seite = s.seite;
    // A first visit's service worker stores the whole site (every page's
    // modules) in the background; the scan is timed once it has done so.
    await seite.evaluate(() => navigator.serviceWorker?.ready);
    await seite.getByRole('combobox', { name: 'Beispiele' }).selectOption('5');
    // Timed in the page, from the click to the window no longer busy, and
    // from outside, with the round trips of the browser's remote control.
    await misstInDerSeite(seite, '.fenster');
    const anfang = Date.now();
    await seite.getByRole('button', { name: 'Bsp Extended' }).click();
    await seite.locator('.fenster[aria-busy="false"]').waitFor({ timeout: 3_600_000 });
    suche = (Date.now() - anfang) / 1000;
    const memo = await seite.getByRole('textbox', { name: 'Ausgabe' }).inputValue();
    if (!memo.includes('Gefundene Nullstellen: 27')) {
      fehler++;
      console.error('Davadur: die Extended-Suche endete nicht mit 27 Nullstellen');
    }
    zeilen.push({ suche, ...(await ausDerSeite(seite, 'davadur:')) });
    bytes = await s.bytes();
  }
  // The Lupe's Extended scan: after the Single scan its tab starts by itself.
  if (name === 'lupe/' && lupeNativ > 0) {
    const seite = s.seite;
    await seite.getByRole('tab', { name: 'Nullstellen' }).click();
    const tafel = seite.getByRole('tabpanel');
    await tafel.getByText(/^echt: \d/).waitFor({ timeout: 600_000 });
    await tafel.getByRole('combobox', { name: 'Genauigkeit:' }).selectOption({ label: 'Extended' });
    await misstInDerSeite(seite, '#tafel-nullstellen');
    const anfang = Date.now();
    await tafel.getByRole('button', { name: 'Suche starten' }).click();
    await tafel.getByText(/^Eigene Suche, Suche in Extended/).waitFor({ timeout: 3_600_000 });
    zeilen.push({ lupe: (Date.now() - anfang) / 1000, ...(await ausDerSeite(seite, 'lupe:')) });
    bytes = await s.bytes();
  }
  const seite = name || 'Startseite';
  // The Lupe's goal is 1.5 s (its module carries GMP and MPFR).
  const ziel = name === 'lupe/' ? 1500 : 1000;
  console.log(
    `${seite.padEnd(12)} erster Paint ${ms(paint).padStart(8)} (Ziel ≤ ${ziel} ms${paint <= ziel ? '' : ', VERFEHLT'}),` +
      ` bereit ${ms(fertig).padStart(8)}, Übertragung ${mb(bytes)} (Ziel ≤ 2 MB${bytes <= 2e6 ? '' : ', VERFEHLT'})`,
  );
  await s.schliesse();
}

// Against the native scans, for information: with the filter both take a
// few milliseconds of computing, so the page's time is mostly its fixed
// share (workers, messages, replay) and the ratio no longer measures the
// WebAssembly code (./suite bench wasm does). The time a user waits for is
// judged against the reference loop below.
const davadur = zeilen.find((z) => z.suche !== undefined);
const { suche, arbeiter: worker } = davadur;
console.log(
  `Davadur, Extended-Suche (200 Mio. Schritte): Chromium ${suche.toFixed(3)} s auf ${worker} Workern,` +
    ` nativ (Extended in Software) ${nativ.toFixed(3)} s auf ${kerne} Kernen, Faktor ${(suche / nativ).toFixed(1)}` +
    ` (zur Auskunft)`,
);

const lupenzeile = zeilen.find((z) => z.lupe !== undefined);
const lupe = lupenzeile?.lupe;
if (lupe !== undefined) {
  console.log(
    `Genauigkeitslupe, Extended-Suche mit Urteil: Chromium ${lupe.toFixed(3)} s auf ${lupenzeile.arbeiter} Workern,` +
      ` nativ (Extended in Software) ${lupeNativ.toFixed(3)} s auf ${kerne} Kernen, Faktor ${(lupe / lupeNativ).toFixed(1)}` +
      ` (zur Auskunft)`,
  );
}

// Judged: the time inside the page, what a user waits for from the click.
if (referenz > 0) {
  const gegen = (was, z, aussen, ziel, schritte) => {
    const f = z.inSeite / referenz;
    console.log(
      `${was}, in der Seite vom Klick bis zum Ende: Chromium ${z.inSeite.toFixed(3)} s / Referenzschleife (x87, 1 Kern)` +
        ` ${referenz.toFixed(2)} s, Faktor ${f.toFixed(3)} (Ziel ≤ ${ziel}${f <= ziel ? '' : ', VERFEHLT'})`,
    );
    console.log(`  von außen (Klick der Fernsteuerung bis zum Ende): ${aussen.toFixed(3)} s, Faktor ${(aussen / referenz).toFixed(3)}`);
    console.log(`  Abschnitte nach dem Klick: ${z.marken.map(([n, t]) => `${n} ${ms(t)}`).join(', ')}`);
    console.log(`  exakt ausgewertet: ${z.exakt} von ${schritte} Schritten, der Rest vom Filter entschieden`);
  };
  gegen('Davadur, Extended-Suche', davadur, suche, 0.3, 200_000_000);
  if (lupenzeile) gegen('Genauigkeitslupe, Extended-Suche mit Urteil', lupenzeile, lupe, 0.5, 200_000_000);
}

await MesseAusdruck(browser, basis, ausdruckNativ);

await browser.close();
server.close();
const gepackt = await starteServer({ komprimiert: true });
await Leuchtturm(`http://127.0.0.1:${gepackt.address().port}/genauigkeit/`);
gepackt.close();
process.exit(fehler ? 1 : 0);
