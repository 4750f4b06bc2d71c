import { describe, expect, it, vi } from 'vitest';
import { pathText } from '../format/path';
import {
  fold,
  isFilterActive,
  isFoldCached,
  NO_FILTER,
  passingEntries,
  searchWords,
  warmFoldCache,
  type Filter,
} from './filter';
import { entry } from './test-fixtures';

const paths = pathText('/');

const entries = [
  entry('Été à Noël.pdf', 'PDF'),
  entry('RÉSUMÉ final.docx', 'Documents', { selected: false }),
  entry('photo (2).jpg', 'Images', { collision: true }),
  entry('Projets', 'À classer', { kind: 'directory' }),
  entry('café crème.txt', 'Documents'),
];

const names = (filter: Partial<Filter>) => {
  const { flags, count } = passingEntries(paths, entries, { ...NO_FILTER, ...filter });
  const passing = entries.filter((_, i) => flags[i] === 1).map((e) => e.name);
  expect(passing).toHaveLength(count);
  return passing;
};

describe('folding', () => {
  it('removes accents and case, including decomposed input and ligature-free marks', () => {
    expect(fold('Été À NOËL')).toBe('ete a noel');
    expect(fold('e\u0301te\u0301')).toBe('ete');
    expect(fold('Ñandú Çà')).toBe('nandu ca');
    expect(searchWords('  Café   CRÈME ')).toEqual(['cafe', 'creme']);
  });
});

describe('entry filters', () => {
  it('match every word of the text in the name, accents and case ignored', () => {
    expect(names({ text: 'ete' })).toEqual(['Été à Noël.pdf']);
    expect(names({ text: 'NOEL été' })).toEqual(['Été à Noël.pdf']);
    expect(names({ text: 'resume' })).toEqual(['RÉSUMÉ final.docx']);
    expect(names({ text: 'crème CAFE' })).toEqual(['café crème.txt']);
    expect(names({ text: 'cafe pdf' })).toEqual([]);
    expect(names({ text: '   ' })).toHaveLength(5);
  });

  it('apply the chips', () => {
    expect(names({ chip: 'coches' })).toEqual(['Été à Noël.pdf', 'photo (2).jpg', 'Projets', 'café crème.txt']);
    expect(names({ chip: 'noncoches' })).toEqual(['RÉSUMÉ final.docx']);
    expect(names({ chip: 'renommes' })).toEqual(['photo (2).jpg']);
    expect(names({ chip: 'dossiers' })).toEqual(['Projets']);
  });

  it('keep only the entries going to the chosen folder, combined with the rest', () => {
    expect(names({ destination: '/h/Bureau/Documents' })).toEqual(['RÉSUMÉ final.docx', 'café crème.txt']);
    expect(names({ destination: '/h/Bureau/Documents', chip: 'coches' })).toEqual(['café crème.txt']);
    expect(names({ destination: '/h/Bureau/Documents', text: 'final' })).toEqual(['RÉSUMÉ final.docx']);
  });

  it('are active with a text, a chip other than all, or a destination', () => {
    expect(isFilterActive(NO_FILTER)).toBe(false);
    expect(isFilterActive({ ...NO_FILTER, text: '  ' })).toBe(false);
    expect(isFilterActive({ ...NO_FILTER, text: 'a' })).toBe(true);
    expect(isFilterActive({ ...NO_FILTER, chip: 'coches' })).toBe(true);
    expect(isFilterActive({ ...NO_FILTER, destination: '/h' })).toBe(true);
  });
});

describe('fold cache warming', () => {
  it('folds the names a slice per idle turn and stops when told', () => {
    vi.useFakeTimers();
    try {
      const names = Array.from({ length: 10 }, (_, i) => `Élan chaud ${i}`);
      const stop = warmFoldCache(names, 3);
      expect(names.some(isFoldCached)).toBe(false); // nothing before the page is idle
      vi.advanceTimersToNextTimer();
      expect(names.map(isFoldCached)).toEqual(names.map((_, i) => i < 3));
      vi.advanceTimersToNextTimer();
      expect(names.filter(isFoldCached)).toHaveLength(6);
      stop();
      vi.runAllTimers();
      expect(names.filter(isFoldCached)).toHaveLength(6); // stopped: no further slice

      const others = Array.from({ length: 5 }, (_, i) => `Écho tiède ${i}`);
      warmFoldCache(others, 2);
      vi.runAllTimers();
      expect(others.every(isFoldCached)).toBe(true);
      // Cached or not, matching gives the same answers.
      const { count } = passingEntries(
        paths,
        names.map((n) => entry(n)),
        { ...NO_FILTER, text: 'elan chaud 1' },
      );
      expect(count).toBe(1);
    } finally {
      vi.useRealTimers();
    }
  });
});
