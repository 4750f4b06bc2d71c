// Browser test of how counts read, against the program in served mode on a real folder of a
// temporary home: every count in the language's number format ("1 207" in French, "1,206" in
// English, "1207" in Spanish, which groups from five digits on) and every plural after the
// language's rules (French takes the singular for 0: "0 résultat"; "+ 1 autre dossier").
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, describe } from 'node:test';
import { analyse, ANALYSIS, CAN_RUN, listing, scenario, startBrowser, writeFiles } from './harness.mjs';

let browser;

const MANY = 1200;

describe('counts and plurals in served mode', () => {
  before(async () => {
    if (CAN_RUN) browser = await startBrowser();
  });
  after(async () => {
    await browser?.close();
  });

  scenario(
    () => browser,
    'counts are grouped as the language writes them and plurals follow its rules',
    ANALYSIS,
    (home) => {
      const files = {};
      for (let i = 0; i < MANY; i += 1) files[`note-${i}.txt`] = 'x';
      // Seven destination folders with the documents: the "after" column lists six, then "+ 1 …".
      for (const name of ['a.pdf', 'b.jpg', 'c.mp3', 'd.zip', 'e.mp4', 'f.deb']) files[name] = 'x';
      writeFiles(join(home, 'Desktop'), files);
    },
    async ({ page, desktop }) => {
      const total = MANY + 6;
      await page
        .getByRole('button', { name: /^Bureau/ })
        .getByText(/^1\s206 éléments en vrac$/)
        .waitFor();
      await analyse(page, 'Bureau');
      await page.getByRole('heading', { level: 1, name: /^1\s206 éléments à ranger$/ }).waitFor();
      await page.getByRole('button', { name: /^Ranger 1\s206 éléments$/ }).waitFor();
      await page.getByText('+ 1 autre dossier', { exact: true }).waitFor();

      const languages = page.locator('.sidebar-foot');
      await languages.getByRole('button', { name: 'EN' }).click();
      await page.getByRole('heading', { level: 1, name: '1,206 items to tidy' }).waitFor();
      await page.getByRole('button', { name: 'Tidy 1,206 items' }).waitFor();
      await page.getByText('+ 1 more folder', { exact: true }).waitFor();
      // The filter box keeps its text across languages.
      const filter = page.locator('.plan-screen').getByRole('searchbox');
      await filter.fill('introuvable');
      await page.getByText('0 results', { exact: true }).waitFor();

      // A filter that keeps nothing: French puts 0 in the singular.
      await languages.getByRole('button', { name: 'FR' }).click();
      await page.getByText('0 résultat', { exact: true }).waitFor();
      await filter.fill('note-11');
      // note-11, note-110…119, note-1100…1199: 111 results.
      await page.getByText('111 résultats', { exact: true }).waitFor();
      await filter.fill('introuvable');

      await languages.getByRole('button', { name: 'ES' }).click();
      await page.getByRole('heading', { level: 1, name: '1206 elementos que ordenar' }).waitFor();
      await page.getByText('0 resultados', { exact: true }).waitFor();

      assert.equal(listing(desktop).length, total, 'nothing moved');
    },
  );
});
