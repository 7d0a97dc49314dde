// The pages' WebAssembly modules (build/wasm/browser/*.js): Emscripten's
// ES module factory, which resolves to the module once its .wasm is ready.
declare module '@browser/*.js' {
  import type { ModulFabrik } from './modul';
  const fabrik: ModulFabrik;
  export default fabrik;
}
