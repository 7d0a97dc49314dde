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
  LupeMitTrenner,
  type Bitantwort,
  type Bitanzeige,
  type Bitformat,
  type Bitwahl,
  type LupeModul,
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

export function BaueBitansicht(tafel: HTMLElement, modul: LupeModul): Bitansicht {
  const zahl = Baue('input', {
    type: 'text',
    placeholder: 'zum Beispiel 0,1   1/3   inf   nan   0x3DCCCCCD',
    autocomplete: 'off',
    spellcheck: false,
    // Room for every digit of an exact Extended value (about 16500), no more.
    maxLength: 20000,
  });
  zahl.title = 'Dezimalzahl, Bruch wie 1/3, inf, -inf, nan oder eine Kodierung 0x… mit 4, 8, 16 oder 20 Hexziffern';
  const zeigen = Baue('button', { type: 'button', textContent: 'Zeigen' });
  const formatwahl = Baue('select');
  for (const n of ['Single', 'Double', 'Extended', 'binary16']) formatwahl.add(new Option(n, String(formatwahl.options.length)));
  const darunter = Baue('button', { type: 'button', textContent: '◀ Nächstkleinere' });
  const darueber = Baue('button', { type: 'button', textContent: 'Nächstgrößere ▶' });
  const bits = Baue('div', { className: 'bits' });
  bits.setAttribute('role', 'group');
  bits.setAttribute('aria-label', 'Bits, ein Klick kippt ein Bit');
  const strahl = Absatz();
  const meldung = Baue('p', { className: 'meldungstext' });
  meldung.setAttribute('role', 'status');
  const quelle = Absatz();
  const tabelle = NeueTabelle();
  tafel.append(
    Steuerzeile(Beschriftet('Zahl:', zahl, 'EdZahl'), zeigen),
    Steuerzeile(Beschriftet('Format:', formatwahl, 'cbFormat'), darunter, darueber),
    bits,
    strahl,
    meldung,
    quelle,
    Rollbar(tabelle),
    Absatz(
      'Bits: Vorzeichen rot, Exponent grün, Ganzzahlbit (nur Extended speichert es) orange, Signifikand blau; ein ' +
        'Klick kippt ein Bit. Zahlenstrahl: der gespeicherte Wert, seine Nachbarn und die Mitten dazwischen, an ' +
        'denen die Rundung wechselt.\nExakter Wert: der gespeicherte Binärwert, Ziffer für Ziffer exakt.\nulp: ' +
        'Abstand zweier benachbarter Zahlen des Formats an dieser Stelle.\nDifferenz: gespeicherte Zahl minus ' +
        'Eingabe, exakt für die dezimale Eingabe bzw. den übernommenen Wert. Ein Gleichstand liegt genau in der ' +
        'Mitte zweier Nachbarn und wird zur Zahl mit gerader letzter Stelle gerundet.\nExtended speichert das ' +
        'Ganzzahlbit des Signifikanden ausdrücklich, Single, Double und binary16 (IEEE 754, 16 Bit) nicht.',
    ),
  );
  zahl.value = LupeMitTrenner(modul, '0,1').text;
  let gezeigt = '';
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
    gezeigt = a.text;
    zahl.value = gezeigt;
    Fuelle(tabelle, a.tabelle);
    for (const zeile of [0, 1, 3, 4, 5]) tabelle.tBodies[0]?.rows[zeile]?.classList.add('fest');
    zeigeFormat(a);
  };
  const zeigeText = (text: string) => zeigeBits(Versuche(() => LupeBitansicht(modul, text, formatwahl.selectedIndex)));
  const klick = () => {
    // The value shown, unchanged in the field: shown again exactly.
    if (gezeigt && zahl.value === gezeigt) return;
    zeigeText(zahl.value);
  };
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
  return { Format: () => formatwahl.selectedIndex, Zeige: zeigeBits, ZeigeText: zeigeText };
}
