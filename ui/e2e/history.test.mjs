// Browser tests of the history screen against the program in served mode, on real folders of
// a temporary home: two tidyings, the moves of the older one (a long table drawn a window at
// a time), and the undo of the older one from its card, checked on disk while the newer one
// stays where it is. A scenario whose commands the program does not have yet (404 from
// /ipc/<command>) is skipped, naming them (under CI it fails instead).
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, describe } from 'node:test';
import {
  analyse,
  ANALYSIS,
  CAN_RUN,
  contentHashes,
  openScreen,
  scenario,
  startBrowser,
  writeFiles,
} from './harness.mjs';

const HISTORY = ['history', 'operation_moves', 'undo_operation'];
const TIDYING = [...ANALYSIS, 'execute_plan'];

/** Relative path → content hash of every file under a folder. */
const tree = (folder) => contentHashes(folder, { deep: true });

let browser;

/** Analyses a location from its tile, runs the whole plan and comes back to the dashboard. */
async function tidy(page, tileName) {
  await analyse(page, tileName);
  await page.getByRole('button', { name: /^Ranger \d+ éléments?$/ }).click();
  await page.getByRole('heading', { level: 1, name: "C'est rangé !" }).waitFor({ timeout: 60_000 });
  await page.getByRole('button', { name: 'Terminer' }).click();
  await page.getByRole('heading', { level: 1, name: 'Ranger un dossier' }).waitFor();
}

const LETTERS = 150;

describe('history screen in served mode', () => {
  before(async () => {
    if (CAN_RUN) browser = await startBrowser();
  });
  after(async () => {
    await browser?.close();
  });

  scenario(
    () => browser,
    'an empty journal says there is nothing yet',
    HISTORY,
    () => {},
    async ({ page }) => {
      await openScreen(page, 'Historique');
      await page.getByRole('heading', { name: 'Aucune opération pour le moment' }).waitFor();
      assert.equal(await page.locator('.history-card').count(), 0);
    },
  );

  scenario(
    () => browser,
    'a file whose name holds a backslash is shown by its whole name in the moves of its tidying',
    [...HISTORY, ...TIDYING],
    (home) => {
      writeFiles(join(home, 'Desktop'), { 'devis\\client 2026.pdf': 'devis' });
    },
    async ({ page, home }) => {
      await tidy(page, 'Bureau');
      const moved = Object.keys(tree(join(home, 'Desktop')));
      assert.equal(moved.length, 1);
      assert.ok(moved[0].includes('/'), `${moved[0]} was tidied into a category folder`);

      await openScreen(page, 'Historique');
      const card = page.locator('.history-card').first();
      await card.getByRole('button', { name: 'Voir le détail' }).click();
      const row = card.getByRole('table').getByRole('row').nth(1);
      await row.waitFor();
      // The name cell holds the whole name, and beside it the Desktop that held it, without the
      // name again.
      assert.equal(await row.locator('.moves-name').textContent(), 'devis\\client 2026.pdf');
      assert.match(await row.locator('.moves-path').first().textContent(), /\/home\/Desktop$/);
      await row.getByText('Déplacé', { exact: true }).waitFor();
    },
  );

  scenario(
    () => browser,
    'two tidyings: the older one is undone from its card, the newer one stays, both checked on disk',
    [...HISTORY, ...TIDYING],
    (home) => {
      const letters = {};
      for (let i = 1; i <= LETTERS; i += 1) letters[`lettre-${String(i).padStart(3, '0')}.txt`] = `lettre ${i}`;
      writeFiles(join(home, 'Desktop'), { ...letters, 'tarifs.pdf': 'tarifs' });
      writeFiles(join(home, 'Downloads'), { 'facture.pdf': 'facture', 'photo.jpg': 'photo', 'notes.txt': 'notes' });
    },
    async ({ page, home }) => {
      const desktop = join(home, 'Desktop');
      const downloads = join(home, 'Downloads');
      const desktopBefore = tree(desktop);
      const downloadsBefore = tree(downloads);

      await tidy(page, 'Bureau');
      await tidy(page, 'Téléchargements');
      const downloadsTidied = tree(downloads);
      assert.notDeepEqual(Object.keys(downloadsTidied).sort(), Object.keys(downloadsBefore).sort());
      assert.deepEqual(
        Object.keys(tree(desktop)).filter((p) => !p.includes('/')),
        [],
        'the desktop was tidied',
      );

      await openScreen(page, 'Historique');
      const cards = page.locator('.history-card');
      await cards.nth(1).waitFor();
      assert.equal(await cards.count(), 2);
      // Newest first.
      const newer = cards.nth(0);
      const older = cards.nth(1);
      await newer.getByRole('heading', { name: 'Rangement de Downloads' }).waitFor();
      await older.getByRole('heading', { name: 'Rangement de Desktop' }).waitFor();
      await older.getByText(`${LETTERS + 1} éléments déplacés`).waitFor();
      await newer.getByText('3 éléments déplacés').waitFor();
      for (const card of [newer, older]) await card.getByText('Terminé', { exact: true }).waitFor();

      // The moves of the older operation: all of them counted, only those in view drawn.
      await older.getByRole('button', { name: 'Voir le détail' }).click();
      const table = older.getByRole('table');
      await table.scrollIntoViewIfNeeded();
      await table.getByRole('row').nth(1).waitFor();
      assert.equal(await table.getAttribute('aria-rowcount'), String(LETTERS + 2));
      const drawn = await table.getByRole('row').count();
      assert.ok(drawn > 1 && drawn < LETTERS + 2, `${drawn} rows drawn`);
      await table
        .getByRole('cell', { name: /^lettre-\d{3}\.txt/ })
        .first()
        .waitFor();
      await table.getByText('Déplacé', { exact: true }).first().waitFor();

      await older.getByRole('button', { name: 'Annuler cette opération' }).click();
      // Asked first, naming the operation and what will come back.
      const question = page.getByRole('dialog', { name: 'Annuler « Rangement de Desktop » ?' });
      await question.getByText(`${LETTERS + 1} éléments vont revenir là où ils étaient.`, { exact: false }).waitFor();
      await question.getByRole('button', { name: "Annuler l'opération" }).click();
      await page
        .getByRole('status')
        .getByText(`${LETTERS + 1} éléments remis à leur place.`)
        .waitFor({ timeout: 60_000 });
      // The list and the open table are read again.
      await older.getByText('Annulé', { exact: true }).waitFor();
      assert.equal(await older.getByRole('button', { name: 'Annuler cette opération' }).count(), 0);
      await table.getByText('Remis en place', { exact: true }).first().waitFor();
      assert.equal(await table.getByText('Déplacé', { exact: true }).count(), 0);
      await newer.getByRole('button', { name: 'Annuler cette opération' }).waitFor();

      assert.deepEqual(
        tree(desktop),
        desktopBefore,
        'every file of the older tidying is back, the created folders gone',
      );
      assert.deepEqual(tree(downloads), downloadsTidied, 'the newer tidying is untouched');
    },
  );
});
