// Stufenform's window as a page: "Öffnen" opens the browser's file chooser
// (a .dat file dropped on the page opens as well), the example files of the
// desktop program are offered in a list, and the memo shows what the window
// shows. Loading, printing and the eliminations are stufenform/logik in
// WebAssembly; each step comes back as the list of what the window does, and
// the page replays it, its message boxes modal where the desktop shows them.
import {
  LadeStufenformModul,
  StufenformDatei,
  StufenformDateien,
  StufenformFensterplan,
  StufenformGauss,
  StufenformOeffnen,
  StufenformTrenner,
  type Schritt,
  type StufenformModul,
} from '@browser/stufenform_fassade';
import { AusPlan, BaueFenster, Dezimaltrenner, Meldungsbox, LadeModul } from '../gemeinsam/fenster';
import { kBeispieldateien, kMaxLesen } from '../gemeinsam/beispiele';

export async function StarteStufenform(ort: HTMLElement, kopf: HTMLElement): Promise<void> {
  const geladen = await LadeModul(LadeStufenformModul);
  if (!geladen) return;
  const m: StufenformModul = geladen;
  // The window's layout table, the one the desktop's window is built from
  // (Gauss3 is never shown, as in the window).
  const f = BaueFenster(ort, AusPlan(StufenformFensterplan(m)));
  const knopf = (n: string) => f.el<HTMLButtonElement>(n);
  const memo = f.el<HTMLTextAreaElement>('Memo1');

  // The file chooser behind "Öffnen" and the example list above the window.
  const waehler = document.createElement('input');
  waehler.type = 'file';
  waehler.accept = '.dat';
  waehler.hidden = true;
  const liste = document.createElement('select');
  liste.id = 'beispiele';
  liste.add(new Option('– Beispieldatei öffnen –', ''));
  for (const b of kBeispieldateien) liste.add(new Option(b.name, b.adresse));
  const beschriftung = document.createElement('label');
  beschriftung.htmlFor = liste.id;
  beschriftung.textContent = 'Beispiele ';
  const wahl = document.createElement('span');
  wahl.className = 'beispielwahl';
  wahl.append(beschriftung, liste);
  kopf.append(wahl, waehler);

  StufenformTrenner(m, Dezimaltrenner());

  const zeilen: string[] = [];
  const zeige = () => {
    memo.value = zeilen.join('\n');
  };
  let geoeffnet = false;
  let laeuft = false;
  const sperre = (an: boolean) => {
    laeuft = an;
    knopf('BnOpen').disabled = an;
    liste.disabled = an;
    for (const n of ['BnGauss1', 'BnGauss2', 'BnGauss3']) knopf(n).disabled = an || !geoeffnet;
    f.wurzel.setAttribute('aria-busy', String(an));
  };

  // Replays what a step of the window did, in order; each box waits for
  // its "OK" before the next line or box.
  const spiele = async (s: Schritt) => {
    for (const e of s.ereignisse) {
      if (e.art === 'leeren') zeilen.length = 0;
      else if (e.art === 'zeile') zeilen.push(e.text);
      else if (e.art === 'titel') {
        // The file's name where the desktop shows its path.
        document.title = e.pfad.slice(e.pfad.lastIndexOf('/') + 1);
        f.wurzel.setAttribute('aria-label', document.title);
      } else if (e.art === 'geoeffnet') geoeffnet = true;
      else {
        zeige();
        await Meldungsbox(e.titel, e.text, e.art);
      }
    }
    zeige();
  };
  const schritt = async (aufruf: () => Schritt) => {
    if (laeuft) return;
    sperre(true);
    try {
      await spiele(aufruf());
    } finally {
      sperre(false);
    }
  };

  // A file's bytes into the module, then the window's open step.
  const oeffne = async (name: string, bytes: Uint8Array) => {
    const { pfad } = StufenformDatei(m, name, bytes);
    if (!pfad) {
      await Meldungsbox('Fehler', `Die Datei ${name} konnte nicht übernommen werden.`);
      return;
    }
    letzteDatei = { name, inhalt: new TextDecoder().decode(bytes) };
    await schritt(() => StufenformOeffnen(m, pfad));
    // The module keeps the open system's file only (the tests look).
    f.wurzel.dataset.dateien = String(StufenformDateien(m));
  };
  // F12: the file opened last, for the exact view of its system.
  let letzteDatei: { name: string; inhalt: string } | null = null;
  f.LupeLiefert(() =>
    letzteDatei
      ? { thema: 'gleichungssysteme', daten: { art: 'gleichungen', ...letzteDatei } }
      : { thema: 'gleichungssysteme' },
  );
  const oeffneDatei = async (datei: File) => {
    if (laeuft) return;
    await oeffne(datei.name, new Uint8Array(await datei.slice(0, kMaxLesen).arrayBuffer()));
  };

  knopf('BnOpen').addEventListener('click', () => waehler.click());
  waehler.addEventListener('change', () => {
    const datei = waehler.files?.[0];
    waehler.value = '';
    if (datei) void oeffneDatei(datei);
  });
  liste.addEventListener('change', async () => {
    const gewaehlt = liste.selectedOptions[0];
    liste.selectedIndex = 0;
    if (!gewaehlt?.value || laeuft) return;
    const antwort = await fetch(gewaehlt.value);
    if (!antwort.ok) {
      await Meldungsbox('Fehler', `Die Beispieldatei ${gewaehlt.text} konnte nicht geladen werden (${antwort.status}).`);
      return;
    }
    await oeffne(gewaehlt.text, new Uint8Array(await antwort.arrayBuffer()));
  });
  // A file dropped anywhere on the page.
  document.addEventListener('dragover', (e) => {
    if (e.dataTransfer?.types.includes('Files')) {
      e.preventDefault();
      e.dataTransfer.dropEffect = 'copy';
    }
  });
  document.addEventListener('drop', (e) => {
    const datei = e.dataTransfer?.files[0];
    if (!datei) return;
    e.preventDefault();
    void oeffneDatei(datei);
  });

  knopf('BnGauss1').addEventListener('click', () => schritt(() => StufenformGauss(m, 1)));
  knopf('BnGauss2').addEventListener('click', () => schritt(() => StufenformGauss(m, 2)));
  knopf('BnGauss3').addEventListener('click', () => schritt(() => StufenformGauss(m, 3)));
  sperre(false);
  knopf('BnOpen').focus();
  f.wurzel.dataset.bereit = 'ja';
}
