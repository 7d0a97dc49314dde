// Every page on a phone (390 × 844, touch, scale factor 3) and in a 360 px
// window: the window pages flow their controls into one column, nothing
// scrolls sideways, every control lies within the viewport's width with text
// of at least 14 CSS pixels, and touch works (tap, long press, the numeric
// keyboard of Vudari's count field). The places of the desktop layout are
// the pages' own tests' part.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { MitBrowser, ZeigeLupenReiter, basis, fenster, lupenReiter, neueSeite, seiten } from './umgebung.mjs';

MitBrowser();

const handy = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, deviceScaleFactor: 3 };
const schmal = { viewport: { width: 360, height: 740 } };

// What the viewport shows wrongly: sideways scrolling, controls shown but
// cut off at the sides, text smaller than 14 px. Hidden parts (an inactive
// tab panel, a closed dialog) are left out.
function maengel(seite) {
  return seite.evaluate(() => {
    const liste = [];
    const breite = window.innerWidth;
    const rollt = document.scrollingElement.scrollWidth;
    if (rollt > breite) liste.push(`rollt seitwärts: ${rollt} > ${breite}`);
    const name = (e) => `${e.tagName.toLowerCase()}${e.id ? '#' + e.id : ''} "${(e.getAttribute('aria-label') ?? e.textContent ?? '').trim().slice(0, 30)}"`;
    const steuer = 'a, button, input, select, textarea, progress, [tabindex="0"], [role="grid"], [role="tab"]';
    // A control inside a scroll box counts as far as the box shows it; one
    // scrolled out of its box is reached by scrolling the box.
    const sichtbar = (e) => {
      const r = e.getBoundingClientRect();
      let [l, rechts, o, u] = [r.left, r.right, r.top, r.bottom];
      for (let p = e.parentElement; p && p !== document.body; p = p.parentElement) {
        if (getComputedStyle(p).overflowX === 'visible') continue;
        const q = p.getBoundingClientRect();
        [l, rechts, o, u] = [Math.max(l, q.left), Math.min(rechts, q.right), Math.max(o, q.top), Math.min(u, q.bottom)];
      }
      return { l, rechts, leer: rechts <= l || u <= o, flaeche: r.width > 0 && r.height > 0 };
    };
    for (const e of document.querySelectorAll(steuer)) {
      if (!e.checkVisibility({ visibilityProperty: true }) || e.closest('[role="menu"]')) continue;
      const r = sichtbar(e);
      if (!r.flaeche) liste.push(`ohne Fläche: ${name(e)}`);
      else if (!r.leer && (r.l < -0.5 || r.rechts > breite + 0.5)) liste.push(`nicht in der Breite: ${name(e)} ${r.l}..${r.rechts}`);
    }
    const gehe = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    const gesehen = new Set();
    for (let t = gehe.nextNode(); t; t = gehe.nextNode()) {
      const e = t.parentElement;
      if (!t.textContent.trim() || gesehen.has(e) || !e.checkVisibility({ visibilityProperty: true })) continue;
      if (e.closest('option, script, style, [aria-hidden="true"]')) continue;
      gesehen.add(e);
      const px = parseFloat(getComputedStyle(e).fontSize);
      if (px < 14) liste.push(`Schrift ${px} px: ${name(e)}`);
    }
    return liste;
  });
}

