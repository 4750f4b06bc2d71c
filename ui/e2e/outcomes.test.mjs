// Browser tests of what the page tells after an action, on real folders with the program in
// served mode: the outcome shows in the card the action was started from and replaces the
// previous one; an undo from the history is asked first, shows its progress, and a partial
// undo's moves say why each one stayed and where the item is.
import assert from 'node:assert/strict';
import { renameSync, unlinkSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe } from 'node:test';
import {
  analyse,
  ANALYSIS,
  CAN_RUN,
  contentHashes,
  listing,
  openScreen,
  scenario,
  startBrowser,
  writeFiles,
} from './harness.mjs';

const RULES = ['get_rules', 'save_rules', 'list_profiles', 'import_rules'];
const HISTORY = ['history', 'operation_moves', 'undo_operation'];
const TIDYING = [...ANALYSIS, 'execute_plan'];

let browser;

/** Names a file in the page's own path dialog. */
async function typePath(page, title, path) {
  const dialog = page.getByRole('dialog', { name: title });
  await dialog.getByRole('textbox').fill(path);
  await dialog.getByRole('button', { name: 'Continuer' }).click();
  await dialog.waitFor({ state: 'detached' });
}

/** Analyses a location from its tile, runs the whole plan and comes back to the dashboard. */
async function tidy(page, tileName) {
  await analyse(page, tileName);
  await page.getByRole('button', { name: /^Ranger [\d\s\u202f]+ éléments?$/ }).click();
  await page.getByRole('heading', { level: 1, name: "C'est rangé !" }).waitFor({ timeout: 120_000 });
  await page.getByRole('button', { name: 'Terminer' }).click();
  await page.getByRole('heading', { level: 1, name: 'Ranger un dossier' }).waitFor();
}

