import { describe, expect, it } from 'vitest';
import { createTranslator, LANGS, TABLES, type Tables } from '../i18n/translate';
import type { Condition } from '../records';
import {
  type ShownCondition,
  CONDITION_TYPES,
  ENTRY_KINDS,
  conditionText,
  renderCondition,
  renderConditions,
  shortList,
  shownConditions,
} from './conditions';

// Texts with every placeholder visible, so that each case shows what reached which key.
const table = {
  'condition.extension': 'ext[{valeurs}]',
  'condition.mime': 'mime[{valeur}]',
  'condition.nomContient': 'nom[{valeurs}]',
  'condition.nomMotif': 'motif[{motif}]',
  'condition.nomExact': 'exact[{noms}]',
  'condition.plusAncien': 'ancien[{jours}]',
  'condition.plusRecent': 'recent[{jours}]',
  'condition.plusGrand': 'grand[{mo}]',
  'condition.plusPetit': 'petit[{mo}]',
  'condition.cheminContient': 'chemin[{valeur}]',
  'condition.type': 'type[{type}]',
  'rules.et': ' et ',
  'rules.ou': ' ou ',
};
// Over the shipped tables, which name the kinds of entry.
const tables: Tables = {
  fr: { ...TABLES.fr, ...table },
  en: { ...TABLES.en, ...table, 'rules.et': ' and ', 'rules.ou': ' or ' },
  es: { ...TABLES.es, ...table },
};
const fr = createTranslator('fr', tables);
const en = createTranslator('en', tables);

const MIB = 1024 * 1024;
const letters = (n: number) => Array.from({ length: n }, (_, i) => String.fromCharCode(97 + i));
const q = (v: string) => `«\u00a0${v}\u00a0»`;

describe('condition rendering', () => {
  const cases: [string, Condition, string][] = [
    ['one extension', { type: 'extension', values: ['pdf'] }, 'ext[pdf]'],
    ['8 extensions: all shown', { type: 'extension', values: letters(8) }, 'ext[a, b, c, d, e, f, g, h]'],
    ['9 extensions: 8 and an ellipsis', { type: 'extension', values: letters(9) }, 'ext[a, b, c, d, e, f, g, h, …]'],
    ['no extension', { type: 'extension', values: [] }, 'ext[]'],
    ['mime prefix', { type: 'mime-starts-with', value: 'image/' }, 'mime[image/]'],
    ['one name part, quoted', { type: 'name-contains', values: ['facture'] }, `nom[${q('facture')}]`],
    [
      '6 name parts: all shown, each quoted',
      { type: 'name-contains', values: letters(6) },
      `nom[${letters(6).map(q).join(', ')}]`,
    ],
    [
      '7 name parts: 6 and an ellipsis',
      { type: 'name-contains', values: letters(7) },
      `nom[${letters(6).map(q).join(', ')}, …]`,
    ],
    [
      'name part with blanks kept whole',
      { type: 'name-contains', values: ['capture d ecran'] },
      `nom[${q('capture d ecran')}]`,
    ],
    ['pattern', { type: 'name-matches', pattern: 'IMG_????.JPG' }, 'motif[IMG_????.JPG]'],
    ['pattern with a star', { type: 'name-matches', pattern: '*.bak' }, 'motif[*.bak]'],
    ['pattern without wildcard: a whole name', { type: 'name-matches', pattern: 'Makefile' }, 'exact[Makefile]'],
    ['older than', { type: 'older-than-days', days: 30 }, 'ancien[30]'],
    ['newer than', { type: 'newer-than-days', days: 0 }, 'recent[0]'],
    ['larger than 1 MiB', { type: 'larger-than-bytes', bytes: MIB }, 'grand[1]'],
    ['larger than 1.4 MiB rounds down', { type: 'larger-than-bytes', bytes: 1_468_006 }, 'grand[1]'],
    ['smaller than 2.5 MiB rounds up', { type: 'smaller-than-bytes', bytes: 2.5 * MIB }, 'petit[3]'],
    ['smaller than 1 000 000 bytes', { type: 'smaller-than-bytes', bytes: 1_000_000 }, 'petit[1]'],
    ['smaller than 100 kB', { type: 'smaller-than-bytes', bytes: 100_000 }, 'petit[0]'],
    ['path part', { type: 'path-contains', value: '/Projets/' }, 'chemin[/Projets/]'],
    ['kind: folder', { type: 'kind-is', kind: 'directory' }, 'type[dossier]'],
    ['kind: file', { type: 'kind-is', kind: 'file' }, 'type[fichier]'],
    ['kind: link', { type: 'kind-is', kind: 'symlink' }, 'type[lien symbolique]'],
  ];
  it.each(cases)('%s', (_, condition, text) => {
    expect(renderCondition(fr, condition)).toBe(text);
  });

  it('covers every kind of condition', () => {
    expect(new Set(cases.map(([, c]) => c.type))).toEqual(new Set(CONDITION_TYPES));
  });

  it('names entry kinds in the user language', () => {
    expect(renderCondition(en, { type: 'kind-is', kind: 'directory' })).toBe('type[folder]');
  });

  it('joins the conditions with "and" when all must hold, with "or" otherwise', () => {
    const conditions: Condition[] = [
      { type: 'extension', values: ['pdf'] },
      { type: 'larger-than-bytes', bytes: 2 * MIB },
    ];
    expect(renderConditions(fr, { match_all: true, conditions })).toBe('ext[pdf] et grand[2]');
    expect(renderConditions(fr, { match_all: false, conditions })).toBe('ext[pdf] ou grand[2]');
    expect(renderConditions(en, { match_all: true, conditions })).toBe('ext[pdf] and grand[2]');
    expect(renderConditions(fr, { match_all: true, conditions: [conditions[0]] })).toBe('ext[pdf]');
    expect(renderConditions(fr, { match_all: false, conditions: [] })).toBe('');
  });

  it('reads as the lists it holds when one condition suffices', () => {
    const buildFiles: Condition[] = ['Makefile', 'Dockerfile', 'CMakeLists.txt', 'Justfile'].map((pattern) => ({
      type: 'name-matches',
      pattern,
    }));
    expect(renderConditions(fr, { match_all: false, conditions: buildFiles })).toBe(
      'exact[Makefile, Dockerfile, CMakeLists.txt, Justfile]',
    );
    const mixed: Condition[] = [
      { type: 'extension', values: ['pdf'] },
      { type: 'name-matches', pattern: 'IMG_*' },
      { type: 'name-contains', values: ['devis'] },
      { type: 'extension', values: ['odt', 'doc'] },
      { type: 'name-contains', values: ['rapport'] },
      { type: 'name-matches', pattern: 'LISEZMOI' },
      { type: 'name-matches', pattern: 'README' },
    ];
    expect(renderConditions(fr, { match_all: false, conditions: mixed })).toBe(
      `ext[pdf, odt, doc] ou motif[IMG_*] ou nom[${q('devis')}, ${q('rapport')}] ou exact[LISEZMOI, README]`,
    );
  });

  it('keeps every condition apart when all must hold, and never changes the rule', () => {
    const conditions: Condition[] = [
      { type: 'extension', values: ['pdf'] },
      { type: 'extension', values: ['doc'] },
    ];
    expect(renderConditions(fr, { match_all: true, conditions })).toBe('ext[pdf] et ext[doc]');
    shownConditions({ match_all: false, conditions });
    expect(conditions).toEqual([
      { type: 'extension', values: ['pdf'] },
      { type: 'extension', values: ['doc'] },
    ]);
  });

  it('quotes keywords with the marks of the language', () => {
    const condition: Condition = { type: 'name-contains', values: ['facture', 'devis'] };
    expect(renderCondition(fr, condition)).toBe('nom[«\u00a0facture\u00a0», «\u00a0devis\u00a0»]');
    expect(renderCondition(en, condition)).toBe('nom[“facture”, “devis”]');
    expect(renderCondition(createTranslator('es', tables), condition)).toBe('nom[«facture», «devis»]');
  });

  it('cuts lists exactly at the limit', () => {
    expect(shortList([], 3)).toBe('');
    expect(shortList(['a', 'b', 'c'], 3)).toBe('a, b, c');
    expect(shortList(['a', 'b', 'c', 'd'], 3)).toBe('a, b, c, …');
  });
});

