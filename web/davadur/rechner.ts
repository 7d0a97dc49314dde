// A worker of Davadur's root scan: computes the blocks the page asks for in
// its own copy of the WebAssembly module and sends them back as bytes. The
// page's first message hands over the module it has compiled, so that the
// worker only instantiates it (without one, it loads the module itself);
// before a scan's blocks comes the scan's filter, which the page built.
import {
  DavadurRechneBlock,
  DavadurUebernimmFilter,
  LadeDavadurModul,
  type DavadurModul,
} from '@browser/davadur_fassade';
import { BeantworteBlockfolge, ModulDesArbeiters, type Blockfolge, type Kompiliert } from '../gemeinsam/bloecke';
import { MeldeFehlerDesArbeiters } from '../gemeinsam/arbeiterfehler';

// The page's filter of the scan in g (Blocksuche::Filterdaten), before the
// scan's first block.
export interface Filterdaten {
  g: number;
  filter: Uint8Array;
}

const { modul: instanz, nimm } = ModulDesArbeiters(LadeDavadurModul, MeldeFehlerDesArbeiters());

// Filters and blocks in the order they came: each waits for the one before.
let bereit: Promise<DavadurModul> = instanz;
onmessage = (e: MessageEvent<Blockfolge | Kompiliert | Filterdaten>) => {
  const d = e.data;
  if ('lauf' in d) BeantworteBlockfolge(bereit, DavadurRechneBlock, d);
  else if ('filter' in d)
    bereit = bereit.then((m) => {
      DavadurUebernimmFilter(m, d.g, d.filter);
      return m;
    });
  else nimm(d.kompiliert);
};
