import { describe, expect, it } from 'vitest';
import { buildQuery, dateBounds, EMPTY_FORM, hasCriteria, sizeBounds, splitExtensions, type SearchForm } from './query';

const NOW = Date.UTC(2025, 5, 15, 12, 0);
const DAY = 86_400_000;
const MIB = 1_048_576;
const ROOTS = ['/home/ana/Bureau', '/home/ana/Documents'];

describe('extension field', () => {
  it.each([
    ['pdf', ['pdf']],
    ['pdf, jpg', ['pdf', 'jpg']],
    ['pdf;jpg;;png', ['pdf', 'jpg', 'png']],
    ['  .pdf ,\t JPG  ', ['.pdf', 'JPG']],
    ['tar.gz', ['tar.gz']],
    [' , ; ', []],
    ['', []],
  ])('%j gives %j', (field, pieces) => {
    expect(splitExtensions(field)).toEqual(pieces);
  });
});

describe('bounds of the filters', () => {
  it.each([
    ['toutes', null, null],
    ['7', NOW - 7 * DAY, null],
    ['30', NOW - 30 * DAY, null],
    ['365', NOW - 365 * DAY, null],
    ['vieux', null, NOW - 365 * DAY],
  ] as const)('date %s', (choice, after, before) => {
    expect(dateBounds(choice, NOW)).toEqual({ after, before });
  });

  it.each([
    ['toutes', null, null],
    ['petit', null, MIB],
    ['moyen', MIB, 100 * MIB],
    ['gros', 100 * MIB, null],
  ] as const)('size %s', (choice, min, max) => {
    expect(sizeBounds(choice)).toEqual({ min, max });
  });
});

describe('query sent to the search', () => {
  const form = (change: Partial<SearchForm>): SearchForm => ({ ...EMPTY_FORM, ...change });

  it.each<[string, Partial<SearchForm>, boolean]>([
    ['an empty form', {}, false],
    ['blank text', { text: '   ' }, false],
    ['only the hidden items box', { includeHidden: true }, false],
    ['an extension field of separators', { extensions: ' ,; ' }, false],
    ['some text', { text: 'facture' }, true],
    ['an extension', { extensions: 'pdf' }, true],
    ['a kind', { kind: 'dossiers' }, true],
    ['a date', { date: 'vieux' }, true],
    ['a size', { size: 'petit' }, true],
  ])('%s: something to look for = %s', (_name, change, expected) => {
    expect(hasCriteria(form(change))).toBe(expected);
    expect(buildQuery(form(change), ROOTS, NOW) !== null).toBe(expected);
  });

  it('sends nothing without a place', () => {
    expect(buildQuery(form({ text: 'facture' }), [], NOW)).toBeNull();
  });

  it('fills every member from the form', () => {
    expect(
      buildQuery(
        form({
          text: '  rapport Final ',
          kind: 'fichiers',
          extensions: 'pdf, docx',
          date: '30',
          size: 'moyen',
          includeHidden: true,
        }),
        ROOTS,
        NOW,
      ),
    ).toEqual({
      text: '  rapport Final ',
      roots: ROOTS,
      kind: 'file',
      extensions: ['pdf', 'docx'],
      modified_after_ms: NOW - 30 * DAY,
      modified_before_ms: null,
      min_size: MIB,
      max_size: 100 * MIB,
      max_results: 2000,
      include_hidden: true,
    });
  });

  it.each([
    ['tous', null],
    ['fichiers', 'file'],
    ['dossiers', 'directory'],
  ] as const)('kind %s is sent as %s', (kind, sent) => {
    expect(buildQuery(form({ text: 'x', kind }), ROOTS, NOW)?.kind).toBe(sent);
  });

  it('keeps the default filters empty', () => {
    const query = buildQuery(form({ text: 'x' }), ROOTS, NOW);
    expect(query).toMatchObject({
      kind: null,
      extensions: [],
      modified_after_ms: null,
      modified_before_ms: null,
      min_size: null,
      max_size: null,
      include_hidden: false,
    });
  });
});
