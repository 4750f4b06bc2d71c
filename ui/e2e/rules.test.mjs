// Browser tests of the rules screen and of folder watching against the program in served mode,
// on real folders of a temporary home. A rule added on the screen changes where the next
// analysis sends a file, checked on disk; editing, switching, moving, removing and resetting
// rules are checked in the list the program stores; profiles, export and import go through real
// files; a watched folder that changes raises the banner with its count. A scenario whose
// commands the program does not have yet (404 from /ipc/<command>) is skipped, naming them
// (under CI it fails instead).
import assert from 'node:assert/strict';
import { readFileSync, realpathSync, renameSync, symlinkSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe } from 'node:test';
import {
  analyse,
  ANALYSIS,
  callOk,
  CAN_RUN,
  listing,
  openScreen,
  reload,
  scenario,
  startBrowser,
  storing,
  writeFiles,
} from './harness.mjs';

const RULES = ['get_rules', 'save_rules', 'list_profiles'];
const TIDYING = [...ANALYSIS, 'execute_plan'];
const WATCHING = ['watched_paths', 'start_watch', 'stop_watch'];

let browser;

/** The list the program stores, as `get_rules` answers it. */
const stored = (program) => callOk(program, 'get_rules');

/** Waits until the stored list satisfies `check` (the switches and moves save in the background). */
async function storedWhen(program, check, what) {
  const deadline = Date.now() + 10_000;
  for (;;) {
    const rules = await stored(program);
    if (check(rules)) return rules;
    if (Date.now() > deadline)
      assert.fail(
        `the stored rules never showed ${what}: ${JSON.stringify(rules.map((r) => [r.name, r.priority, r.enabled]))}`,
      );
    await new Promise((r) => setTimeout(r, 100));
  }
}

/** The rules of the page's list, in the order shown: their names. */
async function shownNames(page) {
  return page.locator('#actives .rule-item .row-name').allTextContents();
}

/** A personal rule as the program stores it. */
function personal(id, name, priority, conditions, category) {
  return { id, name, enabled: true, priority, match_all: false, conditions, category, builtin: false };
}

/** Answers the page's own path dialog (served mode has no file chooser). */
async function typePath(page, title, path) {
  const dialog = page.getByRole('dialog', { name: title });
  await dialog.getByRole('textbox').fill(path);
  await dialog.getByRole('button', { name: 'Continuer' }).click();
  await dialog.waitFor({ state: 'detached' });
}

