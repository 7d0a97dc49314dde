// The site's service worker, written into build/web/sw.js by the build,
// which fills in the two constants: the files of the build and a version
// taken from their contents. On the first visit it stores every file, so
// that afterwards the whole site works without network. Files with a
// content hash in their name (assets/) come from the store; pages and other
// files from the network while it answers within a few seconds, else from
// the store, so that a new build shows at the next visit. A new build also
// brings a new worker, which replaces the stored files and drops the old
// store.
const DATEIEN = __DATEIEN__;
const SPEICHER = 'genauigkeit-' + __VERSION__;
const FRIST_MS = 4000;

self.addEventListener('install', (ereignis) => {
  ereignis.waitUntil(
    (async () => {
      const speicher = await caches.open(SPEICHER);
      // Past the browser's HTTP cache: the files of this build, not older ones.
      await speicher.addAll(DATEIEN.map((d) => new Request(new URL(d, self.registration.scope), { cache: 'reload' })));
      await self.skipWaiting();
    })(),
  );
});

self.addEventListener('activate', (ereignis) => {
  ereignis.waitUntil(
    (async () => {
      for (const name of await caches.keys())
        if (name.startsWith('genauigkeit-') && name != SPEICHER) await caches.delete(name);
      await self.clients.claim();
    })(),
  );
});

// The network's answer, or null when it fails or takes longer than FRIST_MS.
function ausDemNetz(anfrage) {
  return new Promise((fertig) => {
    const uhr = setTimeout(() => fertig(null), FRIST_MS);
    fetch(anfrage).then(
      (antwort) => {
        clearTimeout(uhr);
        fertig(antwort.ok ? antwort : null);
      },
      () => {
        clearTimeout(uhr);
        fertig(null);
      },
    );
  });
}

self.addEventListener('fetch', (ereignis) => {
  const anfrage = ereignis.request;
  const adresse = new URL(anfrage.url);
  if (anfrage.method != 'GET' || !adresse.href.startsWith(self.registration.scope)) return;
  ereignis.respondWith(
    (async () => {
      const speicher = await caches.open(SPEICHER);
      const gespeichert = await speicher.match(anfrage, { ignoreSearch: true });
      const unveraenderlich = adresse.href.startsWith(new URL('assets/', self.registration.scope).href);
      if (gespeichert && unveraenderlich) return gespeichert;
      const antwort = await ausDemNetz(anfrage);
      if (antwort) {
        if (gespeichert) await speicher.put(anfrage, antwort.clone());
        return antwort;
      }
      return gespeichert ?? Response.error();
    })(),
  );
});
