// Browser tests of the tidying screens against the program in served mode, on real folders of
// a temporary home: the whole road from the dashboard to the undo, name clashes under both
// policies, a cancelled run, the folding of large plans, and the result in three languages.
// Each scenario checks the disk, not only the page. A scenario whose commands the program does
// not have yet (404 from /ipc/<command>) is skipped, naming them (under CI it fails instead).
import assert from 'node:assert/strict';
import { existsSync, readFileSync, renameSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe } from 'node:test';
import { analyse, ANALYSIS, callOk, CAN_RUN, listing, scenario, startBrowser, writeFiles } from './harness.mjs';

// The commands each kind of scenario needs beyond the analysis.
const RUN = [...ANALYSIS, 'execute_plan'];
const UNDO = [...RUN, 'undo_operation'];

let browser;

/** Clicks the main button of the preview and waits for the result screen. */
async function run(page) {
  // Counts are written in the French number format: "Ranger 3 000 éléments".
  await page.getByRole('button', { name: /^Ranger \d[\d\s]* éléments?$/ }).click();
  await page
    .getByRole('heading', { level: 1, name: /^(C'est rangé !|Rangement interrompu|Rangement en partie terminé)$/ })
    .waitFor({ timeout: 60_000 });
}

describe('tidying screens in served mode', () => {
  before(async () => {
    if (CAN_RUN) browser = await startBrowser();
  });
  after(async () => {
    await browser?.close();
  });

  scenario(
    () => browser,
    'the whole road: count, analysis, preview, changes, run, result and undo, checked on disk',
    UNDO,
    (home) => {
      writeFiles(join(home, 'Desktop'), {
        'lecture.pdf': 'lecture',
        'photo.jpg': 'photo',
        'notes.txt': 'notes',
        'musique.mp3': 'musique',
        'archive.zip': 'archive',
      });
    },
    async ({ page, desktop }) => {
      const before = listing(desktop);
      // The tiles count one location after the other; an empty one is in order.
      const bureau = page.getByRole('button', { name: /^Bureau/ });
      await bureau.getByText('5 éléments en vrac').waitFor();
      await page
        .getByRole('button', { name: /^Téléchargements/ })
        .getByText('Déjà en ordre')
        .waitFor();

      await analyse(page, 'Bureau');
      await page.getByRole('heading', { level: 1, name: '5 éléments à ranger' }).waitFor();
      await page.getByText('Aperçu du rangement de Bureau.', { exact: false }).waitFor();
      // Five entries or fewer: every group is open.
      for (const toggle of await page.locator('.group-toggle').all())
        assert.equal(await toggle.getAttribute('aria-expanded'), 'true');

      await page.getByRole('checkbox', { name: 'notes.txt' }).uncheck();
      await page.getByText('4 éléments cochés').waitFor();

      // Another category for one entry: the plan is rebuilt and keeps the other choices.
      await page.getByRole('combobox', { name: 'Destination de musique.mp3' }).selectOption({ label: 'Documents' });
      await page.locator('.group', { hasText: 'Documents' }).getByRole('checkbox', { name: 'musique.mp3' }).waitFor();
      assert.equal(await page.getByRole('checkbox', { name: 'notes.txt' }).isChecked(), false);
      assert.equal(await page.getByRole('checkbox', { name: 'musique.mp3' }).isChecked(), true);
      await page.getByText('4 éléments cochés').waitFor();
      assert.deepEqual(listing(desktop), before, 'nothing moves before the run');

      await run(page);
      await page.getByRole('heading', { level: 1, name: "C'est rangé !" }).waitFor();
      await page.getByText('4 éléments de Bureau sont à leur nouvelle place.').waitFor();
      assert.deepEqual(listing(join(desktop, 'Documents')), ['musique.mp3']);
      assert.deepEqual(listing(join(desktop, 'PDF')), ['lecture.pdf']);
      assert.deepEqual(listing(join(desktop, 'Images')), ['photo.jpg']);
      assert.deepEqual(listing(join(desktop, 'Archives')), ['archive.zip']);
      assert.ok(existsSync(join(desktop, 'notes.txt')), 'the unticked entry stays');

      await page.getByRole('button', { name: 'Tout remettre comme avant' }).click();
      await page.getByRole('status').getByText('4 éléments remis à leur place.').waitFor();
      await page.getByRole('heading', { level: 1, name: 'Ranger un dossier' }).waitFor();
      assert.deepEqual(listing(desktop), before, 'every file is back and the created folders are gone');
      assert.equal(readFileSync(join(desktop, 'musique.mp3'), 'utf8'), 'musique');
      await bureau.getByText('5 éléments en vrac').waitFor();
    },
  );

  scenario(
    () => browser,
    'a name clash leaves the file in place under "skip" and keeps both under "keep-both"',
    UNDO,
    (home) => {
      writeFiles(join(home, 'Desktop'), { 'photo.jpg': 'nouvelle', 'tarifs.pdf': 'tarifs' });
      writeFiles(join(home, 'Desktop', 'Images'), { 'photo.jpg': 'ancienne' });
    },
    async ({ page, program, desktop }) => {
      await callOk(program, 'set_setting', { key: 'politique_collision', value: 'skip' });
      await analyse(page, 'Bureau');
      await page
        .getByText("1 fichier porte un nom déjà présent à destination : il restera en place, rien n'est écrasé.")
        .waitFor();
      const photo = page.getByRole('checkbox', { name: 'photo.jpg' });
      assert.equal(await photo.isChecked(), false);
      assert.equal(await photo.isDisabled(), true);
      // "Tout cocher" cannot select it either.
      await page.getByRole('button', { name: 'Tout cocher' }).click();
      assert.equal(await photo.isChecked(), false);
      await page.getByText('1 élément coché', { exact: true }).waitFor();
      // Nothing is renamed under this policy: no "Renommés" chip.
      await page.getByRole('button', { name: 'Non cochés' }).waitFor();
      assert.equal(await page.getByRole('button', { name: 'Renommés' }).count(), 0);

      await run(page);
      await page.getByRole('heading', { level: 1, name: "C'est rangé !" }).waitFor();
      assert.deepEqual(listing(join(desktop, 'PDF')), ['tarifs.pdf']);
      assert.equal(readFileSync(join(desktop, 'photo.jpg'), 'utf8'), 'nouvelle');
      assert.equal(readFileSync(join(desktop, 'Images', 'photo.jpg'), 'utf8'), 'ancienne');
      await page.getByRole('button', { name: 'Terminer' }).click();

      // The policy is changed from the preview itself: stored, and the plan rebuilt under it.
      await analyse(page, 'Bureau');
      await page
        .getByRole('combobox', { name: 'Nom déjà pris à destination' })
        .selectOption({ label: 'Garder les deux (le nouveau est numéroté)' });
      await page
        .getByText("1 fichier porte un nom déjà présent à destination : il sera renommé, rien n'est écrasé.")
        .waitFor();
      assert.equal(await callOk(program, 'get_setting', { key: 'politique_collision' }), 'keep-both');
      await page.getByText('renommé « photo (2).jpg » (nom déjà pris)').waitFor();
      assert.equal(await page.getByRole('checkbox', { name: 'photo.jpg' }).isChecked(), true);
      // The renamed chip keeps only the clashing entry.
      await page.getByRole('button', { name: 'Renommés' }).click();
      await page.getByText('1 résultat', { exact: true }).waitFor();
      await run(page);
      assert.deepEqual(listing(join(desktop, 'Images')), ['photo (2).jpg', 'photo.jpg']);
      assert.equal(readFileSync(join(desktop, 'Images', 'photo.jpg'), 'utf8'), 'ancienne');
      assert.equal(readFileSync(join(desktop, 'Images', 'photo (2).jpg'), 'utf8'), 'nouvelle');

      // The dashboard offers to undo it.
      await page.getByRole('button', { name: 'Terminer' }).click();
      const last = page.locator('#derniere');
      await last.getByText('1 élément déplacé').waitFor();
      await page.getByText('2 rangements · 2 éléments rangés').waitFor();
      await last.getByRole('button', { name: 'Annuler ce rangement' }).click();
      await page.getByRole('dialog').getByRole('button', { name: "Annuler l'opération" }).click();
      await page.getByRole('status').getByText('1 élément remis à sa place.').waitFor();
      assert.equal(readFileSync(join(desktop, 'photo.jpg'), 'utf8'), 'nouvelle');
      assert.deepEqual(listing(join(desktop, 'Images')), ['photo.jpg']);
    },
  );

  scenario(
    () => browser,
    'an analysis that fails goes back to the dashboard with the error',
    ANALYSIS,
    (home) => {
      writeFiles(join(home, 'Desktop'), { 'a.pdf': 'a' });
    },
    async ({ page, desktop }) => {
      await page
        .getByRole('button', { name: /^Bureau/ })
        .getByText('1 élément en vrac')
        .waitFor();
      renameSync(desktop, `${desktop}-ailleurs`);
      await page.getByRole('button', { name: /^Bureau/ }).click();
      await page
        .getByRole('alert')
        .getByText(/^Ce dossier est introuvable : .*Desktop$/)
        .waitFor();
      await page.getByRole('heading', { level: 1, name: 'Ranger un dossier' }).waitFor();
    },
  );

  const MANY = 3000;
  scenario(
    () => browser,
    'stopping a run of many files keeps what was done and counts what was not processed',
    [...RUN, 'cancel_current'],
    (home) => {
      const files = {};
      for (let i = 1; i <= MANY; i += 1) files[`note-${String(i).padStart(4, '0')}.txt`] = `note ${i}`;
      writeFiles(join(home, 'Desktop'), files);
    },
    async ({ page, desktop }) => {
      await analyse(page, 'Bureau');
      await page
        .getByRole('heading', { level: 1, name: `${MANY.toLocaleString('fr-FR')} éléments à ranger` })
        .or(page.getByRole('heading', { level: 1, name: `${MANY} éléments à ranger` }))
        .waitFor();
      // The stop is asked from the page as soon as the first entry is announced.
      await page.evaluate(() => {
        const token = new URLSearchParams(location.hash.slice(1)).get('token');
        const events = new EventSource(`/events?token=${token}`);
        events.addEventListener('clarova://progress', (event) => {
          if (JSON.parse(event.data).phase !== 'rangement') return;
          events.close();
          const press = () => {
            const stop = [...document.querySelectorAll('button')].find((b) => b.textContent === 'Arrêter proprement');
            if (stop) stop.click();
            else requestAnimationFrame(press);
          };
          press();
        });
      });
      await run(page);
      await page.getByRole('heading', { level: 1, name: 'Rangement interrompu' }).waitFor();
      const text = await page.locator('.result-text').textContent();
      // Counts are written in the French number format ("1 234"): the groups' spaces go.
      const count = (match) => Number(match?.[1].replace(/\s/g, ''));
      const moved = count(text.match(/^(\d[\d\s]*) éléments? de Bureau/));
      const notProcessed = count(text.match(/(\d[\d\s]*) non traités?\./));
      assert.ok(moved >= 1 && notProcessed >= 1, text);
      assert.equal(moved + notProcessed, MANY, text);
      assert.match(text, /Vous avez interrompu le rangement/);
      assert.equal(listing(join(desktop, 'Documents')).length, moved);
      assert.equal(listing(desktop).filter((n) => n.endsWith('.txt')).length, notProcessed);
    },
  );

  scenario(
    () => browser,
    'a plan of 41 entries opens with its groups folded, one of 40 with them open',
    ANALYSIS,
    (home) => {
      const files = (n) => Object.fromEntries(Array.from({ length: n }, (_, i) => [`lettre-${i + 1}.txt`, 'x']));
      writeFiles(join(home, 'Desktop'), files(41));
      writeFiles(join(home, 'Downloads'), files(40));
    },
    async ({ page }) => {
      await analyse(page, 'Bureau');
      await page.getByRole('heading', { level: 1, name: '41 éléments à ranger' }).waitFor();
      assert.equal(await page.locator('.group-toggle').getAttribute('aria-expanded'), 'false');
      assert.equal(await page.locator('.entry-row').count(), 0);
      // Filtering opens the groups, 20 rows at first.
      await page.getByRole('searchbox').fill('lettre');
      assert.equal(await page.locator('.group-toggle').getAttribute('aria-expanded'), 'true');
      await page.getByRole('button', { name: 'Voir la suite (21 de plus)' }).waitFor();
      await page.getByRole('button', { name: 'Annuler' }).click();

      await analyse(page, 'Téléchargements');
      await page.getByRole('heading', { level: 1, name: '40 éléments à ranger' }).waitFor();
      assert.equal(await page.locator('.group-toggle').getAttribute('aria-expanded'), 'true');
      assert.ok((await page.locator('.entry-row').count()) > 0);
    },
  );

  scenario(
    () => browser,
    'the result screen speaks French, English and Spanish',
    RUN,
    (home) => {
      writeFiles(join(home, 'Desktop'), { 'a.pdf': 'a', 'b.pdf': 'b' });
    },
    async ({ page }) => {
      await analyse(page, 'Bureau');
      await run(page);
      const languages = page.locator('.sidebar-foot');
      await page.getByRole('heading', { level: 1, name: "C'est rangé !" }).waitFor();
      await page.getByText('2 éléments de Bureau sont à leur nouvelle place.').waitFor();
      await page.getByRole('button', { name: 'Tout remettre comme avant' }).waitFor();

      await languages.getByRole('button', { name: 'EN' }).click();
      await page.getByRole('heading', { level: 1, name: 'All tidy!' }).waitFor();
      await page.getByText('2 items from Desktop are in their new place.').waitFor();
      await page.getByRole('button', { name: 'Put everything back' }).waitFor();
      await page.getByRole('button', { name: 'Open the folder' }).waitFor();

      await languages.getByRole('button', { name: 'ES' }).click();
      await page.getByRole('heading', { level: 1, name: '¡Todo en orden!' }).waitFor();
      await page.getByText('2 elementos de Escritorio están en su nuevo sitio.').waitFor();
      await page.getByRole('button', { name: 'Dejarlo todo como estaba' }).waitFor();
      await page.getByRole('button', { name: 'Terminar' }).click();
      await page.getByRole('heading', { level: 1, name: 'Ordenar una carpeta' }).waitFor();
    },
  );
});
