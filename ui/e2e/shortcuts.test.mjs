// Browser test of the page's keyboard shortcut in served mode: Ctrl+F opens the search with its
// box focused, from any screen and from the search itself. (F5 analyses again in the window
// only; in a browser it reloads, as there. Ctrl+Q and Ctrl+W are the window's.)
import assert from 'node:assert/strict';
import { after, before, describe } from 'node:test';
import { CAN_RUN, openScreen, scenario, startBrowser } from './harness.mjs';

let browser;

describe('keyboard shortcuts in served mode', () => {
  before(async () => {
    if (CAN_RUN) browser = await startBrowser();
  });
  after(async () => {
    await browser?.close();
  });

  scenario(
    () => browser,
    'Ctrl+F opens the search with its box focused',
    ['search_files'],
    () => undefined,
    async ({ page }) => {
      const box = page.locator('input[name=recherche]');
      await page.keyboard.press('Control+f');
      await page.getByRole('heading', { level: 1, name: 'Rechercher', exact: true }).waitFor();
      await page.waitForFunction(() => document.activeElement?.getAttribute('name') === 'recherche');

      // From the search itself, the box takes the focus back.
      await page.getByRole('button', { name: 'Filtres' }).focus();
      await page.keyboard.press('Control+f');
      await page.waitForFunction(() => document.activeElement?.getAttribute('name') === 'recherche');

      // From another screen.
      await openScreen(page, 'Réglages');
      await page.keyboard.press('Control+f');
      await page.getByRole('heading', { level: 1, name: 'Rechercher', exact: true }).waitFor();
      await page.waitForFunction(() => document.activeElement?.getAttribute('name') === 'recherche');
      assert.equal(await box.evaluate((b) => b === document.activeElement), true);
    },
  );
});
