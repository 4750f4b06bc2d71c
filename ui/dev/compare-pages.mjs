// Compares two builds of the page as a person would see them: both are shown by one program in
// served mode (ZEV_CLAROVA_BIN, default ../build/app/zev-clarova) on the same temporary home,
// with the clock of the page fixed, and walked through the same screens in both themes. For
// every screen it keeps a screenshot of each build and compares the computed style of every
// element (and of its ::before and ::after), so that a change of the style sheets' layout that
// moves a rule in the cascade shows even where the screenshot hides it. The walk is also made
// in a narrow window, where the narrow layout's rules apply.
//
// Nothing on disk changes: the run of a plan is answered by the walk itself (a canned report),
// and nothing is undone. Usage:
//   node dev/compare-pages.mjs <built page A> <built page B> [output folder]
// (a built page is a folder holding index.html, as `npm run build -- --outDir <folder>` makes).
// Exits 1 when any screen differs.
import { existsSync, mkdirSync, readFileSync, utimesSync, writeFileSync } from 'node:fs';
import { extname, join, resolve } from 'node:path';
import { callOk, missingPiece, startBrowser, startProgram } from '../e2e/harness.mjs';
import { writeDesktop } from './tidying-fixture.mjs';

const [pageA, pageB, outArg] = process.argv.slice(2);
if (!pageA || !pageB || !existsSync(join(pageA, 'index.html')) || !existsSync(join(pageB, 'index.html'))) {
  console.error('usage: node dev/compare-pages.mjs <built page A> <built page B> [output folder]');
  process.exit(2);
}
const missing = missingPiece();
if (missing) {
  console.error(missing);
  process.exit(1);
}
const out = outArg ?? '/tmp/clarova-compare';
mkdirSync(out, { recursive: true });

const TYPES = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.svg': 'image/svg+xml',
  '.woff2': 'font/woff2',
};
const FIXED_NOW = new Date('2026-03-10T10:00:00Z');
const WIDE = 1180;
/** Each screen in both themes, and once in a window narrow enough for the narrow layout. */
const SHOTS = [
  ['light', WIDE],
  ['dark', WIDE],
  ['light', 900],
];

/** Serves the files of `folder` in place of the program's own page, keeping its headers (CSP). */
async function servePage(page, program, folder) {
  await page.route(
    (url) => url.origin === program.origin && !url.pathname.startsWith('/ipc/') && !url.pathname.startsWith('/events'),
    async (route) => {
      const url = new URL(route.request().url());
      const name = url.pathname === '/' ? 'index.html' : url.pathname.slice(1);
      const file = join(folder, name);
      if (!existsSync(file)) return route.fulfill({ status: 404, body: '' });
      const original = await route.fetch();
      const headers = { ...original.headers(), 'content-type': TYPES[extname(file)] ?? 'application/octet-stream' };
      delete headers['content-encoding'];
      delete headers['content-length'];
      await route.fulfill({ status: 200, headers, body: readFileSync(file) });
    },
  );
}

/** Every element's computed style (and its pseudo-elements'), keyed by its place in the tree. */
function computedStyles() {
  const place = (el) => {
    const parts = [];
    for (let node = el; node && node.nodeType === 1; node = node.parentElement) {
      const index = node.parentElement ? [...node.parentElement.children].indexOf(node) : 0;
      parts.unshift(
        `${node.tagName.toLowerCase()}${node.classList.length ? `.${[...node.classList].join('.')}` : ''}:${index}`,
      );
    }
    return parts.join('>');
  };
  const found = {};
  for (const el of document.querySelectorAll('*')) {
    for (const pseudo of [null, '::before', '::after']) {
      const style = getComputedStyle(el, pseudo);
      if (pseudo && (style.content === 'none' || style.content === 'normal')) continue;
      const props = {};
      for (let i = 0; i < style.length; i += 1) props[style[i]] = style.getPropertyValue(style[i]);
      found[`${place(el)}${pseudo ?? ''}`] = props;
    }
  }
  return found;
}

