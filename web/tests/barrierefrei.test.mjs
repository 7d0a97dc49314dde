// axe-core's rules for WCAG 2.1 A and AA on every page and every tab of the
// Genauigkeitslupe, with the pages' results shown (colours and tables are
// only judged when they hold something), on the desktop and on a phone; and
// the keyboard: every stop of the Tab key shows where the focus is, and a
// table's scroll box scrolls with the arrow keys.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { AxeBuilder } from '@axe-core/playwright';
import { MitBrowser, ZeigeLupenReiter, basis, lupenReiter, neueSeite, seiten } from './umgebung.mjs';

MitBrowser();

const kRegeln = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];
async function verstoesse(seite) {
  const { violations } = await new AxeBuilder({ page: seite }).withTags(kRegeln).analyze();
  return violations.map((v) => `${v.id}: ${v.help} — ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

describe('Barrierefreiheit (axe-core, WCAG 2.1 A und AA)', () => {
  for (const [art, optionen] of [
    ['Desktop', {}],
    ['Telefon', { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, deviceScaleFactor: 3 }],
  ]) {
    test(`${art}: keine Verstöße auf den Seiten`, async () => {
      const { seite, fehler, schliesse } = await neueSeite(optionen);
      try {
        for (const { pfad, bereit, zeige } of seiten) {
          await seite.goto(basis + pfad);
          await seite.locator(bereit).waitFor();
          await zeige?.(seite);
          assert.deepEqual(await verstoesse(seite), [], pfad || 'Startseite');
        }
        assert.deepEqual(fehler, []);
      } finally {
        await schliesse();
      }
    });

    test(`${art}: keine Verstöße auf den Reitern der Genauigkeitslupe`, async () => {
      const { seite, fehler, schliesse } = await neueSeite(optionen);
      try {
        await seite.goto(`${basis}lupe/`);
        await seite.locator('#lupe[data-bereit="ja"]').waitFor();
        for (const reiter of lupenReiter) {
          await ZeigeLupenReiter(seite, reiter);
          assert.deepEqual(await verstoesse(seite), [], reiter);
        }
        assert.deepEqual(fehler, []);
      } finally {
        await schliesse();
      }
    });
  }

  test('Tastatur: jeder Halt der Tabulatortaste zeigt den Fokus, eine Tabelle rollt mit den Pfeiltasten', async () => {
    const { seite, fehler, schliesse } = await neueSeite();
    try {
      for (const { pfad, bereit, zeige } of seiten) {
        await seite.goto(basis + pfad);
        await seite.locator(bereit).waitFor();
        await zeige?.(seite);
        await seite.locator('body').focus();
        // Up to 40 stops: each focused element draws an outline or is the
        // grid's editor in its outlined current cell.
        const ohne = [];
        for (let i = 0; i < 40; i++) {
          await seite.keyboard.press('Tab');
          const stil = await seite.evaluate(() => {
            const e = document.activeElement;
            if (!e || e === document.body) return null;
            const zeigt = (x) => {
              const s = getComputedStyle(x);
              return s.outlineStyle !== 'none' && parseFloat(s.outlineWidth) > 0;
            };
            return { name: `${e.tagName} ${e.id} ${e.getAttribute('aria-label') ?? ''}`, sichtbar: zeigt(e) || (e.classList.contains('didgrid-editor') && zeigt(e.parentElement)) };
          });
          if (!stil) break;
          if (!stil.sichtbar) ohne.push(stil.name);
        }
        assert.deepEqual(ohne, [], pfad || 'Startseite');
      }

      await seite.goto(`${basis}lupe/#testpolynom`);
      await seite.locator('#lupe[data-bereit="ja"]').waitFor();
      const box = seite.getByRole('tabpanel').getByRole('region').first();
      await box.locator('tbody tr').first().waitFor();
      assert.ok(await box.evaluate((e) => e.scrollHeight > e.clientHeight), 'die Tabelle rollt');
      await box.focus();
      await seite.keyboard.press('ArrowDown');
      await seite.keyboard.press('PageDown');
      await seite.waitForTimeout(300);
      assert.ok((await box.evaluate((e) => e.scrollTop)) > 0);
      assert.deepEqual(fehler, []);
    } finally {
      await schliesse();
    }
  });
});
