// What the pages use of an Emscripten module.
export interface Modul {
  ccall(name: string, rueckgabe: 'number' | null, typen: string[], werte: unknown[]): number;
  HEAPU8: Uint8Array;
  HEAP32: Int32Array;
}

export type ModulFabrik = (optionen?: object) => Promise<Modul>;

const utf8 = new TextDecoder('utf-8');

// The bytes at `adresse` (a C string up to its NUL, or `laenge` bytes) as UTF-8 text.
export function TextBei(m: Modul, adresse: number, laenge?: number): string {
  const heap = m.HEAPU8;
  let ende = adresse;
  if (laenge === undefined) while (heap[ende] !== 0) ende++;
  else ende = adresse + laenge;
  return utf8.decode(heap.subarray(adresse, ende));
}

// A number function of the module.
export function Rufe(m: Modul, name: string, ...werte: (number | string)[]): number {
  return m.ccall(
    name,
    'number',
    werte.map((w) => (typeof w === 'string' ? 'string' : 'number')),
    werte,
  );
}
