// The Lupe's tab "Gleichungssysteme" on the page (TabGleichungen on the
// desktop): the exact solution of an equation file (or one of Davadur's 2×2
// systems) as Extended stores it, and each elimination's solution and pivots
// against exact pivots of the same order. The page's module reads the
// system; the comparison runs in a Web Worker of its own (rechner.ts),
// which takes the system over as bytes, with a busy bar; a new system stops
// the one before.
import {
  LupeDavadurSystem,
  LupeSystemBytes,
  LupeSystemLesen,
  type LupeModul,
  type Lupentexte,
  type Vergleichsantwort,
} from '@browser/lupe_fassade';
import { Fehlertext, Modulfehler, Versuche } from '../gemeinsam/fassade';
import { Meldungsbox } from '../gemeinsam/fenster';
import { Bruecke, Gestoppt, kRuhezeit, Uebertrage } from '../gemeinsam/bruecke';
import type { Lupenrechner } from './rechner';
import rechnerAdresse from './rechner.ts?worker&url';
import { Absatz, Baue, Beschriftet, Fuelle, kUebersetzung, NeueTabelle, Rollbar, Steuerzeile } from './seitenhilfen';
import { kBeispieldateien, kMaxLesen } from '../gemeinsam/beispiele';

export interface Gleichungsreiter {
  // An equation file another page hands over (Stufenform's F12).
  LadeSystem(name: string, inhalt: string): Promise<void>;
  // One of Davadur's 2×2 systems, 1..4.
  ZeigeDavadurSystem(eintrag: number): Promise<void>;
}

export function BaueGleichungen(tafel: HTMLElement, modul: LupeModul, texte: Lupentexte): Gleichungsreiter {
  const gt = texte.gleichungen;
  const oeffnen = Baue('button', { type: 'button', textContent: gt.oeffnen });
  const wahl = Baue('input', { type: 'file', accept: '.dat,text/plain' });
  wahl.hidden = true;
  const beispiele = Baue('select');
  beispiele.add(new Option('– Beispieldatei öffnen –', ''));
  for (const b of kBeispieldateien) beispiele.add(new Option(b.name, b.adresse));
  const davadur = Baue('select');
  davadur.add(new Option(gt.davadur, '0'));
  for (const t of gt.systeme) davadur.add(new Option(t, String(davadur.options.length)));
  davadur.setAttribute('aria-label', gt.davadurName);
  davadur.title = gt.davadurTipp;
  const datei = Baue('span', { className: 'erklaerung' }, gt.keineDatei);
  datei.setAttribute('role', 'status');
  const exakt = Absatz();
  const laeufe = Absatz();
  const kondition = Baue('p', { className: 'erklaerung fett' });
  const residuen = NeueTabelle(gt.residuen);
  const loesung = NeueTabelle(gt.loesung);
  const pivots = Baue('div', { className: 'pivots' });
  // Busy while the comparison runs (no steps to count here).
  const balken = Baue('progress');
  balken.setAttribute('aria-label', gt.fortschritt);
  balken.hidden = true;
  tafel.append(
    Steuerzeile(oeffnen, Beschriftet('Beispiele', beispiele, 'glBeispiele'), davadur, datei, balken),
    exakt,
    laeufe,
    kondition,
    Rollbar(residuen, true),
    Rollbar(loesung),
    pivots,
    Absatz(gt.erklaerung),
  );
  // The file chooser behind "Öffnen …", hidden beside it.
  oeffnen.after(wahl);

  // The comparison of the system the module holds (a file read or one of
  // Davadur's systems), in a worker of its own that takes it over as bytes
  // and stays for the next comparison until idle for the bridge's rest time.
  const rechner = new Bruecke<Lupenrechner>(rechnerAdresse, { modul: () => kUebersetzung.Jetzt(), ruhezeit: kRuhezeit });
  let nr = 0;
  let vergleicht = false;
  const vergleiche = async (name: string) => {
    const system = LupeSystemBytes(modul);
    datei.textContent = name;
    exakt.textContent = gt.laeuft;
    laeufe.textContent = '';
    kondition.textContent = '';
    Fuelle(residuen, undefined);
    Fuelle(loesung, undefined);
    pivots.replaceChildren();
    tafel.setAttribute('aria-busy', 'true');
    balken.hidden = false;
    if (vergleicht) rechner.Beende();
    vergleicht = true;
    const diese = ++nr;
    let a: Vergleichsantwort | Modulfehler;
    try {
      a = await rechner.Rufe('vergleiche', Uebertrage(system, [system.buffer]));
    } catch (fehler) {
      if (fehler instanceof Gestoppt) return; // another system meanwhile
      a = fehler instanceof Modulfehler ? fehler : new Modulfehler(gt.fehlgeschlagen + Fehlertext(fehler));
    }
    if (diese !== nr) return;
    vergleicht = false;
    balken.hidden = true;
    tafel.setAttribute('aria-busy', 'false');
    if (a instanceof Modulfehler || !('exakt' in a)) {
      exakt.textContent = a instanceof Modulfehler ? a.message : '';
      return;
    }
    exakt.textContent = a.exakt;
    laeufe.textContent = a.laeufe;
    kondition.textContent = a.kondition;
    Fuelle(residuen, a.residuen);
    Fuelle(loesung, a.loesung);
    for (const p of a.pivots) {
      const t = NeueTabelle(p.name);
      Fuelle(t, p);
      pivots.append(Baue('h2', {}, p.titel ?? ''), Rollbar(t));
    }
  };
  const ladeSystem = async (name: string, inhalt: string) => {
    const gelesen = Versuche(() => LupeSystemLesen(modul, inhalt, name));
    if (gelesen instanceof Modulfehler) {
      await Meldungsbox('Stufenform', gelesen.message);
      return;
    }
    if ('meldung' in gelesen) {
      await Meldungsbox(gelesen.titel, gelesen.meldung);
      return;
    }
    await vergleiche(gelesen.datei);
  };
  const zeigeDavadurSystem = async (eintrag: number) => {
    const a = LupeDavadurSystem(modul, eintrag);
    davadur.selectedIndex = 0;
    if ('datei' in a) await vergleiche(a.datei);
  };
  davadur.addEventListener('change', () => void zeigeDavadurSystem(davadur.selectedIndex));
  oeffnen.addEventListener('click', () => wahl.click());
  wahl.addEventListener('change', async () => {
    const gewaehlt = wahl.files?.[0];
    wahl.value = '';
    if (gewaehlt) await ladeSystem(gewaehlt.name, await gewaehlt.slice(0, kMaxLesen).text());
  });
  beispiele.addEventListener('change', async () => {
    const b = kBeispieldateien.find((x) => x.adresse === beispiele.value);
    beispiele.selectedIndex = 0;
    if (!b) return;
    const abruf = await fetch(b.adresse);
    if (!abruf.ok) await Meldungsbox('Fehler', `Die Beispieldatei ${b.name} konnte nicht geladen werden (${abruf.status}).`);
    else await ladeSystem(b.name, await abruf.text());
  });
  return { LadeSystem: ladeSystem, ZeigeDavadurSystem: zeigeDavadurSystem };
}
