// A console program's page: the program runs as WebAssembly and writes its
// text into the module's memory; the page decodes those bytes as the console
// shows them (Windows-1252) into the text box "Ausgabe". The input field then takes
// the place of the console's keyboard: each line sent goes to the program's
// own wait, until the program ends.
// Both pages' facades are made from one list (konsole.exporte), so either
// one's types are both's.
import type * as Konsolenfassade from '@browser/polylang_fassade';
import { VerbindeLupe, type Thema } from './lupenlink';
import { RegistriereOffline } from './offline';
import { FangeFehler, kModulOptionen } from './fehler';

// What the program waits for, as the status line says it.
export type Warten = 'wort' | 'zeile';

const wartetText: Record<Warten, string> = {
  wort: 'Das Programm wartet auf ein Wort (Eingabe, dann Enter).',
  zeile: 'Das Programm wartet auf eine Zeile (Eingabe, dann Enter).',
};

function element<T extends HTMLElement>(id: string): T {
  const e = document.getElementById(id);
  if (!e) throw new Error(`Element #${id} fehlt`);
  return e as T;
}

// `lupenthema`: the Lupe's tab that the link "Genauigkeitslupe" and F12 open.
// The facade of the page's module.
export type Konsolenmodul = Pick<typeof Konsolenfassade, 'LadeKonsoleModul' | 'KonsoleStart' | 'KonsoleEingabe'>;

export async function StarteKonsole(fassade: Konsolenmodul, wartet: Warten, lupenthema: Thema = 'bitansicht'): Promise<void> {
  FangeFehler();
  RegistriereOffline();
  VerbindeLupe(document.querySelector<HTMLElement>('main > p:first-child'), () => ({ thema: lupenthema }));
  const ausgabe = element<HTMLTextAreaElement>('ausgabe');
  const form = element<HTMLFormElement>('eingabe');
  const zeile = element<HTMLInputElement>('zeile');
  const senden = element<HTMLButtonElement>('senden');
  const zustand = element<HTMLElement>('zustand');

  const bereit = (an: boolean) => {
    zeile.disabled = !an;
    senden.disabled = !an;
  };
  bereit(false);
  zustand.textContent = 'Das Programm wird geladen …';

  let modul: Konsolenfassade.KonsoleModul;
  let bytes: Uint8Array;
  try {
    modul = await fassade.LadeKonsoleModul(kModulOptionen);
    bytes = fassade.KonsoleStart(modul);
  } catch (fehler) {
    zustand.textContent = `Das Programm konnte nicht geladen werden: ${String(fehler)}`;
    return;
  }
  const text = new TextDecoder('windows-1252').decode(bytes);
  ausgabe.value = text;
  ausgabe.rows = Math.max(4, text.split('\n').length);

  zustand.textContent = wartetText[wartet];
  bereit(true);
  form.addEventListener('submit', (ereignis) => {
    ereignis.preventDefault();
    if (zeile.disabled) return;
    const fertig = fassade.KonsoleEingabe(modul, zeile.value);
    zeile.value = '';
    if (fertig) {
      bereit(false);
      zustand.textContent = 'Das Programm ist beendet.';
    }
  });
  zeile.focus();
}
