// Benchmark of the plan preview with a plan of 50 000 entries (not a test: run by hand).
// Starts the program in served mode (ZEV_CLAROVA_BIN, default ../build/app/zev-clarova) with a
// Desktop of that many real, empty files, opens the page in the system's Chromium, and
// measures in the page's own clock:
//   - opening: from the end of the `build_plan` answer to the preview drawn (and painted),
//     and from the press on the tile (two answers of some 20 MB each included);
//   - "tout décocher" / "tout cocher" over every entry;
//   - one keystroke in the name filter, and clearing it;
//   - one entry ticked in a group opened to 1 040 rows, and a scroll through it.
// Usage: scripts/build release, then node bench/preview.bench.mjs [entries] [rounds]
// (the program embeds the page of its own build).
import { join } from 'node:path';
import { callOk, missingPiece, openPage, startBrowser, startProgram } from '../e2e/harness.mjs';
import { frenchCount, median, writeDesktop } from './desktop.mjs';

const size = Number(process.argv[2] ?? 50_000);
const rounds = Number(process.argv[3] ?? 3);
const missing = missingPiece();
if (missing) {
  console.error(missing);
  process.exit(1);
}

/** Runs `act` in the page and resolves with the time until the next frame has been painted. */
function timed(page, act) {
  return page.evaluate(async (source) => {
    const run = new Function(source);
    const start = performance.now();
    run();
    // Rendering is scheduled right after the event; a frame later it is laid out and painted.
    await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
    return performance.now() - start;
  }, act);
}

const fmt = (ms) => `${ms.toFixed(0)} ms`;

const program = await startProgram();
writeDesktop(join(program.home, 'Desktop'), size);
const browser = await startBrowser();
// The served program compresses answers when asked; with tens of megabytes that dominates every
// figure (and is no part of the window transport), so the page asks for them as they are.
await browser.context.setExtraHTTPHeaders({ 'Accept-Encoding': 'identity' });
const results = {};
const note = (name, ms) => (results[name] ??= []).push(ms);
try {
  await callOk(program, 'set_setting', { key: 'accueil_vu', value: 'oui' });
  const { page, problems } = await openPage(browser, program);
  const heading = new RegExp(`^${frenchCount(size)} éléments à ranger$`);

  for (let round = 0; round < rounds; round += 1) {
    await page.getByRole('heading', { level: 1, name: 'Ranger un dossier' }).waitFor();
    await page.evaluate(() => {
      performance.clearResourceTimings();
      window.__shown = new Promise((resolveShown) => {
        const seen = () => [...document.querySelectorAll('h1')].some((h) => /à ranger$/.test(h.textContent ?? ''));
        const observer = new MutationObserver(() => {
          if (!seen()) return;
          observer.disconnect();
          const drawn = performance.now();
          requestAnimationFrame(() => setTimeout(() => resolveShown({ drawn, painted: performance.now() }), 0));
        });
        observer.observe(document.body, { childList: true, subtree: true });
      });
      // The click as the page receives it: the press on the tile, not the moment the driver
      // was asked to click (it first finds the button and waits for it to be still, some
      // 30–60 ms that no user pays).
      window.__clicked = undefined;
      document.addEventListener('pointerdown', () => (window.__clicked = performance.now()), {
        capture: true,
        once: true,
      });
    });
    await page.getByRole('button', { name: /^Bureau/ }).click();
    await page.getByRole('heading', { level: 1, name: heading }).waitFor({ timeout: 120_000 });
    const open = await page.evaluate(async () => {
      const { drawn, painted } = await window.__shown;
      const resources = performance.getEntriesByType('resource');
      const answer = resources.find((e) => e.name.endsWith('/ipc/build_plan'));
      const scan = resources.find((e) => e.name.endsWith('/ipc/scan_location'));
      return {
        fromAnswer: drawn - answer.responseEnd,
        fromAnswerPainted: painted - answer.responseEnd,
        fromClick: painted - window.__clicked,
        // Where the road goes: the page before the scan is asked, the scan's round trip, the
        // page between the two answers, the plan's round trip.
        toScan: scan.startTime - window.__clicked,
        scanTrip: scan.responseEnd - scan.startTime,
        between: answer.startTime - scan.responseEnd,
        planTrip: answer.responseEnd - answer.startTime,
      };
    });
    note('open: build_plan answer → preview drawn', open.fromAnswer);
    note('open: build_plan answer → preview painted', open.fromAnswerPainted);
    note('open: press on the tile → preview painted', open.fromClick);
    note('  road: press → scan_location asked', open.toScan);
    note('  road: scan_location asked → answered', open.scanTrip);
    note('  road: scan answer → build_plan asked', open.between);
    note('  road: build_plan asked → answered', open.planTrip);

    const button = (label) =>
      `[...document.querySelectorAll('button')].find((b) => b.textContent === ${JSON.stringify(label)}).click()`;
    note('"Tout décocher" (all entries)', await timed(page, button('Tout décocher')));
    await page.getByText('Aucun élément coché').waitFor();
    note('"Tout cocher" (all entries)', await timed(page, button('Tout cocher')));
    await page.getByText(new RegExp(`^${frenchCount(size)} éléments cochés$`)).waitFor();

    const type = (text) =>
      `const box = document.querySelector('input[type=search]'); box.value = ${JSON.stringify(text)}; box.dispatchEvent(new Event('input', { bubbles: true }));`;
    note('filter keystroke ("é")', await timed(page, type('é')));
    note('filter keystroke ("ét")', await timed(page, type('ét')));
    note('filter cleared', await timed(page, type('')));

    // One group opened far down: 1 040 rows, drawn a window at a time.
    await page.locator('.group-toggle').first().click();
    for (let i = 0; i < 25; i += 1) await page.locator('.group-more').first().click();
    const rows = await page.locator('.entry-row').count();
    note(`rows in the document with 1 040 shown`, rows);
    note(
      'tick one entry (group of 1 040 shown)',
      await timed(page, `document.querySelector('.entry-row input[type=checkbox]').click()`),
    );
    note('scroll by 20 000 px', await timed(page, `document.querySelector('[data-scroller]').scrollBy(0, 20000)`));
    note('scroll back', await timed(page, `document.querySelector('[data-scroller]').scrollTo(0, 0)`));
    await page.getByRole('button', { name: 'Annuler', exact: true }).click();
  }
  if (problems.length > 0) console.log('page problems:', problems);
} finally {
  await browser.close();
  await program.stop();
}

console.log(`Plan preview, ${size} entries, ${rounds} rounds (median, then every round):`);
for (const [name, values] of Object.entries(results)) {
  const isCount = name.startsWith('rows');
  console.log(
    `  ${name.padEnd(46)} ${isCount ? median(values) : fmt(median(values))}   [${values.map((v) => (isCount ? v : v.toFixed(0))).join(', ')}]`,
  );
}
