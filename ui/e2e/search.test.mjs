// Browser tests of the search screen against the program in served mode, on real folders of a
// temporary home: results streamed while the search walks, a batch rename with numbering and
// its undo, a single rename that keeps a compound extension, a send to a favourite and its undo,
// and the creation of a folder. Each scenario checks the disk, names and contents, not only the
// page. A scenario whose commands the program does not have yet (404 from /ipc/<command>) is
// skipped, naming them; under CI it fails instead.
import assert from 'node:assert/strict';
import { readFileSync, realpathSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe } from 'node:test';
import { callOk, CAN_RUN, listing, scenario, signal, startBrowser, writeFiles } from './harness.mjs';

const SEARCH = ['search_files', 'cancel_search'];
const RENAME = [
  ...SEARCH,
  'rename_preview',
  'rename_explicit_preview',
  'rename_plan',
  'execute_plan',
  'undo_operation',
];
const SEND = [...SEARCH, 'send_to_favorite_plan', 'execute_plan', 'undo_operation'];
const CREATE = [...SEARCH, 'create_check', 'create_item', 'undo_operation'];

const contents = (folder) =>
  Object.fromEntries(listing(folder).map((name) => [name, readFileSync(join(folder, name), 'utf8')]));

/** Every scenario of this file starts on the search screen. */
const ON_SEARCH = { screen: 'Rechercher' };

let browser;

const searchBox = (page) => page.getByRole('searchbox', { name: 'Rechercher par nom' });
const rows = (page) => page.locator('.hit-list .hit-row');
const rowNames = (page) => page.locator('.hit-list .hit-name').allTextContents();
const statusLine = (page) => page.locator('.search-status');
const actionBanner = (page) => page.locator('.action-banner');

