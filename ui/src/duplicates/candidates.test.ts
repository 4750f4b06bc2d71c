import { describe, expect, it } from 'vitest';
import type { EntryKind } from '../records';
import { scan, scanEntry } from '../tidying/test-fixtures';
import { duplicateCandidates } from './candidates';

describe('files compared by the duplicate search', () => {
  it.each([
    // kind, ignored, compared
    ['file', null, true],
    ['file', 'hidden', false],
    ['file', 'already-sorted', false],
    ['file', 'system-file', false],
    ['directory', null, false],
    ['directory', 'non-empty-directory', false],
    ['symlink', null, false],
    ['other', null, false],
  ] as [EntryKind, string | null, boolean][])(
    'a %s entry left aside for %s is compared: %s',
    (kind, ignored, compared) => {
      const result = duplicateCandidates(scan([scanEntry('x', { kind, ignored })]));
      expect(result.length).toBe(compared ? 1 : 0);
    },
  );

  it('sends each file as [path, size, modified time] in the order of the analysis', () => {
    const entries = [
      scanEntry('b.pdf', { size: 2048, modified_ms: -5 }),
      scanEntry('dossier', { kind: 'directory' }),
      scanEntry('a.pdf', { size: 0, modified_ms: 1_700_000_000_000 }),
    ];
    expect(duplicateCandidates(scan(entries))).toEqual([
      ['/h/Bureau/b.pdf', 2048, -5],
      ['/h/Bureau/a.pdf', 0, 1_700_000_000_000],
    ]);
  });

  it('has nothing to compare without an analysis', () => {
    expect(duplicateCandidates(null)).toEqual([]);
  });
});
