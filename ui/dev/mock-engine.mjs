// The tidying commands of the stand-in program (dev/mock-serve.mjs): a small engine that scans,
// plans, moves, journals and undoes on the real disk, following the command contract closely
// enough for the page and its browser tests. With MOCK_PLAN_SIZE=N, analyses return N made-up
// entries instead (nothing on disk is read or moved), for the page's benchmark.
import { randomUUID } from 'node:crypto';
import {
  existsSync, lstatSync, mkdirSync, readdirSync, realpathSync, renameSync, rmdirSync, statSync,
} from 'node:fs';
import { basename, dirname, extname, join } from 'node:path';

const SYNTHETIC = Number(process.env.MOCK_PLAN_SIZE ?? 0);
// A move costs the real program a few journal writes; the stand-in waits as long per entry.
const MOVE_DELAY_MS = Number(process.env.MOCK_MOVE_DELAY_MS ?? 1);
// An analysis that takes its time (for photographs of the analysis screen).
const SCAN_DELAY_MS = Number(process.env.MOCK_SCAN_DELAY_MS ?? 0);

export class EngineError {
  constructor(code, detail, text) {
    Object.assign(this, { code, detail, text });
  }
}

const msg = (code, params, text) => ({ code, params, text });

// The built-in classification: name keywords first, then extensions (the first match wins).
const KEYWORDS = [
  ['captures', ['capture d ecran', 'capture decran', "capture d'écran", 'screenshot', 'screen shot', 'capture', 'snip', 'bildschirmfoto']],
  ['administratif', ['facture', 'impot', 'impots', 'attestation', 'assurance', 'banque', 'releve', 'quittance', 'cotisation', 'urssaf', 'ameli', 'mutuelle', 'bulletin de paie', 'fiche de paie', 'rib', 'avis d imposition', 'declaration', 'remboursement', 'echeancier', 'contrat']],
  ['travail', ['devis', 'reunion', 'meeting', 'projet', 'presentation', 'rapport', 'cahier des charges', 'compte rendu', 'planning', 'budget', 'client']],
  ['personnel', ['vacances', 'famille', 'anniversaire', 'perso', 'mariage', 'noel', 'recette', 'voyage']],
];
const EXTENSIONS = [
  ['installateurs', 'exe msi deb rpm dmg pkg appimage apk snap flatpak msix run flatpakref'],
  ['archives', 'zip rar 7z tar gz bz2 xz zst iso tgz cab'],
  ['code', 'js ts tsx jsx py rs go java kt c cpp h hpp cs rb php sh bash sql json yaml yml toml ini html css scss vue svelte ipynb patch diff'],
  ['images', 'jpg jpeg png gif bmp webp heic heif tif tiff svg raw cr2 nef arw dng avif ico psd xcf kra'],
  ['videos', 'mp4 mkv avi mov wmv webm m4v mpg mpeg flv ts 3gp'],
  ['audio', 'mp3 wav flac aac ogg oga m4a wma opus aiff mid'],
  ['personnel', 'vcf ics gpx'],
  ['pdf', 'pdf'],
  ['documents', 'doc docx odt rtf txt md log pages tex epub xls xlsx ods csv ppt pptx odp numbers key'],
];

const TABLE_FOLDERS = {
  documents: 'Documents', pdf: 'PDF', images: 'Images', captures: "Captures d'écran", videos: 'Vidéos',
  audio: 'Musique et audio', archives: 'Archives', installateurs: 'Installateurs', code: 'Développement',
  travail: 'Travail', personnel: 'Personnel', administratif: 'Administratif', 'a-classer': 'À classer',
};

function extensionOf(name) {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(dot + 1).toLowerCase() : null;
}

function categoryOf(name) {
  const lower = name.toLowerCase();
  for (const [category, words] of KEYWORDS) if (words.some((w) => lower.includes(w))) return category;
  const ext = extensionOf(name);
  for (const [category, list] of EXTENSIONS) if (ext !== null && list.split(' ').includes(ext)) return category;
  if (['makefile', 'dockerfile', 'cmakelists.txt', 'justfile'].includes(lower)) return 'code';
  return 'a-classer';
}

