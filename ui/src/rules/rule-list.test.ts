import { describe, expect, it } from 'vitest';
import type { Rule } from '../records';
import {
  byPriority,
  freeStamp,
  moveRule,
  newRule,
  parseExtensions,
  prependRule,
  removeRule,
  replaceRule,
  setEnabled,
} from './rule-list';

function rule(id: string, priority: number, extra: Partial<Rule> = {}): Rule {
  return {
    id,
    name: id,
    enabled: true,
    priority,
    match_all: false,
    conditions: [{ type: 'extension', values: [id] }],
    category: 'documents',
    builtin: id.startsWith('builtin-'),
    ...extra,
  };
}

const ids = (rules: readonly Rule[]) => rules.map((r) => r.id);
const priorities = (rules: readonly Rule[]) => rules.map((r) => r.priority);

describe('extensions typed in the quick form', () => {
  it.each([
    ['.DWG, skp', ['DWG', 'skp']],
    ['dwg', ['dwg']],
    ['dwg,skp;psd', ['dwg', 'skp;psd']],
    ['  pdf   docx\todt\n', ['pdf', 'docx', 'odt']],
    ['pdf,,  ,docx', ['pdf', 'docx']],
    ['..tar', ['.tar']],
    ['.', []],
    [', . ,', []],
    ['', []],
    ['   ', []],
    ['tar.gz', ['tar.gz']],
  ])('%j gives %j', (text, values) => {
    expect(parseExtensions(text)).toEqual(values);
  });
});

describe('the rule of the quick form', () => {
  it('has the shape the program stores, members in order', () => {
    const made = newRule({ name: '  Plans  ', extensions: '.DWG, skp', category: 'travail' }, 1_700_000_000_123);
    expect(made).toEqual({
      id: 'perso-1700000000123',
      name: 'Plans',
      enabled: true,
      priority: 5,
      match_all: false,
      conditions: [{ type: 'extension', values: ['DWG', 'skp'] }],
      category: 'travail',
      builtin: false,
    });
    expect(Object.keys(made!)).toEqual([
      'id',
      'name',
      'enabled',
      'priority',
      'match_all',
      'conditions',
      'category',
      'builtin',
    ]);
    expect(Object.keys(made!.conditions[0])).toEqual(['type', 'values']);
  });

  it.each([
    ['a blank name', { name: '   ', extensions: 'dwg', category: 'travail' }],
    ['no extension', { name: 'Plans', extensions: ' , . ', category: 'travail' }],
    ['nothing', { name: '', extensions: '', category: 'documents' }],
  ])('is refused with %s', (_, form) => {
    expect(newRule(form, 1)).toBeNull();
  });

  it('goes first in the list', () => {
    const list = [rule('builtin-a', 10), rule('builtin-b', 20)];
    const made = newRule({ name: 'x', extensions: 'x', category: 'code' }, 7)!;
    expect(ids(prependRule(list, made))).toEqual(['perso-7', 'builtin-a', 'builtin-b']);
    expect(ids(list)).toEqual(['builtin-a', 'builtin-b']);
  });

  it('is stamped with a time whose id is still free', () => {
    expect(freeStamp([rule('builtin-a', 1)], 500)).toBe(500);
    expect(freeStamp([rule('perso-500', 5), rule('perso-501', 5), rule('perso-503', 5)], 500)).toBe(502);
  });
});

