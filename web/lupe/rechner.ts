// A worker of the Lupe: computes the root scan's blocks the page asks for in
// its own copy of the Lupe's WebAssembly module (Davadur's kernel) and sends
// each back as bytes; or compares an equation system (a file's text or one
// of Davadur's systems) and sends the tab's answer back, checked by the
// module's facade.
import {
  LadeLupeModul,
  LupeDavadurSystem,
  LupeRechneBlock,
  LupeSystemLesen,
  LupeSystemVergleich,
  type Vergleichsantwort,
} from '@browser/lupe_fassade';
import { BeantworteBlock, type Blockauftrag } from '../gemeinsam/bloecke';
import { Modulfehler } from '../gemeinsam/fassade';
import { MeldeFehlerDesArbeiters } from '../gemeinsam/arbeiterfehler';

export interface Systemauftrag {
  nr: number;
  inhalt?: string; // an equation file's text
  eintrag?: number; // or Davadur's system 1..4
}
// The comparison, or the error the module raised.
export type Vergleichsergebnis = { nr: number; anzeige: Vergleichsantwort } | { nr: number; fehler: string };

const modul = LadeLupeModul(MeldeFehlerDesArbeiters());

async function vergleiche({ nr, inhalt, eintrag }: Systemauftrag): Promise<void> {
  const m = await modul;
  let ergebnis: Vergleichsergebnis;
  try {
    if (eintrag) LupeDavadurSystem(m, eintrag);
    else LupeSystemLesen(m, inhalt ?? '', '');
    ergebnis = { nr, anzeige: LupeSystemVergleich(m) };
  } catch (fehler) {
    if (!(fehler instanceof Modulfehler)) throw fehler;
    ergebnis = { nr, fehler: fehler.message };
  }
  postMessage(ergebnis);
}

onmessage = (e: MessageEvent<Blockauftrag | Systemauftrag>) =>
  'nr' in e.data ? vergleiche(e.data) : BeantworteBlock(modul, LupeRechneBlock, e.data);
