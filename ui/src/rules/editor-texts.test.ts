import { describe, expect, it } from 'vitest';
import { createTranslator, LANGS, type Tables } from '../i18n/translate';
import { CONDITION_TYPES, ENTRY_KINDS } from './conditions';
import { EDITOR_TEXTS, editorText } from './editor-texts';

const sources = import.meta.glob(['../**/*.ts', '../**/*.tsx', '!../**/*.test.ts'], {
  query: '?raw',
  import: 'default',
  eager: true,
}) as Record<string, string>;

const placeholders = (text: string) => [...text.matchAll(/\{(\w+)\}/g)].map((m) => m[1]).sort();

describe('the rule editor texts', () => {
  const keys = Object.keys(EDITOR_TEXTS.fr);

  it('exist in every language with the same placeholders', () => {
    for (const lang of LANGS) {
      expect(Object.keys(EDITOR_TEXTS[lang]).sort(), lang).toEqual([...keys].sort());
      for (const key of keys) {
        expect(EDITOR_TEXTS[lang][key].trim(), `${lang} ${key}`).not.toBe('');
        expect(placeholders(EDITOR_TEXTS[lang][key]), `${lang} ${key}`).toEqual(placeholders(EDITOR_TEXTS.fr[key]));
      }
    }
  });

  it('name every kind of condition and of entry, with a hint for every typed value', () => {
    for (const type of CONDITION_TYPES) expect(keys).toContain(`regles.type.${type}`);
    for (const type of CONDITION_TYPES.filter((t) => t !== 'kind-is')) expect(keys).toContain(`regles.aide.${type}`);
    for (const kind of ENTRY_KINDS) expect(keys).toContain(`regles.genre.${kind}`);
  });

  it('hold every editor key the code uses', () => {
    const used = new Set<string>();
    for (const text of Object.values(sources)) {
      for (const match of text.matchAll(/['"`](regles\.[A-Za-z0-9.-]+[A-Za-z0-9])['"`]/g)) used.add(match[1]);
    }
    expect(used.size).toBeGreaterThan(10);
    expect([...used].filter((key) => !keys.includes(key))).toEqual([]);
  });

  it('are looked up in the shared tables first, then in the language, then in French', () => {
    const tables: Tables = {
      fr: { 'regles.modifier': 'Retoucher' },
      en: {},
      es: {},
    };
    expect(editorText(createTranslator('fr', tables), 'regles.modifier')).toBe('Retoucher');
    expect(editorText(createTranslator('en', tables), 'regles.modifier')).toBe('Retoucher');
    const bare: Tables = { fr: {}, en: {}, es: {} };
    expect(editorText(createTranslator('es', bare), 'regles.supprimerLabel', { nom: 'PDF' })).toBe('Quitar la regla «PDF»');
    expect(editorText(createTranslator('en', bare), 'regles.inconnue')).toBe('regles.inconnue');
  });
});
