// A worker of the Lupe: computes its share of a root scan's blocks in its
// own copy of the Lupe's WebAssembly module (Davadur's kernel) and hands
// them back as bytes; or compares the equation system the page's copy has
// read (LupeSystemBytes) and answers with the tab's display, checked by
// the module's facade. The page hands over its compiled module when it has
// one; else the worker loads the module itself.
import { LadeLupeModul, LupeRechneBlock, LupeSystemVergleich, type Vergleichsantwort } from '@browser/lupe_fassade';
import { BieteAn, ModulDesArbeiters } from '../gemeinsam/bruecke';
import { RechneBloecke, type Blockrechner } from '../gemeinsam/bloecke';

const modul = ModulDesArbeiters(LadeLupeModul);

const bloecke: Blockrechner['bloecke'] = (folge, melde) => RechneBloecke(modul, LupeRechneBlock, folge, melde);
const rechner = {
  bloecke,
  async vergleiche(system: Uint8Array): Promise<Vergleichsantwort> {
    return LupeSystemVergleich(await modul, system);
  },
};
export type Lupenrechner = typeof rechner;

BieteAn(rechner);
