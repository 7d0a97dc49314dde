// The site's service worker, written into build/web/sw.js by the build,
// which fills in the two constants: the files of the build and a version
// taken from their contents.
//
// One store per version, named by the site's address (its scope) and the
// version, so that two copies of the site on one server keep their own
// stores; the worker deletes only stores of its own scope. Every file of the
// build comes from the store of the version that is active, pages and
// assets alike, so a page never meets assets of another build.
//
// A new build brings a new sw.js. The browser installs it beside the active
// one: it stores every file of the new build, and an install that fails
// (a half-uploaded build, a dropped connection) leaves nothing behind and
// the old version working. The new version then waits, and takes over when
// no page of the site is open any more (the next visit), or when a page
// asks for it (the notice "Neue Version – neu laden", offline.ts). The
// previous version's store stays while pages are open that were loaded
// from it, so that they still find their files, and goes at the first
// visit after the last of them is closed or loaded anew.
//
// Requests the build has no file for go to the network, and its answer
// comes back as it is: a redirect (a folder's address without its final
// "/"), a 404 or a 500 unchanged.
const DATEIEN = __DATEIEN__;
const VERSION = __VERSION__;
const PRAEFIX = `genauigkeit ${self.registration.scope} `;
const SPEICHER = PRAEFIX + VERSION;

self.addEventListener('install', (ereignis) => {
  ereignis.waitUntil(
    (async () => {
      const speicher = await caches.open(SPEICHER);
      try {
        // Past the browser's HTTP cache: the files of this build, not older
        // ones. addAll stores all or nothing.
        await speicher.addAll(DATEIEN.map((d) => new Request(new URL(d, self.registration.scope), { cache: 'reload' })));
      } catch (fehler) {
        await caches.delete(SPEICHER);
        throw fehler;
      }
    })(),
  );
});

// The stores of this site's earlier versions, oldest first (the browser
// lists stores in the order they were made; a newer version installing
// beside this one keeps its own).
async function fruehereSpeicher() {
  const namen = (await caches.keys()).filter((n) => n.startsWith(PRAEFIX));
  const hier = namen.indexOf(SPEICHER);
  return hier < 0 ? [] : namen.slice(0, hier);
}

self.addEventListener('activate', (ereignis) => {
  ereignis.waitUntil(
    (async () => {
      const andere = await fruehereSpeicher();
      // The first version serves the pages open at once (they came from the
      // network, as this version's files did).
      if (!andere.length) return self.clients.claim();
      // Open pages of the previous version may still ask for its files.
      const offen = (await self.clients.matchAll({ type: 'window' })).length > 0;
      for (const name of offen ? andere.slice(0, -1) : andere) await caches.delete(name);
    })(),
  );
});

// A page that accepted the notice: the waiting version takes over now.
self.addEventListener('message', (ereignis) => {
  if (ereignis.data === 'uebernimm') void self.skipWaiting();
});

// The stored answer: this version's, else the previous version's (a page
// loaded from it asking for a file later).
async function gespeichert(anfrage) {
  const eigene = await (await caches.open(SPEICHER)).match(anfrage, { ignoreSearch: true });
  if (eigene) return eigene;
  for (const name of (await fruehereSpeicher()).reverse()) {
    const alt = await (await caches.open(name)).match(anfrage, { ignoreSearch: true });
    if (alt) return alt;
  }
  return undefined;
}

// The pages this worker has served (their client ids). When a visit finds
// no other page open, earlier versions' stores have served their last page.
// (A worker the browser stopped and started again knows none: the stores
// then stay until every page of the site has been closed.)
const eigeneSeiten = new Set();
async function raeumeAuf(neueSeite) {
  if (neueSeite) eigeneSeiten.add(neueSeite);
  const offen = await self.clients.matchAll({ type: 'window' });
  if (offen.some((c) => !eigeneSeiten.has(c.id))) return;
  for (const name of await fruehereSpeicher()) await caches.delete(name);
}

self.addEventListener('fetch', (ereignis) => {
  const anfrage = ereignis.request;
  if (anfrage.method !== 'GET' || !anfrage.url.startsWith(self.registration.scope)) return;
  if (anfrage.mode === 'navigate') ereignis.waitUntil(raeumeAuf(ereignis.resultingClientId));
  ereignis.respondWith(
    (async () => {
      const antwort = await gespeichert(anfrage);
      if (antwort) return antwort;
      try {
        return await fetch(anfrage);
      } catch (fehler) {
        // Without network, a folder named without its final "/" still opens.
        const adresse = new URL(anfrage.url);
        if (anfrage.mode === 'navigate' && !adresse.pathname.endsWith('/')) {
          adresse.pathname += '/';
          adresse.search = '';
          if (await gespeichert(new Request(adresse.href))) return Response.redirect(adresse.href, 301);
        }
        throw fehler;
      }
    })(),
  );
});
