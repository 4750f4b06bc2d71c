import { describe, expect, it } from 'vitest';
import type { Plan } from '../records';
import { carrySelection, planOptions } from './plan-options';

function plan(entries: Record<string, unknown>[]): Plan {
  return { id: 'p', location_path: '/h/Bureau', destination_root: '/h/Bureau', entries, blocked: [], collisions: 0, total_size: 0 };
}
const entry = (source: string, extra: Record<string, unknown> = {}) => ({
  source, selected: true, collision: false, policy: 'keep-both', blocked: null, ...extra,
});

describe('plan options', () => {
  it('sends the policy, the chosen directories, the folder names and the sends as pairs', () => {
    expect(
      planOptions({
        policy: 'skip',
        folderNames: [['pdf', 'PDF']],
        folderAliases: [['pdf', ['PDF']]],
        directories: ['/h/Bureau/Vieux'],
        sends: { '/h/Bureau/a.pdf': '/h/Factures' },
      }),
    ).toEqual({
      policy: 'skip',
      destination_root: null,
      explicit_directories: ['/h/Bureau/Vieux'],
      max_selected: null,
      folder_names: [['pdf', 'PDF']],
      folder_aliases: [['pdf', ['PDF']]],
      destinations: [['/h/Bureau/a.pdf', '/h/Factures']],
    });
  });
});

describe('selection carried to a rebuilt plan', () => {
  it('keeps unselected entries unselected and selects new ones', () => {
    const before = plan([entry('/a', { selected: false }), entry('/b')]);
    const rebuilt = carrySelection(plan([entry('/a'), entry('/b'), entry('/c')]), before);
    expect(rebuilt.entries.map((e) => e.selected)).toEqual([false, true, true]);
  });

  it('never selects a colliding entry whose policy is not keep-both', () => {
    const rebuilt = carrySelection(plan([entry('/a', { collision: true, policy: 'skip' }), entry('/b', { collision: true })]), null);
    expect(rebuilt.entries.map((e) => e.selected)).toEqual([false, true]);
  });
});