/** The screens of the walk, in order; each leaves the page where the next one starts. */
function walk(page) {
  const heading = (name) => page.getByRole('heading', { level: 1, name }).waitFor({ timeout: 20_000 });
  const nav = (name) =>
    page.getByRole('navigation', { name: 'Navigation principale' }).getByRole('button', { name, exact: true }).click();
  return [
    ['onboarding', async () => heading(/Un Bureau net/)],
    [
      'dashboard',
      async () => {
        await page.getByRole('button', { name: 'Commencer' }).click();
        await heading('Ranger un dossier');
        await page
          .getByText(/\d+ éléments en vrac/)
          .first()
          .waitFor();
        await page.locator('#derniere').waitFor();
      },
    ],
    [
      'locations',
      async () => {
        await nav('Emplacements');
        await page.locator('#suivis .row').first().waitFor();
      },
    ],
    [
      'path-dialog',
      async () => {
        await page.getByRole('button', { name: 'Ajouter un dossier…' }).click();
        await page.getByRole('dialog').waitFor();
      },
    ],
    [
      'error-banner',
      async () => {
        await page.getByLabel('Chemin complet du dossier').fill('/nulle/part');
        await page.getByRole('button', { name: 'Continuer' }).click();
        await page.getByRole('alert').waitFor();
      },
    ],
    [
      'search-results',
      async () => {
        await nav('Rechercher');
        await page.getByRole('searchbox').fill('pdf');
        await page.locator('.hit-list li').first().waitFor();
        await page.getByRole('button', { name: 'Filtres' }).click();
        await page.locator('.hit-list input[type=checkbox]').nth(0).check();
        await page.locator('.hit-list input[type=checkbox]').nth(1).check();
        await page.getByText('2 éléments sélectionnés').waitFor();
      },
    ],
    [
      'rename-batch',
      async () => {
        await page.getByRole('button', { name: 'Renommer la sélection…' }).click();
        await page.locator('#renommer').waitFor();
        await page.locator('#renommer input[name=prefixe]').fill('2025 ');
        await page.locator('#renommer').getByRole('row').nth(1).waitFor();
        await page.locator('#renommer input[name=numeroter]').check();
        await page.locator('#renommer details summary').click();
        await page.waitForTimeout(300);
      },
    ],
    [
      'rename-one',
      async () => {
        await page.keyboard.press('Escape');
        await page.locator('#renommer').waitFor({ state: 'detached' });
        await page.locator('.hit-list li').first().getByRole('button', { name: 'Renommer' }).click();
        await page.locator('#renommer').getByRole('row').nth(1).waitFor();
      },
    ],
    [
      'create',
      async () => {
        await page.keyboard.press('Escape');
        await page.locator('#renommer').waitFor({ state: 'detached' });
        await page.getByRole('button', { name: 'Nouveau…' }).click();
        await page.locator('select[name=dans]').selectOption({ index: 1 });
        await page.getByText(/Sera créé/).waitFor();
      },
    ],
    [
      'rules',
      async () => {
        await page.keyboard.press('Escape');
        await nav('Règles');
        await page.locator('.rule-conditions').first().waitFor();
      },
    ],
    [
      'history',
      async () => {
        await nav('Historique');
        await page.locator('.history-card').first().waitFor();
        await page.getByRole('button', { name: 'Voir le détail' }).first().click();
        await page.locator('.history-card').first().getByRole('table').getByRole('row').nth(1).waitFor();
      },
    ],
    [
      'settings',
      async () => {
        await nav('Réglages');
        await page.locator('#surveillance .row').first().waitFor();
        await page.waitForTimeout(300);
      },
    ],
    [
      'about',
      async () => {
        await nav('À propos');
        await heading(/ZEV Clarova|À propos/);
      },
    ],
    [
      'preview',
      async () => {
        await nav('Tableau de bord');
        await page.getByRole('button', { name: /^Bureau/ }).click();
        await heading(/éléments? à ranger/);
      },
    ],
    [
      'preview-expanded',
      async () => {
        await page.getByRole('button', { name: 'Afficher' }).last().click();
        await page.locator('.left-row').first().waitFor();
        await page.getByRole('searchbox').fill('capture');
        await page.waitForTimeout(300);
      },
    ],
    [
      'duplicates',
      async () => {
        await page.getByRole('searchbox').fill('');
        await nav('Doublons');
        await page.locator('#doublons-chercher').click();
        await page.locator('#doublons-quarantaine').waitFor({ timeout: 20_000 });
      },
    ],
    [
      'quarantine-preview',
      async () => {
        await page.locator('#doublons-quarantaine').click();
        await heading(/éléments? à ranger/);
      },
    ],
    [
      'running',
      async () => {
        await page.getByRole('button', { name: /^Ranger \d+ éléments?$/ }).click();
        await page.getByText('Arrêter proprement').waitFor();
      },
    ],
    [
      'result',
      async (release) => {
        release();
        await page.locator('.result-head').waitFor();
      },
    ],
  ];
}

