import { describe, expect, it } from 'vitest';
import type { SearchHit } from './records';
import { IDLE, type SearchState } from './runner';
import { foundNothing, statusLine } from './status';
import { testTranslator } from './test-translator';

const hits = (n: number): SearchHit[] =>
  Array.from({ length: n }, (_, i) => ({
    path: `/h/${i}`,
    name: `${i}`,
    parent: '/h',
    kind: 'file',
    size: 0,
    modified_ms: 0,
  }));

const table = {
  'search.enCours': 'Recherche… {n} éléments parcourus',
  'search.arretee': 'Recherche arrêtée.',
  'search.bilanUn': '{n} résultat · {parcourus} éléments parcourus en {duree}',
  'search.bilan': '{n} résultats · {parcourus} éléments parcourus en {duree}',
  'search.tronque': 'Plus de {n} résultats : précisez la recherche.',
};
const fr = testTranslator(table);
const en = testTranslator(table, { 'search.bilan': '{n} results · {parcourus} items in {duree}' });

const done = (n: number, outcome: Partial<NonNullable<SearchState['outcome']>> = {}, scanned = 1234): SearchState => ({
  status: 'done',
  number: 3,
  hits: hits(n),
  scanned,
  outcome: { duration_ms: 1500, truncated: false, cancelled: false, ...outcome },
});

describe('status line', () => {
  it.each<[string, SearchState, string | null]>([
    ['no search', IDLE, null],
    [
      'a search running',
      { ...IDLE, status: 'searching', number: 2, scanned: 12_345 },
      'Recherche… 12\u202f345 éléments parcourus',
    ],
    ['one result', done(1), '1 résultat · 1\u202f234 éléments parcourus en 1,5 s'],
    ['several results', done(7, { duration_ms: 80 }, 9), '7 résultats · 9 éléments parcourus en 80 ms'],
    [
      'a search cut by the cap',
      done(2000, { truncated: true }),
      '2\u202f000 résultats · 1\u202f234 éléments parcourus en 1,5 s · Plus de 2\u202f000 résultats : précisez la recherche.',
    ],
    ['a stopped search', done(5, { cancelled: true }), 'Recherche arrêtée.'],
    ['a failed search', { ...done(5), status: 'failed' }, null],
  ])('%s', (_name, state, line) => {
    expect(statusLine(fr, state)).toBe(line);
  });

  it('writes numbers and durations in the user language', () => {
    expect(statusLine(en, done(3, {}, 1234))).toBe('3 results · 1,234 items in 1.5 s');
  });

  it.each<[string, SearchState, boolean]>([
    ['no result', done(0), true],
    ['a result', done(1), false],
    ['stopped before finding anything', done(0, { cancelled: true }), false],
    ['still searching', { ...IDLE, status: 'searching' }, false],
    ['no search', IDLE, false],
  ])('nothing found: %s', (_name, state, expected) => {
    expect(foundNothing(state)).toBe(expected);
  });
});
