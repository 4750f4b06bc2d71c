// Photographs the tidying screens (dashboard, preview with its banners, result) in both themes,
// against the program in served mode (ZEV_CLAROVA_BIN, default ../build/app/zev-clarova) with
// the Desktop of tidying-fixture.mjs. The program analyses and moves these few files too
// quickly for the in-progress screens to be photographed. Usage: node dev/screenshot-tidying.mjs [folder]
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { missingPiece, openPage, startBrowser, startProgram } from '../e2e/harness.mjs';
import { writeDesktop } from './tidying-fixture.mjs';

const missing = missingPiece();
if (missing) {
  console.error(missing);
  process.exit(1);
}

const out = process.argv[2] ?? '/tmp/clarova-screenshots';
mkdirSync(out, { recursive: true });

const program = await startProgram();
const browser = await startBrowser();
try {
  const desktop = writeDesktop(program.home);
  const call = (command, args) =>
    fetch(`${program.origin}/ipc/${command}`, {
      method: 'POST',
      headers: { 'X-Clarova-Token': program.token, 'Content-Type': 'application/json' },
      body: JSON.stringify(args),
    });
  await call('set_setting', { key: 'accueil_vu', value: 'oui' });
  const tracked = ['Desktop', 'Downloads', 'Dropbox/Photos'].map((p) => join(program.home, p));
  await call('set_setting', { key: 'emplacements', value: JSON.stringify(tracked) });
  await call('set_setting', {
    key: 'favoris',
    value: JSON.stringify([{ path: join(desktop, 'Projets 2023', 'Factures'), label: 'Factures' }]),
  });

  const { page, problems } = await openPage(browser, program);
  const shot = async (name) => {
    await page.waitForTimeout(350); // let colour transitions end
    await page.screenshot({ path: join(out, `${name}.png`) });
  };
  await page
    .getByText('Déjà en ordre')
    .or(page.getByText(/éléments? en vrac/))
    .first()
    .waitFor();
  await page
    .getByText(/\d+ éléments en vrac/)
    .first()
    .waitFor();
  await shot('dashboard-light');

  await page.getByRole('button', { name: /^Bureau/ }).click();
  await page.getByRole('heading', { level: 1, name: /éléments? à ranger/ }).waitFor({ timeout: 20_000 });
  await shot('preview-light');

  // A folder tidied as a whole, sent to a favourite inside itself: refused for safety.
  await page.getByRole('button', { name: 'Afficher' }).last().click();
  await page.locator('.left-row', { hasText: 'Projets 2023' }).getByRole('checkbox').check();
  await page.getByRole('searchbox').fill('projets');
  await page.locator('.entry-row', { hasText: 'Projets 2023' }).waitFor();
  await page.getByRole('combobox', { name: 'Destination de Projets 2023' }).selectOption({ label: '★ Factures' });
  await page.getByText(/refusés? par sécurité/).waitFor();
  // A bill sent to the favourite folder.
  await page.getByRole('searchbox').fill('facture');
  await page
    .getByRole('combobox', { name: 'Destination de Facture EDF mars.pdf' })
    .selectOption({ label: '★ Factures' });
  await page.locator('.group', { hasText: '★ Factures' }).waitFor();
  await page.getByRole('searchbox').fill('');
  await page.getByRole('button', { name: 'Afficher' }).first().click();
  await page.locator('.content').evaluate((el) => el.scrollTo(0, 0));
  await shot('preview-banners-light');
  await page.locator('.content').evaluate((el) => el.scrollTo(0, 700));
  await shot('preview-groups-light');
  await page.setViewportSize({ width: 1180, height: 1700 });
  await page.locator('.content').evaluate((el) => el.scrollTo(0, 0));
  await shot('preview-tall-light');
  await page.setViewportSize({ width: 1180, height: 800 });

  await page.getByRole('searchbox').fill('capture');
  await shot('preview-filtered-light');
  await page.getByRole('searchbox').fill('');

  await page.emulateMedia({ colorScheme: 'dark' });
  await page.locator('.content').evaluate((el) => el.scrollTo(0, 0));
  await shot('preview-dark');
  await page.emulateMedia({ colorScheme: 'light' });

  await page.getByRole('button', { name: /^Ranger \d+ éléments?$/ }).click();
  await page.getByRole('heading', { level: 1, name: "C'est rangé !" }).waitFor({ timeout: 20_000 });
  await shot('result-light');
  await page.emulateMedia({ colorScheme: 'dark' });
  await shot('result-dark');
  await page.emulateMedia({ colorScheme: 'light' });
  await page.getByRole('button', { name: 'Terminer' }).click();
  await page.locator('#derniere').waitFor();
  await page
    .getByText(/éléments? en vrac|Déjà en ordre/)
    .first()
    .waitFor();
  await shot('dashboard-after-light');
  await page.emulateMedia({ colorScheme: 'dark' });
  await shot('dashboard-after-dark');
  await page.emulateMedia({ colorScheme: 'light' });
  console.log(`screenshots in ${out}; page problems: ${JSON.stringify(problems)}`);
} finally {
  await browser.close();
  await program.stop();
}
