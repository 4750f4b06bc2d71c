import { describe, expect, it } from 'vitest';
import { nameCollator, sortByName } from './name-order';

const DISK_ORDER = ['facture-2026-09.pdf', 'facture-2026-08.pdf', 'facture-2026-10.pdf', 'Facture-2026-1.pdf'];

describe('name order', () => {
  it.each(['fr', 'en', 'es'] as const)('puts numbers in value order and ignores case (%s)', (lang) => {
    expect(sortByName(DISK_ORDER, (n) => n, nameCollator(lang))).toEqual([
      'Facture-2026-1.pdf',
      'facture-2026-08.pdf',
      'facture-2026-09.pdf',
      'facture-2026-10.pdf',
    ]);
  });

  it('ranks accented names with their letters and keeps equal names in their order', () => {
    const items = [
      { name: 'zèbre', n: 1 },
      { name: 'Été', n: 2 },
      { name: 'ete', n: 3 },
      { name: 'photo 10', n: 4 },
      { name: 'photo 2', n: 5 },
    ];
    expect(sortByName(items, (i) => i.name, nameCollator('fr')).map((i) => i.n)).toEqual([2, 3, 5, 4, 1]);
  });

  it('leaves the list it was given as it was', () => {
    const given = ['b', 'a'];
    sortByName(given, (n) => n, nameCollator('en'));
    expect(given).toEqual(['b', 'a']);
  });
});
