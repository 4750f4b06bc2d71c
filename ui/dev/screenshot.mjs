// Takes screenshots of the shell screens in light and dark themes, to look at the page as a
// person would. Uses the program in served mode (ZEV_CLAROVA_BIN, default
// ../build/app/zev-clarova). Usage: node dev/screenshot.mjs [output folder]
// (default: /tmp/clarova-screenshots)
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { missingPiece, openPage, startBrowser, startProgram } from '../e2e/harness.mjs';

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
  const { page, problems } = await openPage(browser, program);
  const shot = (name) => page.screenshot({ path: join(out, `${name}.png`) });
  for (const scheme of ['light', 'dark']) {
    await page.emulateMedia({ colorScheme: scheme });
    if (scheme === 'light') {
      await shot('onboarding-light');
      await page.getByRole('button', { name: 'Commencer' }).click();
    }
    await page.getByRole('button', { name: 'Emplacements', exact: true }).click();
    await page.locator('#suivis .row').first().waitFor();
    await shot(`locations-${scheme}`);
    await page.getByRole('button', { name: 'Réglages' }).click();
    await page.getByRole('heading', { level: 1 }).waitFor();
    await shot(`settings-${scheme}`);
    await page.screenshot({ path: join(out, `settings-${scheme}-full.png`), fullPage: false, clip: undefined });
    await page.locator('#planification').scrollIntoViewIfNeeded();
    await shot(`settings-${scheme}-lower`);
    await page.getByRole('button', { name: 'À propos' }).click();
    await page.getByRole('heading', { level: 1 }).waitFor();
    await shot(`about-${scheme}`);
  }
  await page.getByRole('button', { name: 'Emplacements', exact: true }).click();
  await page.getByRole('button', { name: 'Ajouter un dossier…' }).click();
  await page.getByRole('dialog').waitFor();
  await shot('path-dialog-dark');
  await page.getByLabel('Chemin complet du dossier').fill('/nulle/part');
  await page.getByRole('button', { name: 'Continuer' }).click();
  await page.getByRole('alert').waitFor();
  await shot('error-banner-dark');
  console.log(`screenshots in ${out}; page problems: ${JSON.stringify(problems)}`);
} finally {
  await browser.close();
  await program.stop();
}
