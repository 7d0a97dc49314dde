// The boundary of a page's WebAssembly module, made from its one list of
// exports (web/wasm/<liste>.exporte) at build time:
//   - <modul>_exporte.txt: Emscripten's export list (-sEXPORTED_FUNCTIONS=@…),
//     malloc and free included for the buffers of texts and bytes;
//   - <liste>_exporte.h: the C declarations, which the module's C++ includes,
//     so that a definition that differs from the list does not compile;
//   - <modul>_fassade.ts: the TypeScript facade the pages call: one typed
//     function per export (its first parameter the module, from the
//     facade's loader), the answers' interfaces and a checker per interface,
//     which every JSON answer passes before it reaches the page.
// Types that several lists share stand in a file of their own
// (web/wasm/<name>.typen, interfaces and types only), which a list names
// with `import '<name>.typen';` and which becomes <name>_typen.ts: its
// interfaces and checkers (Pruefe<Name>), imported by the facades and by
// the pages as @browser/<name>_typen.
//
// Usage: node fassade.mjs LISTE MODUL AUSGABE KOPFORDNER LAUFZEIT
//        node fassade.mjs --typen TYPEN AUSGABE LAUFZEIT
//   LISTE       the list (…/web/wasm/vudari.exporte)
//   MODUL       the module's name (vudari; polylang and polykurz share a list)
//   TYPEN       a file of shared types (…/web/wasm/fensterplan.typen)
//   AUSGABE     the folder of the facade (build/wasm/browser)
//   KOPFORDNER  the folder of the export list and the C header
//   LAUFZEIT    what the facades share (…/web/gemeinsam/fassade.ts)
//
// The list reads as TypeScript declarations:
//   // Comments before a declaration go into the facade and the header.
//   interface Feldtext { feld: string; anzahl?: number }
//   type Ereignis = Leeren | Zeile;
//   function VudariFeldVerlassen(text: string): Feldtext;
// An interface may extend others of the list (interface B extends A { … }).
// Member types: string, number, boolean, null, 'wort', a name of the list,
// T[], A | B and parentheses. Parameters: number (a C int), string (UTF-8,
// any length: const char*), Uint8Array (const char* and an int length).
// Answers: none (void), number (int), boolean (an int, 0 or 1), Uint8Array
// (bytes: const seite::Bytes*, web/wasm/json.h), Int32Array (ints, also as
// const seite::Bytes*, for many numbers at once) or a name of the list (a
// JSON text: const char*). Any JSON answer may instead be {"fehler": text}, an
// error the C++ raised (seite::Gib), which the facade raises as Modulfehler;
// so no interface has a member "fehler". An interface without members is an
// empty object, nothing else.
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';

const typenArt = process.argv[2] === '--typen';
const [liste, modul, ausgabe, kopfordner, laufzeit] = typenArt
  ? [process.argv[3], '', process.argv[4], '', process.argv[5]]
  : process.argv.slice(2);
if (!laufzeit) {
  console.error('Aufruf: node fassade.mjs LISTE MODUL AUSGABE KOPFORDNER LAUFZEIT | --typen TYPEN AUSGABE LAUFZEIT');
  process.exit(2);
}
const listenname = path.basename(liste).replace(/\.(exporte|typen)$/, '');

// The fault of a list at `stelle` (its place in the text of `datei`).
function fehler(text, stelle, datei = liste, inhalt = '') {
  const zeile = stelle === undefined ? '' : `:${inhalt.slice(0, stelle).split('\n').length}`;
  console.error(`${datei}${zeile}: ${text}`);
  process.exit(1);
}

// ---- Reading the list

