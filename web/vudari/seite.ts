// Vudari's window as a page: the controls of the design at their places,
// the experiment in a Web Worker (rechner.ts) over vudari/logik.
import type { Fensterplan } from '@browser/fensterplan_typen';
import { AusPlan, BaueFenster, Dezimaltrenner, Meldungsbox } from '../gemeinsam/fenster';
import { Zeilenliste } from '../gemeinsam/zeilenliste';
import { Fehlertext } from '../gemeinsam/fassade';
import { Bruecke } from '../gemeinsam/bruecke';
import type { Vudarirechner } from './rechner';
import rechnerAdresse from './rechner.ts?worker&url';

// The result labels in the order of vudari::Feld.
const felder = [
  'LSingle1', 'LSingle2', 'LDouble1', 'LDouble2', 'LExtended1', 'LExtended2',
  'LSingleDiff1', 'LSingleDiff2', 'LDoubleDiff1', 'LDoubleDiff2', 'LExtendedDiff1', 'LExtendedDiff2',
  'LDifferenz',
];

// The desktop's pure red has a contrast of 3.5:1 on the button face; this
// red reaches the 4.5:1 that text of this size needs.
const kRot = '#ff0000';
const kLesbaresRot = '#d00000';

export async function StarteVudari(ort: HTMLElement): Promise<void> {
  // The worker, for as long as the page is open: its module holds the
  // numbers generated. A failure of the worker itself fails every open
  // call with it, or shows when none is open.
  const rechner = new Bruecke<Vudarirechner>(rechnerAdresse, {
    beiFehler: (fehler) => void Meldungsbox('Fehler', fehler.message),
  });

  // The window's layout table, the one the desktop's window is built from.
  let plan: Fensterplan;
  try {
    plan = await rechner.Rufe('fensterplan');
  } catch (fehler) {
    await Meldungsbox('Fehler', Fehlertext(fehler));
    return;
  }
  for (const s of plan.elemente)
    if (s.schrift?.farbe === kRot) s.schrift.farbe = kLesbaresRot;
  const memoPlan = plan.elemente.find((s) => s.name === 'Memo1');
  const memo = new Zeilenliste(memoPlan?.art === 'memo' ? memoPlan.zugang : '');
  const f = BaueFenster(ort, AusPlan(plan, { Memo1: memo.element }));
  // F12: the numbers generated last (their lines), for the exact sums.
  let zahlen = '';
  f.LupeLiefert(() => (zahlen ? { thema: 'summen', daten: { art: 'summen', zahlen } } : { thema: 'summen' }));
  const knopf = (n: string) => f.el<HTMLButtonElement>(n);
  const feld = f.el<HTMLInputElement>('Spe_Max');
  const trenner = Dezimaltrenner();
  const balken = f.el<HTMLProgressElement>('ProgressBar1');

  const zeigeTexte = (texte?: string[]) =>
    texte?.forEach((t, i) => {
      if (felder[i]) f.el(felder[i]).textContent = t;
    });

  // While an order runs the window takes no clicks, as the desktop's
  // window does not; the page itself stays responsive.
  const alle = ['BnSumme1', 'BnSumme2', 'BnAbweichung', 'BncalcVector', 'BnHilfe'];
  let datenDa = false;
  let laeuft = false;
  const sperre = (an: boolean) => {
    laeuft = an;
    for (const n of alle) knopf(n).disabled = an || (!datenDa && n !== 'BncalcVector' && n !== 'BnHilfe');
    f.wurzel.setAttribute('aria-busy', String(an));
  };
  // The call `frage` with the window locked; its error in a box.
  const fuehreAus = async <T,>(frage: () => Promise<T>): Promise<T | null> => {
    if (laeuft) return null;
    sperre(true);
    try {
      return await frage();
    } catch (fehler) {
      await Meldungsbox('Fehler', Fehlertext(fehler));
      return null;
    } finally {
      sperre(false);
    }
  };

  // Up and down step one after the other, each from the text the step
  // before left. The worker answers later: an answer for a text that was
  // typed over in the meantime is dropped, so the typed text stays.
  let schritte = Promise.resolve();
  // The count field admits digits, "+", "-", the decimal separator and
  // control keys other than Enter; any other key is refused with a beep.
  feld.addEventListener('keydown', (e) => {
    if (e.ctrlKey || e.metaKey || e.altKey) return;
    // Up and down step the count, as the spin edit's arrows do.
    if (e.key === 'ArrowUp' || e.key === 'ArrowDown') {
      e.preventDefault();
      const schritt = e.key === 'ArrowUp' ? 1 : -1;
      schritte = schritte.then(async () => {
        const text = feld.value;
        try {
          const neu = await rechner.Rufe('schritt', text, schritt);
          if (feld.value === text) feld.value = neu;
        } catch (fehler) {
          await Meldungsbox('Fehler', Fehlertext(fehler));
        }
      });
      return;
    }
    const erlaubt = e.key.length === 1 ? /[0-9+-]/.test(e.key) || e.key === trenner : e.key !== 'Enter';
    if (!erlaubt) {
      e.preventDefault();
      piep();
    }
  });
  // Losing the focus puts the nearer limit in place of an integer outside 10 … 100000.
  feld.addEventListener('blur', async () => {
    try {
      const text = await rechner.Rufe('verlassen', feld.value);
      if (document.activeElement !== feld) feld.value = text;
    } catch (fehler) {
      await Meldungsbox('Fehler', Fehlertext(fehler));
    }
  });

  knopf('BncalcVector').addEventListener('click', async () => {
    const a = await fuehreAus(() =>
      rechner.Rufe('erzeuge', feld.value, (min, max, position) => {
        balken.max = Math.max(1, max - min);
        balken.value = position - min;
      }),
    );
    if (!a) return;
    feld.value = a.feld;
    const zeilen = a.zeilen.split('\n');
    zeilen.pop(); // after the last line end
    memo.Setze(zeilen);
    zahlen = a.zeilen;
    zeigeTexte(a.texte);
    datenDa = true;
    sperre(false);
  });
  for (const [n, art] of [['BnSumme1', 'summe1'], ['BnSumme2', 'summe2'], ['BnAbweichung', 'abweichung']] as const)
    knopf(n).addEventListener('click', async () => zeigeTexte((await fuehreAus(() => rechner.Rufe(art))) ?? undefined));
  knopf('BnHilfe').addEventListener('click', async () => {
    const hilfe = await fuehreAus(() => rechner.Rufe('hilfe'));
    if (!hilfe) return;
    if (!hilfe.length) await Meldungsbox('Fehler', 'Fehler beim Aufruf des Hilfetextes');
    else await zeigeHilfe(hilfe);
  });

  try {
    zeigeTexte(await rechner.Rufe('trenner', trenner));
  } catch (fehler) {
    await Meldungsbox('Fehler', Fehlertext(fehler));
  }
  f.wurzel.dataset.bereit = 'ja';
}

