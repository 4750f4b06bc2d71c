import { describe, expect, it } from 'vitest';
import { TABLES, createTranslator, fillPlaceholders, type Tables } from './translate';

const tables: Tables = {
  fr: {
    salut: 'Bonjour {nom}',
    seul: 'Seulement en français',
    'n.un': '{n} fichier',
    'n.plus': '{n} fichiers dans {lieu}',
  },
  en: { salut: 'Hello {nom}', 'n.un': '{n} file', 'n.plus': '{n} files in {lieu}' },
  es: {},
};

describe('lookup', () => {
  it('takes the current language, then French, then the key itself', () => {
    const en = createTranslator('en', tables);
    expect(en.t('salut', { nom: 'Ana' })).toBe('Hello Ana');
    expect(en.t('seul')).toBe('Seulement en français');
    expect(en.t('absent.partout')).toBe('absent.partout');
    expect(createTranslator('es', tables).t('salut', { nom: 'Ana' })).toBe('Bonjour Ana');
  });

  it('falls back to French for a key missing from the shipped English table', () => {
    const en = createTranslator('en', { ...TABLES, en: {} });
    expect(en.t('commun.chargement')).toBe('Chargement…');
    expect(en.t('pas.une.cle')).toBe('pas.une.cle');
  });

  it('knows a key only when the French table has it', () => {
    const en = createTranslator('en', tables);
    expect(en.known('seul')).toBe(true);
    expect(en.known('absent.partout')).toBe(false);
  });
});

describe('placeholders', () => {
  it.each([
    ['{a} et {a}', { a: 'x' }, 'x et x'],
    ['{courant} sur {total} — {pct} %', { courant: 3, total: 10, pct: 30 }, '3 sur 10 — 30 %'],
    ['{inconnu} reste', { autre: 'x' }, '{inconnu} reste'],
    ['sans paramètre', {}, 'sans paramètre'],
    ['{x}', { x: '{y}', y: 'non' }, '{y}'],
  ])('%s with %o gives %s', (text, params, expected) => {
    expect(fillPlaceholders(text, params)).toBe(expected);
  });
});

describe('plurals', () => {
  const fr = createTranslator('fr', tables);
  it('follows the plural rules of the language, always passing n', () => {
    expect(fr.plural(1, 'n.un', 'n.plus', { lieu: 'Bureau' })).toBe('1 fichier');
    // French takes the singular for 0 as for 1.
    expect(fr.plural(0, 'n.un', 'n.plus', { lieu: 'Bureau' })).toBe('0 fichier');
    expect(fr.plural(2, 'n.un', 'n.plus', { lieu: 'Bureau' })).toBe('2 fichiers dans Bureau');
    const en = createTranslator('en', tables);
    expect(en.plural(0, 'n.un', 'n.plus', { lieu: 'Desktop' })).toBe('0 files in Desktop');
    expect(en.plural(1, 'n.un', 'n.plus', { lieu: 'Desktop' })).toBe('1 file');
  });

  it('writes n and every number parameter in the language format', () => {
    expect(fr.plural(40000, 'n.un', 'n.plus', { lieu: 'Bureau' })).toBe('40\u202f000 fichiers dans Bureau');
    expect(createTranslator('en', tables).plural(12000, 'n.un', 'n.plus', { lieu: 'Desktop' })).toBe(
      '12,000 files in Desktop',
    );
    expect(createTranslator('es', tables).t('n.plus', { n: 40000, lieu: 'Escritorio' })).toBe(
      '40.000 fichiers dans Escritorio',
    );
    expect(fr.t('n.plus', { n: 1.5, lieu: '2000' })).toBe('1,5 fichiers dans 2000');
    expect(fr.number(1690)).toBe('1\u202f690');
  });
  it('lets the count win over a parameter of the same name', () => {
    expect(fr.plural(5, 'n.un', 'n.plus', { n: 99, lieu: 'X' })).toBe('5 fichiers dans X');
  });
});
