import { describe, expect, it } from 'vitest';
import { createTranslator, type Tables } from '../i18n/translate';
import { reportFigures } from './figures';
import { report, TWO_SETS } from './test-fixtures';

const TABLES: Tables = {
  fr: { 'duplicates.groupes': 'Groupes', 'duplicates.recuperable': 'Récupérable', 'duplicates.donneesLues': 'Lu' },
  en: { 'duplicates.groupes': 'Groups' },
  es: {},
};

describe('figures of a duplicate report', () => {
  it.each([
    ['fr', ['Groupes', '2'], ['Récupérable', '540 octets'], ['Lu', '1,5 Mo']],
    ['en', ['Groups', '2'], ['Récupérable', '540 bytes'], ['Lu', '1.5 MB']],
  ] as const)('in %s: sets, space the copies take, bytes read', (lang, groups, reclaimable, read) => {
    const figures = reportFigures(createTranslator(lang, TABLES), { ...TWO_SETS, bytes_hashed: 1_572_864 });
    expect(figures.map((f) => [f.label, f.value])).toEqual([groups, reclaimable, read]);
  });

  it('group thousands of sets with the language digits', () => {
    const many = report(Array.from({ length: 12_345 }, () => TWO_SETS.groups[0]));
    expect(reportFigures(createTranslator('fr', TABLES), many)[0].value).toBe('12\u202f345');
    expect(reportFigures(createTranslator('en', TABLES), many)[0].value).toBe('12,345');
  });
});
