// What the modules' facades share: the one place where the pages meet their
// WebAssembly modules. Each module's facade (build/wasm/browser/<modul>_fassade.ts,
// made by web/wasm/fassade.mjs from the module's list web/wasm/<liste>.exporte)
// calls its exports through Rufe, which hands texts and bytes over in
// buffers of the module's memory, and reads each answer here: a number,
// bytes (BytesBei), ints (ZahlenBei), or a JSON text checked against its
// interface (Antwort).
// A page calls no export by its name.

// What the facades use of an Emscripten module: its memory, and its exports
// as Emscripten names them (_VudariTrenner), which take and give numbers.
export interface Modul {
  HEAPU8: Uint8Array;
  HEAP32: Int32Array;
}

export type ModulFabrik = (optionen?: object) => Promise<Modul>;

// The module's answer {"fehler": text}: its C++ raised that error (seite::Gib).
export class Modulfehler extends Error {
  constructor(text: string) {
    super(text);
    this.name = 'Modulfehler';
  }
}

// An answer that does not have the form the module's list gives it.
export class Schnittstellenfehler extends Error {
  constructor(text: string) {
    super(text);
    this.name = 'Schnittstellenfehler';
  }
}

const utf8 = new TextDecoder('utf-8');
const kodierer = new TextEncoder();

// The export `name` of the module.
function funktion(m: Modul, name: string): (...werte: number[]) => number {
  const f = (m as unknown as Record<string, unknown>)[`_${name}`];
  if (typeof f !== 'function') throw new Schnittstellenfehler(`Das Programm hat keine Funktion ${name}.`);
  return f as (...werte: number[]) => number;
}

// Hands `puffer` to the module: each copied into memory the module allocates
// (malloc), `rufe` called with their addresses, every one freed after it,
// also when it raises. A malloc that fails raises a German error before
// anything is written or called.
export function MitPuffern<T>(m: Modul, puffer: readonly Uint8Array[], rufe: (adressen: number[]) => T): T {
  const adressen: number[] = [];
  if (!puffer.length) return rufe(adressen);
  const malloc = funktion(m, 'malloc');
  const free = funktion(m, 'free');
  try {
    for (const p of puffer) {
      const a = malloc(Math.max(1, p.length));
      if (!a) throw new Error(`Der Speicher des Programms reicht nicht für ${p.length} Bytes.`);
      adressen.push(a);
      m.HEAPU8.set(p, a);
    }
    return rufe(adressen);
  } finally {
    for (const a of adressen) free(a);
  }
}

export type Wert = number | string | Uint8Array;

// Calls the export `name`: numbers as they are (C int), a text as UTF-8 with
// its NUL (const char*), bytes as their address and length (const char*,
// int), texts and bytes in buffers of the module's memory (MitPuffern). Its
// answer is a number (an int, an address; 0 when it answers nothing).
export function Rufe(m: Modul, name: string, werte: readonly Wert[]): number {
  const f = funktion(m, name);
  const puffer: Uint8Array[] = [];
  for (const w of werte)
    if (typeof w === 'string') {
      const text = kodierer.encode(w);
      const bytes = new Uint8Array(text.length + 1);
      bytes.set(text);
      puffer.push(bytes);
    } else if (typeof w !== 'number') puffer.push(w);
  return MitPuffern(m, puffer, (adressen) => {
    const zahlen: number[] = [];
    let i = 0;
    for (const w of werte) {
      zahlen.push(typeof w === 'number' ? w : adressen[i++]);
      if (w instanceof Uint8Array) zahlen.push(w.length);
    }
    return f(...zahlen) ?? 0;
  });
}

// The C string at `adresse` as text (UTF-8, up to its NUL).
function textBei(m: Modul, adresse: number): string {
  const heap = m.HEAPU8;
  const ende = heap.indexOf(0, adresse);
  return utf8.decode(heap.subarray(adresse, ende < 0 ? heap.length : ende));
}

// Where a byte answer's bytes stand (seite::Bytes at `adresse`: their
// address and number).
function bytesstelle(m: Modul, name: string, adresse: number): [number, number] {
  if (!adresse) throw new Schnittstellenfehler(`${name} hat keine Bytes geliefert.`);
  const daten = m.HEAP32[adresse >> 2] >>> 0;
  const laenge = m.HEAP32[(adresse >> 2) + 1];
  if (laenge < 0 || daten + laenge > m.HEAPU8.length) throw new Schnittstellenfehler(`${name} hat ungültige Bytes geliefert.`);
  return [daten, laenge];
}

// A byte answer, copied out of the module's memory.
export function BytesBei(m: Modul, name: string, adresse: number): Uint8Array<ArrayBuffer> {
  const [daten, laenge] = bytesstelle(m, name, adresse);
  return m.HEAPU8.slice(daten, daten + laenge);
}

