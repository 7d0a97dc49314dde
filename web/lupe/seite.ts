// The Genauigkeitslupe as a page: its seven tabs (Testpolynom, Auslöschung,
// Bitansicht, Nullstellen, Summen, Gleichungssysteme, Ausdruck) over its own
// logic in WebAssembly (lupe/logik through web/wasm/lupe_seite.cpp), which
// hands each tab its texts, tables and plot series through the module's
// facade. Each tab is a module of its own, as each is a class of its own on
// the desktop (testpolynom.ts … ausdruck.ts, what they share in
// seitenhilfen.ts); this one holds the tab bar, loads the module and takes
// what the address names: the tab (lupe/#nullstellen) and what another page
// handed over by F12 (lupenlink.ts).
import {
  LadeLupeModul,
  LupeTexte,
  LupeTrenner,
  type Bitanzeige,
  type LupeModul,
} from '@browser/lupe_fassade';
import { LadeModul, Meldungsbox, Dezimaltrenner } from '../gemeinsam/fenster';
import { RegistriereOffline } from '../gemeinsam/offline';
import { AusHex, NimmAuftrag, type Lupenauftrag, type Thema } from '../gemeinsam/lupenlink';
import { FangeFehler } from '../gemeinsam/fehler';
import { Baue, ZeichneSichtbare } from './seitenhilfen';
import { BaueTestpolynom } from './testpolynom';
import { BaueAusloeschung } from './ausloeschung';
import { BaueBitansicht } from './bitansicht';
import { BaueNullstellen } from './nullstellen';
import { BaueSummen } from './summen';
import { BaueGleichungen } from './gleichungen';
import { BaueAusdruck } from './ausdruck';

// The tabs in the order of the tab bar (their titles: the module's).
const kThemen: Thema[] = ['testpolynom', 'ausloeschung', 'bitansicht', 'nullstellen', 'summen', 'gleichungssysteme', 'ausdruck'];

