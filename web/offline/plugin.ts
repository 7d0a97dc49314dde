// Offline use and installation: after the build, writes into the site
// - sw.js, the service worker (offline/dienst.js) with the list of the built
//   files and a version from their contents;
// - the suite's icons (paket/symbole/) and manifest.webmanifest;
// and puts the Content-Security-Policy, the manifest and an icon into every
// page.
import { createHash } from 'node:crypto';
import { copyFile, mkdir, readdir, readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import type { Plugin } from 'vite';

export interface Programm {
  ordner: string; // the page's folder, e.g. "vudari"
  name: string; // its German name
  symbol?: string; // an icon of paket/symbole/ (without .svg)
}

async function alleDateien(ordner: string, unter = ''): Promise<string[]> {
  const liste: string[] = [];
  for (const e of await readdir(path.join(ordner, unter), { withFileTypes: true })) {
    const relativ = unter ? `${unter}/${e.name}` : e.name;
    if (e.isDirectory()) liste.push(...(await alleDateien(ordner, relativ)));
    else liste.push(relativ);
  }
  return liste;
}

// The pages' Content-Security-Policy, as a <meta> at the top of every page
// (the README gives it for the server's header too): scripts, styles,
// workers, modules and data only from the site itself; WebAssembly compiled
// from those files ('wasm-unsafe-eval'); images also from blob: and data:
// addresses.
export const kSicherheitsregeln =
  "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self' blob: data:; " +
  "object-src 'none'; base-uri 'self'";

export function Offline(quellen: { dienst: string; symbole: string }, programme: Programm[]): Plugin {
  let ziel = '';
  const symbole = [...new Set(['lupe', ...programme.flatMap((p) => (p.symbol ? [p.symbol] : []))])];
  return {
    name: 'genauigkeit-offline',
    apply: 'build',
    configResolved(konfiguration) {
      ziel = path.resolve(konfiguration.root, konfiguration.build.outDir);
    },
    // The manifest and the icon, addressed relative to the page's folder.
    transformIndexHtml(html, { path: seite }) {
      const tiefe = seite.split('/').length - 2;
      const wurzel = tiefe > 0 ? '../'.repeat(tiefe) : './';
      const ordner = seite.split('/')[1];
      const symbol = programme.find((p) => p.ordner === ordner)?.symbol ?? 'lupe';
      return html
        .replace(/<meta charset="utf-8" \/>/, `$&\n    <meta http-equiv="Content-Security-Policy" content="${kSicherheitsregeln}" />`)
        .replace(
        /<link rel="icon"[^>]*>/,
        `<link rel="icon" href="${wurzel}symbole/${symbol}.svg" type="image/svg+xml" />\n` +
          `    <link rel="manifest" href="${wurzel}manifest.webmanifest" />\n` +
          `    <meta name="theme-color" content="#2e7d6b" />`,
      );
    },
    async closeBundle() {
      await mkdir(path.join(ziel, 'symbole'), { recursive: true });
      for (const s of symbole) await copyFile(path.join(quellen.symbole, `${s}.svg`), path.join(ziel, 'symbole', `${s}.svg`));
      const manifest = {
        name: 'Genauigkeit – Lehrprogramme zur Gleitkommagenauigkeit',
        short_name: 'Genauigkeit',
        lang: 'de',
        start_url: './',
        scope: './',
        display: 'standalone',
        background_color: '#ffffff',
        theme_color: '#2e7d6b',
        icons: [{ src: 'symbole/lupe.svg', sizes: 'any', type: 'image/svg+xml', purpose: 'any' }],
        shortcuts: programme.map((p) => ({
          name: p.name,
          url: `./${p.ordner}/`,
          ...(p.symbol ? { icons: [{ src: `symbole/${p.symbol}.svg`, sizes: 'any', type: 'image/svg+xml' }] } : {}),
        })),
      };
      await writeFile(path.join(ziel, 'manifest.webmanifest'), JSON.stringify(manifest, null, 2) + '\n');

      // Every file but the worker itself; a page also by its folder's
      // address, as links and visitors name it.
      const dateien = (await alleDateien(ziel)).filter((d) => d !== 'sw.js').sort();
      const hash = createHash('sha256');
      for (const d of dateien) hash.update(d).update('\0').update(await readFile(path.join(ziel, d)));
      const adressen = dateien.flatMap((d) => (d === 'index.html' ? ['./', d] : d.endsWith('/index.html') ? [d.slice(0, -'index.html'.length), d] : [d]));
      const vorlage = await readFile(quellen.dienst, 'utf8');
      await writeFile(
        path.join(ziel, 'sw.js'),
        vorlage
          .replace('__DATEIEN__', JSON.stringify(adressen))
          .replace('__VERSION__', JSON.stringify(hash.digest('hex').slice(0, 16))),
      );
    },
  };
}