describe('search screen in served mode', () => {
  before(async () => {
    if (CAN_RUN) browser = await startBrowser();
  });
  after(async () => {
    await browser?.close();
  });

  scenario(
    () => browser,
    'results arrive while the search walks, then come sorted, 100 at a time',
    SEARCH,
    (home) => {
      const files = {};
      for (let n = 1; n <= 450; n += 1) files[`note ${n}.txt`] = `${n}`;
      writeFiles(join(home, 'Desktop', 'corpus'), files);
      writeFiles(join(home, 'Downloads'), { 'autre.pdf': 'x' });
    },
    async ({ page }) => {
      await page.getByText('Tapez un nom ou choisissez un filtre').waitFor();
      // The answer of the search is held back until the streamed batches have been seen.
      const [held, released] = [signal(), signal()];
      const queries = [];
      await page.route('**/ipc/search_files', async (route) => {
        queries.push(route.request().postDataJSON());
        const response = await route.fetch();
        held.give();
        await released.given;
        await route.fulfill({ response });
      });

      // Typed key by key, well within the pause between two keys: one query in the end.
      await searchBox(page).pressSequentially('note', { delay: 30 });
      await held.given;
      await statusLine(page)
        .getByText(/^Recherche… \d[\d\s]* éléments? parcourus?$/)
        .waitFor();
      await statusLine(page).getByRole('button', { name: 'Arrêter' }).waitFor();
      await page.waitForFunction(() => document.querySelectorAll('.hit-list .hit-row').length > 0);
      assert.equal(queries.length, 1, 'one query for the whole typing');
      assert.equal(queries[0].query.text, 'note');
      assert.equal(queries[0].query.max_results, 2000);
      assert.ok(
        queries[0].query.roots.some((root) => root.endsWith('/Desktop')),
        JSON.stringify(queries[0].query.roots),
      );
      // Streamed rows show in the order of the walk, at most 100 of them.
      assert.ok((await rows(page).count()) <= 100);

      released.give();
      await statusLine(page)
        .getByText(/^450 résultats · \S+ éléments parcourus en .+$/)
        .waitFor();
      assert.equal(await rows(page).count(), 100);
      assert.deepEqual((await rowNames(page)).slice(0, 4), ['note 1.txt', 'note 2.txt', 'note 3.txt', 'note 4.txt']);
      await page.getByRole('button', { name: 'Afficher plus de résultats' }).click();
      assert.equal(await rows(page).count(), 200);
      assert.equal((await rowNames(page))[199], 'note 200.txt');

      // Selecting the shown rows, then emptying the box: no query, the list and selection go.
      await page.getByRole('button', { name: 'Tout sélectionner' }).click();
      await page.getByText('200 éléments sélectionnés').waitFor();
      await searchBox(page).press('Escape');
      await page.getByText('Tapez un nom ou choisissez un filtre').waitFor();
      assert.equal(await rows(page).count(), 0);
      assert.equal(await page.locator('.selection-bar').count(), 0);
      assert.equal(queries.length, 1);

      // A filter alone is a search: the extension filter finds the one PDF.
      await page.getByRole('button', { name: 'Filtres' }).click();
      await page.getByRole('textbox', { name: 'Extensions' }).fill('.PDF');
      await statusLine(page)
        .getByText(/^1 résultat · /)
        .waitFor();
      assert.deepEqual(await rowNames(page), ['autre.pdf']);
    },
    ON_SEARCH,
  );

  scenario(
    () => browser,
    'a batch rename with numbering from the results, then its undo from the banner',
    RENAME,
    (home) => {
      writeFiles(join(home, 'Desktop', 'Vacances'), {
        'été plage.jpg': 'plage',
        'été montagne.jpg': 'montagne',
        'été ville.jpg': 'ville',
      });
    },
    async ({ page, desktop }) => {
      const folder = join(desktop, 'Vacances');
      const before = contents(folder);
      await searchBox(page).fill('été');
      await statusLine(page)
        .getByText(/^3 résultats · /)
        .waitFor();
      assert.deepEqual(await rowNames(page), ['été montagne.jpg', 'été plage.jpg', 'été ville.jpg']);

      await page.getByRole('button', { name: 'Tout sélectionner' }).click();
      await page.getByText('3 éléments sélectionnés').waitFor();
      await page.getByRole('button', { name: 'Renommer la sélection…' }).click();
      const panel = page.getByRole('dialog', { name: 'Renommer plusieurs éléments' });
      await panel.waitFor();
      await panel.getByRole('checkbox', { name: 'Numéroter' }).check();
      await panel.getByRole('spinbutton', { name: 'Nombre de chiffres' }).fill('3');
      await panel.getByRole('combobox', { name: 'Place du numéro' }).selectOption('debut');
      await panel.getByRole('textbox', { name: 'Séparateur' }).fill(' - ');
      await panel.getByRole('cell', { name: '001 - été montagne.jpg' }).waitFor();
      await panel.getByRole('cell', { name: '003 - été ville.jpg' }).waitFor();
      await panel.getByText('3 renommages prêts').waitFor();
      assert.deepEqual(contents(folder), before, 'nothing is renamed before the confirmation');

      await panel.getByRole('button', { name: 'Renommer 3 éléments' }).click();
      await actionBanner(page).getByText('3 éléments renommés. Les anciens noms peuvent être rétablis.').waitFor();
      assert.equal(await page.getByRole('dialog').count(), 0);
      assert.deepEqual(contents(folder), {
        '001 - été montagne.jpg': 'montagne',
        '002 - été plage.jpg': 'plage',
        '003 - été ville.jpg': 'ville',
      });
      // The search ran again and shows the new names.
      await page.locator('.hit-list .hit-name', { hasText: '001 - été montagne.jpg' }).waitFor();

      await actionBanner(page).getByRole('button', { name: 'Tout remettre comme avant' }).click();
      await page.locator('.banner-success[role="status"]', { hasText: '3 noms rétablis.' }).waitFor();
      assert.deepEqual(contents(folder), before);
      await page.locator('.hit-list .hit-name', { hasText: 'été plage.jpg' }).first().waitFor();
      assert.deepEqual(await rowNames(page), ['été montagne.jpg', 'été plage.jpg', 'été ville.jpg']);
    },
    ON_SEARCH,
  );

  scenario(
    () => browser,
    'one item: the compound extension stays fixed, Escape closes, Enter renames',
    RENAME,
    (home) => {
      writeFiles(join(home, 'Desktop'), { 'archive.tar.gz': 'données' });
    },
    async ({ page, desktop }) => {
      await searchBox(page).fill('archive');
      await statusLine(page)
        .getByText(/^1 résultat · /)
        .waitFor();
      await page.getByRole('button', { name: 'Renommer… — archive.tar.gz' }).click();
      const panel = page.getByRole('dialog', { name: 'Renommer' });
      const name = panel.getByRole('textbox', { name: 'Nouveau nom' });
      await name.waitFor();
      assert.equal(await name.inputValue(), 'archive');
      assert.equal(await panel.locator('[data-extension]').textContent(), '.tar.gz');
      // The field has the focus with its whole text selected: typing replaces it.
      assert.deepEqual(
        await name.evaluate((input) => [document.activeElement === input, input.selectionStart, input.selectionEnd]),
        [true, 0, 7],
      );
      await page.keyboard.type('sauvegarde');
      await panel.getByRole('cell', { name: 'sauvegarde.tar.gz' }).waitFor();
      await page.keyboard.press('Escape');
      await panel.waitFor({ state: 'detached' });
      assert.deepEqual(listing(desktop), ['archive.tar.gz']);

      await page.locator('.hit-row').dblclick();
      await name.waitFor();
      await name.fill('sauvegarde');
      await panel.getByRole('cell', { name: 'sauvegarde.tar.gz' }).waitFor();
      await panel.getByText('1 renommage prêt').waitFor();
      await name.press('Enter');
      await actionBanner(page).getByText("1 élément renommé. L'ancien nom peut être rétabli.").waitFor();
      assert.deepEqual(listing(desktop), ['sauvegarde.tar.gz']);
      assert.equal(readFileSync(join(desktop, 'sauvegarde.tar.gz'), 'utf8'), 'données');
    },
    ON_SEARCH,
  );

  scenario(
    () => browser,
    'send two results to a favourite, a taken name kept apart, then undo from the banner',
    SEND,
    async (home, program) => {
      writeFiles(join(home, 'Desktop'), { 'facture mars.pdf': 'mars', 'facture avril.pdf': 'avril' });
      writeFiles(join(home, 'Factures'), { 'facture mars.pdf': 'ancienne' });
      const favourite = realpathSync(join(home, 'Factures'));
      await callOk(program, 'set_setting', {
        key: 'favoris',
        value: JSON.stringify([{ path: favourite, label: 'Factures' }]),
      });
    },
    async ({ page, home, desktop }) => {
      const factures = join(home, 'Factures');
      await searchBox(page).fill('facture');
      // Everywhere is the tracked locations and the favourite: three results.
      await statusLine(page)
        .getByText(/^3 résultats · /)
        .waitFor();
      for (const name of ['facture mars.pdf', 'facture avril.pdf']) {
        await page
          .locator(`.hit-row[data-path="${join(desktop, name)}"]`)
          .getByRole('checkbox')
          .check();
      }
      await page.getByText('2 éléments sélectionnés').waitFor();
      await page.getByRole('combobox', { name: 'Envoyer vers…' }).selectOption({ label: '★ Factures' });

      const panel = page.getByRole('dialog', { name: 'Envoyer 2 éléments vers ★ Factures' });
      await panel.waitFor();
      await panel.getByText('★ Factures/facture mars (2).pdf').waitFor();
      await panel.getByText('renommé « facture mars (2).pdf » (nom déjà pris)').waitFor();
      await panel.getByText('★ Factures/facture avril.pdf').waitFor();
      assert.deepEqual(listing(factures), ['facture mars.pdf'], 'nothing moves before the confirmation');

      await panel.getByRole('button', { name: 'Envoyer maintenant' }).click();
      await actionBanner(page).getByText('2 éléments envoyés vers Factures', { exact: true }).waitFor();
      assert.deepEqual(contents(factures), {
        'facture avril.pdf': 'avril',
        'facture mars (2).pdf': 'mars',
        'facture mars.pdf': 'ancienne',
      });
      assert.deepEqual(listing(desktop), []);
      // The search ran again: the three results now all lie in the favourite.
      await page.locator(`.hit-row[data-path="${join(realpathSync(factures), 'facture mars (2).pdf')}"]`).waitFor();

      await actionBanner(page).getByRole('button', { name: 'Tout remettre comme avant' }).click();
      await page.locator('.banner-success[role="status"]', { hasText: '2 éléments remis à leur place.' }).waitFor();
      assert.deepEqual(contents(desktop), { 'facture avril.pdf': 'avril', 'facture mars.pdf': 'mars' });
      assert.deepEqual(contents(factures), { 'facture mars.pdf': 'ancienne' });
    },
    ON_SEARCH,
  );

  scenario(
    () => browser,
    'create a folder from the creation panel; a taken name is refused without asking the program to create it',
    CREATE,
    (home) => {
      writeFiles(join(home, 'Desktop'), { 'existant.txt': 'là' });
    },
    async ({ page, desktop }) => {
      const creations = [];
      page.on('request', (request) => {
        if (request.url().endsWith('/ipc/create_item')) creations.push(request.postDataJSON());
      });
      await page.getByRole('button', { name: 'Nouveau…' }).click();
      const panel = page.getByRole('dialog', { name: 'Créer' });
      await panel.waitFor();
      const create = panel.getByRole('button', { name: 'Créer', exact: true });
      // Searching everywhere names no folder: one must be chosen first.
      const line = panel.locator('[data-check]');
      await line.getByText("Choisissez d'abord un dossier.").waitFor();
      assert.equal(await create.isDisabled(), true);
      const name = panel.getByRole('textbox', { name: 'Nom' });
      assert.equal(await name.inputValue(), 'Nouveau dossier');

      await panel.getByRole('combobox', { name: 'Dans le dossier' }).selectOption(desktop);
      await line.getByText(`Sera créé : ${desktop}/Nouveau dossier`).waitFor();

      await name.fill('existant.txt');
      await line.getByText('Un élément porte déjà ce nom ici : rien ne sera écrasé.').waitFor();
      assert.equal(await create.isDisabled(), true);
      await name.press('Enter');

      await panel.getByRole('radio', { name: 'Fichier vide' }).check();
      assert.equal(await name.inputValue(), 'Nouveau fichier.txt');
      await panel.getByRole('radio', { name: 'Dossier' }).check();
      await name.fill('Projets 2025');
      await line.getByText(`Sera créé : ${desktop}/Projets 2025`).waitFor();
      await create.click();
      await actionBanner(page).getByText('« Projets 2025 » a été créé.').waitFor();
      assert.deepEqual(creations, [{ parent: desktop, name: 'Projets 2025', kind: 'directory' }]);
      assert.ok(statSync(join(desktop, 'Projets 2025')).isDirectory());
      assert.equal(readFileSync(join(desktop, 'existant.txt'), 'utf8'), 'là');

      await actionBanner(page).getByRole('button', { name: 'Tout remettre comme avant' }).click();
      await page.locator('.banner-success[role="status"]', { hasText: '1 élément créé a été retiré.' }).waitFor();
      assert.deepEqual(listing(desktop), ['existant.txt']);
    },
    ON_SEARCH,
  );

  scenario(
    () => browser,
    'a rename or a creation the program refuses stays in its panel with the reason, and the disk is unchanged',
    [...RENAME, ...CREATE],
    (home) => {
      writeFiles(join(home, 'Desktop'), { 'rapport.txt': 'texte' });
    },
    async ({ page, desktop }) => {
      const refusal = (path) => ({
        code: 'moteur.permissionDenied',
        detail: path,
        text: `Accès refusé par le système : ${path}`,
      });
      const refuse = (command, path) =>
        page.route(`**/ipc/${command}`, (route) =>
          route.fulfill({ status: 422, contentType: 'application/json', body: JSON.stringify(refusal(path)) }),
        );
      const executions = [];
      page.on('request', (request) => {
        if (request.url().endsWith('/ipc/execute_plan')) executions.push(request.url());
      });
      const errorBanner = page.locator('.banner-danger');

      // The rename plan is refused: nothing runs, the panel stays with the reason.
      await refuse('rename_plan', join(desktop, 'rapport.txt'));
      await searchBox(page).fill('rapport');
      await statusLine(page)
        .getByText(/^1 résultat · /)
        .waitFor();
      await page.getByRole('button', { name: 'Renommer… — rapport.txt' }).click();
      const renamePanel = page.getByRole('dialog', { name: 'Renommer' });
      const name = renamePanel.getByRole('textbox', { name: 'Nouveau nom' });
      await name.fill('bilan');
      await renamePanel.getByText('1 renommage prêt').waitFor();
      await name.press('Enter');
      await renamePanel
        .locator('.tone-danger[role="alert"]')
        .getByText(`Accès refusé par le système : ${join(desktop, 'rapport.txt')}`)
        .waitFor();
      assert.equal(await renamePanel.isVisible(), true);
      assert.equal(await errorBanner.count(), 0);
      assert.equal(await actionBanner(page).count(), 0);
      assert.deepEqual(executions, []);
      assert.deepEqual(contents(desktop), { 'rapport.txt': 'texte' });
      await page.keyboard.press('Escape');
      await renamePanel.waitFor({ state: 'detached' });

      // The creation is refused: the panel stays with the reason until the name is checked again.
      await refuse('create_item', desktop);
      await page.getByRole('button', { name: 'Nouveau…' }).click();
      const createPanel = page.getByRole('dialog', { name: 'Créer' });
      const line = createPanel.locator('[data-check]');
      await createPanel.getByRole('combobox', { name: 'Dans le dossier' }).selectOption(desktop);
      await createPanel.getByRole('textbox', { name: 'Nom' }).fill('Projets');
      await line.getByText(`Sera créé : ${desktop}/Projets`).waitFor();
      await createPanel.getByRole('button', { name: 'Créer', exact: true }).click();
      const reason = createPanel.locator('.tone-danger[role="alert"]');
      await reason.getByText(`Accès refusé par le système : ${desktop}`).waitFor();
      assert.equal(await createPanel.isVisible(), true);
      assert.equal(await createPanel.getByRole('button', { name: 'Créer', exact: true }).isDisabled(), false);
      assert.equal(await errorBanner.count(), 0);
      assert.equal(await actionBanner(page).count(), 0);
      assert.deepEqual(listing(desktop), ['rapport.txt']);
      await createPanel.getByRole('textbox', { name: 'Nom' }).fill('Projets 2');
      await line.getByText(`Sera créé : ${desktop}/Projets 2`).waitFor();
      await reason.waitFor({ state: 'detached' });
      assert.deepEqual(listing(desktop), ['rapport.txt']);
    },
    ON_SEARCH,
  );
});
