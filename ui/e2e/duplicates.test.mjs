// Browser tests of the duplicates screen against the program in served mode, on real files of
// a temporary home: an analysed folder holding identical files and a decoy of the same size,
// the search, the copies ticked for the quarantine, the quarantine run through the plan
// preview and its undo, each checked on disk by content hash; and the same across two tracked
// folders and their sub-folders, with a chosen keep rule and a quarantine folder per place. A scenario whose commands the
// program does not have yet (404 from /ipc/<command>) is skipped, naming them (under CI it
// fails instead).
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe } from 'node:test';
import {
  analyse,
  ANALYSIS,
  CAN_RUN,
  contentHashes,
  DASHBOARD,
  openScreen,
  reload,
  scenario,
  signal,
  startBrowser,
  storing,
  writeFiles,
} from './harness.mjs';

const SEARCH = [...ANALYSIS, 'find_duplicates', 'cancel_current'];
const QUARANTINE = [...SEARCH, 'quarantine_plan', 'execute_plan', 'undo_operation'];

const QUARANTINE_FOLDER = 'Doublons en quarantaine';
const PLACES = [...DASHBOARD, 'find_duplicates', 'quarantine_plan', 'execute_plan', 'undo_operation', 'get_setting'];

/** 100 000 bytes that differ from one another only in the last byte. */
function bytes(last) {
  const content = Buffer.alloc(100_000);
  for (let i = 0; i < content.length; i += 1) content[i] = (i * 31) % 251;
  content[content.length - 1] = last;
  return content;
}

const PHOTO = bytes(1);
const DECOY = bytes(2);

let browser;

/** The quarantine check box of a file of the report. */
const box = (page, name) => page.getByRole('checkbox', { name: `Mettre ${name} en quarantaine`, exact: true });