describe('outcomes of actions in served mode', () => {
  before(async () => {
    if (CAN_RUN) browser = await startBrowser();
  });
  after(async () => {
    await browser?.close();
  });

  scenario(
    () => browser,
    'an import that fails shows its error in the rules card, and a later success replaces it',
    RULES,
    () => {},
    async ({ page, home }) => {
      await openScreen(page, 'Règles');
      const card = page.locator('#actives');
      const top = page.locator('.banners');
      const bad = join(home, 'Documents', 'pas-des-regles.json');
      writeFileSync(bad, '{"rules": "non"}');
      await card.getByRole('button', { name: 'Importer…' }).click();
      await typePath(page, 'Importer…', bad);
      await card
        .getByRole('alert')
        .getByText(/illisible/)
        .waitFor();
      assert.equal(await top.getByRole('alert').count(), 0, 'the error is not far away at the top');
      // Announced where it is shown, and in view.
      assert.equal(await card.locator('.outcome-slot').getAttribute('aria-live'), 'polite');
      assert.ok(await card.getByRole('alert').isVisible());

      const good = join(home, 'Documents', 'mes-regles.json');
      const mine = [
        {
          id: 'perso-9',
          name: 'Maquettes',
          enabled: true,
          priority: 5,
          match_all: false,
          conditions: [{ type: 'extension', values: ['skp'] }],
          category: 'travail',
          builtin: false,
        },
      ];
      writeFileSync(good, JSON.stringify(mine));
      await card.getByRole('button', { name: 'Importer…' }).click();
      await typePath(page, 'Importer…', good);
      await card
        .getByRole('status')
        .getByText(/^Règles importées/)
        .waitFor();
      // The success replaced the error: no old error beside it, here or at the top.
      assert.equal(await page.getByRole('alert').count(), 0);
      assert.equal(await top.getByRole('status').count(), 0);
    },
  );

  scenario(
    () => browser,
    'an undo from the history is asked first, and a partial one tells per move why it stayed and where the item is',
    [...HISTORY, ...TIDYING],
    (home) => {
      writeFiles(join(home, 'Desktop'), { 'a.txt': 'alpha', 'b.txt': 'beta', 'c.txt': 'gamma' });
    },
    async ({ page, desktop }) => {
      await tidy(page, 'Bureau');
      const folder = listing(desktop).find((name) => !name.endsWith('.txt'));
      assert.ok(folder, 'the three notes went into one category folder');
      // One tidied note is moved away by the person, another's former place is taken.
      renameSync(join(desktop, folder, 'b.txt'), join(desktop, 'b-ailleurs.md'));
      writeFileSync(join(desktop, 'c.txt'), 'un nouveau c');

      await openScreen(page, 'Historique');
      const card = page.locator('.history-card').first();
      await card.getByRole('button', { name: 'Annuler cette opération' }).click();
      const question = page.getByRole('dialog', { name: 'Annuler « Rangement de Desktop » ?' });
      await question.getByText('3 éléments vont revenir là où ils étaient.', { exact: false }).waitFor();
      // "No" changes nothing.
      await question.getByRole('button', { name: 'Ne rien changer' }).click();
      await question.waitFor({ state: 'detached' });
      assert.deepEqual(listing(join(desktop, folder)), ['a.txt', 'c.txt']);

      await card.getByRole('button', { name: 'Annuler cette opération' }).click();
      await question.getByRole('button', { name: "Annuler l'opération" }).click();
      // The outcome shows in the operation's own card.
      await card
        .getByRole('status')
        .getByText(/^1 élément remis à sa place\. 2 laissés où ils sont/)
        .waitFor();
      assert.equal(contentHashes(desktop)['a.txt'] !== undefined, true, 'a.txt came back');
      await card.getByText('Annulé en partie', { exact: false }).first().waitFor();

      await card.getByRole('button', { name: 'Voir le détail' }).click();
      const rows = card.getByRole('table').getByRole('row');
      await rows.nth(3).waitFor();
      const row = (name) => card.getByRole('row').filter({ has: page.locator('.moves-name', { hasText: name }) });
      await row('a.txt').getByText('Remis en place', { exact: true }).waitFor();
      for (const name of ['b.txt', 'c.txt']) {
        await row(name).getByText("Laissé par l'annulation", { exact: true }).waitFor();
        assert.equal(await row(name).getByText('Déplacé', { exact: true }).count(), 0, `${name} is no plain success`);
      }
      await row('b.txt').getByText("b.txt : introuvable à l'emplacement rangé", { exact: false }).waitFor();
      await row('b.txt').getByText('Emplacement actuel inconnu', { exact: false }).waitFor();
      await row('c.txt')
        .getByText("c.txt : un fichier occupe de nouveau l'emplacement d'origine", { exact: false })
        .waitFor();
      await row('c.txt').getByText('Toujours ici, là où il avait été rangé').waitFor();
      unlinkSync(join(desktop, 'b-ailleurs.md'));
    },
  );

  scenario(
    () => browser,
    'a long undo shows its progress as it puts the items back',
    [...HISTORY, ...TIDYING],
    (home) => {
      const files = {};
      for (let i = 1; i <= 3000; i += 1) files[`note-${String(i).padStart(4, '0')}.txt`] = `note ${i}`;
      writeFiles(join(home, 'Desktop'), files);
    },
    async ({ page, desktop }) => {
      const before = contentHashes(desktop);
      await tidy(page, 'Bureau');
      await openScreen(page, 'Historique');
      const card = page.locator('.history-card').first();
      await card.getByRole('button', { name: 'Annuler cette opération' }).click();
      await page.getByRole('dialog').getByRole('button', { name: "Annuler l'opération" }).click();
      const progress = page.getByRole('dialog', { name: 'Annulation de « Rangement de Desktop »…' });
      await progress.waitFor();
      await page.waitForFunction(
        () =>
          Number(
            document.querySelector('#annulation-encours [role="progressbar"]')?.getAttribute('aria-valuenow') ?? 0,
          ) > 0,
        null,
        { timeout: 60_000, polling: 20 },
      );
      await progress.getByText('Retour des éléments à leur place').waitFor();
      await progress.waitFor({ state: 'detached', timeout: 120_000 });
      await card
        .getByRole('status')
        .getByText(/remis à leur place\.$/)
        .waitFor();
      assert.deepEqual(contentHashes(desktop), before);
    },
  );
});
