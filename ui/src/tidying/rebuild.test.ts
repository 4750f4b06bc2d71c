import { describe, expect, it } from 'vitest';
import { applyChanges, type RebuildChanges, type RebuildInput } from './rebuild';
import { scan, scanEntry } from './test-fixtures';

const A = '/h/Bureau/a.pdf';
const B = '/h/Bureau/b.doc';
const OLD = '/h/Bureau/Vieux';

describe('changes before a rebuild', () => {
  const analysis = scan([
    scanEntry('a.pdf', { category: 'pdf' }),
    scanEntry('b.doc'),
    scanEntry('Vieux', { kind: 'directory', category: null, ignored: 'non-empty-directory' }),
  ]);
  const current: RebuildInput = {
    scan: analysis,
    directories: [OLD],
    sends: { [A]: '/h/Factures', [B]: '/h/Factures' },
  };

  it('replace the category of the changed entries and drop their sends', () => {
    const next = applyChanges(current, { categories: { [A]: 'travail' } });
    expect(next.scan.entries.map((e) => e.category)).toEqual(['travail', 'documents', null]);
    expect(next.sends).toEqual({ [B]: '/h/Factures' });
    expect(next.directories).toEqual([OLD]);
    // The entries that did not change are the same records.
    expect(next.scan.entries[1]).toBe(analysis.entries[1]);
  });

  it('add and remove sends and replace the chosen directories', () => {
    const next = applyChanges(current, { sends: { [A]: '', [OLD]: '/h/Archives' }, directories: [] });
    expect(next.sends).toEqual({ [B]: '/h/Factures', [OLD]: '/h/Archives' });
    expect(next.directories).toEqual([]);
    expect(next.scan).toBe(analysis);
  });

  it('apply the sends of a change after its categories, so that a send given with a category stays', () => {
    const next = applyChanges(current, {
      categories: { [A]: 'travail', [B]: 'travail' },
      sends: { [B]: '/h/Projets' },
    });
    expect(next.sends).toEqual({ [B]: '/h/Projets' });
    expect(next.scan.entries.map((e) => e.category)).toEqual(['travail', 'travail', null]);
  });

  it('never keep an empty send, even for an entry that had none', () => {
    const next = applyChanges({ ...current, sends: {} }, { sends: { [A]: '' } });
    expect(next.sends).toEqual({});
    expect(Object.keys(next.sends)).not.toContain(A);
  });

  it('keep the chosen directories when the change does not name them', () => {
    for (const changes of [
      {},
      { categories: { [A]: 'travail' } },
      { sends: { [A]: '/h/Projets' } },
    ] as RebuildChanges[]) {
      expect(applyChanges(current, changes).directories).toEqual([OLD]);
    }
    expect(applyChanges(current, { directories: [OLD, B] }).directories).toEqual([OLD, B]);
  });

  it('compose: a category chosen after a send cancels the send, a send after a category keeps both', () => {
    const sent = applyChanges({ ...current, sends: {} }, { sends: { [A]: '/h/Factures' } });
    const recategorised = applyChanges(sent, { categories: { [A]: 'travail' } });
    expect(recategorised.sends).toEqual({});
    expect(recategorised.scan.entries[0].category).toBe('travail');
    const sentAgain = applyChanges(recategorised, { sends: { [A]: '/h/Factures' } });
    expect(sentAgain.sends).toEqual({ [A]: '/h/Factures' });
    expect(sentAgain.scan.entries[0].category).toBe('travail');
  });

  it('change nothing they were given: a failed build leaves the session as it was', () => {
    const before = structuredClone(current);
    const changes: RebuildChanges[] = [
      { categories: { [A]: 'travail' } },
      { sends: { [A]: '', [B]: '/h/Projets', [OLD]: '/h/Archives' } },
      { directories: [] },
      { categories: { [B]: 'pdf' }, sends: { [A]: '' }, directories: [OLD, B] },
    ];
    for (const change of changes) {
      const next = applyChanges(current, change);
      expect(next.sends).not.toBe(current.sends);
      expect(current).toEqual(before);
    }
  });
});
