// A worker of the Lupe: computes the root scan's blocks the page asks for in
// its own copy of the Lupe's WebAssembly module (Davadur's kernel) and sends
// each back as bytes; or compares an equation system (a file's text or one
// of Davadur's systems) and sends the tab's JSON back.
import fabrik from '@browser/lupe.js';
import { BeantworteBlock, type Blockauftrag } from '../gemeinsam/bloecke';
import { Rufe, TextBei } from '../gemeinsam/modul';
import { MeldeFehlerDesArbeiters } from '../gemeinsam/arbeiterfehler';

export interface Systemauftrag {
  nr: number;
  inhalt?: string; // an equation file's text
  eintrag?: number; // or Davadur's system 1..4
}
export interface Systemantwort {
  nr: number;
  json: string;
}

const modul = fabrik(MeldeFehlerDesArbeiters());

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

onmessage = (e: MessageEvent<Blockauftrag | Systemauftrag>) =>
  'nr' in e.data ? vergleiche(e.data) : BeantworteBlock(modul, 'LupeRechneBlock', 'LupeBlockLaenge', e.data);
