// The Lupe's tab "Ausdruck": a sweep of 10,000 samples over the four
// formats in Chromium on one worker (goal: at most 1 s), from "Rechnen" to
// the drawn result, worker start included, the best of three runs; printed
// by bench/messe.mjs (./suite bench web), or alone: node bench/ausdruck.mjs
import { fileURLToPath } from 'node:url';
import { starteServer, StarteBrowser } from '../tests/umgebung.mjs';

const kProben = 10000;
const kLaeufe = 3;

// `browser` a running Chromium, `basis` the site's address; prints one
// line and returns whether the goal was met.
export async function MesseAusdruck(browser, basis) {
  const kontext = await browser.newContext({ locale: 'de-DE' });
  const seite = await kontext.newPage();
  seite.setDefaultTimeout(120_000);
  const hash = `ausdruck&ausdruck=${encodeURIComponent('sqrt(x+1)-sqrt(x)')}&x=1e8&von=1e6&bis=1e10&proben=${kProben}&startwert=1`;
  await seite.goto(`${basis}lupe/#${hash}`);
  const tafel = seite.locator('#tafel-ausdruck');
  const fertig = () =>
    seite.waitForFunction(
      (n) => {
        const t = document.querySelector('#tafel-ausdruck');
        return t?.getAttribute('aria-busy') === 'false' && t.textContent.includes(`${n} Proben`);
      },
      kProben,
    );
  await fertig(); // the link's own sweep: the worker's script and module in the cache
  const zeiten = [];
  for (let i = 0; i < kLaeufe; i++) {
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
  const bester = Math.min(...zeiten);
  const ok = bester <= 1000 && text.includes(`${kProben} Proben`);
  console.log(
    `Genauigkeitslupe, Ausdruck: Abtastung von ${kProben} Proben in 4 Formaten (sqrt(x+1)-sqrt(x), [1e6; 1e10]) ` +
      `auf einem Worker ${bester.toFixed(0)} ms (beste von ${kLaeufe}: ${zeiten.map((z) => z.toFixed(0)).join(', ')} ms;` +
      ` Ziel ≤ 1000 ms${ok ? '' : ', VERFEHLT'})`,
  );
  return ok;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const server = await starteServer();
  const browser = await StarteBrowser();
  const ok = await MesseAusdruck(browser, `http://127.0.0.1:${server.address().port}/genauigkeit/`);
  await browser.close();
  server.close();
  process.exit(ok ? 0 : 1);
}