export async function StarteLupe(ort: HTMLElement): Promise<void> {
  FangeFehler();
  RegistriereOffline();

  // The tab bar and its panels; the titles come with the module's texts.
  const leiste = Baue('div', { className: 'reiter' });
  leiste.setAttribute('role', 'tablist');
  const reiter = new Map<Thema, HTMLButtonElement>();
  const tafeln = new Map<Thema, HTMLElement>();
  for (const kennung of kThemen) {
    const r = Baue('button', { type: 'button', id: `reiter-${kennung}` });
    r.setAttribute('role', 'tab');
    r.setAttribute('aria-controls', `tafel-${kennung}`);
    const t = Baue('section', { id: `tafel-${kennung}`, className: 'tafel' });
    t.setAttribute('role', 'tabpanel');
    t.setAttribute('aria-labelledby', r.id);
    t.tabIndex = 0;
    reiter.set(kennung, r);
    tafeln.set(kennung, t);
    leiste.append(r);
  }
  const titel = Baue('h1');
  ort.append(titel, leiste, ...tafeln.values());
  window.addEventListener('resize', ZeichneSichtbare);

  const geladen = await LadeModul(LadeLupeModul);
  if (!geladen) return;
  const modul: LupeModul = geladen;
  LupeTrenner(modul, Dezimaltrenner());
  // Every fixed text of the tabs, as the desktop's tabs show them.
  const texte = LupeTexte(modul);
  document.title = texte.lupe.titel;
  titel.textContent = texte.lupe.titel;
  leiste.setAttribute('aria-label', texte.lupe.titel);
  kThemen.forEach((kennung, i) => (reiter.get(kennung)!.textContent = texte.lupe.reiter[i]));

  const tafel = (t: Thema) => tafeln.get(t)!;
  // A value of another tab in the Bitansicht, which then is shown.
  const inBitansicht = (a: Bitanzeige) => {
    bitansicht.Zeige(a);
    waehle('bitansicht');
  };
  const testpolynom = BaueTestpolynom(tafel('testpolynom'), modul, texte);
  const bitansicht = BaueBitansicht(tafel('bitansicht'), modul, texte);
  const ausloeschung = BaueAusloeschung(tafel('ausloeschung'), modul, texte, bitansicht.Format, inBitansicht);
  const nullstellen = BaueNullstellen(tafel('nullstellen'), modul, texte);
  const summen = BaueSummen(tafel('summen'), modul, texte);
  const gleichungen = BaueGleichungen(tafel('gleichungssysteme'), modul, texte);
  const ausdruck = BaueAusdruck(tafel('ausdruck'), modul, (text) => {
    bitansicht.ZeigeText(text);
    waehle('bitansicht');
  });

  // ---- The tabs
  let aktiv: Thema = 'bitansicht';
  let nullstellenGezeigt = false;
  const waehle = (gewaehlt: Thema, fokus = false) => {
    aktiv = gewaehlt;
    for (const [t, r] of reiter) {
      const an = t === gewaehlt;
      r.setAttribute('aria-selected', String(an));
      r.tabIndex = an ? 0 : -1;
      tafel(t).hidden = !an;
    }
    if (fokus) reiter.get(gewaehlt)!.focus();
    if (gewaehlt === 'testpolynom') testpolynom.Zeige();
    if (gewaehlt === 'ausdruck') ausdruck.Zeige();
    if (gewaehlt === 'summen') summen.Zeige();
    if (gewaehlt === 'nullstellen' && !nullstellenGezeigt) {
      nullstellenGezeigt = true;
      nullstellen.ZeigeErstmals();
    }
    ZeichneSichtbare();
  };
  for (const [t, r] of reiter) r.addEventListener('click', () => waehle(t));
  leiste.addEventListener('keydown', (e) => {
    const i = kThemen.indexOf(aktiv);
    const n = kThemen.length;
    const ziel =
      e.key === 'ArrowRight' ? (i + 1) % n : e.key === 'ArrowLeft' ? (i + n - 1) % n : e.key === 'Home' ? 0 : e.key === 'End' ? n - 1 : -1;
    if (ziel < 0) return;
    e.preventDefault();
    waehle(kThemen[ziel], true);
  });

  // What another page handed over (F12), and the tab the address names.
  const uebernimm = async (auftrag: Lupenauftrag | null) => {
    if (!auftrag) return;
    const abgelehnt = (meldung: string) => {
      waehle('bitansicht');
      void Meldungsbox('Genauigkeitslupe', `${meldung} Die Lupe zeigt ihren ersten Reiter.`, 'warnung');
    };
    if (auftrag.meldung) return abgelehnt(auftrag.meldung);
    const d = auftrag.daten;
    // What the module refuses (more numbers than Vudari generates, reports
    // that are no whole number of reports) opens the first tab with its
    // reason.
    if (d?.art === 'ausloeschung') ausloeschung.Uebernimm(d.genauigkeit, d.paar);
    else if (d?.art === 'summen' || d?.art === 'nullstellen') {
      const fehler = d.art === 'summen' ? summen.Uebernimm(d.zahlen) : nullstellen.Uebernimm(d.genauigkeit, AusHex(d.meldungen));
      if (fehler !== undefined) return abgelehnt(fehler);
    } else if (d?.art === 'gleichungen') {
      waehle('gleichungssysteme');
      await gleichungen.LadeSystem(d.name, d.inhalt);
    } else if (d?.art === 'davadursystem') {
      waehle('gleichungssysteme');
      await gleichungen.ZeigeDavadurSystem(d.eintrag);
    }
    if (kThemen.includes(auftrag.thema)) waehle(auftrag.thema);
  };
  window.addEventListener('hashchange', () => void uebernimm(NimmAuftrag(location.hash)));
  waehle('bitansicht');
  await uebernimm(NimmAuftrag(location.hash));
  ort.dataset.bereit = 'ja';
}
