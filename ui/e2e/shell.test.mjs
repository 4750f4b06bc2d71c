// Browser tests of the interface shell against the real program in served mode: first start
// and onboarding, language, tracked locations, collision policy and theme, and the About screen.
// Each test starts its own program with an empty temporary home, so each one is a first start.
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe } from 'node:test';
import { CAN_RUN, browserTest, openPage, reload, startBrowser, startProgram, storing } from './harness.mjs';

/** A scenario; without the program or the browser it is skipped saying why (fails under CI). */
const scenario = browserTest;

/** Waits until the page shows the given theme (a preference change is seen asynchronously). */
function themeBecomes(page, theme) {
  return page.waitForFunction((t) => document.documentElement.dataset.theme === t, theme, { timeout: 5000 });
}

/** Starts a program, opens the page and leaves the onboarding, for tests about later screens. */
async function startedAndOnboarded(browser) {
  const program = await startProgram();
  const opened = await openPage(browser, program);
  await storing(opened.page, 'accueil_vu', () => opened.page.getByRole('button', { name: 'Commencer' }).click());
  return { program, ...opened };
}

describe('interface shell in served mode', () => {
  let browser;
  before(async () => {
    if (CAN_RUN) browser = await startBrowser();
  });
  after(async () => {
    await browser?.close();
  });

  scenario('an address naming a folder opens its preview, and only once', async () => {
    const program = await startProgram();
    try {
      const folder = join(program.home, 'Mes dossiers', 'été & co');
      mkdirSync(folder, { recursive: true });
      writeFileSync(join(folder, 'lecture.pdf'), 'lecture');
      writeFileSync(join(folder, 'photo.jpg'), 'photo');
      const url = `${program.url}&dossier=${encodeURIComponent(folder)}`;
      const { page, problems } = await openPage(browser, { ...program, url });
      await page.getByRole('heading', { level: 1, name: '2 éléments à ranger' }).waitFor();
      await page.getByText('été & co', { exact: false }).first().waitFor();
      // The token stays; the folder is left out, so that reloading does not analyse it again.
      assert.ok(page.url().includes(`#token=${program.token}`), page.url());
      assert.ok(!page.url().includes('dossier='), page.url());
      await reload(page);
      await page.getByRole('heading', { level: 1, name: 'Un Bureau net, sans jamais risquer un fichier' }).waitFor();
      assert.deepEqual(problems, []);
    } finally {
      await program.stop();
    }
  });

  scenario('watching in the background puts the autostart entry in the session, and takes it out', async () => {
    const { program, page, problems } = await startedAndOnboarded(browser);
    try {
      const entry = join(program.env.XDG_CONFIG_HOME, 'autostart', 'fr.zev-software.clarova.desktop');
      await page
        .getByRole('navigation', { name: 'Navigation principale' })
        .getByRole('button', { name: 'Réglages', exact: true })
        .click();
      const background = page.getByRole('switch', { name: 'Surveiller en arrière-plan' });
      await background.check();
      await page.getByText("ZEV Clarova surveillera vos dossiers dès l'ouverture de votre session.").waitFor();
      assert.ok(existsSync(entry), 'no autostart entry');
      assert.match(readFileSync(entry, 'utf8'), /^Exec=".*\/zev-clarova" --background$/m);
      await background.uncheck();
      await page.getByText('ZEV Clarova ne démarrera plus avec votre session.').waitFor();
      assert.ok(!existsSync(entry), 'the autostart entry is still there');
      assert.deepEqual(problems, []);
    } finally {
      await program.stop();
    }
  });

  scenario('a first start shows the onboarding once, then the dashboard', async () => {
    const program = await startProgram();
    try {
      const { page, problems } = await openPage(browser, program);
      await page.getByRole('heading', { name: 'Un Bureau net, sans jamais risquer un fichier' }).waitFor();
      assert.equal(await page.locator('.promise').count(), 4);
      await page.getByText('Aucun compte, aucune inscription, aucun traçage.').waitFor();

      // Every screen is in the navigation, in its group's order.
      const nav = page.getByRole('navigation', { name: 'Navigation principale' });
      const entries = await nav
        .getByRole('button')
        .evaluateAll((buttons) => buttons.map((b) => b.lastChild.textContent));
      assert.deepEqual(entries, [
        'Tableau de bord',
        'Rechercher',
        'Emplacements',
        'Règles',
        'Doublons',
        'Historique',
        'Réglages',
        'À propos',
      ]);

      await storing(page, 'accueil_vu', () => page.getByRole('button', { name: 'Commencer' }).click());
      await page.getByRole('heading', { level: 1, name: 'Ranger un dossier' }).waitFor();
      assert.equal(await nav.getByRole('button', { name: 'Tableau de bord' }).getAttribute('aria-current'), 'page');

      // The onboarding was stored as seen: the next start lands on the main screen directly.
      await reload(page);
      await page.getByRole('heading', { level: 1, name: 'Ranger un dossier' }).waitFor();
      assert.equal(await page.locator('.onboarding').count(), 0);
      assert.deepEqual(problems, []);
      await page.close();
    } finally {
      await program.stop();
    }
  });

  scenario('the language buttons translate the interface and the choice survives a restart', async () => {
    const { program, page, problems } = await startedAndOnboarded(browser);
    try {
      const languages = page.getByRole('group', { name: 'Langue' });
      await storing(page, 'langue', () => languages.getByRole('button', { name: 'EN' }).click());
      await page.getByRole('heading', { level: 1, name: 'Tidy a folder' }).waitFor();
      await page.getByRole('status').getByText('The interface is now in English.').waitFor();
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
      assert.equal(
        await page
          .getByRole('group', { name: 'Language' })
          .getByRole('button', { name: 'EN' })
          .getAttribute('aria-pressed'),
        'true',
      );

      await reload(page);
      await page.getByRole('heading', { level: 1, name: 'Tidy a folder' }).waitFor();
      await page.getByRole('button', { name: 'Settings' }).click();
      await page.getByRole('heading', { level: 1, name: 'Settings' }).waitFor();

      await page.getByRole('group', { name: 'Language' }).getByRole('button', { name: 'ES' }).click();
      await page.getByRole('heading', { level: 1, name: 'Ajustes' }).waitFor();
      await page.getByText('La interfaz está ahora en español.').waitFor();
      // The known folders are named in the user's language.
      await page.getByRole('button', { name: 'Ubicaciones' }).click();
      await page.getByText('Escritorio', { exact: true }).waitFor();
      await page.getByText('Descargas', { exact: true }).waitFor();
      assert.deepEqual(problems, []);
      await page.close();
    } finally {
      await program.stop();
    }
  });

  scenario('tracked locations can be added by path, kept across restarts, and removed', async () => {
    const { program, page, problems } = await startedAndOnboarded(browser);
    try {
      await page.getByRole('button', { name: 'Emplacements', exact: true }).click();
      const tracked = page.locator('#suivis');
      await tracked.getByText('Bureau', { exact: true }).waitFor();
      await tracked.getByText('Téléchargements', { exact: true }).waitFor();
      assert.equal(await tracked.locator('.row').count(), 2);

      // Without a folder picker in the browser, the page asks for the path itself.
      const projects = join(program.home, 'Projets');
      mkdirSync(projects);
      await tracked.getByRole('button', { name: 'Ajouter un dossier…' }).click();
      const dialog = page.getByRole('dialog', { name: 'Choisir un dossier' });
      await dialog.getByLabel('Chemin complet du dossier').fill(projects);
      await storing(page, 'emplacements', () => dialog.getByRole('button', { name: 'Continuer' }).click());
      await tracked.getByText(projects, { exact: true }).waitFor();
      assert.equal(await tracked.locator('.row').count(), 3);

      // A suggested system folder is offered and can be tracked in one click.
      const others = page.locator('#autres');
      await storing(page, 'emplacements', () =>
        others.getByRole('button', { name: 'Suivre ce dossier — Documents' }).click(),
      );
      await tracked.getByText('Documents', { exact: true }).waitFor();
      assert.equal(await tracked.locator('.row').count(), 4);

      await reload(page);
      await page.getByRole('button', { name: 'Emplacements', exact: true }).click();
      await page.locator('#suivis').getByText(projects, { exact: true }).waitFor();
      assert.equal(await page.locator('#suivis .row').count(), 4);

      await storing(page, 'emplacements', () => page.getByRole('button', { name: 'Retirer — Projets' }).click());
      assert.equal(await page.locator('#suivis .row').count(), 3);
      await reload(page);
      await page.getByRole('button', { name: 'Emplacements', exact: true }).click();
      await page.locator('#suivis .row').first().waitFor();
      assert.equal(await page.locator('#suivis .row').count(), 3);
      assert.equal(await page.locator('#suivis').getByText(projects, { exact: true }).count(), 0);

      // A path that is not a folder is refused with the engine's error, in the user's language.
      await page.getByRole('button', { name: 'Ajouter un dossier…' }).click();
      await page.getByLabel('Chemin complet du dossier').fill(join(program.home, 'absent'));
      await page.getByRole('button', { name: 'Continuer' }).click();
      await page
        .getByRole('alert')
        .getByText(/^Ce dossier est introuvable : .*absent$/)
        .waitFor();
      assert.equal(await page.locator('#suivis .row').count(), 3);
      assert.deepEqual(problems, []);
      await page.close();
    } finally {
      await program.stop();
    }
  });

  scenario('the collision policy and the theme are stored and applied', async () => {
    const { program, page, problems } = await startedAndOnboarded(browser);
    try {
      await page.getByRole('button', { name: 'Réglages' }).click();
      const keepBoth = page.getByRole('radio', { name: 'Garder les deux (le nouveau est numéroté)' });
      const skipIt = page.getByRole('radio', { name: 'Laisser le fichier en place' });
      assert.equal(await keepBoth.isChecked(), true);
      await storing(page, 'politique_collision', () => skipIt.check());

      const theme = page.getByRole('combobox', { name: 'Thème' });
      await storing(page, 'theme', () => theme.selectOption('sombre'));
      assert.equal(await page.evaluate(() => document.documentElement.dataset.theme), 'dark');

      await reload(page);
      await page.getByRole('button', { name: 'Réglages' }).click();
      // The stored choice arrives after the screen opens: wait for it rather than sample.
      await page.getByRole('radio', { name: 'Laisser le fichier en place', checked: true }).waitFor();
      assert.equal(
        await page.getByRole('radio', { name: 'Garder les deux (le nouveau est numéroté)' }).isChecked(),
        false,
      );
      assert.equal(await page.evaluate(() => document.documentElement.dataset.theme), 'dark');

      // "Same as the system" follows the colour-scheme preference as it changes.
      await page.getByRole('combobox', { name: 'Thème' }).selectOption('systeme');
      await page.emulateMedia({ colorScheme: 'light' });
      await themeBecomes(page, 'light');
      await page.emulateMedia({ colorScheme: 'dark' });
      await themeBecomes(page, 'dark');
      await page.getByRole('combobox', { name: 'Thème' }).selectOption('clair');
      assert.equal(await page.evaluate(() => document.documentElement.dataset.theme), 'light');

      // Saving a daily schedule asks the program for the next run and confirms it.
      await page.getByRole('combobox', { name: 'Fréquence' }).selectOption('daily');
      await page.getByRole('button', { name: 'Enregistrer' }).click();
      await page
        .getByRole('status')
        .getByText(/^Planification enregistrée\. Prochaine analyse le .+\.$/)
        .waitFor();
      assert.deepEqual(problems, []);
      await page.close();
    } finally {
      await program.stop();
    }
  });

  scenario("the About screen shows the version and the maker's links", async () => {
    const { program, page, problems } = await startedAndOnboarded(browser);
    try {
      await page.getByRole('button', { name: 'À propos' }).click();
      await page.getByRole('heading', { level: 1, name: 'ZEV Clarova' }).waitFor();
      await page.getByText('Version 0.6.2', { exact: true }).waitFor();
      const links = page.locator('#liens');
      for (const name of ['Page du produit', "Site de l'éditeur", 'Nos autres logiciels']) {
        await links.getByRole('button', { name }).waitFor();
      }
      await links.getByText('https://www.zev-software.fr/clarova', { exact: true }).waitFor();
      assert.equal(await page.getByRole('button', { name: 'À propos' }).getAttribute('aria-current'), 'page');
      assert.deepEqual(problems, []);
      await page.close();
    } finally {
      await program.stop();
    }
  });
});
