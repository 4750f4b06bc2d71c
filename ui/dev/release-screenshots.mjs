// The screenshots the package ships and the README and the AppStream metadata show: the
// dashboard and the preview of a tidying, in French and the light theme, at the window's size,
// taken from the real page on the program in served mode (ZEV_CLAROVA_BIN, default
// ../build/app/zev-clarova) with the Desktop of tidying-fixture.mjs.
// Usage: node dev/release-screenshots.mjs <folder> (scripts/screenshots writes packaging/screenshots).
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { missingPiece, openPage, startBrowser, startProgram } from '../e2e/harness.mjs';
import { writeDesktop } from './tidying-fixture.mjs';

const missing = missingPiece();
if (missing) {
  console.error(missing);
  process.exit(1);
}
const out = process.argv[2];
if (!out) {
  console.error('usage: node dev/release-screenshots.mjs <folder>');
  process.exit(2);
}
mkdirSync(out, { recursive: true });

const program = await startProgram();
const browser = await startBrowser();
try {
  writeDesktop(program.home);
  const call = (command, args) =>
    fetch(`${program.origin}/ipc/${command}`, {
      method: 'POST',
      headers: { 'X-Clarova-Token': program.token, 'Content-Type': 'application/json' },
      body: JSON.stringify(args),
    });
  await call('set_setting', { key: 'accueil_vu', value: 'oui' });
  await call('set_setting', { key: 'theme', value: 'clair' });

  const { page, problems } = await openPage(browser, program);
  const shot = async (name) => {
    await page.waitForTimeout(350); // let colour transitions end
    await page.screenshot({ path: join(out, `${name}.png`) });
  };
  await page
    .getByText(/\d+ éléments en vrac/)
    .first()
    .waitFor();
  await shot('tableau-de-bord');

  await page.getByRole('button', { name: /^Bureau/ }).click();
  await page.getByRole('heading', { level: 1, name: /éléments? à ranger/ }).waitFor({ timeout: 20_000 });
  await shot('apercu');
  if (problems.length > 0) throw new Error(`the page logged problems: ${JSON.stringify(problems)}`);
  console.log(`screenshots in ${out}`);
} finally {
  await browser.close();
  await program.stop();
}
