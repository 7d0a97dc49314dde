// A worker of Davadur's root scan: computes the blocks the page asks for in
// its own copy of the WebAssembly module and sends each back as bytes. The
// page's first message hands over the module it has compiled, so that the
// worker only instantiates it (without one, it loads the module itself);
// before a scan's blocks comes the scan's filter, which the page built.
import fabrik from '@browser/davadur.js';
import { BeantworteBlockfolge, type Blockfolge } from '../gemeinsam/bloecke';
import { MeldeFehlerDesArbeiters } from '../gemeinsam/arbeiterfehler';
import { Rufe, type Modul } from '../gemeinsam/modul';

export interface Kompiliert {
  kompiliert?: WebAssembly.Module;
}
// The page's filter of the scan in g (Blocksuche::Filterdaten), before the
// scan's first block.
export interface Filterdaten {
  g: number;
  filter: Uint8Array;
}

const optionen = MeldeFehlerDesArbeiters();
let erhalten: (k: WebAssembly.Module | undefined) => void = () => {};
const instanz = new Promise<WebAssembly.Module | undefined>((r) => (erhalten = r)).then((k) =>
  fabrik(
    k
      ? {
          ...optionen,
          instantiateWasm(
            importe: WebAssembly.Imports,
            fertig: (i: WebAssembly.Instance, m: WebAssembly.Module) => void,
          ) {
            WebAssembly.instantiate(k, importe).then((i) => fertig(i, k), optionen.onAbort);
            return {};
          },
        }
      : optionen,
  ),
);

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
  else erhalten(d.kompiliert);
};
