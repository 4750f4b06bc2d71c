// Browser test of a download still in progress: the preview shows it unticked with its warning,
// the run leaves it where it is, and ticking it by hand is the person's own choice.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe } from 'node:test';
import { analyse, ANALYSIS, CAN_RUN, scenario, startBrowser, writeFiles } from './harness.mjs';

let browser;

describe('downloads in progress in served mode', () => {
  before(async () => {
    if (CAN_RUN) browser = await startBrowser();
  });
  after(async () => {
    await browser?.close();
  });

  scenario(
    () => browser,
    'a partial download is shown unticked with its warning and stays in place after the run',
    [...ANALYSIS, 'execute_plan'],
    (home) => {
      writeFiles(join(home, 'Downloads'), {
        'film.mkv.part': 'à moitié',
        'installateur.crdownload': 'à moitié',
        'rapport.pdf': 'rapport',
      });
    },
    async ({ page, home }) => {
      const downloads = join(home, 'Downloads');
      await analyse(page, 'Téléchargements');
      const partial = page.getByRole('checkbox', { name: 'film.mkv.part' });
      await partial.waitFor();
      assert.equal(await partial.isChecked(), false, 'a download in progress is never ticked for the person');
      assert.equal(await page.getByRole('checkbox', { name: 'installateur.crdownload' }).isChecked(), false);
      assert.equal(await page.getByRole('checkbox', { name: 'rapport.pdf' }).isChecked(), true);
      assert.ok((await page.getByText('Téléchargement en cours').count()) >= 2, 'each one carries the warning');

      await page.getByRole('button', { name: /^Ranger 1 élément$/ }).click();
      await page.getByRole('heading', { level: 1, name: "C'est rangé !" }).waitFor({ timeout: 60_000 });
      assert.ok(!existsSync(join(downloads, 'rapport.pdf')), 'the finished download was tidied');
      assert.ok(existsSync(join(downloads, 'film.mkv.part')), 'the partial download is where its program left it');
      assert.ok(existsSync(join(downloads, 'installateur.crdownload')));
    },
  );
});
