// What the pages use of an Emscripten module.
export interface Modul {
  ccall(name: string, rueckgabe: 'number' | null, typen: string[], werte: unknown[]): number;
}

export interface ModulOptionen {
  // One byte written to descriptor 1 (Emscripten passes it signed), null at a flush.
  stdout?: (byte: number | null) => void;
  stderr?: (byte: number | null) => void;
}

export type ModulFabrik = (optionen?: ModulOptionen) => Promise<Modul>;