/** Shows `folder`'s page, walks it and keeps, per screen, the screenshot and the styles. */
async function capture(browser, program, folder, label) {
  await callOk(program, 'set_setting', { key: 'accueil_vu', value: '' });
  const page = await browser.context.newPage();
  await page.clock.setFixedTime(FIXED_NOW);
  // The same "random" choices in both builds (the About screen's insert).
  await page.addInitScript(() => {
    let seed = 7;
    Math.random = () => ((seed = (seed * 16807) % 2147483647) - 1) / 2147483646;
  });
  await servePage(page, program, folder);
  // A run of the plan waits for the walk, then answers a partial report; nothing moves.
  let release;
  const released = new Promise((r) => (release = r));
  await page.route(`${program.origin}/ipc/execute_plan`, async (route) => {
    await released;
    await route.fulfill({
      status: 200,
      contentType: 'application/json',
      body: JSON.stringify({
        operation_id: '00000000-0000-4000-8000-000000000000',
        succeeded: 1,
        failed: 1,
        skipped: 0,
        cancelled: false,
        errors: [
          {
            code: 'moteur.permissionDenied',
            params: [
              ['nom', 'photo.jpg'],
              ['detail', '/x'],
            ],
            text: 'Accès refusé',
          },
        ],
      }),
    });
  });
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  await page.goto(program.url);
  await page.locator('.shell').waitFor({ timeout: 15_000 });
  const shots = {};
  for (const [name, step] of walk(page)) {
    await step(release);
    for (const [scheme, width] of SHOTS) {
      await page.setViewportSize({ width, height: 800 });
      await page.emulateMedia({ colorScheme: scheme });
      // Transitions end; an endless animation (an indeterminate bar) is held at its start.
      await page.mouse.move(0, 0);
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      await page.waitForFunction(() =>
        document.getAnimations().every((a) => {
          if (a.effect?.getComputedTiming().iterations !== Infinity) return a.playState !== 'running';
          a.pause();
          a.currentTime = 0;
          return true;
        }),
      );
      await page.waitForTimeout(250);
      const shot = `${name}-${scheme}${width === WIDE ? '' : `-${width}`}`;
      const file = join(out, `${shot}-${label}.png`);
      await page.screenshot({ path: file });
      shots[shot] = { file, styles: await page.evaluate(computedStyles) };
    }
    await page.emulateMedia({ colorScheme: 'light' });
    await page.setViewportSize({ width: WIDE, height: 800 });
  }
  await page.close();
  return { shots, problems };
}

/** 0 when two screenshots show the same pixels, else how many differ and where (decoded by the browser). */
async function pixelDifference(browser, fileA, fileB) {
  const a = readFileSync(fileA);
  const b = readFileSync(fileB);
  if (a.equals(b)) return 0;
  const page = await browser.context.newPage();
  const count = await page.evaluate(
    async ([dataA, dataB]) => {
      const load = async (data) => {
        const image = new Image();
        image.src = `data:image/png;base64,${data}`;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        return context.getImageData(0, 0, image.width, image.height);
      };
      const [x, y] = await Promise.all([load(dataA), load(dataB)]);
      if (x.width !== y.width || x.height !== y.height) return 'screenshots of other sizes';
      let differing = 0;
      const box = { left: x.width, top: x.height, right: -1, bottom: -1 };
      for (let i = 0; i < x.data.length; i += 4) {
        if (x.data[i] === y.data[i] && x.data[i + 1] === y.data[i + 1] && x.data[i + 2] === y.data[i + 2]) continue;
        differing += 1;
        const at = i / 4;
        const [left, top] = [at % x.width, Math.floor(at / x.width)];
        Object.assign(box, {
          left: Math.min(box.left, left),
          top: Math.min(box.top, top),
          right: Math.max(box.right, left),
          bottom: Math.max(box.bottom, top),
        });
      }
      return `${differing} pixels differ within (${box.left},${box.top})–(${box.right},${box.bottom})`;
    },
    [a.toString('base64'), b.toString('base64')],
  );
  await page.close();
  return count;
}