describe('rules screen and folder watching in served mode', () => {
  before(async () => {
    if (CAN_RUN) browser = await startBrowser();
  });
  after(async () => {
    await browser?.close();
  });

  scenario(
    () => browser,
    'a rule added on the screen sends the next analysis of x.dwg to Travail, on disk',
    [...RULES, ...TIDYING],
    (home) => writeFiles(join(home, 'Desktop'), { 'x.dwg': 'plan', 'notes.txt': 'notes' }),
    async ({ page, program, desktop }) => {
      // Without the rule the drawing has no category.
      await analyse(page, 'Bureau');
      await page.locator('.group', { hasText: 'À classer' }).getByRole('checkbox', { name: 'x.dwg' }).waitFor();
      await page.getByRole('button', { name: 'Annuler' }).click();
      await page.getByRole('heading', { level: 1, name: 'Ranger un dossier' }).waitFor();

      await openScreen(page, 'Règles');
      const builtins = await stored(program);
      assert.equal(builtins.length, 14);
      const form = page.locator('#ajouter');
      // A blank form is refused and stores nothing.
      await form.getByLabel('Nom de la règle').fill('Plans');
      await form.getByRole('button', { name: 'Ajouter la règle' }).click();
      await form.getByRole('alert').getByText('Indiquez un nom et au moins une extension.').waitFor();
      assert.deepEqual(await stored(program), builtins);

      await form.getByLabel('Extensions').fill('.DWG, skp');
      await form.getByLabel('Ranger dans la catégorie').selectOption({ label: 'Travail' });
      await form.getByRole('button', { name: 'Ajouter la règle' }).click();
      await page.getByRole('status').getByText('Règles enregistrées.').waitFor();
      assert.equal(await form.getByLabel('Nom de la règle').inputValue(), '');
      assert.equal(await form.getByRole('alert').count(), 0);

      // First in the list shown and in the list stored, whole.
      const first = page.locator('#actives .rule-item').first();
      await first.getByText('Plans', { exact: true }).waitFor();
      await first.getByText('Personnelle').waitFor();
      await first.getByText(/^Extension\s*:\s*DWG, skp$/).waitFor();
      const rules = await stored(program);
      assert.equal(rules.length, 15);
      assert.match(rules[0].id, /^perso-\d+$/);
      assert.deepEqual(
        rules[0],
        personal(rules[0].id, 'Plans', 5, [{ type: 'extension', values: ['DWG', 'skp'] }], 'travail'),
      );
      assert.deepEqual(rules.slice(1), builtins);

      await openScreen(page, 'Tableau de bord', 'Ranger un dossier');
      await analyse(page, 'Bureau');
      await page.locator('.group', { hasText: 'Travail' }).getByRole('checkbox', { name: 'x.dwg' }).waitFor();
      await page.getByRole('button', { name: /^Ranger \d+ éléments?$/ }).click();
      await page.getByRole('heading', { level: 1, name: "C'est rangé !" }).waitFor({ timeout: 60_000 });
      assert.deepEqual(listing(join(desktop, 'Travail')), ['x.dwg']);
      assert.equal(readFileSync(join(desktop, 'Travail', 'x.dwg'), 'utf8'), 'plan');
      assert.deepEqual(listing(join(desktop, 'Documents')), ['notes.txt']);
    },
  );

  scenario(
    () => browser,
    'switching, moving, editing, removing and resetting rules store the whole list',
    [...RULES, 'reset_rules', ...TIDYING],
    async (_home, program) => {
      const builtins = await stored(program);
      const plans = personal('perso-1', 'Plans', 5, [{ type: 'extension', values: ['dwg'] }], 'travail');
      const devis = personal('perso-2', 'Devis', 6, [{ type: 'name-contains', values: ['devis'] }], 'administratif');
      await callOk(program, 'save_rules', { rulesIn: [plans, devis, ...builtins] });
    },
    async ({ page, program }) => {
      await openScreen(page, 'Règles');
      const builtins = (await stored(program)).slice(2);
      const names = await shownNames(page);
      assert.deepEqual(names.slice(0, 4), ['Plans', 'Devis', "Captures d'écran", 'Documents administratifs']);
      await page
        .locator('#actives')
        .getByText(/^Nom contenant\s«\s?devis\s?»$/)
        .waitFor();

      // A switch stores the list with only that rule changed; both rules that share the id
      // "builtin-personnel" keep their own switch.
      await page.getByRole('switch', { name: 'Règle « Images » active' }).uncheck();
      await page.getByRole('switch', { name: 'Règle « Contacts, agenda et traces » active' }).uncheck();
      await storedWhen(program, (r) => r.filter((x) => !x.enabled).length === 2, 'two rules switched off');
      const afterSwitches = await stored(program);
      assert.deepEqual(
        afterSwitches.filter((r) => !r.enabled).map((r) => r.name),
        ['Images', 'Contacts, agenda et traces'],
      );
      assert.equal(afterSwitches.find((r) => r.name === 'Documents personnels').enabled, true);

      // Moving "Devis" up: the order shown is the order stored, priorities exchanged.
      await page.getByRole('button', { name: 'Monter « Devis »' }).click();
      const moved = await storedWhen(program, (r) => r[0].name === 'Devis', '"Devis" first');
      assert.deepEqual(
        moved.slice(0, 2).map((r) => [r.name, r.priority]),
        [
          ['Devis', 5],
          ['Plans', 6],
        ],
      );
      await page.locator('#actives .rule-item').first().getByText('Devis', { exact: true }).waitFor();
      assert.deepEqual((await shownNames(page)).slice(0, 2), ['Devis', 'Plans']);
      assert.equal(await page.getByRole('button', { name: 'Monter « Devis »' }).isDisabled(), true);

      // Editing "Plans": a bad value is refused in the editor and nothing is stored.
      const before = await stored(program);
      await page.getByRole('button', { name: 'Modifier la règle « Plans »' }).click();
      const editor = page.getByRole('form', { name: 'Modifier la règle' });
      await editor.getByLabel('Nom de la règle').fill('Plans lourds');
      await editor.getByLabel('toutes les conditions').check();
      await editor.getByRole('button', { name: '+ Ajouter une condition' }).click();
      await editor.getByLabel('Condition 2', { exact: true }).selectOption({ label: 'Plus ancien que (jours)' });
      await editor.getByLabel('Valeur de la condition 2').fill('trente');
      await editor.getByRole('button', { name: 'Enregistrer' }).click();
      await editor.getByRole('alert').getByText('Condition 2 : un nombre entier de jours est attendu.').waitFor();
      assert.deepEqual(await stored(program), before);

      await editor.getByLabel('Condition 2', { exact: true }).selectOption({ label: 'Plus grand que (Mo)' });
      await editor.getByLabel('Valeur de la condition 2').fill('2,5');
      await editor.getByRole('button', { name: '+ Ajouter une condition' }).click();
      await editor.getByLabel('Condition 3', { exact: true }).selectOption({ label: "Genre d'élément" });
      await editor.getByLabel('Valeur de la condition 3').selectOption({ label: 'fichier' });
      await editor.getByLabel('Ranger dans la catégorie').selectOption({ label: 'Développement et code' });
      await editor.getByRole('button', { name: 'Enregistrer' }).click();
      await page.getByRole('status').getByText('Règles enregistrées.').waitFor();
      const edited = await stored(program);
      assert.deepEqual(edited[1], {
        id: 'perso-1',
        name: 'Plans lourds',
        enabled: true,
        priority: 6,
        match_all: true,
        conditions: [
          { type: 'extension', values: ['dwg'] },
          { type: 'larger-than-bytes', bytes: 2_621_440 },
          { type: 'kind-is', kind: 'file' },
        ],
        category: 'code',
        builtin: false,
      });
      assert.deepEqual(
        edited.filter((_, i) => i !== 1),
        before.filter((_, i) => i !== 1),
      );
      await page
        .locator('#actives')
        .getByText(/dwg et Plus de 3 Mo et .*fichier/)
        .waitFor();

      // Removing asks first; a built-in rule cannot be removed, only switched off.
      assert.equal(await page.getByRole('button', { name: 'Retirer la règle « Images »' }).count(), 0);
      await page.getByRole('button', { name: 'Retirer la règle « Devis »' }).click();
      const question = page.getByRole('dialog', { name: 'Retirer cette règle ?' });
      await question.getByRole('button', { name: 'Annuler' }).click();
      await question.waitFor({ state: 'detached' });
      assert.equal((await stored(program))[0].name, 'Devis');
      await page.getByRole('button', { name: 'Retirer la règle « Devis »' }).click();
      await question.getByRole('button', { name: 'Retirer', exact: true }).click();
      await page.getByRole('status').getByText('Règle retirée.').waitFor();
      assert.deepEqual(
        (await stored(program)).map((r) => r.name),
        ['Plans lourds', ...before.slice(2).map((r) => r.name)],
      );

      // Resetting asks first, then brings back the built-in rules alone, all switched on.
      await page.getByRole('button', { name: "Rétablir les règles d'origine" }).click();
      const reset = page.getByRole('dialog', { name: "Revenir aux règles d'origine ?" });
      await reset.getByRole('button', { name: "Rétablir les règles d'origine" }).click();
      await page.getByRole('status').getByText("Règles d'origine rétablies.").waitFor();
      assert.deepEqual(
        await stored(program),
        builtins.map((r) => ({ ...r, enabled: true })),
      );
      assert.equal(await page.locator('#actives').getByText('Personnelle').count(), 0);
      assert.equal(await page.locator('#actives .rule-item').count(), 14);
    },
  );

  scenario(
    () => browser,
    'profiles, and export and import through files: a file that does not read as rules changes nothing',
    [...RULES, 'apply_profile', 'export_rules', 'import_rules', ...TIDYING],
    async (_home, program) => {
      const builtins = await stored(program);
      const travail = personal('perso-1', 'Plans', 5, [{ type: 'extension', values: ['dwg'] }], 'travail');
      await callOk(program, 'save_rules', { rulesIn: [travail, ...builtins] });
    },
    async ({ page, program, home }) => {
      await openScreen(page, 'Règles');
      const tile = (name) => page.locator('.profile-tile').filter({ has: page.getByRole('heading', { name }) });
      // The original rules are the full profile's.
      await tile(/^Rangement complet/)
        .getByText('En vigueur')
        .waitFor();
      assert.equal(await page.getByText('En vigueur').count(), 1);

      // Applying asks first, counting what it switches off; "Annuler" changes nothing.
      await page.getByRole('button', { name: 'Appliquer — Photos' }).click();
      let question = page.getByRole('dialog', { name: 'Appliquer le profil « Photos » ?' });
      await question.getByText(/13 règles actives seront désactivées\. Dont 1 règle que vous avez créée\./).waitFor();
      await question.getByRole('button', { name: 'Annuler' }).click();
      await question.waitFor({ state: 'detached' });
      assert.equal((await stored(program)).filter((r) => r.enabled).length, 15, 'nothing applied yet');

      await page.getByRole('button', { name: 'Appliquer — Photos' }).click();
      question = page.getByRole('dialog', { name: 'Appliquer le profil « Photos » ?' });
      await question.getByRole('button', { name: 'Appliquer' }).click();
      await page
        .getByRole('status')
        .getByText(/^Profil\s«\s?Photos\s?»\sappliqué/)
        .waitFor();
      const photos = await stored(program);
      assert.deepEqual(
        photos
          .filter((r) => r.enabled)
          .map((r) => r.category)
          .sort(),
        ['captures', 'images'],
      );
      assert.equal(photos[0].enabled, false, 'the personal Travail rule is switched off too');
      assert.equal(await page.getByRole('switch', { name: 'Règle « Images » active' }).isChecked(), true);
      assert.equal(await page.getByRole('switch', { name: 'Règle « Plans » active' }).isChecked(), false);
      await tile(/^Photos/)
        .getByText('En vigueur')
        .waitFor();
      assert.equal(
        await tile(/^Rangement complet/)
          .getByText('En vigueur')
          .count(),
        0,
      );

      // Export to a new file, named in the page's own dialog.
      const file = join(home, 'Documents', 'regles.json');
      await page.getByRole('button', { name: 'Exporter…' }).click();
      // The export is offered in Documents.
      const offered = page.getByRole('dialog', { name: 'Exporter…' }).getByRole('textbox');
      await offered.waitFor();
      assert.equal(await offered.inputValue(), join(home, 'Documents', 'regles-clarova.json'));
      await typePath(page, 'Exporter…', file);
      await page.getByRole('status').getByText('Règles exportées.').waitFor();
      const exported = readFileSync(file, 'utf8');
      assert.deepEqual(JSON.parse(exported), photos);

      // A second export to the same name is refused and the file stays as it was.
      await page.getByRole('button', { name: 'Exporter…' }).click();
      await typePath(page, 'Exporter…', file);
      await page
        .getByRole('alert')
        .getByText(/regles\.json/)
        .waitFor();
      assert.equal(readFileSync(file, 'utf8'), exported);

      // A file that is not a rule list: refused, the stored list and the page unchanged.
      const bad = join(home, 'Documents', 'pas-des-regles.json');
      writeFileSync(bad, '{"rules": "non"}');
      const shownBefore = await shownNames(page);
      await page.getByRole('button', { name: 'Importer…' }).click();
      await typePath(page, 'Importer…', bad);
      await page
        .getByRole('alert')
        .getByText(/illisible/)
        .waitFor();
      assert.deepEqual(await stored(program), photos);
      assert.deepEqual(await shownNames(page), shownBefore);

      // A whole file replaces the list.
      const good = join(home, 'Documents', 'mes-regles.json');
      const mine = [personal('perso-9', 'Maquettes', 5, [{ type: 'extension', values: ['skp'] }], 'travail')];
      writeFileSync(good, JSON.stringify(mine));
      await page.getByRole('button', { name: 'Importer…' }).click();
      await typePath(page, 'Importer…', good);
      await page
        .getByRole('status')
        .getByText(/^Règles importées/)
        .waitFor();
      assert.deepEqual(await stored(program), mine);
      assert.deepEqual(await shownNames(page), ['Maquettes']);

      // Closing the dialog imports nothing.
      await page.getByRole('button', { name: 'Importer…' }).click();
      const dialog = page.getByRole('dialog', { name: 'Importer…' });
      await dialog.getByRole('button', { name: 'Annuler' }).click();
      await dialog.waitFor({ state: 'detached' });
      assert.deepEqual(await stored(program), mine);
    },
  );

  scenario(
    () => browser,
    'a location reached through a link keeps its watch switch on after the page starts again',
    WATCHING,
    (home) => {
      // The Desktop is a link to a folder elsewhere, as a synchronised or moved Desktop is.
      renameSync(join(home, 'Desktop'), join(home, 'Bureau ailleurs'));
      symlinkSync(join(home, 'Bureau ailleurs'), join(home, 'Desktop'));
    },
    async ({ page, program, home }) => {
      await openScreen(page, 'Réglages');
      const card = page.locator('#surveillance');
      await storing(page, 'surveillance_cles', () => card.getByRole('switch', { name: 'Bureau' }).check());
      assert.deepEqual(await callOk(program, 'watched_paths'), [realpathSync(join(home, 'Bureau ailleurs'))]);

      await reload(page);
      await openScreen(page, 'Réglages');
      await card.getByRole('switch', { name: 'Bureau', checked: true, disabled: false }).waitFor();
      await card.getByRole('switch', { name: 'Bureau' }).uncheck();
      await page.getByRole('status').getByText('Surveillance arrêtée.').waitFor();
      assert.deepEqual(await callOk(program, 'watched_paths'), [], 'the watch is stopped by the key it was given');
    },
  );

  scenario(
    () => browser,
    'the built-in rules speak the language of the page and stay stored under their French names, even after a reset',
    [...RULES, 'reset_rules'],
    () => undefined,
    async ({ page, program }) => {
      const languages = page.locator('.sidebar-foot');
      await openScreen(page, 'Règles');
      await languages.getByRole('button', { name: 'EN' }).click();
      const list = page.locator('#actives');
      const row = (name) => list.locator('.rule-item').filter({ has: page.locator('.row-name', { hasText: name }) });
      await row('Screenshots')
        .getByText(/^Name containing “capture d ecran”, “capture decran”/)
        .waitFor();
      await row('Build files')
        .getByText('Name: Makefile, Dockerfile, CMakeLists.txt, Justfile', { exact: true })
        .waitFor();
      assert.equal(await list.getByText("Captures d'écran").count(), 0);

      await page.getByRole('button', { name: 'Restore the original rules' }).click();
      await page.getByRole('dialog').getByRole('button', { name: 'Restore the original rules' }).click();
      await page
        .getByRole('status')
        .getByText(/original rules/i)
        .waitFor();
      await row('Screenshots').waitFor();
      assert.equal((await shownNames(page)).filter((n) => n === 'Contacts, calendars and tracks').length, 1);

      const names = (await stored(program)).map((r) => r.name);
      assert.ok(names.includes("Captures d'écran") && names.includes('Fichiers de construction'), names.join(', '));
      assert.ok(!names.includes('Screenshots'));

      await languages.getByRole('button', { name: 'ES' }).click();
      await row('Capturas de pantalla')
        .getByText(/^Nombre que contiene «capture d ecran»/)
        .waitFor();
      await row('Archivos de compilación')
        .getByText('Nombre: Makefile, Dockerfile, CMakeLists.txt, Justfile')
        .waitFor();
    },
  );

  scenario(
    () => browser,
    'a watched location that changes raises the banner with its count, and its analysis is one click away',
    [...WATCHING, ...TIDYING],
    () => undefined,
    async ({ page, program, desktop }) => {
      await openScreen(page, 'Réglages');
      const card = page.locator('#surveillance');
      const bureau = card.getByRole('switch', { name: 'Bureau' });
      assert.equal(await bureau.isChecked(), false);
      await bureau.check();
      await page.getByRole('status').getByText('Surveillance activée.').waitFor();
      assert.deepEqual(await callOk(program, 'watched_paths'), [realpathSync(desktop)]);
      assert.equal(await card.getByRole('switch', { name: 'Téléchargements' }).isChecked(), false);

      writeFiles(desktop, { 'a.pdf': 'a', 'b.pdf': 'b', 'c.txt': 'c' });
      const banner = page.locator('.banner', { has: page.getByRole('heading', { name: 'Desktop a changé' }) });
      await banner.waitFor({ timeout: 30_000 });
      await banner.getByText("3 éléments ajoutés ou modifiés. Rien n'a été déplacé.").waitFor();
      await banner.getByRole('button', { name: 'Plus tard' }).click();
      await banner.waitFor({ state: 'detached' });

      writeFiles(desktop, { 'd.txt': 'd' });
      await banner.getByText("1 élément ajouté ou modifié. Rien n'a été déplacé.").waitFor({ timeout: 30_000 });
      await banner.getByRole('button', { name: 'Analyser maintenant' }).click();
      await page.getByRole('heading', { level: 1, name: '4 éléments à ranger' }).waitFor();
      await banner.waitFor({ state: 'detached' });
      assert.deepEqual(listing(desktop), ['a.pdf', 'b.pdf', 'c.txt', 'd.txt'], 'watching moves nothing');
      await page.getByRole('button', { name: 'Annuler' }).click();

      // Back on the screen, the switch shows the watch once the program has said what it
      // watches (disabled until then), and only then can it be turned off.
      await openScreen(page, 'Réglages');
      await card.getByRole('switch', { name: 'Bureau', checked: true, disabled: false }).waitFor();
      await card.getByRole('switch', { name: 'Bureau' }).uncheck();
      await page.getByRole('status').getByText('Surveillance arrêtée.').waitFor();
      assert.deepEqual(await callOk(program, 'watched_paths'), []);
      assert.equal(await card.getByRole('switch', { name: 'Bureau' }).isChecked(), false);
    },
  );
});
