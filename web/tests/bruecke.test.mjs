// The worker bridge (web/gemeinsam/bruecke.ts) alone, where the pages'
// tests do not show it: a probe page and a probe worker, bundled with the
// bridge, in Chromium. A stopped call ends with Gestoppt, which a page
// tells from a failure; each kind of failure reaches the page as what it
// is (an error of the called function, the worker's failure, its module's
// abort, which ends the worker, a worker that does not load); an idle
// worker ends after its rest time, not while a call is open; byte buffers
// move without a copy; the page's compiled module reaches the worker.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { build } from 'esbuild';
import { StarteBrowser, neueSeiteIn, repo } from './umgebung.mjs';

const bruecke = path.join(repo, 'web', 'gemeinsam', 'bruecke.ts');
const fassade = path.join(repo, 'web', 'gemeinsam', 'fassade.ts');
const kAdresse = 'http://probe.test/';

// The probe worker's API. Its "module" is a stand-in that keeps the
// factory's options, so that the test can abort it and see whether the
// page's compiled module came.
const kArbeiter = `
import { BieteAn, ModulDesArbeiters, Uebertrage } from ${JSON.stringify(bruecke)};
import { Modulfehler } from ${JSON.stringify(fassade)};
let optionen = {};
const modul = ModulDesArbeiters(async (o) => (optionen = o));
BieteAn({
  async doppelt(x) { return 2 * x; },
  warte(ms) { return new Promise((fertig) => setTimeout(() => fertig(ms), ms)); },
  async zaehle(n, melde) { for (let i = 0; i < n; i++) melde(i); return n; },
  async wirf(text) { throw new Error(text); },
  async modulfehler(text) { throw new Modulfehler(text); },
  lehneAb(text) { Promise.reject(new Error(text)); return new Promise(() => {}); },
  async lehneSpaeterAb(text) { setTimeout(() => Promise.reject(new Error(text)), 50); },
  async brichAb() { await modul; optionen.onAbort('Probe'); return new Promise(() => {}); },
  async kompiliert() { await modul; return typeof optionen.instantiateWasm === 'function'; },
  async bytes(n) { const b = new Uint8Array(n).fill(7); return Uebertrage(b, [b.buffer]); },
  async laenge(b) { return b.length; },
});
`;
const kSeite = `
import { Arbeiterfehler, Bruecke, Gestoppt, Uebertrage } from ${JSON.stringify(bruecke)};
import { Modulfehler } from ${JSON.stringify(fassade)};
window.probe = { Arbeiterfehler, Bruecke, Gestoppt, Modulfehler, Uebertrage };
`;

let ordner;
let browser;
const dateien = new Map();
before(async () => {
  ordner = await mkdtemp(path.join(tmpdir(), 'bruecke-'));
  for (const [name, text] of [
    ['arbeiter', kArbeiter],
    ['seite', kSeite],
  ]) {
    const quelle = path.join(ordner, `${name}.mjs`);
    await writeFile(quelle, text);
    const { outputFiles } = await build({ entryPoints: [quelle], bundle: true, format: 'esm', write: false, nodePaths: [path.join(repo, 'web', 'node_modules')] });
    dateien.set(`${name}.js`, outputFiles[0].text);
  }
  dateien.set('kaputt.js', 'throw new Error("Probe: kaputt");');
  browser = await StarteBrowser();
});
after(async () => {
  await browser?.close();
  if (ordner) await rm(ordner, { recursive: true });
});

// The probe page, its scripts served by the browser context itself.
async function probe() {
  const s = await neueSeiteIn(browser);
  await s.kontext.route(`${kAdresse}**`, (route) => {
    const name = new URL(route.request().url()).pathname.slice(1);
    if (name === '') return route.fulfill({ contentType: 'text/html', body: '<!doctype html><script type="module" src="seite.js"></script>' });
    if (!dateien.has(name)) return route.fulfill({ status: 404 });
    return route.fulfill({ contentType: 'text/javascript', body: dateien.get(name) });
  });
  await s.seite.goto(kAdresse);
  await s.seite.waitForFunction(() => window.probe);
  return s;
}

// What a call gave: its answer, or the kind and text of its failure.
const kAusgang = `(p) => p.then(
  (wert) => ({ wert }),
  (f) => ({ art: f instanceof probe.Gestoppt ? 'gestoppt' : f instanceof probe.Arbeiterfehler ? 'arbeiterfehler' : f instanceof probe.Modulfehler ? 'modulfehler' : 'fehler', text: f.message }),
)`;

