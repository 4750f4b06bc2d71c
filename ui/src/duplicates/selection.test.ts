import { describe, expect, it } from 'vitest';
import { preselection, selectedPaths, tickLeavesNoCopy, withPath } from './selection';
import { file, group, report, TWO_SETS } from './test-fixtures';

describe('copies ticked for the quarantine', () => {
  it('start as every file but the one suggested to keep, in every set', () => {
    expect([...preselection(TWO_SETS)].sort()).toEqual([
      '/h/Bureau/copie.pdf',
      '/h/Bureau/photo-2.jpg',
      '/h/Bureau/photo-3.jpg',
    ]);
    expect(preselection(report([])).size).toBe(0);
  });

  it.each([
    [
      'the preselection, in report order',
      ['/h/Bureau/photo-3.jpg', '/h/Bureau/copie.pdf', '/h/Bureau/photo-2.jpg'],
      ['/h/Bureau/copie.pdf', '/h/Bureau/photo-2.jpg', '/h/Bureau/photo-3.jpg'],
    ],
    [
      'a kept file the user ticked as well',
      ['/h/Bureau/rapport.pdf', '/h/Bureau/copie.pdf'],
      ['/h/Bureau/copie.pdf', '/h/Bureau/rapport.pdf'],
    ],
    [
      'paths that are not in the report are never sent',
      ['/h/Bureau/ailleurs.txt', '/h/Bureau/photo.jpg'],
      ['/h/Bureau/photo.jpg'],
    ],
    ['nothing ticked', [], []],
  ])('are sent as %s', (_case, ticked, sent) => {
    expect(selectedPaths(TWO_SETS, new Set(ticked))).toEqual(sent);
  });

  it('send a path listed twice only once', () => {
    const twice = report([group('aa', [file('/a'), file('/b')]), group('bb', [file('/a'), file('/c')])]);
    expect(selectedPaths(twice, new Set(['/a', '/c']))).toEqual(['/a', '/c']);
  });

  it('change one path at a time and keep the same set when nothing changes', () => {
    const start: ReadonlySet<string> = new Set(['/a']);
    expect(withPath(start, '/a', true)).toBe(start);
    expect(withPath(start, '/b', false)).toBe(start);
    expect([...withPath(start, '/b', true)]).toEqual(['/a', '/b']);
    expect([...withPath(start, '/a', false)]).toEqual([]);
    expect([...start]).toEqual(['/a']);
  });
});

describe('the last copy of a set', () => {
  it('cannot be ticked once every other file of its set is', () => {
    const ticked = new Set(['/h/Bureau/copie.pdf', '/h/Bureau/photo-2.jpg']);
    // The pair's other file is ticked: its kept file stays.
    expect(tickLeavesNoCopy(TWO_SETS, ticked, '/h/Bureau/rapport.pdf')?.name).toBe('rapport.pdf');
    // In the triple, one file is still in place besides the one ticked now.
    expect(tickLeavesNoCopy(TWO_SETS, ticked, '/h/Bureau/photo.jpg')).toBeNull();
    expect(tickLeavesNoCopy(TWO_SETS, ticked, '/h/Bureau/photo-3.jpg')).toBeNull();
    const twoTicked = new Set([...ticked, '/h/Bureau/photo-3.jpg']);
    expect(tickLeavesNoCopy(TWO_SETS, twoTicked, '/h/Bureau/photo.jpg')?.path).toBe('/h/Bureau/photo.jpg');
    // The kept file may be ticked when another copy is left in its place.
    expect(tickLeavesNoCopy(TWO_SETS, new Set(), '/h/Bureau/rapport.pdf')).toBeNull();
    expect(tickLeavesNoCopy(TWO_SETS, ticked, '/h/ailleurs.txt')).toBeNull();
  });
});
