// Every pluralised text of the three tables, through 0, 1, 2 and 1,000: the count shows in the
// language's number format, the language's plural rules pick the form (French takes the
// singular for 0), and no placeholder is left. The pairs are those the screens ask for (read
// from their sources) and every "…Un" key beside its plural in the tables.
import { describe, expect, it } from 'vitest';
import { LOCALES } from '../format/time';
import { createTranslator, LANGS, TABLES } from './translate';

const sources = import.meta.glob(['../**/*.ts', '../**/*.tsx', '!../**/*.test.ts', '!../i18n/*.ts'], {
  query: '?raw',
  import: 'default',
  eager: true,
}) as Record<string, string>;

/** [one key, many key] pairs the code passes to `plural`, directly or through a table of pairs. */
function codePairs(): [string, string][] {
  const pairs: [string, string][] = [];
  for (const text of Object.values(sources)) {
    for (const m of text.matchAll(/plural\(\s*[^']*?,\s*'([^']+)',\s*'([^']+)'/g)) pairs.push([m[1], m[2]]);
    for (const m of text.matchAll(/\[\s*'([\w.]+Un)',\s*'([\w.]+)'\s*\]/g)) pairs.push([m[1], m[2]]);
  }
  return pairs;
}

/** Every key "xUn" whose plural "x" is in the French table. */
function tablePairs(): [string, string][] {
  return Object.keys(TABLES.fr)
    .filter((k) => k.endsWith('Un') && Object.prototype.hasOwnProperty.call(TABLES.fr, k.slice(0, -2)))
    .map((k) => [k, k.slice(0, -2)]);
}

const byKey = new Map<string, [string, string]>();
for (const pair of [...codePairs(), ...tablePairs()]) byKey.set(pair.join('|'), pair);
const PAIRS = [...byKey.values()].sort();

/** A value for every placeholder of the texts but {n}. */
function otherParams(...texts: string[]): Record<string, string> {
  const params: Record<string, string> = {};
  for (const text of texts) for (const m of text.matchAll(/\{(\w+)\}/g)) if (m[1] !== 'n') params[m[1]] = 'X';
  return params;
}

describe('pluralised texts', () => {
  it('are found in the code and in the tables, and exist in every language', () => {
    expect(codePairs().length).toBeGreaterThan(40);
    for (const [one, many] of PAIRS)
      for (const lang of LANGS) {
        expect(TABLES[lang], `${lang} ${one}`).toHaveProperty([one]);
        expect(TABLES[lang], `${lang} ${many}`).toHaveProperty([many]);
      }
  });

  describe.each(LANGS)('in %s', (lang) => {
    const tr = createTranslator(lang);
    const rules = new Intl.PluralRules(LOCALES[lang]);
    it.each(PAIRS)('%s / %s', (one, many) => {
      const params = otherParams(TABLES[lang][one], TABLES[lang][many]);
      for (const n of [0, 1, 2, 1000]) {
        const key = rules.select(n) === 'one' ? one : many;
        const text = tr.plural(n, one, many, params);
        expect(text, `${n}`).toBe(tr.t(key, { ...params, n }));
        expect(text, `${n}: no placeholder left`).not.toMatch(/\{\w+\}/);
        if (TABLES[lang][key].includes('{n}')) expect(text, `${n}`).toContain(tr.number(n));
      }
      if (lang === 'fr') expect(tr.plural(0, one, many, params)).toBe(tr.t(one, { ...params, n: 0 }));
    });
  });

  it.each([
    ['fr', '1\u202f000', '40\u202f000'],
    ['en', '1,000', '40,000'],
    // Spanish groups the digits from five of them on.
    ['es', '1000', '40.000'],
  ] as const)('write the count in the number format of %s', (lang, thousand, forty) => {
    const tr = createTranslator(lang);
    expect(tr.number(1000)).toBe(thousand);
    expect(tr.plural(40000, 'commun.elementsUn', 'commun.elements')).toContain(forty);
  });
});