describe('the order of the rules', () => {
  it('is ascending priority, list order among equal priorities', () => {
    const list = [rule('c', 30), rule('a1', 10), rule('b', 20), rule('a2', 10), rule('n', -4)];
    expect(ids(byPriority(list))).toEqual(['n', 'a1', 'a2', 'b', 'c']);
    expect(ids(list)).toEqual(['c', 'a1', 'b', 'a2', 'n']);
  });

  // Each case: the stored list, the rule moved (by id here), the direction, then the list stored after.
  const cases: [string, Rule[], string, 'up' | 'down', string[], number[]][] = [
    [
      'up past a smaller priority',
      [rule('a', 10), rule('b', 20), rule('c', 30)],
      'c',
      'up',
      ['a', 'c', 'b'],
      [10, 20, 30],
    ],
    [
      'down past a larger priority',
      [rule('a', 10), rule('b', 20), rule('c', 30)],
      'a',
      'down',
      ['b', 'a', 'c'],
      [10, 20, 30],
    ],
    ['up among equal priorities', [rule('a', 5), rule('b', 5), rule('c', 5)], 'c', 'up', ['a', 'c', 'b'], [5, 5, 5]],
    [
      'from a list stored out of order',
      [rule('c', 30), rule('b', 20), rule('a', 10)],
      'b',
      'down',
      ['a', 'c', 'b'],
      [10, 20, 30],
    ],
    ['past a tie into a gap', [rule('a', 5), rule('b', 5), rule('c', 40)], 'c', 'up', ['a', 'c', 'b'], [5, 5, 40]],
  ];
  it.each(cases)('moves %s, and the stored order is the order shown', (_, list, id, direction, order, prios) => {
    const moved = moveRule(
      list,
      list.findIndex((r) => r.id === id),
      direction,
    )!;
    expect(ids(moved)).toEqual(order);
    expect(priorities(moved)).toEqual(prios);
    // The program sorts by priority, keeping list order among equals: the same order.
    expect(ids(byPriority(moved))).toEqual(order);
    // Nothing but the priorities changed.
    for (const r of moved) expect({ ...r, priority: 0 }).toEqual({ ...list.find((l) => l.id === r.id)!, priority: 0 });
  });

  it('does not move past the ends or a rule that is not there', () => {
    const list = [rule('b', 20), rule('a', 10)];
    expect(moveRule(list, 1, 'up')).toBeNull();
    expect(moveRule(list, 0, 'down')).toBeNull();
    expect(moveRule(list, 2, 'up')).toBeNull();
    expect(moveRule(list, -1, 'down')).toBeNull();
  });

  it('tells apart two rules that share an id, by their place', () => {
    // Two built-in rules carry the id "builtin-personnel" (priorities 40 and 105).
    const list = [
      rule('builtin-personnel', 40),
      rule('builtin-images', 80),
      rule('builtin-personnel', 105, { name: 'Contacts' }),
    ];
    const moved = moveRule(list, 2, 'up')!;
    expect(moved.map((r) => `${r.name}:${r.priority}`)).toEqual([
      'builtin-personnel:40',
      'Contacts:80',
      'builtin-images:105',
    ]);
  });

  it('keeps every rule once through any sequence of moves', () => {
    let list = [rule('a', 10), rule('b', 10), rule('c', 20), rule('d', 5), rule('e', 90)];
    const moves: [string, 'up' | 'down'][] = [
      ['e', 'up'],
      ['e', 'up'],
      ['a', 'down'],
      ['d', 'down'],
      ['b', 'up'],
      ['e', 'up'],
    ];
    for (const [id, direction] of moves) {
      const shownBefore = ids(byPriority(list));
      const at = shownBefore.indexOf(id);
      list =
        moveRule(
          list,
          list.findIndex((r) => r.id === id),
          direction,
        ) ?? list;
      const expected = [...shownBefore];
      const to = direction === 'up' ? at - 1 : at + 1;
      if (to >= 0 && to < expected.length) [expected[at], expected[to]] = [expected[to], expected[at]];
      expect(ids(list)).toEqual(expected);
      expect(ids(byPriority(list))).toEqual(expected);
    }
    expect([...ids(list)].sort()).toEqual(['a', 'b', 'c', 'd', 'e']);
  });
});

describe('changes to one rule, named by its place', () => {
  const list = [
    rule('builtin-personnel', 40),
    rule('perso-1', 5, { category: 'travail' }),
    rule('builtin-personnel', 105),
    rule('perso-1', 6),
  ];

  it('switch only that rule, even when another shares its id', () => {
    const off = setEnabled(list, 2, false)!;
    expect(off.map((r) => r.enabled)).toEqual([true, true, false, true]);
    expect(setEnabled(off, 2, true)).toEqual(list);
    expect(setEnabled(list, 4, false)).toBeNull();
  });

  it('replace it in place', () => {
    const edited = { ...list[1], name: 'Plans', category: 'code' };
    const next = replaceRule(list, 1, edited)!;
    expect(next.map((r) => r.name)).toEqual(['builtin-personnel', 'Plans', 'builtin-personnel', 'perso-1']);
    expect(next[1]).toEqual(edited);
    expect(next[3]).toBe(list[3]);
    expect(replaceRule(list, 9, edited)).toBeNull();
  });

  it('remove a personal rule but never a built-in one', () => {
    expect(removeRule(list, 3)!.map((r) => r.priority)).toEqual([40, 5, 105]);
    expect(removeRule(list, 1)!.map((r) => r.priority)).toEqual([40, 105, 6]);
    expect(removeRule(list, 0)).toBeNull();
    expect(removeRule(list, 4)).toBeNull();
  });
});
