// Benchmark of the served road under the preview (not a test: run by hand): a Desktop of
// N empty files, then `scan_location` and `build_plan` as the page sends them (the plan
// asked by the name the program keeps the analysis under), each timed from the request to
// the last byte of its answer, and the page-side work (parsing the analysis and the plan)
// timed in this process's own V8, which is Chromium's engine. For comparison, the plan is
// then asked again with the analysis written back into the request, as when the program no
// longer keeps it.
// Usage: scripts/build release, then node bench/served-road.bench.mjs [entries] [rounds]
import { join } from 'node:path';
import { missingPiece, startProgram } from '../e2e/harness.mjs';
import { median, writeDesktop } from './desktop.mjs';

const size = Number(process.argv[2] ?? 50_000);
const rounds = Number(process.argv[3] ?? 5);
const missing = missingPiece();
if (missing) {
  console.error(missing);
  process.exit(1);
}

const OPTIONS = {
  policy: 'keep-both',
  destination_root: null,
  explicit_directories: [],
  max_selected: null,
  folder_names: [],
  folder_aliases: [],
  destinations: [],
};

/** The command's answer text and the time from the request to its last byte. */
async function timedCall(program, command, body) {
  const start = performance.now();
  const response = await fetch(`${program.origin}/ipc/${command}`, {
    method: 'POST',
    headers: { 'X-Clarova-Token': program.token, 'Content-Type': 'application/json', 'Accept-Encoding': 'identity' },
    body,
  });
  const text = await response.text();
  const ms = performance.now() - start;
  if (response.status !== 200) throw new Error(`${command} answered ${response.status}: ${text.slice(0, 300)}`);
  return { text, ms, kept: response.headers.get('X-Clarova-Kept') };
}

const program = await startProgram();
const desktop = join(program.home, 'Desktop');
writeDesktop(desktop, size);

const results = {};
const note = (name, value) => (results[name] ??= []).push(value);
try {
  // One warm-up round: the folder's metadata in the cache, the journal created.
  for (let round = 0; round <= rounds; round += 1) {
    const scan = await timedCall(program, 'scan_location', JSON.stringify({ path: desktop }));
    if (!scan.kept) throw new Error('the analysis came without the name the program keeps it under');
    let t = performance.now();
    const analysis = JSON.parse(scan.text);
    const parseScan = performance.now() - t;
    const plan = await timedCall(program, 'build_plan', JSON.stringify({ scan_kept: scan.kept, options: OPTIONS }));
    t = performance.now();
    const built = JSON.parse(plan.text);
    const parsePlan = performance.now() - t;
    if (built.entries.length !== size) throw new Error(`plan of ${built.entries.length} entries, not ${size}`);
    t = performance.now();
    const request = JSON.stringify({ scan: analysis, options: OPTIONS });
    const writeRequest = performance.now() - t;
    const sent = await timedCall(program, 'build_plan', request);
    if (round === 0) {
      console.log(`analysis ${(scan.text.length / 1e6).toFixed(1)} MB, plan ${(plan.text.length / 1e6).toFixed(1)} MB`);
      continue;
    }
    note('scan_location (request → last byte)', scan.ms);
    note('build_plan by name (request → last byte)', plan.ms);
    note('both commands', scan.ms + plan.ms);
    note('page: parse the analysis', parseScan);
    note('page: parse the plan', parsePlan);
    note('build_plan, analysis sent (request → …)', sent.ms);
    note('  page: write that request', writeRequest);
  }
} finally {
  await program.stop();
}

console.log(`Served road, ${size} items, ${rounds} rounds (median, then every round):`);
for (const [name, values] of Object.entries(results))
  console.log(
    `  ${name.padEnd(42)} ${median(values).toFixed(0).padStart(5)} ms   [${values.map((v) => v.toFixed(0)).join(', ')}]`,
  );
