// The modules' boundary without a browser: web/wasm/fassade.mjs makes a
// facade, Emscripten's export list and the C declarations from a list of
// exports; the facade, bundled with what the facades share
// (web/gemeinsam/fassade.ts), runs against a module of its own here, whose
// answers and memory the test sets. A list that the tool cannot make a
// boundary of is refused with a German message that names the fault.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { build } from 'esbuild';
import { repo } from './umgebung.mjs';

const werkzeug = path.join(repo, 'web', 'wasm', 'fassade.mjs');
const laufzeit = path.join(repo, 'web', 'gemeinsam', 'fassade.ts');
const fuehreAus = promisify(execFile);

// A type shared by several lists.
const kTypen = `// A cell.
interface Zelle {
  text: string;
  fett?: boolean;
}
`;
const kListe = `// A probe.
import 'geteilt.typen';

interface Tabelle {
  kopf: string[];
  zeilen: Zelle[][];
}
interface Leer {}
interface Meldung {
  meldung: string;
}
type Probeantwort = Meldung | Leer | Tabelle;

// The answer the test has set.
function ProbeTabelle(text: string, n: number): Probeantwort;
function ProbeBytes(daten: Uint8Array): Uint8Array;
function ProbeZahlen(): Int32Array;
function ProbeWahr(zahl: number): boolean;
function ProbeNichts(): void;
`;

// Makes the boundary of `liste` (and of the shared types `typen`) in a new
// folder: its files, or the tool's exit status and message.
async function mache(liste, typen = kTypen) {
  const ordner = await mkdtemp(path.join(tmpdir(), 'fassade-'));
  await writeFile(path.join(ordner, 'probe.exporte'), liste);
  await writeFile(path.join(ordner, 'geteilt.typen'), typen);
  try {
    await fuehreAus(process.execPath, [werkzeug, '--typen', path.join(ordner, 'geteilt.typen'), ordner, laufzeit]);
    await fuehreAus(process.execPath, [werkzeug, path.join(ordner, 'probe.exporte'), 'probe', ordner, ordner, laufzeit]);
    return { ordner };
  } catch (f) {
    await rm(ordner, { recursive: true });
    return { status: f.code, meldung: f.stderr };
  }
}

// A module of 64 KiB of memory: malloc counts what is taken and refuses
// more than 1000 bytes at once; each export records its arguments and gives
// the JSON text `antwort` or its bytes.
function modul() {
  const HEAPU8 = new Uint8Array(1 << 16);
  const m = { HEAPU8, HEAP32: new Int32Array(HEAPU8.buffer), offen: new Set(), rufe: [], antwort: '' };
  let frei = 1024;
  const schreibe = (bytes) => {
    const a = frei;
    HEAPU8.set(bytes, a);
    frei += bytes.length + 8 - (bytes.length % 8);
    return a;
  };
  m._malloc = (n) => {
    if (n > 1000) return 0;
    const a = schreibe(new Uint8Array(n));
    m.offen.add(a);
    return a;
  };
  m._free = (a) => assert.ok(m.offen.delete(a), `free(${a}) ohne malloc`);
  const text = (a) => new TextDecoder().decode(HEAPU8.subarray(a, HEAPU8.indexOf(0, a)));
  m._ProbeTabelle = (a, n) => {
    m.rufe.push([text(a), n]);
    return schreibe(new TextEncoder().encode(`${m.antwort}\0`));
  };
  m._ProbeBytes = (a, n) => {
    const umgekehrt = HEAPU8.slice(a, a + n).reverse();
    const daten = schreibe(umgekehrt);
    const paar = schreibe(new Uint8Array(8));
    m.HEAP32[paar >> 2] = daten;
    m.HEAP32[(paar >> 2) + 1] = umgekehrt.length;
    return paar;
  };
  // Bytes of the ints `zahlen`, or `laenge` bytes of them.
  m._ProbeZahlen = () => {
    const bytes = new Uint8Array(new Int32Array(m.zahlen).buffer);
    const daten = schreibe(bytes);
    const paar = schreibe(new Uint8Array(8));
    m.HEAP32[paar >> 2] = daten;
    m.HEAP32[(paar >> 2) + 1] = m.laenge ?? bytes.length;
    return paar;
  };
  m._ProbeWahr = (n) => n;
  return m;
}

