// A worker of the Lupe: computes the root scan's blocks the page asks for in
// its own copy of the Lupe's WebAssembly module (Davadur's kernel) and sends
// each back as bytes; or compares an equation system (a file's text or one
// of Davadur's systems) and sends the tab's JSON back.
import fabrik from '@browser/lupe.js';
import { Rufe, TextBei } from './modul';

export interface Lupenblockauftrag {
  lauf: number; // the page's scan, so that late answers of an earlier one are known
  g: number; // 0 Single, 1 Double, 2 Extended
  i: number;
}
export interface Lupenblockantwort extends Lupenblockauftrag {
  bytes?: Uint8Array;
  fehler?: string;
}

export interface Systemauftrag {
  nr: number;
  inhalt?: string; // an equation file's text
  eintrag?: number; // or Davadur's system 1..4
}
export interface Systemantwort {
  nr: number;
  json: string;
}

const modul = fabrik();

async function vergleiche({ nr, inhalt, eintrag }: Systemauftrag): Promise<void> {
  const m = await modul;
  if (eintrag) Rufe(m, 'LupeDavadurSystem', eintrag);
  else {
    const bytes = new TextEncoder().encode(inhalt ?? '');
    const a = Rufe(m, 'malloc', bytes.length + 1);
    m.HEAPU8.set(bytes, a);
    m.HEAPU8[a + bytes.length] = 0;
    Rufe(m, 'LupeSystemLesen', a);
    Rufe(m, 'free', a);
  }
  postMessage({ nr, json: TextBei(m, Rufe(m, 'LupeSystemVergleich')) } satisfies Systemantwort);
}

onmessage = async (e: MessageEvent<Lupenblockauftrag | Systemauftrag>) => {
  if ('nr' in e.data) return vergleiche(e.data);
  const { lauf, g, i } = e.data;
  try {
    const m = await modul;
    const adresse = Rufe(m, 'LupeRechneBlock', g, i);
    const bytes = m.HEAPU8.slice(adresse, adresse + Rufe(m, 'LupeBlockLaenge'));
    postMessage({ lauf, g, i, bytes } satisfies Lupenblockantwort, { transfer: [bytes.buffer] });
  } catch (fehler) {
    postMessage({ lauf, g, i, fehler: String(fehler) } satisfies Lupenblockantwort);
  }
};
