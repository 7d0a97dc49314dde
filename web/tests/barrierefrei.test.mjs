// axe-core's rules for WCAG 2.1 A and AA on every page and every tab of the
// Genauigkeitslupe, with the pages' results shown (colours and tables are
// only judged when they hold something), on the desktop and on a phone; and
// the keyboard: every stop of the Tab key shows where the focus is, and a
// table's scroll box scrolls with the arrow keys.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { AxeBuilder } from '@axe-core/playwright';
import { MitBrowser, basis, neueSeite } from './umgebung.mjs';

MitBrowser();

const kRegeln = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];
const fenster = '.fenster[data-bereit="ja"]';

// Each page with what makes it show its results.
const seiten = [
  { pfad: '', bereit: 'main' },
  { pfad: 'polylang/', bereit: '#zustand:has-text("wartet")' },
  { pfad: 'polykurz/', bereit: '#zustand:has-text("wartet")' },
  {
    pfad: 'ausloeschung/',
    bereit: fenster,
    zeige: async (s) => {
      await s.getByRole('button', { name: 'Beispiel Ausloeschung' }).click();
      await s.getByRole('gridcell').nth(5).waitFor();
    },
  },
  {
    pfad: 'vudari/',
    bereit: fenster,
    zeige: async (s) => {
      await s.getByRole('textbox', { name: 'Anzahl' }).fill('100');
      await s.getByRole('button', { name: 'Create Zahlen' }).click();
      await s.getByRole('button', { name: 'Summe 1' }).click();
      await s.locator('#LSingle1:not(:empty)').waitFor();
    },
  },
  {
    pfad: 'davadur/',
    bereit: fenster,
    zeige: async (s) => {
      await s.getByRole('combobox', { name: 'Beispiele' }).selectOption('1');
      await s.getByRole('button', { name: 'Bsp Double' }).click();
      await s.locator(`${fenster}[aria-busy="false"]`).waitFor();
    },
  },
  {
    pfad: 'stufenform/',
    bereit: fenster,
    zeige: async (s) => {
      await s.getByRole('combobox', { name: 'Beispiele' }).selectOption({ index: 1 });
      await s.locator('#Memo1').evaluate((m) => new Promise((fertig) => {
        const sieh = () => (m.value ? fertig() : setTimeout(sieh, 50));
        sieh();
      }));
    },
  },
];
const lupenReiter = ['Testpolynom', 'Auslöschung', 'Bitansicht', 'Nullstellen', 'Summen', 'Gleichungssysteme'];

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
          await seite.getByRole('tab', { name: reiter, exact: true }).click();
          const tafel = seite.getByRole('tabpanel');
          if (reiter === 'Nullstellen') await tafel.getByText(/^echt: \d/).waitFor();
          if (reiter === 'Summen') await tafel.getByRole('button', { name: 'Erzeugen' }).click();
          if (reiter !== 'Bitansicht') await tafel.locator('table tbody tr').first().waitFor();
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