// The facade of kListe, bundled for Node.js, with `fabrik` as the module's
// factory.
async function fassade(ordner) {
  const ergebnis = await build({
    entryPoints: [path.join(ordner, 'probe_fassade.ts')],
    bundle: true,
    write: false,
    format: 'esm',
    platform: 'node',
    plugins: [
      {
        name: 'modul',
        setup(b) {
          b.onResolve({ filter: /^@browser\/probe\.js$/ }, () => ({ path: 'modul', namespace: 'probe' }));
          b.onResolve({ filter: /^@browser\/geteilt_typen$/ }, () => ({ path: path.join(ordner, 'geteilt_typen.ts') }));
          b.onLoad({ filter: /.*/, namespace: 'probe' }, () => ({ contents: 'export default async (o) => o.modul;' }));
        },
      },
    ],
  });
  const datei = path.join(ordner, 'fassade.mjs');
  await writeFile(datei, ergebnis.outputFiles[0].text);
  return import(datei);
}

describe('boundary of a module', () => {
  test('export list, C declarations and the facade against its module', async () => {
    const { ordner, meldung } = await mache(kListe);
    assert.ok(ordner, meldung);
    try {
      assert.equal(
        await readFile(path.join(ordner, 'exporte.txt'), 'utf8'),
        '_ProbeTabelle\n_ProbeBytes\n_ProbeZahlen\n_ProbeWahr\n_ProbeNichts\n_malloc\n_free\n',
      );
      const kopf = await readFile(path.join(ordner, 'probe_exporte.h'), 'utf8');
      for (const zeile of [
        'const char* ProbeTabelle(const char* text, int n); // JSON: Probeantwort',
        'const seite::Bytes* ProbeBytes(const char* daten, int datenLaenge);',
        'const seite::Bytes* ProbeZahlen();',
        'int ProbeWahr(int zahl);',
        'void ProbeNichts();',
      ])
        assert.ok(kopf.includes(zeile), zeile);

      const f = await fassade(ordner);
      const m = modul();
      m._ProbeNichts = () => undefined;
      const probe = await f.LadeProbeModul({ modul: m });

      // Texts reach the module whole, in buffers freed after the call.
      m.antwort = '{}';
      assert.deepEqual(f.ProbeTabelle(probe, 'Größe ≈ 1', 7), {});
      assert.deepEqual(m.rufe, [['Größe ≈ 1', 7]]);
      assert.equal(m.offen.size, 0);
      assert.deepEqual([...f.ProbeBytes(probe, new Uint8Array([1, 2, 3]))], [3, 2, 1]);
      assert.equal(m.offen.size, 0);
      m.zahlen = [7, -1, 2147483647];
      assert.deepEqual([...f.ProbeZahlen(probe)], [7, -1, 2147483647]);
      m.laenge = 6;
      assert.throws(() => f.ProbeZahlen(probe), { name: 'Schnittstellenfehler', message: /ProbeZahlen hat keine ganzen Zahlen geliefert/ });
      assert.equal(f.ProbeWahr(probe, 1), true);
      assert.equal(f.ProbeWahr(probe, 0), false);
      assert.equal(f.ProbeNichts(probe), undefined);

      // A buffer the module cannot take: a German error, the others freed.
      assert.throws(() => f.ProbeTabelle(probe, 'x'.repeat(2000), 1), /Der Speicher des Programms reicht nicht für 2001 Bytes/);
      assert.equal(m.offen.size, 0);

      // Answers that fit, and answers that do not: where and why.
      const faelle = [
        ['{"meldung":"zu groß"}', { meldung: 'zu groß' }],
        ['{"kopf":["a"],"zeilen":[[{"text":"1","fett":true}],[]]}', { kopf: ['a'], zeilen: [[{ text: '1', fett: true }], []] }],
        ['{"fehler":"Die Datei ist zu groß"}', { name: 'Modulfehler', message: 'Die Datei ist zu groß' }],
        ['{"kopf":["a",3],"zeilen":[]}', { name: 'Schnittstellenfehler', message: /„kopf\[1\]“ hat nicht den Typ string/ }],
        ['{"kopf":[],"zeilen":[[{"text":"1","fett":"ja"}]]}', { name: 'Schnittstellenfehler', message: /„zeilen\[0\]\[0\]\.fett“ hat nicht den Typ boolean/ }],
        ['{"zeilen":[]}', { name: 'Schnittstellenfehler', message: /„kopf“ fehlt/ }],
        ['[]', { name: 'Schnittstellenfehler', message: /^Die Antwort von ProbeTabelle passt nicht zur Seite: sie passt zu keiner Form/ }],
        ['{"kopf":', { name: 'Schnittstellenfehler', message: /^Die Antwort von ProbeTabelle ist kein JSON/ }],
      ];
      for (const [antwort, soll] of faelle) {
        m.antwort = antwort;
        if (soll.name) assert.throws(() => f.ProbeTabelle(probe, '', 0), soll, antwort);
        else assert.deepEqual(f.ProbeTabelle(probe, '', 0), soll, antwort);
        assert.equal(m.offen.size, 0);
      }
    } finally {
      await rm(ordner, { recursive: true });
    }
  });

  test('lists it refuses, and why', async () => {
    const faelle = [
      ['function F(): Gibtsnicht;', /:1: unbekannter Typ Gibtsnicht \(F\)/],
      ['interface A {\n  fehler: string;\n}\nfunction F(): A;', /:2: A\.fehler: „fehler“ ist die Fehlerantwort jeder Funktion/],
      ['function F(x: boolean): void;', /F\(x\): Parameter sind number, string oder Uint8Array/],
      ['function F(m: number): void;', /F\(m\): „m“ ist der Parameter des Moduls/],
      ['function F(): void;\nfunction f(): void;', /der Name f gleicht F/],
      ['interface A { x: Uint8Array }\nfunction F(): A;', /Uint8Array steht nur bei Parametern und Antworten \(A\.x\)/],
      ['function F(): string;', /F: Antworten sind void, number, boolean, Uint8Array, Int32Array oder ein Typ der Liste/],
      ['function F(): void;\nfunction F(): void;', /:2: F steht zweimal in der Liste/],
      ['interface Tabelle {}\ninterface tabelle {}\nfunction F(): Tabelle;', /der Name tabelle gleicht Tabelle/],
      ['interface Rufe {}\nfunction F(): Rufe;', /der Name Rufe ist der Fassade vergeben/],
      ['interface A extends B {}\nfunction F(): A;', /A erweitert B, das kein interface der Liste ist/],
      ['function F(: void;', /:1: erwartet name, gefunden :/],
      ['interface A { x: string }', /die Liste hat keine Funktion/],
      ["import 'geteilt.exporte';\nfunction F(): void;", /nur Dateien geteilter Typen \(\.typen\) lassen sich nennen/],
      ["import 'geteilt.typen';\ninterface Zelle {}\nfunction F(): Zelle;", /Zelle steht zweimal/],
      ["import 'geteilt.typen';\nfunction F(): void;", /geteilt\.typen:1: eine Datei geteilter Typen hat nur interface und type/, 'function G(): void;'],
    ];
    for (const [liste, meldung, typen] of faelle) {
      const { status, meldung: text } = await mache(liste, typen);
      assert.equal(status, 1, liste);
      assert.match(text, meldung, liste);
    }
  });
});
