// A worker of Davadur's root scan: computes the blocks the page asks for in
// its own copy of the WebAssembly module and sends each back as bytes.
import fabrik from '@browser/davadur.js';
import { BeantworteBlock, type Blockauftrag } from './bloecke';
import { MeldeFehlerDesArbeiters } from './arbeiterfehler';

const modul = fabrik(MeldeFehlerDesArbeiters());

onmessage = (e: MessageEvent<Blockauftrag>) => BeantworteBlock(modul, 'DavadurRechneBlock', 'DavadurBlockLaenge', e.data);
