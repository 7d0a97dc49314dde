// A worker of the Lupe's root scan: computes the blocks the page asks for in
// its own copy of the Lupe's WebAssembly module (Davadur's kernel) and sends
// each back as bytes.
import fabrik from '@browser/lupe.js';
import { Rufe } from './modul';

export interface Lupenblockauftrag {
  lauf: number; // the page's scan, so that late answers of an earlier one are known
  g: number; // 0 Single, 1 Double, 2 Extended
  i: number;
}
export interface Lupenblockantwort extends Lupenblockauftrag {
  bytes?: Uint8Array;
  fehler?: string;
}

const modul = fabrik();

onmessage = async (e: MessageEvent<Lupenblockauftrag>) => {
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
