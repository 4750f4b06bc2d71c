import { describe, expect, it } from 'vitest';
import { checkState, selectOnly, setSelected } from './selection';
import { entry, plan } from './test-fixtures';

const p = plan([
  entry('a'),
  entry('b', 'Documents', { selected: false }),
  entry('c', 'Documents', { collision: true, policy: 'skip', selected: false }),
  entry('d'),
]);

describe('selection changes', () => {
  it('select and deselect the given entries, never a blocked one', () => {
    const all = setSelected(p, [0, 1, 2, 3], true);
    expect(all.entries.map((e) => e.selected)).toEqual([true, true, false, true]);
    const none = setSelected(all, [0, 1, 2, 3], false);
    expect(none.entries.map((e) => e.selected)).toEqual([false, false, false, false]);
  });

  it('keep unchanged entries and an unchanged plan identical', () => {
    const next = setSelected(p, [1], true);
    expect(next.entries[0]).toBe(p.entries[0]);
    expect(next.entries[1]).not.toBe(p.entries[1]);
    expect(setSelected(p, [0, 2], true)).toBe(p);
    expect(p.entries[1].selected).toBe(false);
  });

  it('select exactly the marked entries', () => {
    const only = selectOnly(p, Uint8Array.from([0, 1, 1, 0]));
    expect(only.entries.map((e) => e.selected)).toEqual([false, true, false, false]);
  });
});

describe('group check box', () => {
  it.each([
    [0, 3, 'unchecked'],
    [0, 0, 'unchecked'],
    [1, 3, 'indeterminate'],
    [3, 3, 'checked'],
    // A group whose other entries are blocked is fully checked with what it can select.
    [2, 2, 'checked'],
  ] as const)('%d selected of %d selectable → %s', (selected, selectable, state) => {
    expect(checkState(selected, selectable)).toBe(state);
  });
});
