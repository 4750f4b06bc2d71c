// Shared set-up of the browser tests: starts `zev-clarova --serve` with a temporary home and
// data folders, and a headless Chromium (the system's, never a downloaded one) with a fresh
// profile. The program's path comes from ZEV_CLAROVA_BIN (default ../build/app/zev-clarova).
//
// A browser test never passes quietly without running. When the program, the browser or one of
// the commands the page calls is missing, it is skipped with the reason printed; when the
// environment variable CI is set, it fails instead, naming what is missing.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { createHash } from 'node:crypto';
import {
  existsSync,
  mkdirSync,
  mkdtempSync,
  readFileSync,
  readdirSync,
  rmSync,
  statSync,
  utimesSync,
  writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const uiDir = resolve(dirname(fileURLToPath(import.meta.url)), '..');

export const BIN = resolve(uiDir, process.env.ZEV_CLAROVA_BIN ?? '../build/app/zev-clarova');
export const CHROMIUM = '/usr/bin/chromium';

/** Under CI a browser test that cannot run fails; elsewhere it is skipped, saying why. */
export const CI = Boolean(process.env.CI);

/** What is missing for the browser tests to run here, or null when nothing is. */
export function missingPiece() {
  if (!existsSync(BIN)) {
    const given = process.env.ZEV_CLAROVA_BIN
      ? `ZEV_CLAROVA_BIN=${process.env.ZEV_CLAROVA_BIN}`
      : 'ZEV_CLAROVA_BIN is not set';
    return `zev-clarova not found at ${BIN} (${given}) — build the program (scripts/build release) or set ZEV_CLAROVA_BIN`;
  }
  if (!existsSync(CHROMIUM)) return `${CHROMIUM} not found (apt-get install chromium)`;
  return null;
}

const MISSING = missingPiece();
/** The browser tests can run here: start the shared browser only then. */
export const CAN_RUN = MISSING === null;
let announced = false;

/**
 * Declares one browser test. Without the program or the browser it fails under CI, naming what
 * is missing, and is skipped with the reason elsewhere (printed once per file).
 */
export function browserTest(name, fn) {
  if (MISSING === null) return test(name, fn);
  if (!announced) {
    announced = true;
    console.log(CI ? `${MISSING}: every browser test FAILS (CI is set)` : `${MISSING}: browser tests skipped`);
  }
  if (CI) {
    return test(name, () => {
      throw new Error(`${MISSING} — CI is set, so this browser test fails instead of being skipped`);
    });
  }
  return test(name, { skip: MISSING }, fn);
}

/**
 * Leaves a running test that cannot go on here: skipped with the reason (also printed), or,
 * under CI, failed with it.
 */
export function cannotRun(t, reason) {
  if (CI) throw new Error(`${reason} — CI is set, so this browser test fails instead of being skipped`);
  console.log(`${t.name}: skipped, ${reason}`);
  t.skip(reason);
}

const ADDRESS = /^(http:\/\/127\.0\.0\.1:\d+\/)#token=([0-9a-f]{64})\s*$/;

/**
 * Starts the program in served mode in a fresh temporary home holding the usual user folders.
 * Returns its address (with the token), the folders, and `stop()`, which ends it and removes
 * the temporary folders.
 */
export async function startProgram({ root: reused } = {}) {
  // Given the `root` of a program stopped with `keep`, this one starts over the same home and
  // journal: a restart.
  const root = reused ?? mkdtempSync(join(tmpdir(), 'clarova-e2e-'));
  const home = join(root, 'home');
  const env = {
    ...process.env,
    HOME: home,
    XDG_DATA_HOME: join(root, 'data'),
    XDG_CONFIG_HOME: join(root, 'config'),
  };
  for (const dir of [env.XDG_DATA_HOME, env.XDG_CONFIG_HOME, home]) mkdirSync(dir, { recursive: true });
  if (!reused) for (const folder of ['Desktop', 'Downloads', 'Documents', 'Pictures']) mkdirSync(join(home, folder));

  const child = spawn(BIN, ['--serve', '--port', '0'], { env, stdio: ['ignore', 'pipe', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (chunk) => (stderr += chunk));

  const url = await new Promise((resolveUrl, reject) => {
    const timer = setTimeout(() => reject(new Error(`no address printed within 20 s\n${stderr}`)), 20_000);
    const lines = createInterface({ input: child.stdout });
    lines.on('line', (line) => {
      if (ADDRESS.test(line.trim())) {
        clearTimeout(timer);
        resolveUrl(line.trim());
      }
    });
    child.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`zev-clarova --serve ended (${code}) before printing its address\n${stderr}`));
    });
  });

  const program = {
    url,
    origin: url.match(ADDRESS)[1].replace(/\/$/, ''),
    token: url.match(ADDRESS)[2],
    home,
    /** Commands of PAGE_COMMANDS this program does not have. */
    missing: [],
    /** Ends the program and removes its folders, unless `keep` (a later program takes them over). */
    async stop({ keep = false } = {}) {
      if (child.exitCode === null && child.signalCode === null) {
        const ended = new Promise((r) => child.once('exit', r));
        child.kill('SIGTERM');
        await Promise.race([ended, new Promise((r) => setTimeout(r, 5000))]);
        if (child.exitCode === null) child.kill('SIGKILL');
      }
      if (!keep) rmSync(root, { recursive: true, force: true });
    },
    /** Sends `signal` to the program (SIGKILL: it dies at once, as in a crash). */
    kill(signal) {
      child.kill(signal);
      return new Promise((r) => (child.exitCode !== null || child.signalCode !== null ? r() : child.once('exit', r)));
    },
    root,
    env,
  };
  try {
    program.missing = await missingCommands(program, PAGE_COMMANDS);
  } catch (error) {
    await program.stop();
    throw error;
  }
  // Under CI the program must have every command the page calls: no scenario may skip.
  if (CI && program.missing.length > 0) {
    await program.stop();
    throw new Error(
      `${BIN} has no ${program.missing.join(', ')} (404 from /ipc/<command>) — CI is set, so the browser tests fail instead of being skipped`,
    );
  }
  return program;
}

