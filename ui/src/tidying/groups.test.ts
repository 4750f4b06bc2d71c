import { describe, expect, it, vi } from 'vitest';
import { nameCollator } from '../format/name-order';
import { pathText } from '../format/path';
import { destinationFolder, isBlocked, keepsBothNames, selectionTotals } from './entries';
import {
  buildGroups,
  categoryColour,
  groupColour,
  namedIndexes,
  UNKNOWN_CATEGORY_COLOUR,
  warmNamedOrder,
} from './groups';
import { entry } from './test-fixtures';

const paths = pathText('/');

describe('destination folder', () => {
  it.each([
    ['/', '/h/Bureau/Images/a.jpg', '/h/Bureau/Images'],
    ['/', '/a.txt', '/'],
    ['/', '/h/Bureau/PDF/devis\\client 2026.pdf', '/h/Bureau/PDF'],
    ['\\', 'C:\\Users\\Ana\\Bureau\\PDF\\f.pdf', 'C:\\Users\\Ana\\Bureau\\PDF'],
    ['/', 'nom-seul', ''],
  ])('with the separator %s: %s → %s', (separator, destination, folder) => {
    expect(destinationFolder(pathText(separator), destination)).toBe(folder);
  });
});

describe('whether a plan renames colliding items', () => {
  it.each([
    ['no collision', [entry('a')], false],
    ['a collision kept under both names', [entry('a'), entry('b', 'Documents', { collision: true })], true],
    ['collisions left in place', [entry('a', 'Documents', { collision: true, policy: 'skip' })], false],
    ['a stored "ask", read as leave in place', [entry('a', 'Documents', { collision: true, policy: 'ask' })], false],
  ])('%s', (_name, entries, renames) => {
    expect(keepsBothNames({ entries, blocked: [] })).toBe(renames);
  });
});

describe('blocked entries', () => {
  it('are the engine-refused ones and the collisions not kept under both names', () => {
    const msg = { code: 'bloque.lien', params: [], text: '' };
    expect(isBlocked({ blocked: null, collision: false, policy: 'skip' })).toBe(false);
    expect(isBlocked({ blocked: null, collision: true, policy: 'keep-both' })).toBe(false);
    expect(isBlocked({ blocked: null, collision: true, policy: 'skip' })).toBe(true);
    expect(isBlocked({ blocked: null, collision: true, policy: 'ask' })).toBe(true);
    expect(isBlocked({ blocked: msg, collision: false, policy: 'keep-both' })).toBe(true);
  });

  it('never count in the totals of the selection', () => {
    const totals = selectionTotals([
      entry('a', 'Documents', { size: 5 }),
      entry('b', 'Documents', { size: 7, selected: false }),
      entry('c', 'Documents', { size: 11, collision: true, policy: 'skip' }),
      entry('d', 'Documents', { size: 13 }),
    ]);
    expect(totals).toEqual({ count: 2, size: 18 });
  });
});

describe('groups of the preview', () => {
  const favoris = [{ path: '/h/Factures', label: 'Mes factures' }];

  it('group by destination folder, favourites first, then largest first, ties in plan order', () => {
    const entries = [
      entry('a.pdf', 'PDF', { category: 'pdf' }),
      entry('b.jpg', 'Images', { category: 'images' }),
      entry('c.jpg', 'Images', { category: 'captures' }),
      entry('d.doc', 'Documents'),
      entry('e.zip', 'Archives', { category: 'archives' }),
      entry('f.pdf', 'PDF', { category: 'pdf' }),
      entry('g.pdf', '', { destination: '/h/Factures/g.pdf', category: 'pdf' }),
    ];
    const groups = buildGroups(paths, entries, favoris);
    expect(groups.map((g) => [g.key, g.name, g.category, g.favourite, g.indexes])).toEqual([
      ['/h/Factures', 'Mes factures', 'pdf', true, [6]],
      ['/h/Bureau/PDF', 'PDF', 'pdf', false, [0, 5]],
      ['/h/Bureau/Images', 'Images', 'images', false, [1, 2]],
      ['/h/Bureau/Documents', 'Documents', 'documents', false, [3]],
      ['/h/Bureau/Archives', 'Archives', 'archives', false, [4]],
    ]);
  });

  it('name a folder by its whole last component, a backslash in it included', () => {
    const entries = [entry('a.pdf', '', { destination: '/h/Bureau/devis\\client 2026/a.pdf' })];
    expect(buildGroups(paths, entries, [])[0]).toMatchObject({
      key: '/h/Bureau/devis\\client 2026',
      name: 'devis\\client 2026',
    });
  });

  it('name a folder receiving a sent entry after the favourite it was sent to', () => {
    // The engine gives the favourite's canonical path, which may be written differently.
    const entries = [entry('a.pdf', '', { destination: '/data/factures/a.pdf' }), entry('b.doc')];
    const groups = buildGroups(paths, entries, favoris, { '/h/Bureau/a.pdf': '/h/Factures' });
    expect(groups[0]).toMatchObject({ key: '/data/factures', name: 'Mes factures', favourite: true });
    expect(groups[1]).toMatchObject({ name: 'Documents', favourite: false });
  });

  it('colour favourites gold, others by category, unknown categories grey', () => {
    const categories = [{ id: 'pdf', label: 'PDF', folder: 'PDF', color: '#B4574A' }];
    expect(groupColour({ favourite: true, category: 'pdf' }, categories, 'gold')).toBe('gold');
    expect(groupColour({ favourite: false, category: 'pdf' }, categories, 'gold')).toBe('#B4574A');
    expect(categoryColour('factures', categories)).toBe(UNKNOWN_CATEGORY_COLOUR);
  });

  it('group fifty thousand entries in one pass', () => {
    const entries = Array.from({ length: 50_000 }, (_, i) => entry(`f${i}.txt`, `D${i % 13}`));
    const groups = buildGroups(paths, entries, []);
    expect(groups).toHaveLength(13);
    expect(groups.reduce((n, g) => n + g.indexes.length, 0)).toBe(50_000);
    expect(groups[0].indexes.length).toBe(3847);
  });
});