export function createEngine({ emit, settings, folderNames }) {
  const state = { cancel: false, operations: [] };

  function entryFor(path, index, sortedNames) {
    const name = basename(path);
    let st;
    try {
      st = lstatSync(path);
    } catch {
      return { id: `x${index}`, path, name, parent: dirname(path), extension: null, mime: null, size: 0, modified_ms: 0, kind: 'other', category: null, ignored: 'unreadable', risks: [], child_count: null };
    }
    const kind = st.isSymbolicLink() ? 'symlink' : st.isDirectory() ? 'directory' : 'file';
    let ignored = null;
    let childCount = null;
    if (kind === 'directory') {
      try {
        childCount = readdirSync(path).length;
      } catch {}
    }
    if (name.startsWith('.')) ignored = 'hidden';
    else if (kind === 'symlink') ignored = 'symlink';
    else if (kind === 'file' && ['lnk', 'url', 'desktop', 'webloc', 'alias'].includes(extensionOf(name) ?? '')) ignored = 'shortcut';
    else if (kind === 'directory') {
      if (sortedNames.has(name.toLowerCase())) ignored = 'already-sorted';
      else if (name.toLowerCase().endsWith('.app')) ignored = 'application-bundle';
      else ignored = childCount ? 'non-empty-directory' : 'empty-directory';
    }
    const recent = Date.now() - st.mtimeMs < 60_000;
    return {
      id: `e${index}`,
      path,
      name,
      parent: dirname(path),
      extension: kind === 'file' ? extensionOf(name) : null,
      mime: null,
      size: kind === 'file' ? st.size : 0,
      modified_ms: Math.floor(st.mtimeMs),
      kind,
      category: ignored === null ? categoryOf(name) : null,
      ignored,
      risks: recent ? ['recently-modified'] : [],
      child_count: childCount,
    };
  }

  function sortedFolderNames() {
    return new Set([...Object.values(TABLE_FOLDERS), ...folderNames()].map((n) => n.toLowerCase()));
  }

  function scan(path, withEvents) {
    let canonical;
    try {
      canonical = realpathSync(path);
      if (!statSync(canonical).isDirectory()) throw new Error();
    } catch {
      throw new EngineError('moteur.notFound', path, `Ce dossier est introuvable : ${path}`);
    }
    if (SYNTHETIC > 0) return syntheticScan(canonical);
    const names = readdirSync(canonical);
    const sortedNames = sortedFolderNames();
    const entries = names.map((n, i) => {
      if (withEvents && (i + 1) % 250 === 0) emit('clarova://progress', { phase: 'analyse', current: i + 1, total: 0, label: n });
      return entryFor(join(canonical, n), i + 1, sortedNames);
    });
    if (withEvents) emit('clarova://progress', { phase: 'analyse-terminee', current: names.length, total: names.length, label: '' });
    const sortable = entries.filter((e) => e.ignored === null);
    return {
      location: { id: 'scan', path: canonical, label: basename(canonical) || canonical, system_detected: false, exists: true, writable: true, risks: [] },
      entries,
      summary: {
        files: sortable.filter((e) => e.kind !== 'directory').length,
        directories: sortable.filter((e) => e.kind === 'directory').length,
        ignored: entries.length - sortable.length,
        total_size: sortable.reduce((n, e) => n + e.size, 0),
        sortable: sortable.length,
        by_category: [],
        duration_ms: 1,
        truncated_at: null,
      },
      warnings: [],
    };
  }

  const WORDS = ['facture', 'photo', 'Été', 'rapport', 'vacances', 'résumé', 'devis', 'capture', 'contrat', 'note'];
  const EXTS = ['pdf', 'jpg', 'docx', 'png', 'zip', 'mp3', 'mp4', 'txt', 'xlsx', 'deb', 'py', 'bin'];
  function syntheticScan(path) {
    const entries = [];
    for (let i = 1; i <= SYNTHETIC; i += 1) {
      const name = `${WORDS[i % WORDS.length]} ${i}.${EXTS[(i * 7) % EXTS.length]}`;
      entries.push({
        id: `e${i}`, path: join(path, name), name, parent: path, extension: extensionOf(name), mime: null,
        size: 1000 + ((i * 7919) % 5_000_000), modified_ms: 1_700_000_000_000 + i, kind: 'file',
        category: categoryOf(name), ignored: null, risks: [], child_count: null,
      });
    }
    entries.push({ id: `e${SYNTHETIC + 1}`, path: join(path, 'Archives 2019'), name: 'Archives 2019', parent: path, extension: null, mime: null, size: 0, modified_ms: 0, kind: 'directory', category: null, ignored: 'non-empty-directory', risks: [], child_count: 12 });
    return {
      location: { id: 'scan', path, label: basename(path), system_detected: false, exists: true, writable: true, risks: [] },
      entries,
      summary: { files: SYNTHETIC, directories: 0, ignored: 1, total_size: 0, sortable: SYNTHETIC, by_category: [], duration_ms: 1, truncated_at: null },
      warnings: [],
    };
  }

  function favourites() {
    try {
      const list = JSON.parse(settings.get('favoris') ?? '[]');
      return Array.isArray(list) ? list.filter((f) => f && typeof f.path === 'string') : [];
    } catch {
      return [];
    }
  }

  function canonical(path) {
    try {
      return realpathSync(path);
    } catch {
      return null;
    }
  }

  function exists(path) {
    try {
      lstatSync(path);
      return true;
    } catch {
      return false;
    }
  }

  function existingFolders(root) {
    try {
      return readdirSync(root, { withFileTypes: true }).filter((d) => d.isDirectory()).map((d) => d.name);
    } catch {
      return [];
    }
  }

  function splitName(name) {
    const ext = extname(name);
    return ext && ext !== name ? [name.slice(0, -ext.length), ext] : [name, ''];
  }

  function buildPlan({ scan: analysis, options }) {
    if (!analysis || !Array.isArray(analysis.entries)) throw 'argument illisible : scan';
    if (!options || !Array.isArray(options.explicit_directories)) throw 'argument illisible : options';
    const sends = new Map();
    const favs = favourites().map((f) => canonical(f.path)).filter(Boolean);
    for (const [source, folder] of options.destinations ?? []) {
      const c = canonical(folder);
      if (!c || !favs.includes(c)) throw new EngineError('moteur.outsideScope', folder, `Ce chemin sort du périmètre autorisé et a été refusé : ${folder}`);
      sends.set(source, c);
    }
    const root = options.destination_root ?? analysis.location.path;
    const synthetic = SYNTHETIC > 0;
    const folders = synthetic ? [] : existingFolders(root);
    const names = new Map(options.folder_names ?? []);
    const aliases = new Map(options.folder_aliases ?? []);
    const explicit = new Set(options.explicit_directories);
    const plan = { id: randomUUID(), location_path: analysis.location.path, destination_root: root, entries: [], blocked: [], collisions: 0, total_size: 0, created_ms: Date.now(), limited_to: null, extra_roots: [] };
    for (const e of analysis.entries) {
      if (e.ignored !== null && !(['non-empty-directory', 'empty-directory'].includes(e.ignored) && explicit.has(e.path))) continue;
      const category = e.category ?? 'a-classer';
      const primary = (names.get(category) ?? '').trim() || TABLE_FOLDERS[category] || 'À classer';
      const candidates = [primary, TABLE_FOLDERS[category], ...(aliases.get(category) ?? [])].filter(Boolean);
      let folder = candidates.find((c) => folders.includes(c));
      if (!folder) {
        for (const c of candidates) {
          const found = folders.find((f) => f.toLowerCase() === c.toLowerCase());
          if (found) {
            folder = found;
            break;
          }
        }
      }
      folder ??= primary;
      let target = join(root, folder);
      if (sends.has(e.path)) {
        target = sends.get(e.path);
        if (!plan.extra_roots.includes(target)) plan.extra_roots.push(target);
      }
      let finalName = e.name.replace(/[<>:"\\|?*]/g, '_');
      const warnings = [];
      for (const risk of e.risks ?? []) {
        if (risk === 'recently-modified') warnings.push(msg('avert.recent', [], "Modifié il y a moins d'une minute."));
      }
      let blocked = null;
      if (e.kind === 'symlink') blocked = msg('bloque.lien', [], 'Les liens symboliques ne sont pas déplacés.');
      else if (e.kind === 'directory' && join(target, finalName).startsWith(`${e.path}/`)) blocked = msg('bloque.recursion', [], "Ce dossier serait déplacé à l'intérieur de lui-même.");
      if (!blocked && join(target, finalName) === e.path) continue;
      let collision = false;
      if (!synthetic && exists(join(target, finalName))) {
        collision = true;
        plan.collisions += 1;
        if (options.policy === 'keep-both') {
          const [stem, ext] = splitName(finalName);
          let n = 2;
          while (n < 9999 && exists(join(target, `${stem} (${n})${ext}`))) n += 1;
          finalName = `${stem} (${n})${ext}`;
          warnings.push(msg('avert.collisionKeepBoth', [['nom', finalName]], `Un fichier porte déjà ce nom : sera enregistré sous « ${finalName} ».`));
        } else if (options.policy === 'skip') {
          warnings.push(msg('avert.collisionSkip', [], 'Un fichier porte déjà ce nom : sera laissé en place.'));
        } else {
          warnings.push(msg('avert.collisionAsk', [], 'Un fichier porte déjà ce nom : votre décision est requise.'));
        }
      }
      if (synthetic && Number(e.id.slice(1)) % 997 === 0) {
        collision = true;
        plan.collisions += 1;
        const [stem, ext] = splitName(finalName);
        finalName = `${stem} (2)${ext}`;
        warnings.push(msg('avert.collisionKeepBoth', [['nom', finalName]], `Un fichier porte déjà ce nom : sera enregistré sous « ${finalName} ».`));
      }
      const selected = !blocked && !(collision && options.policy === 'ask');
      const entry = {
        id: e.id, source: e.path, destination: join(target, finalName), name: e.name, final_name: finalName, category,
        size: e.size, modified_ms: e.modified_ms, kind: e.kind, selected, collision, policy: options.policy,
        matched_rule: null, warnings, blocked,
      };
      if (blocked) plan.blocked.push(entry);
      else {
        plan.entries.push(entry);
        if (selected) plan.total_size += e.size;
      }
    }
    return plan;
  }

  const pause = () => new Promise((r) => (MOVE_DELAY_MS > 0 ? setTimeout(r, MOVE_DELAY_MS) : setImmediate(r)));

  function label(plan, selected) {
    if (selected.length > 0 && selected.every((e) => e.category === 'favori')) return `Envoi vers ${basename(plan.destination_root)}`;
    return `Rangement de ${basename(plan.location_path) || plan.location_path}`;
  }

  async function executePlan({ plan }) {
    if (!plan || !Array.isArray(plan.entries)) throw 'argument illisible : plan';
    state.cancel = false;
    const selected = plan.entries.filter((e) => e.selected && !e.blocked);
    const op = {
      id: plan.id, label: label(plan, selected), location_path: plan.location_path, status: 'running',
      started_ms: Date.now(), finished_ms: null, total: selected.length, succeeded: 0, failed: 0, skipped: 0,
      moves: [], createdDirs: [],
    };
    state.operations.unshift(op);
    const report = { operation_id: plan.id, succeeded: 0, failed: 0, skipped: 0, errors: [], cancelled: false };
    const skip = (e, code, reason) => {
      report.skipped += 1;
      report.errors.push(msg(code, [['nom', e.name], ['raison', reason]], `${e.name} — ${reason}`));
    };
    for (let i = 0; i < selected.length; i += 1) {
      await pause();
      if (state.cancel) {
        report.cancelled = true;
        break;
      }
      const e = selected[i];
      emit('clarova://progress', { phase: 'rangement', current: i + 1, total: selected.length, label: e.name });
      if (SYNTHETIC > 0) {
        report.succeeded += 1;
        continue;
      }
      let st;
      try {
        st = lstatSync(e.source);
      } catch {
        skip(e, 'saut.disparu', "le fichier n'est plus à cet emplacement");
        continue;
      }
      if (!st.isDirectory() && st.size !== e.size) {
        skip(e, 'saut.modifie', "le fichier a été modifié depuis l'analyse");
        continue;
      }
      const folder = dirname(e.destination);
      const missing = [];
      for (let f = folder; !exists(f); f = dirname(f)) missing.unshift(f);
      for (const f of missing) {
        mkdirSync(f);
        op.createdDirs.push(f);
      }
      let destination = e.destination;
      if (exists(destination)) {
        if (e.policy !== 'keep-both') {
          skip(e, e.policy === 'skip' ? 'saut.nomPris' : 'saut.decisionRequise', e.policy === 'skip' ? 'un fichier porte déjà ce nom à destination' : 'votre décision est requise');
          continue;
        }
        const [stem, ext] = splitName(basename(destination));
        let n = 2;
        while (exists(join(folder, `${stem} (${n})${ext}`))) n += 1;
        destination = join(folder, `${stem} (${n})${ext}`);
      }
      try {
        renameSync(e.source, destination);
        op.moves.push({ source: e.source, destination, status: 'done' });
        report.succeeded += 1;
      } catch (error) {
        report.failed += 1;
        report.errors.push(msg('moteur.io', [['nom', e.name], ['detail', String(error.message)]], `${e.name} — Problème de fichier : ${error.message}`));
      }
    }
    Object.assign(op, {
      status: report.cancelled ? 'interrupted' : 'completed', finished_ms: Date.now(),
      succeeded: report.succeeded, failed: report.failed, skipped: report.skipped,
    });
    return report;
  }

  async function undoOperation({ id }) {
    state.cancel = false;
    const op = state.operations.find((o) => o.id === id);
    const result = { restored: 0, skipped: 0, failed: 0, details: [] };
    if (!op) return result;
    const done = op.moves.filter((m) => m.status === 'done').reverse();
    for (let k = 0; k < done.length; k += 1) {
      await pause();
      if (state.cancel) break;
      const m = done[k];
      emit('clarova://progress', { phase: 'restauration', current: k + 1, total: done.length, label: basename(m.destination) });
      if (!exists(m.destination)) {
        result.skipped += 1;
        result.details.push(msg('undo.introuvable', [['nom', basename(m.destination)]], `${basename(m.destination)} : introuvable à l'emplacement rangé, sans doute déplacé depuis.`));
        continue;
      }
      if (exists(m.source)) {
        result.skipped += 1;
        result.details.push(msg('undo.occupe', [['nom', basename(m.source)]], `${basename(m.source)} : un fichier occupe de nouveau l'emplacement d'origine, rien n'a été écrasé.`));
        continue;
      }
      mkdirSync(dirname(m.source), { recursive: true });
      renameSync(m.destination, m.source);
      m.status = 'undone';
      result.restored += 1;
    }
    if (!state.cancel) {
      for (const dir of [...op.createdDirs].sort((a, b) => b.split('/').length - a.split('/').length)) {
        try {
          rmdirSync(dir);
          op.createdDirs = op.createdDirs.filter((d) => d !== dir);
        } catch {}
      }
    }
    op.status = result.restored === 0 ? 'completed' : result.skipped + result.failed === 0 ? 'undone' : 'partially-undone';
    return result;
  }

  function summary(op) {
    const { moves, createdDirs, ...rest } = op;
    const undoable = moves.some((m) => m.status === 'done') || (moves.length === 0 && createdDirs.length > 0);
    return { ...rest, undoable };
  }

  return {
    scan_location: async ({ path }) => {
      if (SCAN_DELAY_MS > 0) {
        emit('clarova://progress', { phase: 'analyse', current: 250, total: 0, label: 'IMG_2041.JPG' });
        await new Promise((r) => setTimeout(r, SCAN_DELAY_MS));
      }
      return scan(path, true);
    },
    count_sortable: ({ path }) => scan(path, false).entries.filter((e) => e.ignored === null).length,
    build_plan: buildPlan,
    execute_plan: executePlan,
    undo_operation: undoOperation,
    cancel_current: () => {
      state.cancel = true;
      return null;
    },
    history: ({ limit } = {}) => state.operations.slice(0, limit ?? 50).map(summary),
    last_undoable: () => state.operations.slice(0, 50).map(summary).find((o) => o.undoable && o.status !== 'undone') ?? null,
    open_folder: () => null,
  };
}
