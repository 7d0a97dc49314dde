// A worker of the Lupe: computes the root scan's blocks the page asks for in
// its own copy of the Lupe's WebAssembly module (Davadur's kernel) and sends
// them back as bytes; or compares an equation system (a file's text or one
// of Davadur's systems) and sends the tab's answer back, checked by the
// module's facade. A scan's worker gets the page's compiled module first
// and only instantiates it; any other first message, and the worker loads
// the module itself.
import {
  LadeLupeModul,
  LupeDavadurSystem,
  LupeRechneBlock,
  LupeSystemLesen,
  LupeSystemVergleich,
  type Vergleichsantwort,
} from '@browser/lupe_fassade';
import {
  BeantworteBlock,
  BeantworteBlockfolge,
  ModulDesArbeiters,
  type Blockauftrag,
  type Blockfolge,
  type Kompiliert,
} from '../gemeinsam/bloecke';
import { Modulfehler } from '../gemeinsam/fassade';
import { MeldeFehlerDesArbeiters } from '../gemeinsam/arbeiterfehler';

export interface Systemauftrag {
  nr: number;
  inhalt?: string; // an equation file's text
  eintrag?: number; // or Davadur's system 1..4
}
// The comparison, or the error the module raised.
export type Vergleichsergebnis = { nr: number; anzeige: Vergleichsantwort } | { nr: number; fehler: string };

const { modul, nimm } = ModulDesArbeiters(LadeLupeModul, MeldeFehlerDesArbeiters());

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

onmessage = (e: MessageEvent<Kompiliert | Blockfolge | Blockauftrag | Systemauftrag>) => {
  const d = e.data;
  if ('nr' in d || 'lauf' in d) nimm(undefined);
  if ('nr' in d) void vergleiche(d);
  else if ('von' in d) void BeantworteBlockfolge(modul, LupeRechneBlock, d);
  else if ('lauf' in d) void BeantworteBlock(modul, LupeRechneBlock, d);
  else nimm(d.kompiliert);
};
