// Registers the site's service worker (sw.js at the site's root, written by
// the build), which keeps every page usable without network after the first
// visit. Not in the development server, which has no sw.js, and not where
// the browser allows none (a page opened as a file, plain http elsewhere
// than on this machine): the page then works online as before.
//
// A new build installs beside the running one and waits (offline/dienst.js);
// the page then offers "Neue Version – neu laden", which lets the new
// version take over and loads the page again from it. Without that the new
// version takes over at the next visit, once no page of the site is open.
export function RegistriereOffline(): void {
  if (import.meta.env.DEV || !('serviceWorker' in navigator)) return;
  // This module is bundled into assets/, one level below the root.
  const adresse = new URL('../sw.js', import.meta.url);
  const dienst = navigator.serviceWorker;
  let gewuenscht = false;
  // A worker that has stored a new version beside the one serving the page.
  const biete = (wartend: ServiceWorker | null) => {
    if (!wartend || !dienst.controller) return;
    zeigeHinweis(() => {
      gewuenscht = true;
      wartend.postMessage('uebernimm');
    });
  };
  // The first version takes over the page it was installed from: nothing new.
  let bisher = dienst.controller;
  dienst.addEventListener('controllerchange', () => {
    const erste = !bisher;
    bisher = dienst.controller;
    if (erste) return;
    // This page asked for it; another page of the site did: the files of
    // this page stay served from the previous version's store, and the
    // notice offers the new one.
    if (gewuenscht) location.reload();
    else zeigeHinweis(() => location.reload());
  });
  dienst
    .register(adresse, { scope: new URL('./', adresse).href })
    .then((anmeldung) => {
      // Installed already, installing (the visit's own check may have begun
      // before this page asked), or found later.
      const verfolge = (neu: ServiceWorker | null) =>
        neu?.addEventListener('statechange', () => {
          if (neu.state === 'installed') biete(neu);
        });
      biete(anmeldung.waiting);
      verfolge(anmeldung.installing);
      anmeldung.addEventListener('updatefound', () => verfolge(anmeldung.installing));
    })
    .catch((fehler: unknown) => {
      console.info('Ohne Offline-Betrieb:', fehler);
    });
}

// The notice at the bottom of the page: its text and "Neu laden".
function zeigeHinweis(neuLaden: () => void): void {
  if (document.getElementById('neue-version')) return;
  const hinweis = document.createElement('div');
  hinweis.id = 'neue-version';
  hinweis.className = 'neue-version';
  hinweis.setAttribute('role', 'status');
  const knopf = document.createElement('button');
  knopf.type = 'button';
  knopf.textContent = 'Neu laden';
  knopf.addEventListener('click', () => {
    knopf.disabled = true;
    neuLaden();
  });
  hinweis.append('Neue Version – neu laden ', knopf);
  document.body.append(hinweis);
}
