// Walks the key tables: the three languages have the same keys and placeholders, and every key
// the screens use exists in all three.
import { describe, expect, it } from 'vitest';
import { createTranslator, TABLES, LANGS } from './translate';
import { FOLDER_CATEGORIES, categoryName, folderNames, locationName, operationLabel, profileDescription, profileName, reasonKey, operationStateKey, moveStateKey } from '../format/names';
import { APP_VERSION } from '../version';

const sources = import.meta.glob(['../**/*.ts', '../**/*.tsx', '!../**/*.test.ts', '!../i18n/fr.ts', '!../i18n/en.ts', '!../i18n/es.ts'], {
  query: '?raw',
  import: 'default',
  eager: true,
}) as Record<string, string>;

const frKeys = Object.keys(TABLES.fr);
const groups = new Set(frKeys.map((k) => k.split('.')[0]));

function placeholders(text: string): string[] {
  return [...text.matchAll(/\{(\w+)\}/g)].map((m) => m[1]).sort();
}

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

  it('hold every literal key that the code uses', () => {
    const used = new Set<string>();
    for (const text of Object.values(sources)) {
      for (const match of text.matchAll(/['"`]([a-z]+(?:\.[A-Za-z0-9-]+)+)['"`]/g)) {
        if (groups.has(match[1].split('.')[0])) used.add(match[1]);
      }
    }
    expect(used.size).toBeGreaterThan(100);
    const missing = [...used].filter((key) => !(key in TABLES.fr) || !(key in TABLES.en) || !(key in TABLES.es));
    expect(missing).toEqual([]);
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
      for (const label of ['Rangement de X', 'Renommage dans X', 'Envoi vers X', 'Création dans X']) {
        resolves(operationLabel(tr, label));
      }
      const reasons = ['hidden', 'system-file', 'shortcut', 'trash', 'mount-point', 'symlink', 'non-empty-directory',
        'empty-directory', 'already-sorted', 'application-bundle', 'unreadable', 'excluded-by-user'];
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
    const files = import.meta.glob('../../package.json', { query: '?raw', import: 'default', eager: true }) as Record<string, string>;
    expect(JSON.parse(Object.values(files)[0]).version).toBe(APP_VERSION);
  });
});