// Tokens: names, punctuation, 'words'; a run of // lines is the comment of
// the declaration after it.
function zerlege(text, falsch) {
  const marken = [];
  let kommentar = [];
  let i = 0;
  while (i < text.length) {
    const c = text[i];
    if (c === '\n' && text[i + 1] === '\n') kommentar = [];
    if (/\s/.test(c)) {
      i++;
    } else if (text.startsWith('//', i)) {
      const ende = text.indexOf('\n', i);
      kommentar.push(text.slice(i + 2, ende < 0 ? text.length : ende).replace(/^ /, ''));
      i = ende < 0 ? text.length : ende;
    } else if (/[A-Za-z_]/.test(c)) {
      const wort = /^[A-Za-z_][A-Za-z0-9_]*/.exec(text.slice(i))[0];
      marken.push({ art: 'name', wert: wort, stelle: i, kommentar });
      kommentar = [];
      i += wort.length;
    } else if (c === "'") {
      const ende = text.indexOf("'", i + 1);
      if (ende < 0) falsch('Ende des Worts fehlt', i);
      marken.push({ art: 'wort', wert: text.slice(i + 1, ende), stelle: i, kommentar });
      kommentar = [];
      i = ende + 1;
    } else if ('{}()[]:;,|?='.includes(c)) {
      marken.push({ art: c, stelle: i, kommentar });
      kommentar = [];
      i++;
    } else {
      falsch(`unerwartetes Zeichen „${c}“`, i);
    }
  }
  return marken;
}

// A list or a file of shared types: its interfaces and types by name
// ({name, kommentar, glieder?, basen?, typ?}), its functions and the files
// of shared types it names.
async function lies(datei) {
  const quelle = await readFile(datei, 'utf8');
  const falsch = (text, stelle) => fehler(text, stelle, datei, quelle);
  const marken = zerlege(quelle, falsch);
  let pos = 0;
  const formen = new Map();
  const funktionen = [];
  const importe = [];
  const blick = () => marken[pos];
  const ist = (art, wert) => blick() && blick().art === art && (wert === undefined || blick().wert === wert);
  function nimm(art, wert) {
    const m = blick();
    if (!m || m.art !== art || (wert !== undefined && m.wert !== wert))
      falsch(`erwartet ${wert ?? art}, gefunden ${m ? (m.wert ?? m.art) : 'das Ende'}`, m?.stelle);
    pos++;
    return m;
  }

  // A type: {art: 'string' | 'number' | 'boolean' | 'null'}, {art: 'wort', wert},
  // {art: 'name', name}, {art: 'liste', von}, {art: 'oder', aus}.
  function typ() {
    const aus = [einzeln()];
    while (ist('|')) {
      nimm('|');
      aus.push(einzeln());
    }
    return aus.length === 1 ? aus[0] : { art: 'oder', aus };
  }
  function einzeln() {
    let t;
    if (ist('(')) {
      nimm('(');
      t = typ();
      nimm(')');
    } else if (ist('wort')) {
      t = { art: 'wort', wert: nimm('wort').wert };
    } else {
      const m = nimm('name');
      t = ['string', 'number', 'boolean', 'null', 'Uint8Array', 'Int32Array', 'void'].includes(m.wert)
        ? { art: m.wert, stelle: m.stelle }
        : { art: 'name', name: m.wert, stelle: m.stelle };
    }
    while (ist('[')) {
      nimm('[');
      nimm(']');
      t = { art: 'liste', von: t };
    }
    return t;
  }

  while (pos < marken.length) {
    const kopf = nimm('name');
    if (kopf.wert === 'interface') {
      const name = nimm('name').wert;
      const basen = [];
      if (ist('name', 'extends'))
        do {
          pos++;
          basen.push(nimm('name'));
        } while (ist(','));
      nimm('{');
      const glieder = [];
      while (!ist('}')) {
        const g = nimm('name');
        const frei = ist('?');
        if (frei) nimm('?');
        nimm(':');
        glieder.push({ name: g.wert, frei, typ: typ(), kommentar: g.kommentar, stelle: g.stelle });
        if (ist(';') || ist(',')) pos++;
      }
      nimm('}');
      formen.set(name, { name, kommentar: kopf.kommentar, basen, glieder, stelle: kopf.stelle, falsch });
    } else if (kopf.wert === 'type') {
      const name = nimm('name').wert;
      nimm('=');
      formen.set(name, { name, kommentar: kopf.kommentar, typ: typ(), stelle: kopf.stelle, falsch });
      if (ist(';')) nimm(';');
    } else if (kopf.wert === 'function') {
      const name = nimm('name');
      nimm('(');
      const parameter = [];
      while (!ist(')')) {
        const p = nimm('name').wert;
        nimm(':');
        parameter.push({ name: p, typ: typ() });
        if (ist(',')) nimm(',');
      }
      nimm(')');
      let antwort = { art: 'void' };
      if (ist(':')) {
        nimm(':');
        antwort = typ();
      }
      if (ist(';')) nimm(';');
      funktionen.push({ name: name.wert, kommentar: kopf.kommentar, parameter, antwort, stelle: name.stelle, falsch });
    } else if (kopf.wert === 'import') {
      const w = nimm('wort');
      importe.push({ datei: path.join(path.dirname(datei), w.wert), stelle: w.stelle });
      if (ist(';')) nimm(';');
    } else {
      falsch(`erwartet interface, type, function oder import, gefunden ${kopf.wert}`, kopf.stelle);
    }
  }
  return { formen, funktionen, importe };
}

