// CPU profile of the page opening the preview of a large plan (not a test: run by hand).
// Same Desktop and road as preview.bench.mjs; one round unprofiled to warm up, then one
// round under the V8 sampling profiler (through the browser's DevTools protocol), from the
// press on the tile to the preview painted. Prints the functions with the most self time and
// writes the whole profile (open it in DevTools' Performance panel) to the given file.
// Usage: node bench/preview-profile.mjs [entries] [out.cpuprofile]
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { callOk, missingPiece, openPage, startBrowser, startProgram } from '../e2e/harness.mjs';
import { frenchCount, writeDesktop } from './desktop.mjs';

const size = Number(process.argv[2] ?? 50_000);
const out = process.argv[3] ?? 'preview.cpuprofile';
const missing = missingPiece();
if (missing) {
  console.error(missing);
  process.exit(1);
}

const program = await startProgram();
writeDesktop(join(program.home, 'Desktop'), size);
const browser = await startBrowser();
await browser.context.setExtraHTTPHeaders({ 'Accept-Encoding': 'identity' });
try {
  await callOk(program, 'set_setting', { key: 'accueil_vu', value: 'oui' });
  const { page } = await openPage(browser, program);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
  const heading = new RegExp(`^${frenchCount(size)} éléments à ranger$`);
  let profile = null;
  for (const profiled of [false, true]) {
    await page.getByRole('heading', { level: 1, name: 'Ranger un dossier' }).waitFor();
    if (profiled) {
      // The large decodings of the round, timed in the page's clock.
      await page.evaluate(() => {
        window.__spans = [];
        const timed = (owner, name, label) => {
          const original = owner[name];
          owner[name] = function (...args) {
            const start = performance.now();
            const result = original.apply(this, args);
            const done = (value) => {
              const end = performance.now();
              if (end - start >= 1) window.__spans.push({ label, start, end });
              return value;
            };
            return result instanceof Promise ? result.then(done) : done(result);
          };
        };
        timed(JSON, 'parse', 'JSON.parse');
        timed(Blob.prototype, 'text', 'Blob text()');
        timed(Response.prototype, 'blob', 'Response blob()');
        window.__shownAt = undefined;
        const observer = new MutationObserver(() => {
          if (![...document.querySelectorAll('h1')].some((h) => /à ranger$/.test(h.textContent ?? ''))) return;
          observer.disconnect();
          window.__shownAt = performance.now();
        });
        observer.observe(document.body, { childList: true, subtree: true });
      });
      // PROFILE=0: the timeline alone, without the profiler's own cost in it.
      if (process.env.PROFILE !== '0') await cdp.send('Profiler.start');
    }
    await page.getByRole('button', { name: /^Bureau/ }).click();
    await page.getByRole('heading', { level: 1, name: heading }).waitFor({ timeout: 120_000 });
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))));
    if (profiled) {
      if (process.env.PROFILE !== '0') profile = (await cdp.send('Profiler.stop')).profile;
      const road = await page.evaluate(() => {
        const resources = performance.getEntriesByType('resource');
        const at = (name) => resources.findLast((e) => e.name.endsWith(`/ipc/${name}`));
        return { scan: at('scan_location'), plan: at('build_plan'), spans: window.__spans };
      });
      const zero = road.plan.responseEnd;
      console.log('timeline, ms from the end of the build_plan answer:');
      const line = (label, start, end) =>
        console.log(
          `  ${label.padEnd(24)} ${(start - zero).toFixed(0).padStart(6)} → ${(end - zero).toFixed(0).padStart(6)}`,
        );
      line('scan_location trip', road.scan.startTime, road.scan.responseEnd);
      line('build_plan trip', road.plan.startTime, road.plan.responseEnd);
      line('build_plan body', road.plan.responseStart, road.plan.responseEnd);
      const shown = await page.evaluate(() => window.__shownAt);
      if (shown) line('preview drawn', shown, shown);
      for (const span of road.spans) line(span.label, span.start, span.end);
    }
    await page.getByRole('button', { name: 'Annuler', exact: true }).click();
  }
  if (!profile) process.exit(0);
  writeFileSync(out, JSON.stringify(profile));
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const self = new Map();
  profile.samples.forEach((id, i) => {
    const f = byId.get(id).callFrame;
    const key = `${f.functionName || '(anonymous)'} ${f.url.split('/').pop()}:${f.lineNumber + 1}:${f.columnNumber + 1}`;
    self.set(key, (self.get(key) ?? 0) + (profile.timeDeltas[i] ?? 0) / 1000);
  });
  const total = [...self.values()].reduce((a, b) => a + b, 0);
  console.log(`profile: ${total.toFixed(0)} ms sampled; self time by function:`);
  for (const [key, ms] of [...self].sort((a, b) => b[1] - a[1]).slice(0, 40))
    console.log(`  ${ms.toFixed(1).padStart(8)} ms  ${key}`);
} finally {
  await browser.close();
  await program.stop();
}