describe('Telefon und schmales Fenster', () => {
  for (const [art, optionen] of [
    ['390 × 844, Touch', handy],
    ['360 px', schmal],
  ]) {
    test(`${art}: jede Seite ohne seitliches Rollen, jedes Steuerelement in der Breite, Schrift ≥ 14 px`, async () => {
      const { seite, fehler, schliesse } = await neueSeite(optionen);
      try {
        for (const { pfad, bereit, zeige } of seiten) {
          await seite.goto(basis + pfad);
          await seite.locator(bereit).waitFor();
          await zeige?.(seite);
          assert.deepEqual(await maengel(seite), [], pfad || 'Startseite');
        }
        await seite.goto(`${basis}lupe/`);
        await seite.locator('#lupe[data-bereit="ja"]').waitFor();
        for (const reiter of lupenReiter) {
          await ZeigeLupenReiter(seite, reiter);
          assert.deepEqual(await maengel(seite), [], `Genauigkeitslupe: ${reiter}`);
        }
        assert.deepEqual(fehler, []);
      } finally {
        await schliesse();
      }
    });
  }

  test('Vudari: eine Spalte in der Lesefolge des Fensters, Tippen erzeugt, Anzahl mit Zifferntastatur', async () => {
    const { seite, fehler, schliesse } = await neueSeite(handy);
    try {
      await seite.goto(`${basis}vudari/`);
      await seite.locator(fenster).waitFor();
      const oben = (rolle, name) => seite.getByRole(rolle, { name, exact: true }).evaluate((e) => e.getBoundingClientRect().top);
      const feld = seite.getByRole('textbox', { name: 'Anzahl' });
      assert.equal(await feld.getAttribute('inputmode'), 'numeric');
      // Buttons, then the count with its label, the results, the list, the bar.
      const folge = [
        await oben('button', 'Summe 1'),
        await feld.evaluate((e) => e.getBoundingClientRect().top),
        await oben('button', 'Create Zahlen'),
        await seite.locator('#Label7').evaluate((e) => e.getBoundingClientRect().top),
        await seite.locator('#Label9').evaluate((e) => e.getBoundingClientRect().top),
        await oben('list', 'Zahlen'),
        await oben('progressbar', 'Fortschritt'),
      ];
      assert.deepEqual([...folge].sort((a, b) => a - b), folge);
      const liste = seite.getByRole('list', { name: 'Zahlen' });
      const { width, height } = await liste.boundingBox();
      assert.ok(width >= 390 - 2 * 16 && height >= 300, `Liste ${width} × ${height}`);
      // Label and field on one line.
      const [l, f] = await Promise.all([seite.locator('#Label1').boundingBox(), feld.boundingBox()]);
      assert.ok(Math.abs(l.y + l.height / 2 - (f.y + f.height / 2)) < f.height / 2, 'Anzahl neben ihrem Feld');

      await feld.tap();
      await feld.fill('20');
      await seite.getByRole('button', { name: 'Create Zahlen' }).tap();
      await liste.getByRole('listitem').first().waitFor();
      await seite.getByRole('button', { name: 'Summe 1' }).tap();
      await seite.locator('#LSingle1:not(:empty)').waitFor();
      assert.deepEqual(await maengel(seite), []);
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });

  test('Ausloeschung: langer Druck auf das Gitter öffnet sein Menü, kurzes Tippen nicht', async () => {
    const { seite, kontext, fehler, schliesse } = await neueSeite(handy);
    try {
      await seite.goto(`${basis}ausloeschung/`);
      await seite.locator(fenster).waitFor();
      await seite.getByRole('button', { name: 'Beispiel Ausloeschung' }).tap();
      const gitter = seite.getByRole('grid', { name: 'Grid' });
      // Column A of the second row, left in view.
      const zelle = gitter.getByRole('row').nth(2).getByRole('gridcell').first();
      await zelle.waitFor();
      const box = await zelle.boundingBox();
      const punkt = { x: Math.round(box.x + 20), y: Math.round(box.y + box.height / 2) };
      const cdp = await kontext.newCDPSession(seite);
      const druecke = async (ms) => {
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [punkt] });
        await seite.waitForTimeout(ms);
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      };
      const menu = seite.getByRole('menu', { name: 'Kontextmenü' });
      await druecke(80);
      await seite.waitForTimeout(700);
      assert.equal(await menu.isVisible(), false);
      await druecke(900);
      await menu.waitFor();
      const punkte = menu.getByRole('menuitem');
      assert.deepEqual(await punkte.allInnerTexts(), ['Spaltenbreite optimieren', 'Export nach Excel']);
      // Lifting the finger chose nothing; the menu lies within the screen.
      assert.equal(await menu.isVisible(), true);
      const m = await menu.boundingBox();
      assert.ok(m.x >= 0 && m.x + m.width <= 390, `Menü bei ${m.x}..${m.x + m.width}`);
      assert.ok(parseFloat(await punkte.first().evaluate((e) => getComputedStyle(e).fontSize)) >= 14);
      await punkte.first().tap();
      assert.equal(await menu.isVisible(), false);
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });
});