// ---- Checking the list

const gelesen = await lies(liste);
const formen = gelesen.formen; // this file's own
const funktionen = gelesen.funktionen;
// The shared types the list names, by name: {form, typen (the file's name)}.
const geteilt = new Map();
if (typenArt && (funktionen.length || gelesen.importe.length))
  fehler('eine Datei geteilter Typen hat nur interface und type', (funktionen[0] ?? gelesen.importe[0]).stelle);
for (const i of gelesen.importe) {
  if (!i.datei.endsWith('.typen')) fehler(`${path.basename(i.datei)}: nur Dateien geteilter Typen (.typen) lassen sich nennen`);
  const t = await lies(i.datei);
  if (t.funktionen.length || t.importe.length) fehler('eine Datei geteilter Typen hat nur interface und type', undefined, i.datei);
  for (const f of t.formen.values()) geteilt.set(f.name, { form: f, typen: path.basename(i.datei, '.typen') });
}
const form = (name) => formen.get(name) ?? geteilt.get(name)?.form;
// A shared type's checker is exported by its file (Pruefe…), a list's own is
// its facade's (pruefe…).
const prueferName = (name) => (typenArt || geteilt.has(name) ? `Pruefe${name}` : `pruefe${name}`);

// The names the facade takes from what the facades share.
const klasse = `${listenname[0].toUpperCase()}${listenname.slice(1)}Modul`;
const kVergeben = ['Antwort', 'BytesBei', 'Da', 'Falsch', 'IstObjekt', 'NurLeer', 'EineDerFormen', 'JedesElement', 'Rufe', 'Unter', 'ZahlenBei', 'Fehlstelle', 'Modul', 'fabrik', klasse, `Lade${klasse}`];
const alleFormen = [...geteilt.values()].map((g) => g.form).concat([...formen.values()]);
for (const f of alleFormen) if (kVergeben.includes(f.name)) f.falsch(`der Name ${f.name} ist der Fassade vergeben`, f.stelle);
// No two names of the facade differ by case alone (nor stand twice).
const kleinGeschrieben = new Map(kVergeben.map((n) => [n.toLowerCase(), n]));
for (const f of alleFormen)
  for (const n of [f.name, prueferName(f.name)]) {
    const anders = kleinGeschrieben.get(n.toLowerCase());
    if (anders !== undefined) f.falsch(anders === n ? `${n} steht zweimal` : `der Name ${n} gleicht ${anders}`, f.stelle);
    kleinGeschrieben.set(n.toLowerCase(), n);
  }

// An interface's members, those of its bases first.
function alleGlieder(f, bisher = []) {
  if (bisher.includes(f.name)) f.falsch(`${f.name} erweitert sich selbst`, f.stelle);
  const glieder = [];
  for (const b of f.basen ?? []) {
    const basis = form(b.wert);
    if (!basis || !basis.glieder) f.falsch(`${f.name} erweitert ${b.wert}, das kein interface der Liste ist`, b.stelle);
    glieder.push(...alleGlieder(basis, [...bisher, f.name]));
  }
  return [...glieder, ...f.glieder];
}

