// Lighthouse's scores of every page, on its phone settings (a mid-range
// phone on a slow connection, simulated) and its desktop settings:
// performance, accessibility and best practices, each 0 to 100 (goal: at
// least 95). Debian's Chromium, headless, with the flags of the tests.
// The site comes gzip-compressed, as from a web server set up for it.
// Called by messe.mjs with the address of such a server; alone,
// node bench/leuchtturm.mjs serves build/web/ itself.
import lighthouse from 'lighthouse';
import desktop from 'lighthouse/core/config/desktop-config.js';
import { launch } from 'chrome-launcher';
import { pathToFileURL } from 'node:url';
import { starteServer } from '../tests/umgebung.mjs';

export const kSeiten = ['', 'polylang/', 'polykurz/', 'ausloeschung/', 'vudari/', 'davadur/', 'stufenform/', 'lupe/'];
const kZiel = 95;
const kKategorien = [
  ['performance', 'Leistung'],
  ['accessibility', 'Zugänglichkeit'],
  ['best-practices', 'Praxis'],
];

// Prints one line per page and settings; returns the number of scores
// below the goal.
export async function Leuchtturm(basis) {
  const chrome = await launch({
    chromePath: '/usr/bin/chromium',
    chromeFlags: [
      '--headless=new',
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
  let verfehlt = 0;
  let version = '';
  try {
    for (const pfad of kSeiten) {
      for (const [art, konfiguration] of [
        ['Telefon', undefined],
        ['Desktop', desktop],
      ]) {
        const ergebnis = await lighthouse(
          basis + pfad,
          { port: chrome.port, output: 'json', logLevel: 'error', onlyCategories: kKategorien.map(([k]) => k) },
          konfiguration,
        );
        const lhr = ergebnis?.lhr;
        version = lhr?.lighthouseVersion ?? version;
        const werte = kKategorien.map(([k, name]) => {
          const wert = Math.round((lhr?.categories[k]?.score ?? 0) * 100);
          if (wert < kZiel) verfehlt++;
          return `${name} ${String(wert).padStart(3)}${wert < kZiel ? ' (VERFEHLT)' : ''}`;
        });
        // What cost the most points where a score misses the goal.
        const gruende = lhr
          ? Object.values(lhr.audits)
              .filter((a) => a.score !== null && a.score < 0.9 && a.scoreDisplayMode !== 'informative' && a.scoreDisplayMode !== 'manual')
              .filter((a) => kKategorien.some(([k]) => lhr.categories[k].auditRefs.some((r) => r.id === a.id && r.weight > 0 && lhr.categories[k].score * 100 < kZiel)))
              .map((a) => a.id)
          : ['kein Ergebnis'];
        console.log(
          `Lighthouse ${(pfad || 'Startseite').padEnd(14)} ${art.padEnd(8)} ${werte.join(', ')}` +
            (gruende.length ? ` — ${gruende.join(', ')}` : ''),
        );
      }
    }
  } finally {
    chrome.kill();
  }
  console.log(`Lighthouse ${version}: Ziel ≥ ${kZiel} für jeden Wert${verfehlt ? `, ${verfehlt} VERFEHLT` : ', erreicht'}`);
  return verfehlt;
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const server = await starteServer({ komprimiert: true });
  const verfehlt = await Leuchtturm(`http://127.0.0.1:${server.address().port}/genauigkeit/`);
  server.close();
  process.exit(verfehlt ? 1 : 0);
}