let klang: AudioContext | null = null;
// The refusal's short beep.
function piep(): void {
  try {
    klang ??= new AudioContext();
    const ton = klang.createOscillator();
    const laut = klang.createGain();
    laut.gain.value = 0.05;
    ton.frequency.value = 880;
    ton.connect(laut).connect(klang.destination);
    ton.start();
    ton.stop(klang.currentTime + 0.08);
  } catch {
    // no sound here: the key is refused all the same
  }
}

// The help text in a box of its own, as the desktop opens help.txt in the
// text viewer, with the file offered for download.
function zeigeHilfe(bytes: Uint8Array): Promise<void> {
  const text = new TextDecoder('windows-1252').decode(bytes);
  const box = document.createElement('dialog');
  box.className = 'hilfe';
  box.setAttribute('aria-labelledby', 'hilfe-titel');
  const titel = document.createElement('h2');
  titel.id = 'hilfe-titel';
  titel.textContent = 'help.txt';
  const inhalt = document.createElement('textarea');
  inhalt.readOnly = true;
  inhalt.wrap = 'off';
  inhalt.setAttribute('aria-label', 'Hilfetext');
  inhalt.rows = 28;
  inhalt.value = text;
  const url = URL.createObjectURL(new Blob([bytes as Uint8Array<ArrayBuffer>], { type: "text/plain" }));
  const laden = document.createElement('a');
  laden.href = url;
  laden.download = 'help.txt';
  laden.textContent = 'help.txt herunterladen';
  const zu = document.createElement('button');
  zu.type = 'button';
  zu.textContent = 'Schließen';
  const leiste = document.createElement('p');
  leiste.append(laden, ' ', zu);
  box.append(titel, inhalt, leiste);
  document.body.append(box);
  return new Promise((fertig) => {
    box.addEventListener('close', () => {
      box.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60_000);
      fertig();
    });
    zu.addEventListener('click', () => box.close());
    box.showModal();
    inhalt.focus();
  });
}
