import { describe, expect, it } from 'vitest';
import type { SearchHit } from './records';
import {
  moreCount,
  nameCollator,
  pruneSelection,
  selectedHits,
  selectShown,
  sortHits,
  toggleSelection,
} from './results';

const hit = (path: string, kind: 'file' | 'directory' = 'file'): SearchHit => {
  const cut = path.lastIndexOf('/');
  return { path, name: path.slice(cut + 1), parent: path.slice(0, cut), kind, size: 1, modified_ms: 1 };
};

describe('order of the results', () => {
  const collator = nameCollator('fr');
  it.each<[string, string[], string[]]>([
    [
      'numbers by value',
      ['/a/photo 10.jpg', '/a/photo 2.jpg', '/a/photo 1.jpg'],
      ['/a/photo 1.jpg', '/a/photo 2.jpg', '/a/photo 10.jpg'],
    ],
    ['by name before the folder', ['/z/b.txt', '/a/c.txt', '/m/a.txt'], ['/m/a.txt', '/z/b.txt', '/a/c.txt']],
    [
      'the folder decides between equal names',
      ['/h/Docs 10/x.pdf', '/h/Docs 9/x.pdf', '/h/Bureau/x.pdf'],
      ['/h/Bureau/x.pdf', '/h/Docs 9/x.pdf', '/h/Docs 10/x.pdf'],
    ],
    [
      'letter case and accents do not count',
      ['/b/Été.txt', '/a/ete.txt', '/c/ETE.txt'],
      ['/a/ete.txt', '/b/Été.txt', '/c/ETE.txt'],
    ],
    [
      'names equal for the collation keep the walk order',
      ['/a/Note.txt', '/a/note.txt', '/a/NOTE.txt'],
      ['/a/Note.txt', '/a/note.txt', '/a/NOTE.txt'],
    ],
  ])('%s', (_name, walk, sorted) => {
    const hits = walk.map((p) => hit(p));
    expect(sortHits(hits, collator).map((h) => h.path)).toEqual(sorted);
    expect(hits.map((h) => h.path)).toEqual(walk);
  });
});

describe('rows shown', () => {
  it.each([
    [250, 100, 100],
    [250, 200, 50],
    [250, 250, 0],
    [40, 100, 0],
    [101, 100, 1],
  ])('%d results, %d shown: %d more', (total, shown, more) => {
    expect(moreCount(total, shown)).toBe(more);
  });
});

describe('selection', () => {
  const hits = ['/h/a.txt', '/h/b.txt', '/h/c.txt', '/h/d.txt'].map((p) => hit(p));

  it('keeps only the paths still in the list', () => {
    const selected = new Set(['/h/a.txt', '/h/gone.txt', '/h/c.txt']);
    expect([...pruneSelection(selected, hits)]).toEqual(['/h/a.txt', '/h/c.txt']);
    expect(pruneSelection(selected, []).size).toBe(0);
  });

  it('hands back the same set when nothing left the list', () => {
    const selected = new Set(['/h/b.txt']);
    expect(pruneSelection(selected, hits)).toBe(selected);
  });

  it('selects the shown rows only, adding to what was selected', () => {
    const selected = selectShown(new Set(['/h/d.txt']), hits, 2);
    expect([...selected].sort()).toEqual(['/h/a.txt', '/h/b.txt', '/h/d.txt']);
    expect(selectedHits(selected, hits).map((h) => h.path)).toEqual(['/h/a.txt', '/h/b.txt', '/h/d.txt']);
  });

  it('toggles one path without touching the set it was given', () => {
    const before = new Set(['/h/a.txt']);
    const on = toggleSelection(before, '/h/b.txt', true);
    const off = toggleSelection(on, '/h/a.txt', false);
    expect([...before]).toEqual(['/h/a.txt']);
    expect([...on].sort()).toEqual(['/h/a.txt', '/h/b.txt']);
    expect([...off]).toEqual(['/h/b.txt']);
  });
});
