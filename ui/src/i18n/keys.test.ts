// Walks the key tables: the three languages have the same keys and placeholders, they hold exactly
// the key table (plus the few extra keys the screens use), and every key the screens use or build
// exists in all three.
import { describe, expect, it } from 'vitest';
import { pathText } from '../format/path';
import { createTranslator, TABLES, LANGS } from './translate';
import { EXTRA_KEYS, KEY_TABLE, TABLE_KEYS } from './key-table';
import {
  FOLDER_CATEGORIES,
  categoryName,
  folderNames,
  locationName,
  operationLabel,
  profileDescription,
  profileName,
  reasonKey,
  operationStateKey,
  moveStateKey,
} from '../format/names';
import { APP_VERSION } from '../version';

const paths = pathText('/');

const sources = import.meta.glob(
  [
    '../**/*.ts',
    '../**/*.tsx',
    '!../**/*.test.ts',
    '!../**/*.test.tsx',
    '!../i18n/fr.ts',
    '!../i18n/en.ts',
    '!../i18n/es.ts',
    '!../i18n/key-table.ts',
  ],
  { query: '?raw', import: 'default', eager: true },
) as Record<string, string>;

const frKeys = Object.keys(TABLES.fr);
const groups = new Set(KEY_TABLE.map((g) => g.group).concat(EXTRA_KEYS.map((k) => k.split('.')[0])));

function placeholders(text: string): string[] {
  return [...text.matchAll(/\{(\w+)\}/g)].map((m) => m[1]).sort();
}