describe('Die Brücke zu den Workern', () => {
  test('calls, callbacks and bytes moved, not copied, both ways', { timeout: 30_000 }, async () => {
    const { seite, fehler, schliesse } = await probe();
    try {
      const r = await seite.evaluate(async () => {
        const b = new probe.Bruecke('arbeiter.js');
        const gezaehlt = [];
        const zaehlung = await b.Rufe('zaehle', 3, (i) => gezaehlt.push(i));
        const hin = new Uint8Array(16);
        const laenge = await b.Rufe('laenge', probe.Uebertrage(hin, [hin.buffer]));
        const her = await b.Rufe('bytes', 8);
        return { doppelt: await b.Rufe('doppelt', 21), zaehlung, gezaehlt, laenge, hinDanach: hin.byteLength, her: [...her] };
      });
      assert.deepEqual(r, { doppelt: 42, zaehlung: 3, gezaehlt: [0, 1, 2], laenge: 16, hinDanach: 0, her: Array(8).fill(7) });
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });

  test('Beende ends the worker at once; its open calls end with Gestoppt', { timeout: 30_000 }, async () => {
    const { seite, fehler, schliesse } = await probe();
    try {
      await seite.evaluate(() => (window.b = new probe.Bruecke('arbeiter.js')));
      await seite.evaluate(() => b.Rufe('doppelt', 1));
      assert.equal(seite.workers().length, 1);
      const beendet = new Promise((fertig) => seite.workers()[0].once('close', fertig));
      const ausgang = await seite.evaluate(`(() => {
        const offen = (${kAusgang})(b.Rufe('warte', 60000));
        b.Beende();
        return offen.then((a) => ({ ...a, laeuft: b.Laeuft }));
      })()`);
      assert.deepEqual(ausgang, { art: 'gestoppt', text: 'Gestoppt', laeuft: false });
      await beendet;
      // The next call starts a new worker.
      assert.equal(await seite.evaluate(() => b.Rufe('doppelt', 2)), 4);
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });

  test('each failure as what it is', { timeout: 30_000 }, async () => {
    const { seite, fehler, schliesse } = await probe();
    try {
      const faelle = [
        ['arbeiter.js', 'wirf', { art: 'fehler', text: 'Probe: geworfen' }, true],
        ['arbeiter.js', 'modulfehler', { art: 'modulfehler', text: 'Probe: Modul' }, true],
        ['arbeiter.js', 'lehneAb', { art: 'arbeiterfehler', text: 'Fehler im Hintergrund: Probe: abgelehnt' }, true],
        ['arbeiter.js', 'brichAb', { art: 'arbeiterfehler', text: 'Das Programm im Hintergrund ist abgebrochen (Probe).' }, false],
        ['kaputt.js', 'doppelt', { art: 'arbeiterfehler', text: /^Fehler im Hintergrund: .*Probe: kaputt/ }, false],
        ['fehlt.js', 'doppelt', { art: 'arbeiterfehler', text: /^Fehler im Hintergrund: / }, false],
      ];
      for (const [skript, funktion, erwartet, laeuftNoch] of faelle) {
        const a = await seite.evaluate(
          `(async () => {
            const b = new probe.Bruecke(${JSON.stringify(skript)});
            const a = await (${kAusgang})(b.Rufe(${JSON.stringify(funktion)}, 'Probe: ' + ${JSON.stringify(funktion === 'wirf' ? 'geworfen' : funktion === 'modulfehler' ? 'Modul' : 'abgelehnt')}));
            const laeuft = b.Laeuft;
            b.Beende();
            return { ...a, laeuft };
          })()`,
        );
        assert.equal(a.art, erwartet.art, funktion);
        if (erwartet.text instanceof RegExp) assert.match(a.text, erwartet.text, skript);
        else assert.equal(a.text, erwartet.text, funktion);
        // An aborted module or a broken script ends the worker.
        assert.equal(a.laeuft, laeuftNoch, `${skript} ${funktion}`);
      }
      // A failure while no call is open goes to beiFehler.
      const gemeldet = await seite.evaluate(async () => {
        const b = new probe.Bruecke('arbeiter.js', { beiFehler: (f) => gemeldet(f) });
        let gemeldet;
        const f = new Promise((fertig) => (gemeldet = fertig));
        await b.Rufe('lehneSpaeterAb', 'Probe: später');
        const a = await f;
        b.Beende();
        return [a instanceof probe.Arbeiterfehler, a.message];
      });
      assert.deepEqual(gemeldet, [true, 'Fehler im Hintergrund: Probe: später']);
      // The missing script's 404, which the page's request log shows, only.
      assert.deepEqual(fehler.filter((f) => !/fehlt\.js|404/.test(f)), []);
    } finally {
      await schliesse();
    }
  });

  test('an idle worker ends after its rest time, not while a call is open', { timeout: 30_000 }, async () => {
    const { seite, fehler, schliesse } = await probe();
    try {
      await seite.evaluate(() => (window.b = new probe.Bruecke('arbeiter.js', { ruhezeit: 300 })));
      // A call longer than the rest time: the worker stays for it.
      assert.equal(await seite.evaluate(() => b.Rufe('warte', 600)), 600);
      assert.equal(seite.workers().length, 1);
      const beendet = new Promise((fertig) => seite.workers()[0].once('close', fertig));
      await beendet;
      assert.equal(await seite.evaluate(() => b.Laeuft), false);
      assert.equal(seite.workers().length, 0);
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });

  test("the page's compiled module reaches the worker, or none", { timeout: 30_000 }, async () => {
    const { seite, fehler, schliesse } = await probe();
    try {
      const r = await seite.evaluate(async () => {
        // The smallest module: its header alone.
        const k = await WebAssembly.compile(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0]));
        const mit = new probe.Bruecke('arbeiter.js', { modul: () => Promise.resolve(k) });
        const ohne = new probe.Bruecke('arbeiter.js');
        return [await mit.Rufe('kompiliert'), await ohne.Rufe('kompiliert')];
      });
      assert.deepEqual(r, [true, false]);
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });
});
