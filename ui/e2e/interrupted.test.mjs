// Browser test of a program that dies in the middle of a tidying: the served program is killed
// (SIGKILL) while it moves the items of a large folder. The page must not fall back to the
// preview as if nothing had moved; it reads the journal, says it cannot while the program is
// gone, and once the program is started again on the same folders, the recovery banner names
// the tidying with what it moved and undoes it, checked on disk.
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe } from 'node:test';
import {
  analyse,
  ANALYSIS,
  browserTest,
  callOk,
  CAN_RUN,
  cannotRun,
  contentHashes,
  missingCommands,
  openPage,
  startBrowser,
  startProgram,
  writeFiles,
} from './harness.mjs';

const FILES = 6000;
/** What a page shows of a program it can no longer reach: not faults of the page. */
const GONE = /net::ERR_(CONNECTION_REFUSED|CONNECTION_RESET|EMPTY_RESPONSE|INCOMPLETE_CHUNKED_ENCODING)/;

let browser;

describe('a program that dies mid-run, in served mode', () => {
  before(async () => {
    if (CAN_RUN) browser = await startBrowser();
  });
  after(async () => {
    await browser?.close();
  });

  browserTest('the journal is shown, not the preview, and the restart offers the undo of that tidying', async (t) => {
    let program = await startProgram();
    try {
      const missing = await missingCommands(program, [...ANALYSIS, 'execute_plan', 'undo_operation']);
      if (missing.length > 0) return cannotRun(t, `zev-clarova has no ${missing.join(', ')} yet`);
      await callOk(program, 'set_setting', { key: 'accueil_vu', value: 'oui' });
      const desktop = join(program.home, 'Desktop');
      const files = {};
      for (let i = 1; i <= FILES; i += 1) files[`note-${String(i).padStart(5, '0')}.txt`] = `note ${i}`;
      writeFiles(desktop, files);
      const before = contentHashes(desktop);

      const first = await openPage(browser, program);
      const page = first.page;
      await page.getByRole('heading', { level: 1, name: 'Ranger un dossier' }).waitFor();
      await analyse(page, 'Bureau');
      await page.getByRole('button', { name: /^Ranger [\d\s\u202f]+ éléments$/ }).click();
      // Killed once a few hundred items have moved.
      const bar = page.getByRole('progressbar');
      await page.waitForFunction(
        () => Number(document.querySelector('[role="progressbar"]')?.getAttribute('aria-valuenow') ?? 0) >= 5,
        null,
        { timeout: 60_000, polling: 20 },
      );
      assert.ok(await bar.count(), 'the run shows its progress');
      await program.kill('SIGKILL');

      // The page tells what happened instead of offering the plan again.
      await page.getByRole('heading', { level: 1, name: 'Le programme ne répond plus' }).waitFor({ timeout: 30_000 });
      await page
        .getByText('Le journal ne peut pas être lu tant que le programme est arrêté.', { exact: false })
        .waitFor();
      assert.equal(await page.getByRole('button', { name: /^Ranger / }).count(), 0, 'no button runs the plan again');
      assert.equal(await page.getByText("Rien n'a encore bougé", { exact: false }).count(), 0);
      for (const problem of first.problems) assert.match(problem, GONE);
      await page.close();

      const tidied = readdirSync(desktop).filter((name) => !name.startsWith('note-'));
      assert.ok(tidied.length > 0, 'some items were moved into a category folder before the kill');
      const moved = FILES - readdirSync(desktop).filter((name) => name.startsWith('note-')).length;
      assert.ok(moved > 0 && moved < FILES, `the run was cut short (${moved} of ${FILES} moved)`);

      // Started again on the same folders: recovery settles the journal, the banner names the
      // tidying with what it moved and puts it back after asking.
      await program.stop({ keep: true });
      program = await startProgram({ root: program.root });
      const second = await openPage(browser, program);
      const again = second.page;
      const banner = again.getByRole('region', { name: 'Reprise après une fermeture inattendue' });
      const line = banner.getByText(/^Rangement de Desktop : [\d\s\u202f]+ éléments? déplacés? avant l'arrêt\.$/);
      await line.waitFor();
      const said = Number((await line.textContent()).match(/ : ([\d\s\u202f]+) élément/)[1].replace(/\D/g, ''));
      assert.ok(said >= moved - 1 && said <= moved, `the banner says ${said}, ${moved} are out of place on disk`);
      await banner.getByRole('button', { name: 'Tout remettre comme avant' }).click();
      const question = again.getByRole('dialog', { name: 'Annuler « Rangement de Desktop » ?' });
      await question.getByRole('button', { name: "Annuler l'opération" }).click();
      await again
        .getByRole('status')
        .getByText(/remis à leur place\.$/)
        .waitFor({ timeout: 120_000 });
      assert.deepEqual(contentHashes(desktop), before, 'every note is back where it was, unchanged');
      assert.equal(await banner.getByRole('button', { name: 'Tout remettre comme avant' }).count(), 0);
      assert.deepEqual(second.problems, []);
      await again.close();
    } finally {
      await program.stop();
    }
  });
});
