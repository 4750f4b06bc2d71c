#!/usr/bin/env node
// A stand-in for `zev-clarova --serve` used while working on the page without the program:
// it serves ui/dist/ and answers the page's commands following the served-mode contract
// (token, /ipc/<command>, /events). Settings live in memory; the tidying commands of
// dev/mock-engine.mjs really move files (MOCK_PLAN_SIZE=N makes analyses synthetic instead).
// Usage: node dev/mock-serve.mjs --serve [--port N]
import { createServer } from 'node:http';
import { randomBytes } from 'node:crypto';
import { readFileSync, statSync, accessSync, constants, realpathSync } from 'node:fs';
import { basename, extname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { EngineError, createEngine } from './mock-engine.mjs';

const dist = resolve(fileURLToPath(new URL('.', import.meta.url)), '..', 'dist');
const portArg = process.argv.indexOf('--port');
const port = portArg > 0 ? Number(process.argv[portArg + 1]) : 0;
const token = randomBytes(32).toString('hex');
const CSP =
  "default-src 'self'; img-src 'self' data:; style-src 'self'; script-src 'self'; connect-src 'self'";

const settings = new Map();
const home = process.env.HOME ?? '';
const notes = process.env.MOCK_RECOVERY_NOTES === '1'
  ? [
      { code: 'reprise.confirme', params: [['chemin', `${home}/Desktop/Images/photo.jpg`]], text: 'Déplacement confirmé après coupure' },
      { code: 'reprise.aVerifier', params: [['chemin', `${home}/Desktop/notes.txt`]], text: 'À vérifier manuellement' },
    ]
  : [];

const CATEGORIES = [
  ['documents', 'Documents', '#3F7CAC'], ['pdf', 'PDF', '#B4574A'], ['images', 'Images', '#5C9E6E'],
  ['captures', "Captures d'écran", '#7A6BA8'], ['videos', 'Vidéos', '#C08A3E'],
  ['audio', 'Musique et audio', '#3E9A94'], ['archives', 'Archives', '#8A7B6B'],
  ['installateurs', 'Installateurs', '#9A5B7A'], ['code', 'Développement et code', '#4A6FA5'],
  ['travail', 'Travail', '#1F5278'], ['personnel', 'Personnel', '#6E8F5C'],
  ['administratif', 'Administratif', '#A8663E'], ['a-classer', 'À classer', '#7A8288'],
].map(([id, label, color]) => ({ id, label, folder: label, color }));

const KNOWN = [
  ['desktop', 'Desktop', 'Bureau'], ['downloads', 'Downloads', 'Téléchargements'],
  ['documents', 'Documents', 'Documents'], ['pictures', 'Pictures', 'Images'],
  ['videos', 'Videos', 'Vidéos'], ['music', 'Music', 'Musique'],
];

function isDir(path) {
  try {
    return statSync(path).isDirectory();
  } catch {
    return false;
  }
}

function location(id, path, label, system) {
  const exists = isDir(path);
  let writable = false;
  try {
    accessSync(path, constants.W_OK | constants.X_OK);
    writable = true;
  } catch {}
  const risks = [];
  if (path.toLowerCase().includes('dropbox')) risks.push({ 'cloud-folder': 'Dropbox' });
  if (exists && !writable) risks.push('read-only-location');
  return { id, path, label, system_detected: system, exists, writable, risks };
}

function known(ids) {
  return KNOWN.filter(([id]) => ids.includes(id))
    .map(([id, dir, label]) => location(id, join(home, dir), label, true))
    .filter((l) => l.exists);
}

function nextRun(s) {
  const now = Date.now();
  if (!s.enabled || s.kind === 'manual') return null;
  const H = 3_600_000, D = 24 * H;
  const at = Math.floor(now / D) * D + s.hour * H;
  if (s.kind === 'daily') return now < at ? at : at + D;
  if (s.kind === 'weekly') return now < at ? at + 6 * D : at + 7 * D;
  return now + Math.max(s.every_hours, 1) * H;
}

const streams = new Set();
let folderNames = [];
// MOCK_WITHOUT=a,b plays a program that does not have those commands yet (they answer 404).
const without = new Set((process.env.MOCK_WITHOUT ?? '').split(',').filter(Boolean));

function emit(name, payload) {
  const data = JSON.stringify(payload);
  for (const s of streams) s.write(`event: ${name}\ndata: ${data}\n\n`);
}

const engine = createEngine({ emit, settings, folderNames: () => folderNames });

const commands = {
  ...engine,
  default_locations: () => known(['desktop', 'downloads']),
  suggested_locations: () => known(['documents', 'pictures', 'videos', 'music']),
  inspect_location: ({ path }) => {
    if (typeof path !== 'string') throw 'argument manquant : path';
    let canonical;
    try {
      canonical = realpathSync(path);
    } catch {
      throw new EngineError('moteur.notFound', path, `Ce dossier est introuvable : ${path}`);
    }
    if (!isDir(canonical)) throw new EngineError('moteur.notFound', path, `Ce dossier est introuvable : ${path}`);
    const match = known(KNOWN.map(([id]) => id)).find((l) => l.path === canonical);
    return match ?? location('custom', canonical, basename(canonical) || canonical, false);
  },
  categories: () => CATEGORIES,
  set_folder_names: ({ names }) => {
    folderNames = Array.isArray(names) ? names.filter((n) => typeof n === 'string' && n.trim() !== '').slice(0, 200) : [];
    return null;
  },
  get_rules: () => [],
  take_recovery_notes: () => notes.splice(0),
  get_setting: ({ key }) => settings.get(key) ?? null,
  set_setting: ({ key, value }) => {
    settings.set(key, value);
    return null;
  },
  statistics: () => ({ files_sorted: 1284, bytes_moved: 3_512_000_000, operations: 17 }),
  next_schedule_run: ({ schedule }) => nextRun(schedule),
  open_link: () => null,
  watched_paths: () => [],
};

function send(res, status, type, body) {
  res.writeHead(status, { 'Content-Type': type, 'Content-Security-Policy': CSP });
  res.end(body);
}

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.svg': 'image/svg+xml', '.woff2': 'font/woff2' };

const server = createServer((req, res) => {
  const url = new URL(req.url, `http://${req.headers.host}`);
  if (req.method === 'POST' && url.pathname.startsWith('/ipc/')) {
    if (req.headers['x-clarova-token'] !== token) return send(res, 401, 'text/plain', 'jeton absent ou invalide');
    const command = decodeURIComponent(url.pathname.slice(5));
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', () => {
      const body = Buffer.concat(chunks).toString('utf8');
      if (command.startsWith('plugin:')) return send(res, 400, 'text/plain', `fonction indisponible : ${command}`);
      const handler = without.has(command) ? undefined : commands[command];
      if (!handler) return send(res, 404, 'text/plain', `commande inconnue : ${command}`);
      let args;
      try {
        args = body.trim() === '' ? {} : JSON.parse(body);
      } catch {
        return send(res, 400, 'text/plain', 'arguments illisibles');
      }
      Promise.resolve()
        .then(() => handler(args))
        .then(
          (value) => send(res, 200, 'application/json', JSON.stringify(value ?? null)),
          (error) => {
            if (error instanceof EngineError) send(res, 422, 'application/json', JSON.stringify(error));
            else send(res, 400, 'text/plain', String(error));
          },
        );
    });
    return;
  }
  if (req.method === 'GET' && url.pathname === '/events') {
    if (url.searchParams.get('token') !== token) return send(res, 401, 'text/plain', 'jeton absent ou invalide');
    res.writeHead(200, { 'Content-Type': 'text/event-stream', 'Cache-Control': 'no-store' });
    res.write(': ouvert\n\n');
    streams.add(res);
    req.on('close', () => streams.delete(res));
    return;
  }
  if (req.method === 'GET') {
    const path = url.pathname === '/' ? '/index.html' : url.pathname;
    const file = resolve(dist, `.${path}`);
    if (!file.startsWith(dist)) return send(res, 404, 'text/plain', 'introuvable');
    try {
      return send(res, 200, TYPES[extname(file)] ?? 'application/octet-stream', readFileSync(file));
    } catch {
      return send(res, 404, 'text/plain', 'introuvable');
    }
  }
  send(res, 405, 'text/plain', 'méthode refusée');
});

server.listen(port, '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/#token=${token}`);
});

// A watch event after start, when asked, so that the banner can be seen.
if (process.env.MOCK_WATCH_EVENT === '1') {
  setInterval(() => {
    emit('clarova://watch', { path: join(home, 'Downloads'), changed_files: 3 });
  }, 1500);
}

for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => process.exit(0));
