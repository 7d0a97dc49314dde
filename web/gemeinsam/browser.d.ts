// The pages' WebAssembly modules (build/wasm/browser/*.js): Emscripten's
// ES module factory, which resolves to the module once its .wasm is ready.
// Only the modules' facades (@browser/*_fassade, made from their lists of
// exports) import it.
declare module '@browser/*.js' {
  import type { ModulFabrik } from './fassade';
  const fabrik: ModulFabrik;
  export default fabrik;
}
