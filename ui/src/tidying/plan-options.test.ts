import { describe, expect, it } from 'vitest';
import { carrySelection, planOptions } from './plan-options';
import { entry, plan } from './test-fixtures';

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
  it('keeps unselected entries unselected and selects sources the previous plan did not hold', () => {
    const before = plan([entry('a', 'Documents', { selected: false }), entry('b')]);
    const rebuilt = carrySelection(plan([entry('a'), entry('b'), entry('c')]), before);
    expect(rebuilt.entries.map((e) => e.selected)).toEqual([false, true, true]);
  });

  it('selects every entry the engine selected nothing for when there is no previous plan', () => {
    const fresh = carrySelection(plan([entry('a', 'Documents', { selected: false }), entry('b')]), null);
    expect(fresh.entries.map((e) => e.selected)).toEqual([true, true]);
  });

  it('leaves a new download in progress unticked, and keeps it ticked once the user ticked it', () => {
    const downloading = { warnings: [{ code: 'avert.telechargement', params: [], text: 'Téléchargement en cours' }] };
    const recent = { warnings: [{ code: 'avert.recent', params: [], text: 'récent' }] };
    const fresh = carrySelection(
      plan([entry('a.part', 'Documents', { ...downloading, selected: false }), entry('b', 'Documents', recent)]),
      null,
    );
    expect(fresh.entries.map((e) => e.selected)).toEqual([false, true]);

    const ticked = plan([entry('a.part', 'Documents', { ...downloading, selected: true })]);
    const rebuilt = carrySelection(plan([entry('a.part', 'Documents', { ...downloading, selected: false })]), ticked);
    expect(rebuilt.entries.map((e) => e.selected)).toEqual([true]);
  });

  it('never selects a blocked entry, even one selected before', () => {
    const before = plan([entry('a'), entry('b'), entry('c'), entry('d')]);
    const rebuilt = carrySelection(
      plan([
        entry('a', 'Documents', { collision: true, policy: 'skip' }),
        entry('b', 'Documents', { collision: true, policy: 'ask' }),
        entry('c', 'Documents', { collision: true }),
        entry('d', 'Documents', { blocked: { code: 'bloque.lien', params: [], text: 'x' } }),
      ]),
      before,
    );
    expect(rebuilt.entries.map((e) => e.selected)).toEqual([false, false, true, false]);
  });

  it('selects the entries a change of collision policy unblocks, and keeps the choices of the user', () => {
    const before = plan([
      entry('a', 'Documents', { collision: true, policy: 'skip', selected: false }),
      entry('b', 'Documents', { collision: true, policy: 'skip', selected: false }),
      entry('c', 'Documents', { selected: false }),
    ]);
    const rebuilt = carrySelection(
      plan([
        entry('a', 'Documents', { collision: true, final_name: 'a (2)' }),
        entry('b', 'Documents', { collision: true, final_name: 'b (2)' }),
        entry('c'),
      ]),
      before,
    );
    expect(rebuilt.entries.map((e) => e.selected)).toEqual([true, true, false]);
  });

  it('keeps every other selection when one entry changed category', () => {
    const before = plan([
      entry('a', 'Documents', { selected: false }),
      entry('b'),
      entry('c', 'Documents', { selected: false }),
    ]);
    const rebuilt = carrySelection(
      plan([entry('a', 'Documents'), entry('b', 'Images', { category: 'images' }), entry('c')]),
      before,
    );
    expect(rebuilt.entries.map((e) => [e.name, e.selected, e.category])).toEqual([
      ['a', false, 'documents'],
      ['b', true, 'images'],
      ['c', false, 'documents'],
    ]);
  });
});
