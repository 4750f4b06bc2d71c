// Browser tests of the layout at full width and at half a screen (680 px), against the program
// in served mode: the side bar folds into a menu, the preview's bottom bar stays on one line and
// at the bottom of a short plan, the rename panel keeps its confirm button in view with its
// advanced options open, and the search filters' labels line up with no choice cut.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, describe } from 'node:test';
import { analyse, ANALYSIS, CAN_RUN, openScreen, scenario, startBrowser, writeFiles } from './harness.mjs';

let browser;

/** The box of a locator, failing when it is not drawn. */
async function box(locator) {
  const found = await locator.boundingBox();
  assert.ok(found, 'drawn');
  return found;
}

describe('layout in served mode', () => {
  before(async () => {
    if (CAN_RUN) browser = await startBrowser();
  });
  after(async () => {
    await browser?.close();
  });

  scenario(
    () => browser,
    'a short plan keeps its bar at the bottom, on one line even at half a screen, where the side bar is a menu',
    ANALYSIS,
    (home) => writeFiles(join(home, 'Desktop'), { 'lettre.pdf': 'x' }),
    async ({ page }) => {
      for (const width of [1180, 680]) {
        await page.setViewportSize({ width, height: 800 });
        if (width === 1180) await analyse(page, 'Bureau');
        const bar = page.locator('.plan-screen .sticky-bar');
        const shown = await box(bar);
        // The bar reaches the bottom of the window, not the end of a two-line plan.
        assert.ok(shown.y + shown.height >= 800 - 2, `${width}: bar ends at ${shown.y + shown.height}`);
        const count = await box(bar.locator('.sticky-count'));
        const run = await box(bar.getByRole('button', { name: 'Ranger 1 élément' }));
        assert.ok(Math.abs(count.y + count.height / 2 - (run.y + run.height / 2)) < 16, `${width}: one line`);
        assert.ok(count.height < 30, `${width}: the count on one line (${count.height})`);
      }

      // Half a screen: the entries are behind the menu, and choosing one folds it again.
      const nav = page.getByRole('navigation', { name: 'Navigation principale' });
      assert.equal(await nav.isVisible(), false);
      const menu = page.getByRole('button', { name: 'Menu' });
      assert.equal(await menu.getAttribute('aria-expanded'), 'false');
      await menu.click();
      await nav.getByRole('button', { name: 'Règles', exact: true }).click();
      await page.getByRole('heading', { level: 1, name: 'Règles', exact: true }).waitFor();
      assert.equal(await nav.isVisible(), false);
      await menu.click();
      await page.locator('.sidebar-foot').getByRole('button', { name: 'EN' }).click();
      await page.getByRole('heading', { level: 1, name: 'Rules', exact: true }).waitFor();

      // Full width: the side bar is whole and the menu button gone.
      await page.setViewportSize({ width: 1180, height: 800 });
      await page.getByRole('navigation', { name: 'Main navigation' }).waitFor();
      assert.equal(await page.locator('.nav-toggle').isVisible(), false);
    },
  );

  scenario(
    () => browser,
    'at half a screen the search filters line up whole and the rename panel keeps its confirm button in view',
    ['search_files', 'rename_preview'],
    (home) => writeFiles(join(home, 'Desktop'), { 'facture un.pdf': 'a', 'facture deux.pdf': 'b' }),
    async ({ page, home }) => {
      await page.setViewportSize({ width: 680, height: 620 });
      await page.getByRole('button', { name: 'Menu' }).click();
      await openScreen(page, 'Rechercher');
      await page.getByRole('button', { name: 'Filtres' }).click();
      const filters = page.locator('#filtres-recherche');
      const labels = filters.locator('.field-label');
      const tops = [];
      for (let i = 0; i < (await labels.count()); i += 1) tops.push((await box(labels.nth(i))).y);
      // Two rows of two: the labels of a row start at the same height.
      assert.equal(tops.length, 4);
      assert.ok(Math.abs(tops[0] - tops[1]) < 1 && Math.abs(tops[2] - tops[3]) < 1, tops.join(', '));
      const date = filters.locator('select[name=date]');
      await date.selectOption('toutes');
      const fits = await date.evaluate((select) => {
        const probe = document.createElement('span');
        probe.style.cssText = 'position:absolute;visibility:hidden;white-space:nowrap;font:inherit';
        probe.textContent = select.options[select.selectedIndex].text;
        select.parentElement.appendChild(probe);
        const needed = probe.getBoundingClientRect().width;
        probe.remove();
        return needed + 40 <= select.getBoundingClientRect().width;
      });
      assert.ok(fits, "« N'importe quand » is shown whole");

      await page.locator('input[name=recherche]').fill('facture');
      for (const name of ['facture un.pdf', 'facture deux.pdf'])
        await page
          .locator(`.hit-row[data-path="${join(home, 'Desktop', name)}"]`)
          .getByRole('checkbox')
          .check();
      await page.getByRole('button', { name: 'Renommer la sélection…' }).click();
      const panel = page.getByRole('dialog');
      await panel.getByText('Options avancées').click();
      await panel.locator('input[name=prefixe], input').first().waitFor();
      const confirm = panel.getByRole('button', { name: /^Renommer \d/ });
      const shown = await box(confirm);
      assert.ok(shown.y >= 0 && shown.y + shown.height <= 620, `confirm at ${shown.y}–${shown.y + shown.height}`);
    },
  );
});
