// The site: one page per program, each in its own folder with its page
// module, its workers and its index.html (gemeinsam/ holds what the pages
// share), built into
// build/web/ as static files with relative addresses, so the folder works
// from any web server path. The WebAssembly modules come from the wasm
// build (build/wasm/browser/, target web_module). After the build the
// offline plugin adds the service worker, the manifest and the icons.
import { defineConfig } from 'vite';
import { Offline, type Programm } from './offline/plugin';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

const hier = (pfad: string) => fileURLToPath(new URL(pfad, import.meta.url));

// The programs' pages, each in its own folder.
const programme: Programm[] = [
  { ordner: 'polylang', name: 'polylang' },
  { ordner: 'polykurz', name: 'polykurz' },
  { ordner: 'ausloeschung', name: 'Ausloeschung', symbol: 'ausloeschung' },
  { ordner: 'vudari', name: 'Vudari', symbol: 'vudari' },
  { ordner: 'davadur', name: 'Davadur', symbol: 'davadur' },
  { ordner: 'stufenform', name: 'Stufenform', symbol: 'stufenform' },
  { ordner: 'lupe', name: 'Genauigkeitslupe', symbol: 'lupe' },
];
const seiten = programme.map((p) => p.ordner);

export default defineConfig({
  base: './',
  plugins: [Offline({ dienst: hier('offline/dienst.js'), symbole: hier('../paket/symbole') }, programme)],
  resolve: {
    alias: { '@browser': hier('../build/wasm/browser') },
  },
  build: {
    outDir: hier('../build/web'),
    emptyOutDir: true,
    target: 'es2020',
    // Every asset a file of its own, none inlined as a data: address: the
    // pages fetch the example files, and their Content-Security-Policy
    // allows fetches from the site only.
    assetsInlineLimit: 0,
    rollupOptions: {
      input: {
        index: hier('index.html'),
        ...Object.fromEntries(seiten.map((s) => [s, hier(`${s}/index.html`)])),
      },
    },
  },
  // Workers are ES modules: the WebAssembly loaders find their .wasm by
  // import.meta.url. A page's worker rechner.ts is named after its folder
  // (assets/vudari_rechner-….js), so the built file says whose it is.
  worker: {
    format: 'es',
    rollupOptions: {
      output: {
        entryFileNames: ({ name, facadeModuleId }) => {
          const ordner = facadeModuleId ? path.basename(path.dirname(facadeModuleId)) : '';
          return `assets/${name === 'rechner' && ordner ? `${ordner}_${name}` : name}-[hash].js`;
        },
      },
    },
  },
  // The development server may read the modules outside web/.
  server: { fs: { allow: [hier('..')] } },
});
