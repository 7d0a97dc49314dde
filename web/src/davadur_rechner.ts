// A worker of Davadur's root scan: computes the blocks the page asks for in
// its own copy of the WebAssembly module and sends each back as bytes. The
// page's first message hands over the module it has compiled, so that the
// worker only instantiates it (without one, it loads the module itself);
// before a scan's blocks comes the scan's filter, which the page built.
import fabrik from '@browser/davadur.js';
import { BeantworteBlockfolge, ModulDesArbeiters, type Blockfolge, type Kompiliert } from './bloecke';
import { MeldeFehlerDesArbeiters } from './arbeiterfehler';
import { Rufe, type Modul } from './modul';

// The page's filter of the scan in g (Blocksuche::Filterdaten), before the
// scan's first block.
export interface Filterdaten {
  g: number;
  filter: Uint8Array;
}

const { modul: instanz, nimm } = ModulDesArbeiters(fabrik, MeldeFehlerDesArbeiters());

// Filters and blocks in the order they came: each waits for the one before.
let bereit: Promise<Modul> = instanz;
onmessage = (e: MessageEvent<Blockfolge | Kompiliert | Filterdaten>) => {
  const d = e.data;
  if ('lauf' in d) BeantworteBlockfolge(bereit, 'DavadurRechneBlock', 'DavadurBlockLaenge', d);
  else if ('filter' in d)
    bereit = bereit.then((m) => {
      const adresse = Rufe(m, 'malloc', d.filter.length);
      m.HEAPU8.set(d.filter, adresse);
      try {
        Rufe(m, 'DavadurUebernimmFilter', d.g, adresse, d.filter.length);
      } finally {
        Rufe(m, 'free', adresse);
      }
      return m;
    });
  else nimm(d.kompiliert);
};