/** A headless Chromium with a fresh profile; `close()` ends it and removes the profile. */
export async function startBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'clarova-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    viewport: { width: 1180, height: 800 },
    locale: 'fr-FR',
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
  return {
    context,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

/** Runs one command of the program over HTTP, as the page does; resolves with the response. */
export function call(program, command, args = {}) {
  return fetch(`${program.origin}/ipc/${encodeURIComponent(command)}`, {
    method: 'POST',
    headers: { 'X-Clarova-Token': program.token, 'Content-Type': 'application/json' },
    body: JSON.stringify(args),
  });
}

/** Runs a command and returns its JSON result, failing on any other answer. */
export async function callOk(program, command, args = {}) {
  const response = await call(program, command, args);
  const body = await response.text();
  if (response.status !== 200) throw new Error(`${command} answered ${response.status}: ${body}`);
  return body.trim() === '' ? null : JSON.parse(body);
}

/**
 * The commands among `names` that the program does not know (404 from /ipc/<command>). Each is
 * asked with an empty argument object, which the known ones refuse (400) or answer harmlessly.
 */
export async function missingCommands(program, names) {
  const missing = [];
  for (const name of names) {
    const response = await call(program, name, {});
    await response.arrayBuffer();
    if (response.status === 404) missing.push(name);
  }
  return missing;
}

/** Commands the screens call that a program under construction may still lack. */
export const PAGE_COMMANDS = [
  'count_sortable',
  'last_undoable',
  'history',
  'scan_location',
  'build_plan',
  'execute_plan',
  'undo_operation',
  'cancel_current',
  'open_folder',
  'path_separator',
];

/** The commands the dashboard, where every scenario starts, reads: the counts and the journal. */
export const DASHBOARD = ['count_sortable', 'last_undoable', 'history'];
/** The commands of an analysis opened from a dashboard tile, up to its preview. */
export const ANALYSIS = [...DASHBOARD, 'scan_location', 'build_plan'];

/**
 * Console errors that are not faults: answers a scenario provokes on purpose (a refused path,
 * no folder picker in a browser), and the event stream cut short when the page reloads.
 */
const EXPECTED_FAILURE =
  /^Failed to load resource: (the server responded with a status of (400|422)|net::ERR_INCOMPLETE_CHUNKED_ENCODING)/;

/**
 * Opens a new page on the program and waits until the start-up sequence has finished.
 * Every console error and page error (a refused inline style or script shows up here) is
 * collected in `problems`, except the expected command failures.
 */
export async function openPage(browser, program) {
  const page = await browser.context.newPage();
  const problems = [];
  const absent = (message) =>
    /status of 404/.test(message.text()) &&
    program.missing.some((name) => (message.location()?.url ?? '').endsWith(`/ipc/${name}`));
  page.on('console', (message) => {
    if (message.type() === 'error' && !EXPECTED_FAILURE.test(message.text()) && !absent(message))
      problems.push(message.text());
  });
  page.on('pageerror', (error) => problems.push(String(error)));
  await page.goto(program.url);
  await page.locator('.shell').waitFor({ timeout: 15_000 });
  return { page, problems };
}

/** Reloads the page (same address, same token) and waits for the shell again. */
export async function reload(page) {
  await page.reload();
  await page.locator('.shell').waitFor({ timeout: 15_000 });
}

/**
 * Runs `action` and waits until the page has stored the setting `key` through the program
 * (the stores run in the background; a reload must not overtake them).
 */
export async function storing(page, key, action) {
  const stored = page.waitForResponse(
    (response) => response.url().endsWith('/ipc/set_setting') && response.request().postDataJSON()?.key === key,
  );
  await action();
  const response = await stored;
  if (response.status() !== 200) throw new Error(`set_setting ${key} answered ${response.status()}`);
}

const DAY_MS = 24 * 3600 * 1000;

/**
 * Writes `files` into `folder`: name → content, or name → [content, age in days]. A file without
 * an age is dated 3 days back, so that no "recently modified" caution distracts the checks.
 */
export function writeFiles(folder, files) {
  mkdirSync(folder, { recursive: true });
  for (const [name, value] of Object.entries(files)) {
    const [content, days] = Array.isArray(value) ? value : [value, 3];
    const path = join(folder, name);
    writeFileSync(path, content);
    const when = new Date(Date.now() - days * DAY_MS);
    utimesSync(path, when, when);
  }
}

/** The names directly inside `folder`, sorted; none when it does not exist. */
export const listing = (folder) => (existsSync(folder) ? readdirSync(folder).sort() : []);

/** The SHA-256 of a file's content, in hex. */
export const sha256 = (path) => createHash('sha256').update(readFileSync(path)).digest('hex');

/**
 * Name → content hash of the files directly inside `folder`; with `deep`, relative path → hash
 * of every file under it.
 */
export function contentHashes(folder, { deep = false } = {}) {
  const found = {};
  const walk = (dir, prefix) => {
    for (const name of readdirSync(dir)) {
      const path = join(dir, name);
      const info = statSync(path);
      if (info.isFile()) found[`${prefix}${name}`] = sha256(path);
      else if (deep && info.isDirectory()) walk(path, `${prefix}${name}/`);
    }
  };
  walk(folder, '');
  return found;
}

/** A promise and the way to resolve it: `given` settles once `give(value)` is called. */
export function signal() {
  let give;
  const given = new Promise((resolve) => (give = resolve));
  return { given, give };
}

/** Opens a screen from the side bar and waits for its title. */
export async function openScreen(page, entry, title = entry) {
  await page
    .getByRole('navigation', { name: 'Navigation principale' })
    .getByRole('button', { name: entry, exact: true })
    .click();
  await page.getByRole('heading', { level: 1, name: title, exact: true }).waitFor();
}

/** Opens the preview of a location from its dashboard tile. */
export async function analyse(page, tileName) {
  await page.getByRole('button', { name: new RegExp(`^${tileName}`) }).click();
  await page.getByRole('heading', { level: 1, name: /éléments? à ranger|Tout est déjà en ordre ici/ }).waitFor();
}

/**
 * One browser test with its own program (empty temporary home, onboarding already seen) and
 * page. When the program lacks one of the commands in `needs` the test cannot run (skipped
 * with the reason, failed under CI). `prepare(home, program)` writes folders and settings
 * before the page opens; `fn({ page, program, home, desktop })` runs once the dashboard shows,
 * or the screen `options.screen` (its side bar entry) when given; the page must have logged no
 * problem. `browserOf()` gives the file's shared browser.
 */
export function scenario(browserOf, name, needs, prepare, fn, options = {}) {
  browserTest(name, async (t) => {
    const program = await startProgram();
    try {
      // The page's own commands were asked when the program started.
      const wanted = [...new Set(needs)];
      const missing = [
        ...program.missing.filter((command) => wanted.includes(command)),
        ...(await missingCommands(
          program,
          wanted.filter((command) => !PAGE_COMMANDS.includes(command)),
        )),
      ];
      if (missing.length > 0) {
        cannotRun(t, `zev-clarova has no ${missing.join(', ')} yet (404 from /ipc/<command>)`);
        return;
      }
      await callOk(program, 'set_setting', { key: 'accueil_vu', value: 'oui' });
      await prepare(program.home, program);
      const { page, problems } = await openPage(browserOf(), program);
      await page.getByRole('heading', { level: 1, name: 'Ranger un dossier' }).waitFor();
      if (options.screen) await openScreen(page, options.screen);
      await fn({ page, program, home: program.home, desktop: join(program.home, 'Desktop') });
      assert.deepEqual(problems, []);
      await page.close();
    } finally {
      await program.stop();
    }
  });
}