/** Every quoted literal in the code that looks like a key of one of the groups. */
function literalKeys(): Set<string> {
  const used = new Set<string>();
  for (const text of Object.values(sources)) {
    for (const match of text.matchAll(/['"`]([a-z]+(?:\.[A-Za-z0-9-]+)+)['"`]/g)) {
      if (groups.has(match[1].split('.')[0])) used.add(match[1]);
    }
  }
  return used;
}

const escape = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
const ID = '[A-Za-z0-9-]+';

/**
 * Keys the code builds at run time, as patterns: a template such as `profil.${id}.desc`, or a
 * prefix joined to a value such as 'rename.invalide.' + reason. Each pattern keeps its source text.
 */
function builtKeyPatterns(): { source: string; pattern: RegExp }[] {
  const found = new Map<string, RegExp>();
  for (const text of Object.values(sources)) {
    for (const match of text.matchAll(/`([a-z]+\.[^`]*?\$\{[^`]*?)`/g)) {
      if (!groups.has(match[1].split('.')[0])) continue;
      const parts = match[1].split(/\$\{[^}]*\}/);
      found.set(match[1], new RegExp(`^${parts.map(escape).join(ID)}$`));
    }
    for (const match of text.matchAll(/['"]([a-z]+(?:\.[A-Za-z0-9-]+)*\.)['"]\s*\+/g)) {
      if (!groups.has(match[1].split('.')[0])) continue;
      found.set(match[1], new RegExp(`^${escape(match[1])}${ID}$`));
    }
  }
  return [...found].map(([source, pattern]) => ({ source, pattern }));
}

interface KeyCall {
  readonly where: string;
  readonly keys: readonly string[];
  /** The parameter names the call passes; null when they cannot be read from the text (a spread, a variable). */
  readonly params: readonly string[] | null;
}

/** The index just past the bracketed group that opens at `start`, counting (), [] and {}. */
function closing(text: string, start: number): number {
  let depth = 0;
  for (let i = start; i < text.length; i++) {
    if ('([{'.includes(text[i])) depth++;
    else if (')]}'.includes(text[i]) && --depth === 0) return i + 1;
  }
  return -1;
}

/** The top-level property names of the object literal text `{ a: 1, b, 'c': x }`; null on a spread. */
function propertyNames(object: string): string[] | null {
  const names: string[] = [];
  let depth = 0;
  let piece = '';
  const take = () => {
    const text = piece.trim();
    piece = '';
    if (text === '') return true;
    if (text.startsWith('...')) return false;
    const name = /^(?:'([^']+)'|"([^"]+)"|([A-Za-z_$][\w$]*))\s*(?::|$)/.exec(text);
    if (!name) return false;
    names.push(name[1] ?? name[2] ?? name[3]);
    return true;
  };
  for (const c of object.slice(1, -1)) {
    if ('([{'.includes(c)) depth++;
    if (')]}'.includes(c)) depth--;
    if (c === ',' && depth === 0) {
      if (!take()) return null;
    } else piece += c;
  }
  return take() ? names : null;
}

const LITERAL_KEY = /^\s*'([a-z]+(?:\.[A-Za-z0-9-]+)+)'\s*/;

/**
 * Every t('key', …) and plural(n, 'one', 'many', …) of the code whose keys are written out, and
 * every key handed on with its parameters for a later lookup.
 */
function keyCalls(): KeyCall[] {
  const calls: KeyCall[] = [];
  for (const [file, text] of Object.entries(sources)) {
    for (const match of text.matchAll(/\b(t|plural)\(/g)) {
      const plural = match[1] === 'plural';
      let i = (match.index ?? 0) + match[0].length;
      if (plural) {
        // Skip the count: everything up to the first comma outside brackets.
        let depth = 0;
        while (i < text.length && !(text[i] === ',' && depth === 0)) {
          if ('([{'.includes(text[i])) depth++;
          if (')]}'.includes(text[i])) depth--;
          i++;
        }
        i++;
      }
      const keys: string[] = [];
      for (let k = 0; k < (plural ? 2 : 1); k++) {
        const key = LITERAL_KEY.exec(text.slice(i));
        if (!key) break;
        keys.push(key[1]);
        i += key[0].length;
        if (plural && k === 0) i += text[i] === ',' ? 1 : 0;
      }
      if (keys.length !== (plural ? 2 : 1)) continue;
      const rest = text.slice(i).replace(/^,?\s*/, '');
      const offset = text.length - rest.length;
      let params: string[] | null = null;
      if (rest.startsWith(')')) params = [];
      else if (rest.startsWith('{')) {
        const end = closing(text, offset);
        params = end < 0 ? null : propertyNames(text.slice(offset, end));
      }
      if (params && plural) params.push('n');
      const line = text.slice(0, match.index).split('\n').length;
      calls.push({ where: `${file.replace('../', '')}:${line}`, keys, params });
    }
    // A key handed on with its parameters as { key: 'group.word', params: { … } }.
    for (const match of text.matchAll(/\bkey:\s*'([a-z]+(?:\.[A-Za-z0-9-]+)+)',\s*params:\s*\{/g)) {
      const start = (match.index ?? 0) + match[0].length - 1;
      const end = closing(text, start);
      const line = text.slice(0, match.index).split('\n').length;
      calls.push({
        where: `${file.replace('../', '')}:${line}`,
        keys: [match[1]],
        params: end < 0 ? null : propertyNames(text.slice(start, end)),
      });
    }
  }
  return calls;
}

describe('key table', () => {
  it('lists 611 keys, each group as long as its count, each key once and under its own group', () => {
    expect(TABLE_KEYS).toHaveLength(611);
    expect(new Set(TABLE_KEYS).size).toBe(TABLE_KEYS.length);
    for (const { group, count, keys } of KEY_TABLE) {
      expect(keys, group).toHaveLength(count);
      for (const key of keys) expect(key.startsWith(`${group}.`), key).toBe(true);
    }
    for (const key of EXTRA_KEYS) expect(TABLE_KEYS, key).not.toContain(key);
  });
});

describe('key tables', () => {
  it('have the same keys in fr, en and es, each with a text', () => {
    for (const lang of LANGS) {
      expect(Object.keys(TABLES[lang]).sort()).toEqual([...frKeys].sort());
      for (const key of frKeys) expect(TABLES[lang][key].trim(), `${lang} ${key}`).not.toBe('');
    }
  });

  it('use the same placeholders in every language', () => {
    for (const key of frKeys) {
      for (const lang of LANGS) {
        expect(placeholders(TABLES[lang][key]), `${lang} ${key}`).toEqual(placeholders(TABLES.fr[key]));
      }
    }
  });

  it.each(LANGS)('%s holds every key of the key table and nothing beyond it but the extra keys', (lang) => {
    const keys = Object.keys(TABLES[lang]);
    expect(TABLE_KEYS.filter((key) => !keys.includes(key))).toEqual([]);
    const allowed = new Set([...TABLE_KEYS, ...EXTRA_KEYS]);
    expect(keys.filter((key) => !allowed.has(key))).toEqual([]);
  });

  it.each(LANGS)('%s lists the keys in the order of the key table, the extra keys last', (lang) => {
    expect(Object.keys(TABLES[lang])).toEqual([...TABLE_KEYS, ...EXTRA_KEYS]);
  });

  it('hold every literal key that the code uses', () => {
    const used = literalKeys();
    expect(used.size).toBeGreaterThan(100);
    const missing = [...used].filter((key) => !(key in TABLES.fr) || !(key in TABLES.en) || !(key in TABLES.es));
    expect(missing).toEqual([]);
  });

  it('get every placeholder of their texts from each call that names them', () => {
    // The pattern help shows the renaming pattern's own tokens, written as they are typed.
    const literalBraces = ['rename.modeleAide'];
    const calls = keyCalls().filter((call) => call.params !== null);
    expect(calls.length).toBeGreaterThan(100);
    const unfilled: string[] = [];
    for (const { where, keys, params } of calls) {
      for (const key of keys) {
        if (literalBraces.includes(key) || !(key in TABLES.fr)) continue;
        for (const lang of LANGS) {
          const missing = placeholders(TABLES[lang][key]).filter((name) => !params!.includes(name));
          if (missing.length > 0) unfilled.push(`${where} ${lang} ${key} {${missing.join('} {')}}`);
        }
      }
    }
    expect(unfilled).toEqual([]);
  });

  it('hold at least one key for every key the code builds from a prefix', () => {
    const patterns = builtKeyPatterns();
    // op.${type}, lieu.${id}, profil.${id}.desc … are built in the name helpers: a scan finding none is broken.
    expect(patterns.map((p) => p.source)).toEqual(expect.arrayContaining(['op.${type}', 'profil.${profile.id}.desc']));
    for (const { source, pattern } of patterns) {
      for (const lang of LANGS) {
        expect(
          Object.keys(TABLES[lang]).some((key) => pattern.test(key)),
          `${lang} ${source}`,
        ).toBe(true);
      }
    }
  });

  it('keep the extra keys only while the code uses them', () => {
    const used = literalKeys();
    const patterns = builtKeyPatterns();
    const unused = EXTRA_KEYS.filter((key) => !used.has(key) && !patterns.some((p) => p.pattern.test(key)));
    expect(unused).toEqual([]);
  });

  it('hold every key the code builds from ids', () => {
    for (const lang of LANGS) {
      const tr = createTranslator(lang);
      const resolves = (text: string) => expect(text).not.toMatch(/^[a-z]+\.[A-Za-z.]+$/);
      for (const id of ['desktop', 'downloads', 'documents', 'pictures', 'videos', 'music']) {
        resolves(locationName(tr, { id, label: '', system_detected: true }));
      }
      for (const id of [...FOLDER_CATEGORIES, 'doublons', 'renommage']) resolves(categoryName(tr, id, ''));
      for (const [, name] of folderNames(tr)) resolves(name);
      for (const id of ['complet', 'personnel', 'professionnel', 'photos', 'developpement', 'administratif']) {
        resolves(profileName(tr, { id, label: '' }));
        resolves(profileDescription(tr, { id, description: '' }));
      }
      for (const kind of ['rangement', 'envoi', 'renommage', 'quarantaine', 'creation'] as const) {
        resolves(operationLabel(tr, paths, { kind, location_path: '/h/X' }));
      }
      const reasons = [
        'hidden',
        'system-file',
        'shortcut',
        'trash',
        'mount-point',
        'symlink',
        'non-empty-directory',
        'empty-directory',
        'already-sorted',
        'application-bundle',
        'unreadable',
        'excluded-by-user',
      ];
      for (const key of [
        ...reasons.map(reasonKey),
        ...['running', 'completed', 'interrupted', 'undone', 'partially-undone'].map(operationStateKey),
        ...['pending', 'done', 'failed', 'skipped', 'undone'].map(moveStateKey),
        ...[1, 2, 3, 4].flatMap((n) => [`onboarding.promesse${n}.titre`, `onboarding.promesse${n}.texte`]),
        ...[1, 2, 3, 4, 5].map((n) => `settings.securite${n}`),
        ...[1, 2, 3].flatMap((n) => [`promo.${n}.titre`, `promo.${n}.texte`]),
      ]) {
        expect(tr.known(key), key).toBe(true);
        resolves(tr.t(key));
      }
    }
  });
});

describe('version', () => {
  it('is the package version', () => {
    const files = import.meta.glob('../../package.json', { query: '?raw', import: 'default', eager: true }) as Record<
      string,
      string
    >;
    expect(JSON.parse(Object.values(files)[0]).version).toBe(APP_VERSION);
  });
});