/** The style differences of one screen: elements present in one build only, and changed properties. */
function styleDifferences(a, b) {
  const lines = [];
  for (const key of Object.keys(a)) if (!(key in b)) lines.push(`only in A: ${key}`);
  for (const key of Object.keys(b)) if (!(key in a)) lines.push(`only in B: ${key}`);
  for (const [key, props] of Object.entries(a)) {
    const other = b[key];
    if (!other) continue;
    for (const [prop, value] of Object.entries(props)) {
      if (other[prop] !== value) lines.push(`${key} { ${prop}: ${value} → ${other[prop]} }`);
    }
  }
  return lines;
}

const program = await startProgram();
const browser = await startBrowser();
let different = false;
try {
  const desktop = writeDesktop(program.home);
  // Two copies of one bill, for the duplicate search; a backslash in a name, for the path display.
  // Dated back like the others, so that no "recently modified" mark comes and goes during the walk.
  const past = new Date(Date.now() - 5 * 24 * 3600 * 1000);
  for (const [name, content] of [
    ['Facture EDF mars (copie).pdf', readFileSync(join(desktop, 'Facture EDF mars.pdf'))],
    ['devis\\client 2026.pdf', 'devis'],
  ]) {
    writeFileSync(join(desktop, name), content);
    utimesSync(join(desktop, name), past, past);
  }
  const tracked = ['Desktop', 'Downloads', 'Dropbox/Photos'].map((p) => join(program.home, p));
  await callOk(program, 'set_setting', { key: 'emplacements', value: JSON.stringify(tracked) });
  await callOk(program, 'set_setting', {
    key: 'favoris',
    value: JSON.stringify([{ path: join(desktop, 'Projets 2023', 'Factures'), label: 'Factures' }]),
  });
  // One tidying of the Downloads folder, for the history and the dashboard's last operation.
  const downloads = join(program.home, 'Downloads');
  const scan = await callOk(program, 'scan_location', { path: downloads });
  const options = {
    policy: 'keep-both',
    destination_root: null,
    explicit_directories: [],
    max_selected: null,
    folder_names: [],
    folder_aliases: [],
    destinations: [],
  };
  const plan = await callOk(program, 'build_plan', { scan, options });
  await callOk(program, 'execute_plan', { plan });

  const a = await capture(browser, program, resolve(pageA), 'A');
  const b = await capture(browser, program, resolve(pageB), 'B');
  const report = [];
  for (const [name, shotA] of Object.entries(a.shots)) {
    const shotB = b.shots[name];
    const pixels = await pixelDifference(browser, shotA.file, shotB.file);
    const styles = styleDifferences(shotA.styles, shotB.styles);
    if (pixels !== 0 || styles.length > 0) different = true;
    report.push(
      `${name}: ${pixels === 0 ? 'same pixels' : pixels}, ` +
        `${styles.length === 0 ? 'same computed styles' : `${styles.length} style differences`} (${Object.keys(shotA.styles).length} boxes)`,
    );
    for (const line of styles.slice(0, 40)) report.push(`    ${line}`);
  }
  report.push(`page problems: A ${JSON.stringify(a.problems)}, B ${JSON.stringify(b.problems)}`);
  writeFileSync(join(out, 'report.txt'), `${report.join('\n')}\n`);
  console.log(report.join('\n'));
  console.log(`screenshots and report in ${out}`);
} finally {
  await browser.close();
  await program.stop();
}
process.exit(different ? 1 : 0);