describe('the shipped texts of the conditions', () => {
  const placeholders = (text: string) => [...text.matchAll(/\{(\w+)\}/g)].map((m) => m[1]);
  const samples: ShownCondition[] = [
    { type: 'extension', values: ['pdf'] },
    { type: 'mime-starts-with', value: 'image/' },
    { type: 'name-contains', values: ['x'] },
    { type: 'name-matches', pattern: '*' },
    { type: 'exact-names', names: ['Makefile'] },
    { type: 'older-than-days', days: 1 },
    { type: 'newer-than-days', days: 1 },
    { type: 'larger-than-bytes', bytes: 1 },
    { type: 'smaller-than-bytes', bytes: 1 },
    { type: 'path-contains', value: 'x' },
    { type: 'kind-is', kind: 'file' },
  ];

  it('get a value for every placeholder they hold, in every language', () => {
    for (const condition of samples) {
      const { key, params } = conditionText(condition, () => 'k');
      for (const lang of LANGS) {
        const text = TABLES[lang][key];
        expect(text, `${lang} ${key}`).toBeDefined();
        for (const name of placeholders(text)) expect(params, `${lang} ${key} {${name}}`).toHaveProperty(name);
      }
    }
  });

  it('name every kind of condition and of entry in the editor, with a hint for every typed value', () => {
    for (const lang of LANGS) {
      const keys = Object.keys(TABLES[lang]);
      for (const type of CONDITION_TYPES) expect(keys, lang).toContain(`regles.type.${type}`);
      for (const type of CONDITION_TYPES.filter((t) => t !== 'kind-is'))
        expect(keys, lang).toContain(`regles.aide.${type}`);
      for (const kind of ENTRY_KINDS) expect(keys, lang).toContain(`regles.genre.${kind}`);
    }
  });
});