function pruefeTyp(t, wo, falsch) {
  if (t.art === 'name' && !form(t.name)) falsch(`unbekannter Typ ${t.name} (${wo})`, t.stelle);
  if (['Uint8Array', 'Int32Array', 'void'].includes(t.art)) falsch(`${t.art} steht nur bei Parametern und Antworten (${wo})`, t.stelle);
  if (t.art === 'liste') pruefeTyp(t.von, wo, falsch);
  if (t.art === 'oder') t.aus.forEach((a) => pruefeTyp(a, wo, falsch));
}
for (const f of alleFormen) {
  if (f.typ) pruefeTyp(f.typ, f.name, f.falsch);
  for (const g of f.glieder ? alleGlieder(f) : []) {
    if (g.name === 'fehler') f.falsch(`${f.name}.fehler: „fehler“ ist die Fehlerantwort jeder Funktion`, g.stelle);
    pruefeTyp(g.typ, `${f.name}.${g.name}`, f.falsch);
  }
}
for (const f of funktionen) {
  const anders = kleinGeschrieben.get(f.name.toLowerCase());
  if (anders !== undefined) f.falsch(anders === f.name ? `${f.name} steht zweimal in der Liste` : `der Name ${f.name} gleicht ${anders}`, f.stelle);
  kleinGeschrieben.set(f.name.toLowerCase(), f.name);
  for (const p of f.parameter) {
    if (p.name === 'm') f.falsch(`${f.name}(m): „m“ ist der Parameter des Moduls`, f.stelle);
    if (!['number', 'string', 'Uint8Array'].includes(p.typ.art))
      f.falsch(`${f.name}(${p.name}): Parameter sind number, string oder Uint8Array`, f.stelle);
  }
  const a = f.antwort;
  if (!['void', 'number', 'boolean', 'Uint8Array', 'Int32Array', 'name'].includes(a.art))
    f.falsch(`${f.name}: Antworten sind void, number, boolean, Uint8Array, Int32Array oder ein Typ der Liste`, f.stelle);
  if (a.art === 'name') pruefeTyp(a, f.name, f.falsch);
}
if (!typenArt && !funktionen.length) fehler('die Liste hat keine Funktion');

// ---- The TypeScript facade

const tsTyp = (t) =>
  t.art === 'wort'
    ? `'${t.wert}'`
    : t.art === 'name'
      ? t.name
      : t.art === 'liste'
        ? `${t.von.art === 'oder' ? `(${tsTyp(t.von)})` : tsTyp(t.von)}[]`
        : t.art === 'oder'
          ? t.aus.map(tsTyp).join(' | ')
          : t.art;

const kommentar = (zeilen, einzug = '') => zeilen.map((z) => `${einzug}//${z ? ` ${z}` : ''}\n`).join('');

// A type whose values a single test tells apart (no object, no list).
const einfach = (t) => ['string', 'number', 'boolean', 'null', 'wort'].includes(t.art) || (t.art === 'oder' && t.aus.every(einfach));
function test(t, w) {
  switch (t.art) {
    case 'string':
    case 'number':
    case 'boolean':
      return `typeof ${w} === '${t.art}'`;
    case 'null':
      return `${w} === null`;
    case 'wort':
      return `${w} === '${t.wert}'`;
    case 'oder':
      return t.aus.map((a) => test(a, w)).join(' || ');
  }
  throw new Error(t.art);
}

