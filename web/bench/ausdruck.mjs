// The Lupe's tab "Ausdruck": a sweep of 10,000 samples over the four
// formats in Chromium on one worker (goal: at most 1 s), from "Rechnen" to
// the drawn result: the first sweep on the worker waiting in reserve (its
// module loaded, its code not yet optimised), then the best of five more
// on the same worker, which the goal judges; beside it the same sweep by the
// native console program (`ausdruck`, one core), timed in the same run, and
// the ratio of the two. Printed by bench/messe.mjs (./suite bench web), or
// alone: node bench/ausdruck.mjs [PATH_OF_NATIVE_AUSDRUCK]
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { starteServer, StarteBrowser } from '../tests/umgebung.mjs';

const kProben = 10000;
const kLaeufe = 5;
const kAusdruck = 'sqrt(x+1)-sqrt(x)';
const kBereich = ['1e6', '1e10'];

// The native program's sweep, best of kLaeufe, in ms; NaN without it.
function nativ(programm) {
  if (!programm) return NaN;
  let bester = Infinity;
  for (let i = 0; i < kLaeufe; i++) {
    const anfang = process.hrtime.bigint();
    const r = spawnSync(programm, [kAusdruck, '--bereich', ...kBereich, '--proben', String(kProben), '--startwert', '1']);
    if (r.status !== 0) return NaN;
    bester = Math.min(bester, Number(process.hrtime.bigint() - anfang) / 1e6);
  }
  return bester;
}

// `browser` a running Chromium, `basis` the site's address, `programm` the
// native console program (or nothing); prints one line and returns whether
// the goal was met.
export async function MesseAusdruck(browser, basis, programm) {
  const kontext = await browser.newContext({ locale: 'de-DE' });
  const seite = await kontext.newPage();
  seite.setDefaultTimeout(120_000);
  // The fields from a link without a range: nothing swept yet.
  const hash = `ausdruck&ausdruck=${encodeURIComponent(kAusdruck)}&x=1e8&proben=${kProben}&startwert=1`;
  await seite.goto(`${basis}lupe/#${hash}`);
  const tafel = seite.locator('#tafel-ausdruck');
  await tafel.locator('table tbody tr').first().waitFor();
  await tafel.getByRole('textbox', { name: 'Bereich von:' }).fill(kBereich[0]);
  await tafel.getByRole('textbox', { name: 'bis:', exact: true }).fill(kBereich[1]);
  await seite.waitForTimeout(3000); // the reserve worker loads its module
  const zeiten = [];
  for (let i = 0; i <= kLaeufe; i++) {
    const ms = await seite.evaluate(async () => {
      const tafel = document.querySelector('#tafel-ausdruck');
      const anfang = performance.now();
      [...tafel.querySelectorAll('button')].find((b) => b.textContent === 'Rechnen').click();
      await new Promise((fertig) => {
        const sieh = () => (tafel.getAttribute('aria-busy') === 'false' ? fertig() : setTimeout(sieh, 5));
        sieh();
      });
      return performance.now() - anfang;
    });
    zeiten.push(ms);
  }
  const text = await tafel.innerText();
  await kontext.close();
  const erste = zeiten.shift();
  const bester = Math.min(...zeiten);
  const ok = bester <= 1000 && text.includes(`${kProben} Proben`);
  const n = nativ(programm);
  console.log(
    `Genauigkeitslupe, Ausdruck: Abtastung von ${kProben} Proben in 4 Formaten (${kAusdruck}, [${kBereich.join('; ')}]) ` +
      `in Chromium auf einem Worker ${bester.toFixed(0)} ms (beste von ${kLaeufe}: ${zeiten.map((z) => z.toFixed(0)).join(', ')} ms;` +
      ` die erste auf dem frischen Worker ${erste.toFixed(0)} ms;` +
      ` Ziel ≤ 1000 ms${ok ? '' : ', VERFEHLT'})` +
      (Number.isFinite(n) ? `, nativ (Konsolenprogramm, 1 Kern) ${n.toFixed(0)} ms, Faktor ${(bester / n).toFixed(2)}` : ''),
  );
  return ok;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const server = await starteServer();
  const browser = await StarteBrowser();
  const ok = await MesseAusdruck(browser, `http://127.0.0.1:${server.address().port}/genauigkeit/`, process.argv[2]);
  await browser.close();
  server.close();
  process.exit(ok ? 0 : 1);
}
