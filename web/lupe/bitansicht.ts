// The Lupe's tab "Bitansicht" on the page (TabBitansicht on the desktop):
// any number bit by bit in Single, Double, Extended and binary16, a click
// flipping a bit, the neighbours up and down. Every text and cell comes from
// the module; the page has no drawn number line (its neighbours and
// midpoints stand as text).
import {
  LupeBitansicht,
  LupeBitformat,
  LupeBitKippen,
  LupeBitNachbar,
  type Bitantwort,
  type Bitanzeige,
  type Bitformat,
  type Bitwahl,
  type LupeModul,
  type Lupentexte,
} from '@browser/lupe_fassade';
import { Modulfehler, Versuche } from '../gemeinsam/fassade';
import { Absatz, Baue, Beschriftet, Fuelle, NeueTabelle, Rollbar, Steuerzeile } from './seitenhilfen';

export interface Bitansicht {
  // The format chosen (0 Single, 1 Double, 2 Extended, 3 binary16).
  Format(): number;
  // A value another tab hands over, as the module shows it.
  Zeige(a: Bitanzeige): void;
  // A number text, as if typed.
  ZeigeText(text: string): void;
}

export function BaueBitansicht(tafel: HTMLElement, modul: LupeModul, texte: Lupentexte): Bitansicht {
  const bt = texte.bitansicht;
  const zahl = Baue('input', {
    type: 'text',
    placeholder: bt.platzhalter,
    autocomplete: 'off',
    spellcheck: false,
    // Room for every digit of an exact Extended value (about 16500), no more.
    maxLength: 20000,
  });
  zahl.title = bt.tipp;
  const zeigen = Baue('button', { type: 'button', textContent: bt.zeigen });
  const formatwahl = Baue('select');
  for (const n of bt.formate) formatwahl.add(new Option(n, String(formatwahl.options.length)));
  const darunter = Baue('button', { type: 'button', textContent: bt.darunter });
  const darueber = Baue('button', { type: 'button', textContent: bt.darueber });
  const bits = Baue('div', { className: 'bits' });
  bits.setAttribute('role', 'group');
  bits.setAttribute('aria-label', bt.bits);
  const strahl = Absatz();
  const meldung = Baue('p', { className: 'meldungstext' });
  meldung.setAttribute('role', 'status');
  const quelle = Absatz();
  const tabelle = NeueTabelle();
  tafel.append(
    Steuerzeile(Beschriftet(bt.zahl, zahl, 'EdZahl'), zeigen),
    Steuerzeile(Beschriftet(bt.format, formatwahl, 'cbFormat'), darunter, darueber),
    bits,
    strahl,
    meldung,
    quelle,
    Rollbar(tabelle),
    Absatz(bt.erklaerung),
  );
  zahl.value = bt.start;
  // Typed since the value shown: "Zeigen" reads the text anew (else it
  // shows the value again, a value of another tab with its exact value).
  let getippt = true;
  zahl.addEventListener('input', () => (getippt = true));
  // The chosen format's bits as buttons in the colours of their fields
  // (none before a value is shown).
  const zeigeFormat = (a: Bitformat | null) => {
    if (a) formatwahl.selectedIndex = a.format;
    const [v, e, g] = a?.felder ?? [1, 0, 0, 0];
    bits.replaceChildren(
      ...[...(a?.bits ?? '')].map((b, i) => {
        const feld = i < v ? 'vorzeichen' : i < v + e ? 'exponent' : i < v + e + g ? 'ganzzahl' : 'bruch';
        const k = Baue('button', { type: 'button', className: `bit ${feld}`, textContent: b });
        k.setAttribute('aria-label', `Bit ${i}: ${b}`);
        k.addEventListener('click', () => zeigeBits(Versuche(() => LupeBitKippen(modul, formatwahl.selectedIndex, i))));
        return k;
      }),
    );
    darunter.disabled = a?.darunter !== true;
    darueber.disabled = a?.darueber !== true;
    strahl.textContent = a?.strahl ?? '';
  };
  const zeigeBits = (a: Bitantwort | Bitwahl | Modulfehler) => {
    if (a instanceof Modulfehler) {
      meldung.textContent = a.message;
      return;
    }
    if ('meldung' in a) {
      meldung.textContent = a.meldung;
      return;
    }
    if (!('tabelle' in a)) return;
    meldung.textContent = a.hinweis ?? '';
    quelle.textContent = a.quelle;
    zahl.value = a.text;
    getippt = false;
    Fuelle(tabelle, a.tabelle);
    for (const zeile of [0, 1, 3, 4, 5]) tabelle.tBodies[0]?.rows[zeile]?.classList.add('fest');
    zeigeFormat(a);
  };
  const zeigeText = (text: string, neu = true) =>
    zeigeBits(Versuche(() => LupeBitansicht(modul, text, formatwahl.selectedIndex, neu ? 1 : 0)));
  const klick = () => zeigeText(zahl.value, getippt);
  zeigen.addEventListener('click', klick);
  zahl.addEventListener('keydown', (e) => {
    if (e.key === 'Enter') klick();
  });
  formatwahl.addEventListener('change', () => {
    const a = Versuche(() => LupeBitformat(modul, formatwahl.selectedIndex));
    if (a instanceof Modulfehler) meldung.textContent = a.message;
    else zeigeFormat('format' in a ? a : null);
  });
  darunter.addEventListener('click', () => zeigeBits(Versuche(() => LupeBitNachbar(modul, formatwahl.selectedIndex, 0))));
  darueber.addEventListener('click', () => zeigeBits(Versuche(() => LupeBitNachbar(modul, formatwahl.selectedIndex, 1))));
  klick();
  return { Format: () => formatwahl.selectedIndex, Zeige: zeigeBits, ZeigeText: (text) => zeigeText(text) };
}