// An expression that is undefined when `w` has type t, else its fault.
function pruefung(t, w) {
  if (einfach(t)) return `(${test(t, w)} ? undefined : Falsch(${JSON.stringify(tsTyp(t))}))`;
  if (t.art === 'name') return `${prueferName(t.name)}(${w})`;
  if (t.art === 'liste') return `JedesElement(${w}, ${pruefer(t.von)})`;
  if (t.art === 'oder') return `EineDerFormen(${w}, ${JSON.stringify(tsTyp(t))}, [${t.aus.map(pruefer).join(', ')}])`;
  throw new Error(t.art);
}
// The same as a function of the value.
const pruefer = (t) => (t.art === 'name' ? prueferName(t.name) : `(e) => ${pruefung(t, 'e')}`);

function formpruefer(f) {
  let k = `${typenArt ? 'export ' : ''}function ${prueferName(f.name)}(w: unknown): Fehlstelle {\n`;
  if (f.typ) return `${k}  return ${pruefung(f.typ, 'w')};\n}\n`;
  k += `  if (!IstObjekt(w)) return Falsch('${f.name}');\n`;
  const glieder = alleGlieder(f);
  if (!glieder.length) return `${k}  return NurLeer(w, '${f.name}');\n}\n`;
  k += '  let f: Fehlstelle;\n';
  for (const g of glieder) {
    const w = `w[${JSON.stringify(g.name)}]`;
    const fehlt = g.frei ? `${w} !== undefined && ` : `(f = Da(w, ${JSON.stringify(g.name)})) || `;
    k += `  if (${fehlt}(f = ${pruefung(g.typ, w)})) return Unter(${JSON.stringify(g.name)}, f);\n`;
  }
  return `${k}  return undefined;\n}\n`;
}

const relativ = path.relative(ausgabe, laufzeit).replaceAll(path.sep, '/').replace(/\.ts$/, '');
const herkunft = `web/wasm/${path.basename(liste)}`;

let ts = '';
for (const f of formen.values()) {
  ts += kommentar(f.kommentar);
  if (f.typ) ts += `export type ${f.name} = ${tsTyp(f.typ)};\n`;
  else {
    ts += `export interface ${f.name}${f.basen.length ? ` extends ${f.basen.map((b) => b.wert).join(', ')}` : ''} {\n`;
    for (const g of f.glieder) ts += `${kommentar(g.kommentar, '  ')}  ${g.name}${g.frei ? '?' : ''}: ${tsTyp(g.typ)};\n`;
    ts += '}\n';
  }
}
if (formen.size) ts += '\n';
for (const f of formen.values()) ts += formpruefer(f);
if (!typenArt) {
  // The module is Emscripten's object; `liste` (never set) only keeps one
  // facade's functions from another module.
  ts += `
// The module ${modul}, loaded by Lade${klasse}.
export type ${klasse} = Modul & { readonly liste?: '${listenname}' };
`;
  // One function per export, so that a page's bundle holds only the
  // functions (and checkers) it calls: a worker's no more than its own.
  for (const f of funktionen) {
    const parameter = [`m: ${klasse}`, ...f.parameter.map((p) => `${p.name}: ${p.typ.art}`)].join(', ');
    const werte = `[${f.parameter.map((p) => p.name).join(', ')}]`;
    const a = f.antwort;
    const rueck = a.art === 'void' ? 'void' : a.art === 'name' ? a.name : a.art.endsWith('Array') ? `${a.art}<ArrayBuffer>` : a.art;
    const ruf = `Rufe(m, '${f.name}', ${werte})`;
    const rumpf =
      a.art === 'void'
        ? `${ruf};`
        : a.art === 'number'
          ? `return ${ruf};`
          : a.art === 'boolean'
            ? `return ${ruf} !== 0;`
            : a.art === 'Uint8Array'
              ? `return BytesBei(m, '${f.name}', ${ruf});`
              : a.art === 'Int32Array'
                ? `return ZahlenBei(m, '${f.name}', ${ruf});`
                : `return Antwort<${a.name}>(m, '${f.name}', ${ruf}, ${prueferName(a.name)});`;
    ts += `\n${kommentar(f.kommentar)}export function ${f.name}(${parameter}): ${rueck} {\n  ${rumpf}\n}\n`;
  }
  ts += `
// The module; \`optionen\` go to Emscripten's factory (onAbort, the module's
// hooks, instantiateWasm).
export async function Lade${klasse}(optionen: object = {}): Promise<${klasse}> {
  return fabrik(optionen);
}
`;
}

