// Benchmark of the click-to-preview time in the desktop window (not a test: run by hand).
// The window's web view cannot be driven like a browser, so the click and the paint are
// seen from outside, on a virtual display: the tile's place and the preview heading's are
// taken from the same page in Chromium at the window's size, the click is a real pointer
// click (xdotool), and the preview counts as painted at the last change of the screen
// region of its heading within a generous wait, once that region has gone from the
// dashboard through the analysis under way to a third picture (screen-watch.py clicks and
// reads the screen from one process; a round that never gets there fails). Each round
// starts a fresh window on the same Desktop of N empty files, so the time runs from the
// click on the tile of a dashboard at rest to the preview on screen. Needs Xvfb, xdotool
// and python3 (Debian: xvfb xdotool).
// Usage: scripts/build release, then node bench/window-preview.bench.mjs [entries] [rounds]
import { execFileSync, spawn } from 'node:child_process';
import { rmSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { BIN, callOk, missingPiece, openPage, startBrowser, startProgram } from '../e2e/harness.mjs';
import { frenchCount, median, writeDesktop } from './desktop.mjs';

const size = Number(process.argv[2] ?? 50_000);
const rounds = Number(process.argv[3] ?? 3);
const WIDTH = 1180; // the window's default size
const HEIGHT = 800;
const DISPLAY = ':97';

for (const tool of ['Xvfb', 'xdotool', 'python3']) {
  try {
    execFileSync('sh', ['-c', `command -v ${tool}`], { stdio: 'ignore' });
  } catch {
    console.error(`${tool} is missing (apt-get install xvfb xdotool python3)`);
    process.exit(1);
  }
}
const missing = missingPiece();
if (missing) {
  console.error(missing);
  process.exit(1);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// 1. The Desktop, the settings, and the places of the tile and of the preview heading.
const program = await startProgram();
const desktop = join(program.home, 'Desktop');
writeDesktop(desktop, size);
await callOk(program, 'set_setting', { key: 'accueil_vu', value: 'oui' });
let tile;
let heading;
const browser = await startBrowser();
try {
  const { page } = await openPage(browser, program);
  await page.setViewportSize({ width: WIDTH, height: HEIGHT });
  const button = page.getByRole('button', { name: /^Bureau/ });
  tile = await button.boundingBox();
  await button.click();
  const h1 = page.getByRole('heading', { level: 1, name: new RegExp(`^${frenchCount(size)} éléments à ranger$`) });
  await h1.waitFor({ timeout: 120_000 });
  // The text's own box (the heading element spans the whole width).
  heading = await h1.evaluate((element) => {
    const range = document.createRange();
    range.selectNodeContents(element);
    const { x, y, width, height } = range.getBoundingClientRect();
    return { x, y, width, height };
  });
} finally {
  await browser.close();
  await program.stop({ keep: true });
}

// 2. The virtual display and one window per round.
const xvfb = spawn('Xvfb', [DISPLAY, '-screen', '0', `${WIDTH + 100}x${HEIGHT + 100}x24`, '-nolisten', 'tcp'], {
  stdio: 'ignore',
});
const env = { ...program.env, DISPLAY };
const x = (...args) => execFileSync('xdotool', args, { env, encoding: 'utf8' }).trim();
// The heading's region, widened a little (the window's fonts are not Chromium's).
const region = [
  Math.max(0, Math.floor(heading.x - 4)),
  Math.max(0, Math.floor(heading.y - 4)),
  Math.ceil(heading.width + 40),
  Math.ceil(heading.height + 8),
].map(String);
const point = [Math.round(tile.x + tile.width / 2), Math.round(tile.y + tile.height / 2)].map(String);
const watcher = join(dirname(fileURLToPath(import.meta.url)), 'screen-watch.py');
const watch = (mode, seconds) =>
  execFileSync('python3', [watcher, mode, ...region, ...point, seconds], { env, encoding: 'utf8' }).trim();

async function openWindow() {
  const child = spawn(BIN, [], { env, stdio: 'ignore' });
  let id = '';
  for (let waited = 0; !id && waited < 30_000; waited += 200) {
    await sleep(200);
    try {
      id = x('search', '--onlyvisible', '--name', '^ZEV Clarova$').split('\n')[0];
    } catch {
      id = '';
    }
  }
  if (!id) throw new Error('the window did not appear within 30 s');
  x('windowmove', id, '0', '0');
  // The dashboard loads, reads its counts and settles.
  await sleep(4000);
  return child;
}

async function closeWindow(child) {
  const ended = new Promise((r) => child.once('exit', r));
  child.kill('SIGTERM');
  await Promise.race([ended, sleep(5000)]);
  if (child.exitCode === null) child.kill('SIGKILL');
}

const times = [];
// Long enough for the slowest road seen, with room: the time is that of the last change.
const settle = String(Math.max(15, size / 2000));
try {
  await sleep(500);
  for (let round = 0; round < rounds; round += 1) {
    const window = await openWindow();
    // TRACE=1: every change of the region after the click, to see what it shows.
    if (process.env.TRACE) {
      console.log('region', region.join(' '), 'click', point.join(' '));
      console.log(watch('trace', settle));
    } else {
      times.push(Number(watch('settle', settle)));
    }
    await closeWindow(window);
  }
} finally {
  xvfb.kill();
  rmSync(program.root, { recursive: true, force: true });
}
console.log(`Window, ${size} items: click on the tile → preview heading on screen`);
console.log(
  `  median ${median(times).toFixed(0)} ms   [${times.map((t) => t.toFixed(0)).join(', ')}]   (the heading's region read every ~2 ms)`,
);
