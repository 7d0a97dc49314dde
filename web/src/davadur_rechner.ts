// A worker of Davadur's root scan: computes the blocks the page asks for in
// its own copy of the WebAssembly module and sends each back as bytes.
import fabrik from '@browser/davadur.js';
import { Rufe } from './modul';

export interface Blockauftrag {
  lauf: number; // the page's scan, so that late answers of an earlier one are known
  g: number; // 0 Single, 1 Double, 2 Extended
  i: number;
}
export interface Blockantwort extends Blockauftrag {
  bytes?: Uint8Array;
  fehler?: string;
}

const modul = fabrik();

onmessage = async (e: MessageEvent<Blockauftrag>) => {
  const { lauf, g, i } = e.data;
  try {
    const m = await modul;
    const adresse = Rufe(m, 'DavadurRechneBlock', g, i);
    const bytes = m.HEAPU8.slice(adresse, adresse + Rufe(m, 'DavadurBlockLaenge'));
    postMessage({ lauf, g, i, bytes } satisfies Blockantwort, { transfer: [bytes.buffer] });
  } catch (fehler) {
    postMessage({ lauf, g, i, fehler: String(fehler) } satisfies Blockantwort);
  }
};