describe('entries inside a group', () => {
  const listing = ['facture-2026-09.pdf', 'facture-2026-08.pdf', 'facture-2026-05.pdf', 'facture-2026-10.pdf'].map(
    (name) => entry(name, 'Administratif'),
  );

  it('are in name order, numbers by value, when asked by name', () => {
    const [group] = buildGroups(paths, listing, []);
    expect(namedIndexes(group, listing, nameCollator('fr')).map((i) => listing[i].name)).toEqual([
      'facture-2026-05.pdf',
      'facture-2026-08.pdf',
      'facture-2026-09.pdf',
      'facture-2026-10.pdf',
    ]);
  });

  const entries = [...listing, entry('b.txt', 'Textes'), entry('a.txt', 'Textes')];
  /** A collator that counts its comparisons. */
  const counting = (lang: 'fr' | 'en') => {
    const collator = nameCollator(lang);
    const compare = collator.compare;
    const counter = { collator, compared: 0 };
    Object.defineProperty(collator, 'compare', {
      value: (a: string, b: string) => {
        counter.compared += 1;
        return compare(a, b);
      },
    });
    return counter;
  };

  it('are sorted only for the group asked, once for a collator, again for another', () => {
    const fr = counting('fr');
    const groups = buildGroups(paths, entries, []);
    const texts = groups.find((g) => g.name === 'Textes');
    if (!texts) throw new Error('no group Textes');
    const first = namedIndexes(texts, entries, fr.collator);
    expect(first).toEqual([5, 4]);
    expect(fr.compared).toBe(1);
    expect(namedIndexes(texts, entries, fr.collator)).toBe(first);
    expect(fr.compared).toBe(1);
    const en = counting('en');
    expect(namedIndexes(texts, entries, en.collator)).toEqual([5, 4]);
    expect(en.compared).toBe(1);
    expect(texts.indexes).toEqual([4, 5]);
  });

  it('stay in plan order in the group itself', () => {
    expect(buildGroups(paths, listing, [])[0].indexes).toEqual([0, 1, 2, 3]);
  });

  it('are sorted ahead, one group a slice while the page is idle, until stopped', () => {
    vi.useFakeTimers();
    try {
      const fr = counting('fr');
      const groups = buildGroups(paths, entries, []);
      const stop = warmNamedOrder(groups, entries, fr.collator);
      expect(fr.compared).toBe(0); // nothing before the page is idle
      vi.advanceTimersToNextTimer();
      const afterFirst = fr.compared;
      expect(afterFirst).toBeGreaterThan(0);
      vi.runAllTimers();
      const afterAll = fr.compared;
      expect(afterAll).toBeGreaterThan(afterFirst);
      // Both groups are in order already: drawing them sorts nothing more.
      expect(groups.map((g) => namedIndexes(g, entries, fr.collator).map((i) => entries[i].name))).toEqual([
        ['facture-2026-05.pdf', 'facture-2026-08.pdf', 'facture-2026-09.pdf', 'facture-2026-10.pdf'],
        ['a.txt', 'b.txt'],
      ]);
      expect(fr.compared).toBe(afterAll);
      stop();

      const en = counting('en');
      const stopEarly = warmNamedOrder(groups, entries, en.collator);
      vi.advanceTimersToNextTimer();
      const sorted = en.compared;
      stopEarly();
      vi.runAllTimers();
      expect(en.compared).toBe(sorted); // stopped: no further slice
      namedIndexes(groups[1], entries, en.collator);
      expect(en.compared).toBeGreaterThan(sorted); // the second group was left to its drawing
    } finally {
      vi.useRealTimers();
    }
  });
});