describe('duplicates screen in served mode', () => {
  before(async () => {
    if (CAN_RUN) browser = await startBrowser();
  });
  after(async () => {
    await browser?.close();
  });

  scenario(
    () => browser,
    'identical files found, copies quarantined through the preview, every content kept once, then all put back',
    QUARANTINE,
    (home) => {
      writeFiles(join(home, 'Desktop'), {
        'rapport.pdf': ['rapport annuel', 10],
        'rapport (copie).pdf': ['rapport annuel', 5],
        'vacances.jpg': [PHOTO, 9],
        'vacances-1.jpg': [PHOTO, 4],
        'vacances-2.jpg': [PHOTO, 3],
        // Same size and same first 64 KiB as the photo: only the whole content tells them apart.
        'leurre.jpg': [DECOY, 8],
        'seul.txt': ['unique', 7],
      });
    },
    async ({ page, home }) => {
      const desktop = join(home, 'Desktop');
      const before = contentHashes(desktop);
      const quarantine = join(desktop, QUARANTINE_FOLDER);

      await analyse(page, 'Bureau');
      await openScreen(page, 'Doublons');
      await page
        .getByText(
          "Comparaison par taille, puis par empreinte. Aucun fichier n'est supprimé : les doublons sont mis de côté.",
        )
        .waitFor();
      const place = page.locator('.duplicates-place');
      assert.ok((await place.getAttribute('title')).endsWith('/Desktop'));
      assert.match(await page.locator('.duplicates-ready').textContent(), /^7 /);

      await page.getByRole('button', { name: 'Chercher les doublons' }).click();
      await page.locator('#doublons-groupes dd').getByText('2', { exact: true }).waitFor({ timeout: 30_000 });
      // The reclaimable space is one copy of the report and two of the photo.
      const reclaimable = await page.locator('#doublons-recuperable dd').textContent();
      assert.equal(reclaimable, '195 Ko');

      // Every copy but the oldest of each set is ticked; the decoy and the unique file are not listed.
      for (const name of ['rapport (copie).pdf', 'vacances-1.jpg', 'vacances-2.jpg']) {
        assert.equal(await box(page, name).isChecked(), true, name);
      }
      for (const name of ['rapport.pdf', 'vacances.jpg']) {
        assert.equal(await box(page, name).isChecked(), false, name);
        await page
          .locator('.duplicate-row', { has: box(page, name) })
          .getByText('À conserver')
          .waitFor();
      }
      for (const name of ['leurre.jpg', 'seul.txt']) assert.equal(await box(page, name).count(), 0, name);
      assert.equal(await page.locator('.duplicate-row').count(), 5);
      await page.getByText('3 copies à mettre de côté').waitFor();
      await page.getByText('Ils seront déplacés vers « Doublons en quarantaine », jamais supprimés.').waitFor();

      // Ticks follow the user.
      await box(page, 'vacances-2.jpg').uncheck();
      await page.getByText('2 copies à mettre de côté').waitFor();
      await box(page, 'vacances-2.jpg').check();
      await page.getByText('3 copies à mettre de côté').waitFor();
      assert.deepEqual(contentHashes(desktop), before, 'nothing moves before the run');

      await page.getByRole('button', { name: 'Préparer la mise en quarantaine' }).click();
      // Told as a quarantine, not as a tidying, and still under the duplicates in the side bar.
      await page.getByRole('heading', { level: 1, name: '3 doublons à mettre en quarantaine' }).waitFor();
      await page.getByText('Aperçu de la mise en quarantaine des doublons de Bureau.', { exact: false }).waitFor();
      const nav = page.getByRole('navigation', { name: 'Navigation principale' });
      assert.equal(await nav.getByRole('button', { name: 'Doublons' }).getAttribute('aria-current'), 'page');
      assert.equal(await nav.getByRole('button', { name: 'Tableau de bord' }).getAttribute('aria-current'), null);
      // A quarantine plan is not rebuilt from the analysis: no items left in place, no favourites.
      assert.equal(await page.locator('.left-in-place').count(), 0);
      assert.deepEqual(contentHashes(desktop), before, 'nothing moves before the run');

      await page.getByRole('button', { name: 'Mettre 3 doublons en quarantaine' }).click();
      await page.getByRole('heading', { level: 1, name: "C'est mis de côté !" }).waitFor({ timeout: 60_000 });
      await page.getByText("3 doublons de Bureau sont en quarantaine, rien n'a été supprimé.").waitFor();

      const moved = contentHashes(quarantine);
      assert.deepEqual(Object.keys(moved).sort(), ['rapport (copie).pdf', 'vacances-1.jpg', 'vacances-2.jpg']);
      for (const [name, hash] of Object.entries(moved)) assert.equal(hash, before[name], name);
      const left = contentHashes(desktop);
      assert.deepEqual(Object.keys(left).sort(), ['leurre.jpg', 'rapport.pdf', 'seul.txt', 'vacances.jpg']);
      // Every content is still present, once in the folder.
      assert.deepEqual(new Set(Object.values(left)), new Set(Object.values(before)));
      assert.equal(new Set(Object.values(left)).size, Object.keys(left).length);

      // The dashboard and the history tell it as a quarantine too; it is undone from the
      // dashboard, after a question that names it.
      await page.getByRole('button', { name: 'Terminer' }).click();
      const last = page.locator('#derniere');
      await last.getByText('Quarantaine dans Desktop').waitFor();
      await last.getByText('3 doublons mis en quarantaine').waitFor();
      await last.getByRole('button', { name: 'Annuler cette quarantaine' }).click();
      const question = page.getByRole('dialog', { name: 'Annuler « Quarantaine dans Desktop » ?' });
      await question.getByText('3 éléments vont revenir là où ils étaient.', { exact: false }).waitFor();
      await question.getByRole('button', { name: "Annuler l'opération" }).click();
      await page.getByRole('status').getByText('3 éléments remis à leur place.').waitFor();
      assert.deepEqual(contentHashes(desktop), before, 'every copy is back in place, unchanged');
      await page.getByRole('button', { name: 'Historique', exact: true }).click();
      const card = page.locator('.history-card').first();
      await card.getByRole('heading', { name: 'Quarantaine dans Desktop' }).waitFor();
      await card.getByText('3 doublons mis en quarantaine').waitFor();
      assert.equal(existsSync(quarantine), false, 'the emptied quarantine folder is gone');
    },
  );

  scenario(
    () => browser,
    "two tracked folders searched with their sub-folders: the chosen rule keeps its copy, each other copy goes to its own folder's quarantine, and one undo puts all back",
    PLACES,
    (home) => {
      writeFiles(join(home, 'Desktop', 'Factures', '2024'), { 'devis-plombier copie.pdf': ['devis du plombier', 30] });
      writeFiles(join(home, 'Desktop', 'Photos'), { 'plage.jpg': [PHOTO, 20], 'leurre.jpg': [DECOY, 20] });
      writeFiles(join(home, 'Desktop', '.cache'), { 'plage.jpg': [PHOTO, 40] });
      writeFiles(join(home, 'Downloads'), { 'devis-plombier.pdf': ['devis du plombier', 10], 'plage.jpg': [PHOTO, 5] });
      writeFiles(join(home, 'Downloads', 'Archives'), { 'devis-plombier (2).pdf': ['devis du plombier', 2] });
    },
    async ({ page, home }) => {
      const desktop = join(home, 'Desktop');
      const downloads = join(home, 'Downloads');
      const before = {
        desktop: contentHashes(desktop, { deep: true }),
        downloads: contentHashes(downloads, { deep: true }),
      };
      await openScreen(page, 'Doublons');

      // Both tracked folders, and the copy whose name has no copy mark, remembered for next time.
      const places = page.locator('.duplicates-places');
      await places.getByRole('checkbox', { name: 'Bureau', exact: true }).check();
      await places.getByRole('checkbox', { name: 'Téléchargements', exact: true }).check();
      await page.getByText('2 dossiers à comparer, sous-dossiers compris').waitFor();
      await storing(page, 'doublons_conserver', () =>
        page
          .getByRole('combobox', { name: 'Copie à conserver' })
          .selectOption({ label: 'Le nom sans marque de copie' }),
      );

      await page.getByRole('button', { name: 'Chercher les doublons' }).click();
      await page.locator('#doublons-groupes dd').getByText('2', { exact: true }).waitFor({ timeout: 30_000 });
      // The rule, not the age: the oldest devis has a copy mark, the photo's names have none.
      const kept = page.locator('.duplicate-row', { has: page.getByText('À conserver') });
      assert.deepEqual((await kept.locator('.entry-name').allTextContents()).sort(), [
        'devis-plombier.pdf',
        'plage.jpg',
      ]);
      assert.equal(
        await kept.locator('.entry-name', { hasText: 'plage.jpg' }).getAttribute('title'),
        join(desktop, 'Photos', 'plage.jpg'),
      );
      // The hidden copy, the decoy and nothing else: three devis and two photos are listed.
      assert.equal(await page.locator('.duplicate-row').count(), 5);
      await page.getByText('3 copies à mettre de côté').waitFor();

      // A set never loses its last file in place.
      const keptDevis = box(page, 'devis-plombier.pdf');
      await keptDevis.click();
      await page
        .getByRole('status')
        .getByText('« devis-plombier.pdf » reste en place : chaque groupe garde au moins un fichier.')
        .waitFor();
      assert.equal(await keptDevis.isChecked(), false);
      await page.getByText('3 copies à mettre de côté').waitFor();

      await page.getByRole('button', { name: 'Préparer la mise en quarantaine' }).click();
      await page.getByRole('heading', { level: 1, name: '3 doublons à mettre en quarantaine' }).waitFor();
      await page.getByRole('button', { name: 'Mettre 3 doublons en quarantaine' }).click();
      await page.getByRole('heading', { level: 1, name: "C'est mis de côté !" }).waitFor({ timeout: 60_000 });

      // Each copy in the quarantine folder of the place it was found in, content unchanged.
      assert.deepEqual(contentHashes(join(desktop, QUARANTINE_FOLDER)), {
        'devis-plombier copie.pdf': before.desktop['Factures/2024/devis-plombier copie.pdf'],
      });
      assert.deepEqual(contentHashes(join(downloads, QUARANTINE_FOLDER)), {
        'devis-plombier (2).pdf': before.downloads['Archives/devis-plombier (2).pdf'],
        'plage.jpg': before.downloads['plage.jpg'],
      });
      assert.equal(existsSync(join(desktop, 'Photos', 'plage.jpg')), true);
      assert.equal(existsSync(join(downloads, 'devis-plombier.pdf')), true);

      await page.getByRole('button', { name: 'Tout remettre comme avant' }).click();
      await page.getByRole('status').getByText('3 éléments remis à leur place.').waitFor();
      assert.deepEqual(contentHashes(desktop, { deep: true }), before.desktop, 'every copy back on the desktop');
      assert.deepEqual(contentHashes(downloads, { deep: true }), before.downloads, 'every copy back in downloads');

      // The keep rule was remembered.
      await reload(page);
      await openScreen(page, 'Doublons');
      // Read from the setting once the screen opens (the menu starts on the default meanwhile).
      await page.waitForFunction(
        () => document.querySelector('select[name="garder"]')?.value === 'no-copy-marker',
        null,
        { timeout: 10_000 },
      );
    },
  );

  scenario(
    () => browser,
    'without an analysis the screen asks for one; a folder without duplicates says so',
    SEARCH,
    (home) => {
      writeFiles(join(home, 'Downloads'), { 'a.txt': 'un', 'b.txt': 'deux', 'vide-1.txt': '', 'vide-2.txt': '' });
    },
    async ({ page }) => {
      await openScreen(page, 'Doublons');
      await page.getByRole('heading', { name: "Analysez d'abord un emplacement" }).waitFor();
      assert.equal(await page.getByRole('button', { name: 'Chercher les doublons' }).isDisabled(), true);
      await page.getByRole('button', { name: 'Choisir un emplacement' }).click();
      await page.getByRole('heading', { level: 1, name: 'Ranger un dossier' }).waitFor();

      await analyse(page, 'Téléchargements');
      await openScreen(page, 'Doublons');
      assert.equal(await page.getByRole('heading', { name: "Analysez d'abord un emplacement" }).count(), 0);
      await page.getByRole('button', { name: 'Chercher les doublons' }).click();
      // Two empty files are not duplicates of each other.
      await page.getByRole('heading', { name: 'Aucun doublon trouvé' }).waitFor({ timeout: 30_000 });
      assert.equal(await page.locator('.figures').count(), 0);
      assert.equal(await page.getByRole('button', { name: 'Préparer la mise en quarantaine' }).count(), 0);
    },
  );

  // Enough files that the program is still comparing when the stop reaches it, even on an idle
  // machine (4,000 took it under a tenth of a second, sometimes less than the stop's way there;
  // 20,000 were once compared before the stop arrived on a loaded machine). Below the analysis's
  // limit of 50,000 items.
  const MANY = 40_000;
  scenario(
    () => browser,
    'stopping a search asks the program to stop, and neither a report nor the quarantine bar follows',
    SEARCH,
    (home) => {
      // Files of one size are all compared, each read and announced on its own: a search long
      // enough to be stopped.
      const files = {};
      for (let i = 1; i <= MANY; i += 1) {
        const content = Buffer.alloc(64, 7);
        content.writeUInt32LE(i, content.length - 4);
        files[`mesure-${String(i).padStart(5, '0')}.bin`] = content;
      }
      writeFiles(join(home, 'Desktop'), files);
    },
    async ({ page }) => {
      await analyse(page, 'Bureau');
      await openScreen(page, 'Doublons');
      // A stream of the program's events of its own tells when the comparing has begun.
      await page.evaluate(
        () =>
          new Promise((opened) => {
            const token = new URLSearchParams(location.hash.slice(1)).get('token');
            const events = new EventSource(`/events?token=${token}`);
            window.comparing = new Promise((begun) => {
              events.addEventListener('clarova://progress', (event) => {
                if (!JSON.parse(event.data).phase.startsWith('doublons')) return;
                events.close();
                begun();
              });
            });
            events.addEventListener('open', () => opened());
          }),
      );
      // The search is held until the stop was pressed, the stop until the program compares.
      const [searchAsked, searchGoes, stopAsked, stopGoes] = [signal(), signal(), signal(), signal()];
      const stops = [];
      await page.route('**/ipc/find_duplicates', async (route) => {
        searchAsked.give();
        await searchGoes.given;
        await route.continue();
      });
      await page.route('**/ipc/cancel_current', async (route) => {
        stops.push(route.request().postDataJSON());
        stopAsked.give();
        await stopGoes.given;
        await route.continue();
      });
      const answer = page.waitForResponse('**/ipc/find_duplicates');

      await page.getByRole('button', { name: 'Chercher les doublons' }).click();
      await searchAsked.given;
      await page.getByRole('button', { name: "Arrêter l'analyse" }).click();
      await stopAsked.given;
      searchGoes.give();
      await page.evaluate(() => window.comparing);
      stopGoes.give();

      const report = await (await answer).json();
      assert.equal(report.cancelled, true, 'the program stopped while comparing');
      await page.getByRole('button', { name: 'Chercher les doublons', disabled: false }).waitFor();
      assert.equal(stops.length, 1);
      assert.equal(await page.locator('.figures').count(), 0);
      assert.equal(await page.locator('.duplicate-row').count(), 0);
      assert.equal(await page.getByRole('button', { name: 'Préparer la mise en quarantaine' }).count(), 0);
      assert.equal(await page.getByRole('heading', { name: 'Aucun doublon trouvé' }).count(), 0);
    },
  );
});