// What the facade takes from what the facades share and from the files of
// shared types: what it uses.
const genutzt = ['Antwort', 'BytesBei', 'Da', 'EineDerFormen', 'Falsch', 'IstObjekt', 'JedesElement', 'NurLeer', 'Rufe', 'Unter', 'ZahlenBei']
  .filter((n) => new RegExp(`\\b${n}\\b`).test(ts))
  .concat(ts.includes('Fehlstelle') ? ['type Fehlstelle'] : [], typenArt ? [] : ['type Modul']);
const ausTypen = new Map();
for (const [name, { typen }] of geteilt) {
  const namen = [
    ...(new RegExp(`\\b${name}\\b`).test(ts.replaceAll(`Pruefe${name}`, '')) ? [`type ${name}`] : []),
    ...(ts.includes(`Pruefe${name}(`) || new RegExp(`\\bPruefe${name}\\b`).test(ts) ? [`Pruefe${name}`] : []),
  ];
  if (namen.length) ausTypen.set(typen, [...(ausTypen.get(typen) ?? []), ...namen]);
}
const einfuhr = (namen, von) => `import {\n${namen.map((n) => `  ${n},\n`).join('')}} from '${von}';\n`;
ts =
  `// Made by web/wasm/fassade.mjs from ${herkunft}; edit the list, not this file.\n` +
  (typenArt
    ? `// Types that several modules' lists share (import '${path.basename(liste)}').\n`
    : `// The pages call the module ${modul} only through this facade.\nimport fabrik from '@browser/${modul}.js';\n`) +
  einfuhr(genutzt, relativ.startsWith('.') ? relativ : `./${relativ}`) +
  [...ausTypen].map(([typen, namen]) => einfuhr(namen, `@browser/${typen}_typen`)).join('') +
  (formen.size ? '\n' : '') +
  ts;

// Written only when changed, so that an unchanged list rebuilds nothing.
async function schreibe(datei, inhalt) {
  const alt = await readFile(datei, 'utf8').catch(() => null);
  if (alt === inhalt) return;
  await mkdir(path.dirname(datei), { recursive: true });
  await writeFile(datei, inhalt);
}

if (typenArt) {
  await schreibe(path.join(ausgabe, `${listenname}_typen.ts`), ts);
} else {
  // ---- The C declarations and Emscripten's export list

  const cParameter = (p) =>
    p.typ.art === 'number' ? `int ${p.name}` : p.typ.art === 'string' ? `const char* ${p.name}` : `const char* ${p.name}, int ${p.name}Laenge`;
  const cAntwort = (a) =>
    a.art === 'void' ? 'void' : a.art === 'number' || a.art === 'boolean' ? 'int' : a.art.endsWith('Array') ? 'const seite::Bytes*' : 'const char*';
  let kopf = `// Made by web/wasm/fassade.mjs from ${herkunft}; edit the list, not this file.
// The functions the module exports, as the list declares them: a definition
// that differs does not compile, one missing does not link.
#pragma once

#include "web/wasm/json.h"

extern "C" {
`;
  for (const f of funktionen) {
    const a = f.antwort;
    const was = a.art === 'name' ? ` // JSON: ${a.name}` : '';
    kopf += `\n${kommentar(f.kommentar)}${cAntwort(a)} ${f.name}(${f.parameter.map(cParameter).join(', ')});${was}\n`;
  }
  kopf += '\n} // extern "C"\n';

  const exporte = [...funktionen.map((f) => f.name), 'malloc', 'free'].map((n) => `_${n}\n`).join('');
  await schreibe(path.join(ausgabe, `${modul}_fassade.ts`), ts);
  await schreibe(path.join(kopfordner, `${listenname}_exporte.h`), kopf);
  await schreibe(path.join(kopfordner, 'exporte.txt'), exporte);
}
