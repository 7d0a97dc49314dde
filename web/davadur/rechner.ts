// A worker of Davadur's root scan: computes its share of the blocks in its
// own copy of the WebAssembly module and hands them back as bytes. The page
// hands over the module it has compiled, so that the worker only
// instantiates it (without one, it loads the module itself), and with the
// share the scan's filter, which the page built.
import { DavadurRechneBlock, DavadurUebernimmFilter, LadeDavadurModul } from '@browser/davadur_fassade';
import { BieteAn, ModulDesArbeiters } from '../gemeinsam/bruecke';
import { RechneBloecke, type Blockrechner } from '../gemeinsam/bloecke';

const modul = ModulDesArbeiters(LadeDavadurModul);

const rechner: Blockrechner = {
  async bloecke(folge, melde) {
    if (folge.filter) DavadurUebernimmFilter(await modul, folge.g, folge.filter);
    await RechneBloecke(modul, DavadurRechneBlock, folge, melde);
  },
};

BieteAn(rechner);
