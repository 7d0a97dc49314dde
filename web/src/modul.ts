// What the pages use of an Emscripten module.
export interface Modul {
  ccall(name: string, rueckgabe: 'number' | null, typen: string[], werte: unknown[]): number;
  HEAPU8: Uint8Array;
}

export type ModulFabrik = (optionen?: object) => Promise<Modul>;
