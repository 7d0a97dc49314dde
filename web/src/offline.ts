// Registers the site's service worker (sw.js at the site's root, written by
// the build), which keeps every page usable without network after the first
// visit. Not in the development server, which has no sw.js, and not where
// the browser allows none (a page opened as a file, plain http elsewhere
// than on this machine): the page then works online as before.
export function RegistriereOffline(): void {
  if (import.meta.env.DEV || !('serviceWorker' in navigator)) return;
  // This module is bundled into assets/, one level below the root.
  const adresse = new URL('../sw.js', import.meta.url);
  navigator.serviceWorker.register(adresse, { scope: new URL('./', adresse).href }).catch((fehler: unknown) => {
    console.info('Ohne Offline-Betrieb:', fehler);
  });
}
