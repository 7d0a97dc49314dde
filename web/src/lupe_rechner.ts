// A worker of the Lupe: computes the root scan's blocks the page asks for in
// its own copy of the Lupe's WebAssembly module (Davadur's kernel) and sends
// them back as bytes; or compares an equation system (a file's text or one
// of Davadur's systems) and sends the tab's JSON back. A scan's worker gets
// the page's compiled module first and only instantiates it; any other
// first message, and the worker loads the module itself.
import fabrik from '@browser/lupe.js';
import {
  BeantworteBlock,
  BeantworteBlockfolge,
  ModulDesArbeiters,
  type Blockauftrag,
  type Blockfolge,
  type Kompiliert,
} from './bloecke';
import { Rufe, TextBei } from './modul';
import { MeldeFehlerDesArbeiters } from './arbeiterfehler';

export interface Systemauftrag {
  nr: number;
  inhalt?: string; // an equation file's text
  eintrag?: number; // or Davadur's system 1..4
}
export interface Systemantwort {
  nr: number;
  json: string;
}

const { modul, nimm } = ModulDesArbeiters(fabrik, MeldeFehlerDesArbeiters());

async function vergleiche({ nr, inhalt, eintrag }: Systemauftrag): Promise<void> {
  const m = await modul;
  if (eintrag) Rufe(m, 'LupeDavadurSystem', eintrag);
  else {
    const bytes = new TextEncoder().encode(inhalt ?? '');
    const a = Rufe(m, 'malloc', bytes.length + 1);
    m.HEAPU8.set(bytes, a);
    m.HEAPU8[a + bytes.length] = 0;
    Rufe(m, 'LupeSystemLesen', a, 0);
    Rufe(m, 'free', a);
  }
  postMessage({ nr, json: TextBei(m, Rufe(m, 'LupeSystemVergleich')) } satisfies Systemantwort);
}

onmessage = (e: MessageEvent<Kompiliert | Blockfolge | Blockauftrag | Systemauftrag>) => {
  const d = e.data;
  if ('nr' in d || 'lauf' in d) nimm(undefined);
  if ('nr' in d) void vergleiche(d);
  else if ('von' in d) void BeantworteBlockfolge(modul, 'LupeRechneBlock', 'LupeBlockLaenge', d);
  else if ('lauf' in d) void BeantworteBlock(modul, 'LupeRechneBlock', 'LupeBlockLaenge', d);
  else nimm(d.kompiliert);
};
