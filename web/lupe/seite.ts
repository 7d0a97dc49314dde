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
  LupeAnzahl,
  LupeMeldungGroesse,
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

const kThemen: { thema: Thema; titel: string }[] = [
  { thema: 'testpolynom', titel: 'Testpolynom' },
  { thema: 'ausloeschung', titel: 'Auslöschung' },
  { thema: 'bitansicht', titel: 'Bitansicht' },
  { thema: 'nullstellen', titel: 'Nullstellen' },
  { thema: 'summen', titel: 'Summen' },
  { thema: 'gleichungssysteme', titel: 'Gleichungssysteme' },
  { thema: 'ausdruck', titel: 'Ausdruck' },
];

export async function StarteLupe(ort: HTMLElement): Promise<void> {
  FangeFehler();
  RegistriereOffline();
  document.title = 'Genauigkeitslupe';

  // The tab bar and its panels.
  const leiste = Baue('div', { className: 'reiter' });
  leiste.setAttribute('role', 'tablist');
  leiste.setAttribute('aria-label', 'Genauigkeitslupe');
  const reiter = new Map<Thema, HTMLButtonElement>();
  const tafeln = new Map<Thema, HTMLElement>();
  for (const { thema: kennung, titel } of kThemen) {
    const r = Baue('button', { type: 'button', id: `reiter-${kennung}`, textContent: titel });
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
  ort.append(Baue('h1', {}, 'Genauigkeitslupe'), leiste, ...tafeln.values());
  window.addEventListener('resize', ZeichneSichtbare);

  const geladen = await LadeModul(LadeLupeModul);
  if (!geladen) return;
  const modul: LupeModul = geladen;
  LupeTrenner(modul, Dezimaltrenner());

  const tafel = (t: Thema) => tafeln.get(t)!;
  // A value of another tab in the Bitansicht, which then is shown.
  const inBitansicht = (a: Bitanzeige) => {
    bitansicht.Zeige(a);
    waehle('bitansicht');
  };
  const testpolynom = BaueTestpolynom(tafel('testpolynom'), modul);
  const bitansicht = BaueBitansicht(tafel('bitansicht'), modul);
  const ausloeschung = BaueAusloeschung(tafel('ausloeschung'), modul, bitansicht.Format, inBitansicht);
  const nullstellen = BaueNullstellen(tafel('nullstellen'), modul);
  const summen = BaueSummen(tafel('summen'), modul);
  const gleichungen = BaueGleichungen(tafel('gleichungssysteme'), modul);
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
    const i = kThemen.findIndex((k) => k.thema === aktiv);
    const n = kThemen.length;
    const ziel =
      e.key === 'ArrowRight' ? (i + 1) % n : e.key === 'ArrowLeft' ? (i + n - 1) % n : e.key === 'Home' ? 0 : e.key === 'End' ? n - 1 : -1;
    if (ziel < 0) return;
    e.preventDefault();
    waehle(kThemen[ziel].thema, true);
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
    // What the module would refuse or misread: more numbers than Vudari's
    // count rule admits (it lowers a larger count to its limit), reports
    // that are no whole number of reports.
    if (d?.art === 'summen') {
      const n = d.zahlen.split('\n').filter((z) => z !== '').length;
      if (LupeAnzahl(modul, String(n)) < n) return abgelehnt(`Vudari erzeugt höchstens 100000 Zahlen, hier sind es ${n}.`);
    }
    if (d?.art === 'nullstellen' && (d.meldungen.length / 2) % LupeMeldungGroesse(modul) !== 0)
      return abgelehnt('Die Meldungen aus Davadur sind unvollständig.');
    if (d?.art === 'ausloeschung') ausloeschung.Uebernimm(d.genauigkeit, d.paar);
    else if (d?.art === 'summen') {
      const fehler = summen.Uebernimm(d.zahlen);
      if (fehler !== undefined) return abgelehnt(fehler);
    } else if (d?.art === 'nullstellen') nullstellen.Uebernimm(d.genauigkeit, AusHex(d.meldungen));
    else if (d?.art === 'gleichungen') {
      waehle('gleichungssysteme');
      await gleichungen.LadeSystem(d.name, d.inhalt);
    } else if (d?.art === 'davadursystem') {
      waehle('gleichungssysteme');
      await gleichungen.ZeigeDavadurSystem(d.eintrag);
    }
    if (kThemen.some((k) => k.thema === auftrag.thema)) waehle(auftrag.thema);
  };
  window.addEventListener('hashchange', () => void uebernimm(NimmAuftrag(location.hash)));
  waehle('bitansicht');
  await uebernimm(NimmAuftrag(location.hash));
  ort.dataset.bereit = 'ja';
}
