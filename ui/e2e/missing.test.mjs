// Browser test of folders that vanish between two starts of the program (served mode, the same
// temporary home and journal): a tracked folder and a favourite that were deleted are shown as
// "Introuvable" after the restart, are never counted, searched or offered as a destination, and
// can be removed; their removal is stored.
import assert from 'node:assert/strict';
import { mkdirSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe } from 'node:test';
import { browserTest, callOk, CAN_RUN, openPage, startBrowser, startProgram, storing, writeFiles } from './harness.mjs';

describe('folders that vanish, in served mode', () => {
  let browser;
  before(async () => {
    if (CAN_RUN) browser = await startBrowser();
  });
  after(async () => {
    await browser?.close();
  });

  browserTest(
    'a deleted tracked folder and a deleted favourite show as missing after a restart, and can be removed',
    async () => {
      let program = await startProgram();
      const { root, home } = program;
      try {
        const desktop = join(home, 'Desktop');
        const projets = join(home, 'Projets');
        const factures = join(home, 'Factures');
        const archives = join(home, 'Archives');
        for (const folder of [projets, factures, archives]) mkdirSync(folder);
        writeFiles(desktop, { 'facture mai.pdf': 'mai' });
        await callOk(program, 'set_setting', { key: 'accueil_vu', value: 'oui' });
        await callOk(program, 'set_setting', { key: 'emplacements', value: JSON.stringify([desktop, projets]) });
        const favourites = [
          { path: factures, label: 'Factures' },
          { path: archives, label: 'Archives' },
        ];
        await callOk(program, 'set_setting', { key: 'favoris', value: JSON.stringify(favourites) });

        // The program stops, the folders go, the program starts again over the same home.
        await program.stop({ keep: true });
        rmSync(projets, { recursive: true });
        rmSync(archives, { recursive: true });
        program = await startProgram({ root });

        const { page, problems } = await openPage(browser, program);
        await page.getByRole('heading', { level: 1, name: 'Ranger un dossier' }).waitFor();
        const tile = page.getByRole('button', { name: /^Projets/ });
        await tile.getByText('Dossier introuvable').waitFor();
        assert.equal(await tile.isDisabled(), true);

        await page.getByRole('button', { name: 'Emplacements', exact: true }).click();
        const tracked = page.locator('#suivis');
        const row = (list, name) => list.locator('.row').filter({ hasText: name });
        await row(tracked, 'Projets').getByText('Introuvable', { exact: true }).waitFor();
        assert.equal(await row(tracked, 'Bureau').getByText('Introuvable', { exact: true }).count(), 0);
        const favouriteList = page.locator('#favoris');
        await row(favouriteList, 'Archives').getByText('Introuvable', { exact: true }).waitFor();
        assert.equal(await row(favouriteList, 'Factures').getByText('Introuvable', { exact: true }).count(), 0);

        // The search looks only where folders are, and offers only the favourite that is there.
        await page.getByRole('button', { name: 'Rechercher', exact: true }).click();
        await page.getByRole('searchbox').first().fill('facture');
        const hit = page.locator(`.hit-row[data-path="${join(desktop, 'facture mai.pdf')}"]`);
        await hit.waitFor();
        await hit.getByRole('checkbox').check();
        const send = page.getByRole('combobox', { name: 'Envoyer vers…' });
        const offered = await send.locator('option').allTextContents();
        assert.ok(offered.includes('★ Factures'), offered.join(' | '));
        assert.ok(!offered.some((o) => o.includes('Archives')), offered.join(' | '));

        // Both can be removed, and stay removed.
        await page.getByRole('button', { name: 'Emplacements', exact: true }).click();
        await storing(page, 'emplacements', () => page.getByRole('button', { name: 'Retirer — Projets' }).click());
        await storing(page, 'favoris', () => page.getByRole('button', { name: 'Retirer — Archives' }).click());
        assert.deepEqual(JSON.parse(await callOk(program, 'get_setting', { key: 'emplacements' })), [desktop]);
        assert.deepEqual(JSON.parse(await callOk(program, 'get_setting', { key: 'favoris' })), [favourites[0]]);
        assert.equal(await tracked.getByText('Introuvable', { exact: true }).count(), 0);
        assert.equal(await favouriteList.getByText('Introuvable', { exact: true }).count(), 0);
        assert.deepEqual(problems, []);
        await page.close();
      } finally {
        await program.stop();
      }
    },
  );
});
