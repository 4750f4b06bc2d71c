// Shared set-up of the browser tests: starts `zev-clarova --serve` with a temporary home and
// data folders, and a headless Chromium (the system's, never a downloaded one) with a fresh
// profile. The program's path comes from ZEV_CLAROVA_BIN (default ../build/app/zev-clarova).
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const uiDir = resolve(dirname(fileURLToPath(import.meta.url)), '..');

export const BIN = resolve(uiDir, process.env.ZEV_CLAROVA_BIN ?? '../build/app/zev-clarova');
export const CHROMIUM = '/usr/bin/chromium';

/** Why the browser tests cannot run here, or null when they can. */
export function skipReason() {
  if (!existsSync(BIN)) {
    return `zev-clarova not found at ${BIN} — build the program (scripts/build release) or set ZEV_CLAROVA_BIN; browser tests skipped`;
  }
  if (!existsSync(CHROMIUM)) return `${CHROMIUM} not found (apt-get install chromium); browser tests skipped`;
  return null;
}

const ADDRESS = /^(http:\/\/127\.0\.0\.1:\d+\/)#token=([0-9a-f]{64})\s*$/;

/**
 * Starts the program in served mode in a fresh temporary home holding the usual user folders.
 * Returns its address (with the token), the folders, and `stop()`, which ends it and removes
 * the temporary folders.
 */
export async function startProgram() {
  const root = mkdtempSync(join(tmpdir(), 'clarova-e2e-'));
  const home = join(root, 'home');
  const env = {
    ...process.env,
    HOME: home,
    XDG_DATA_HOME: join(root, 'data'),
    XDG_CONFIG_HOME: join(root, 'config'),
  };
  for (const dir of [env.XDG_DATA_HOME, env.XDG_CONFIG_HOME, home]) mkdirSync(dir, { recursive: true });
  for (const folder of ['Desktop', 'Downloads', 'Documents', 'Pictures']) mkdirSync(join(home, folder));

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
    async stop() {
      if (child.exitCode === null) {
        const ended = new Promise((r) => child.once('exit', r));
        child.kill('SIGTERM');
        await Promise.race([ended, new Promise((r) => setTimeout(r, 5000))]);
        if (child.exitCode === null) child.kill('SIGKILL');
      }
      rmSync(root, { recursive: true, force: true });
    },
  };
  try {
    program.missing = await missingCommands(program, PAGE_COMMANDS);
  } catch (error) {
    await program.stop();
    throw error;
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
  'count_sortable', 'last_undoable', 'history', 'scan_location', 'build_plan', 'execute_plan',
  'undo_operation', 'cancel_current', 'open_folder',
];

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
    if (message.type() === 'error' && !EXPECTED_FAILURE.test(message.text()) && !absent(message)) problems.push(message.text());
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