// An answer of ints (seite::Bytes over them), copied out of the module's
// memory.
export function ZahlenBei(m: Modul, name: string, adresse: number): Int32Array<ArrayBuffer> {
  const [daten, laenge] = bytesstelle(m, name, adresse);
  if (daten % 4 || laenge % 4) throw new Schnittstellenfehler(`${name} hat keine ganzen Zahlen geliefert.`);
  return m.HEAP32.slice(daten >> 2, (daten + laenge) >> 2);
}

// Where an answer differs from its interface: the path to the value
// ("tabelle.kopf[2]") and what is wrong with it; undefined when it fits.
export type Fehlstelle = { pfad: string; grund: string } | undefined;

export function Falsch(typ: string): Fehlstelle {
  return { pfad: '', grund: `hat nicht den Typ ${typ}` };
}

export function IstObjekt(w: unknown): w is Record<string, unknown> {
  return typeof w === 'object' && w !== null && !Array.isArray(w);
}

// A member the interface requires.
export function Da(o: Record<string, unknown>, name: string): Fehlstelle {
  return o[name] === undefined ? { pfad: '', grund: 'fehlt' } : undefined;
}

// An interface without members: the empty object.
export function NurLeer(o: Record<string, unknown>, typ: string): Fehlstelle {
  for (const name in o) return { pfad: '', grund: `hat das Feld „${name}“, ${typ} ist leer` };
  return undefined;
}

// The fault of a member or element, with its place in front.
export function Unter(glied: string | number, f: Fehlstelle): Fehlstelle {
  if (!f) return f;
  const stelle = typeof glied === 'number' ? `[${glied}]` : glied;
  return { pfad: f.pfad === '' ? stelle : f.pfad.startsWith('[') ? stelle + f.pfad : `${stelle}.${f.pfad}`, grund: f.grund };
}

export function JedesElement(w: unknown, element: (e: unknown) => Fehlstelle): Fehlstelle {
  if (!Array.isArray(w)) return Falsch('Liste');
  for (let i = 0; i < w.length; i++) {
    const f = element(w[i]);
    if (f) return Unter(i, f);
  }
  return undefined;
}

// One of several forms, the first that fits.
export function EineDerFormen(w: unknown, typ: string, formen: readonly ((e: unknown) => Fehlstelle)[]): Fehlstelle {
  const gruende: string[] = [];
  for (const form of formen) {
    const f = form(w);
    if (!f) return undefined;
    gruende.push(f.pfad ? `„${f.pfad}“ ${f.grund}` : f.grund);
  }
  return { pfad: '', grund: `passt zu keiner Form von ${typ} (${gruende.join('; ')})` };
}

// A JSON answer of the export `name`: {"fehler"} raises Modulfehler with the
// module's text, an answer that `pruefe` finds at fault a Schnittstellenfehler
// that says where.
export function Antwort<T>(m: Modul, name: string, adresse: number, pruefe: (w: unknown) => Fehlstelle): T {
  if (!adresse) throw new Schnittstellenfehler(`${name} hat keine Antwort geliefert.`);
  let wert: unknown;
  try {
    wert = JSON.parse(textBei(m, adresse));
  } catch (f) {
    throw new Schnittstellenfehler(`Die Antwort von ${name} ist kein JSON (${Fehlertext(f)}).`);
  }
  if (IstObjekt(wert) && typeof wert.fehler === 'string') throw new Modulfehler(wert.fehler);
  const f = pruefe(wert);
  if (f)
    throw new Schnittstellenfehler(
      `Die Antwort von ${name} passt nicht zur Seite: ${f.pfad ? `„${f.pfad}“ ${f.grund}` : `sie ${f.grund}`}.`,
    );
  return wert as T;
}

// The answer of `frage`, or the Modulfehler it raised, for a page that shows
// the module's error where the answer would stand; other errors pass.
export function Versuche<T>(frage: () => T): T | Modulfehler {
  try {
    return frage();
  } catch (f) {
    if (f instanceof Modulfehler) return f;
    throw f;
  }
}

// A module factory's options that instantiate `kompiliert`, the module
// compiled already, instead of fetching and compiling its file again; a
// failure aborts the module as a failed load would.
export function MitKompiliertem<O extends { onAbort?: (was: unknown) => void }>(optionen: O, kompiliert: WebAssembly.Module): O {
  return {
    ...optionen,
    instantiateWasm(importe: WebAssembly.Imports, fertig: (i: WebAssembly.Instance, m: WebAssembly.Module) => void) {
      WebAssembly.instantiate(kompiliert, importe).then((i) => fertig(i, kompiliert), optionen.onAbort);
      return {};
    },
  };
}

// The text of an error for a page's label or box.
export function Fehlertext(fehler: unknown): string {
  return fehler instanceof Error ? fehler.message || fehler.name : String(fehler);
}
