// The site: one page per program, each in its own folder, built into
// build/web/ as static files with relative addresses, so the folder works
// from any web server path. The WebAssembly modules come from the wasm
// build (build/wasm/browser/, target web_module).
import { defineConfig } from 'vite';
import { fileURLToPath } from 'node:url';

const hier = (pfad: string) => fileURLToPath(new URL(pfad, import.meta.url));

// Pages that exist so far; the index lists the others as to follow.
const seiten = ['polylang', 'polykurz', 'ausloeschung', 'vudari', 'davadur'];

export default defineConfig({
  base: './',
  resolve: {
    alias: { '@browser': hier('../build/wasm/browser') },
  },
  build: {
    outDir: hier('../build/web'),
    emptyOutDir: true,
    target: 'es2020',
    rollupOptions: {
      input: {
        index: hier('index.html'),
        ...Object.fromEntries(seiten.map((s) => [s, hier(`${s}/index.html`)])),
      },
    },
  },
  // Workers are ES modules: the WebAssembly loaders find their .wasm by
  // import.meta.url.
  worker: { format: 'es' },
  // The development server may read the modules outside web/.
  server: { fs: { allow: [hier('..')] } },
});
