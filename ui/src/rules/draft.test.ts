import { describe, expect, it } from 'vitest';
import type { Condition, ConditionType, EntryKind, Rule } from '../records';
import { CONDITION_TYPES } from './conditions';
import {
  blankCondition,
  conditionDraft,
  conditionFromDraft,
  editCondition,
  mibText,
  ruleDraft,
  ruleFromDraft,
  type RuleDraft,
} from './draft';

const MIB = 1024 * 1024;

const base: Rule = {
  id: 'builtin-administratif',
  name: 'Documents administratifs',
  enabled: false,
  priority: 20,
  match_all: false,
  conditions: [
    { type: 'name-contains', values: ['facture', 'bulletin de paie', 'a,b'] },
    { type: 'larger-than-bytes', bytes: 1_500_000 },
  ],
  category: 'administratif',
  builtin: true,
};

/** A condition typed from scratch. */
function typed(type: ConditionType, text: string, kind: EntryKind = 'file') {
  return editCondition(blankCondition(type), { text, kind });
}

describe('a rule opened and saved without changes', () => {
  const samples: Condition[] = [
    { type: 'extension', values: ['.PDF', 'doc'] },
    { type: 'mime-starts-with', value: ' image/' },
    { type: 'name-contains', values: ['a,b', ' spaced '] },
    { type: 'name-matches', pattern: 'IMG_????.JPG' },
    { type: 'older-than-days', days: 4_294_967_295 },
    { type: 'newer-than-days', days: 0 },
    { type: 'larger-than-bytes', bytes: 1_500_001 },
    { type: 'smaller-than-bytes', bytes: 0 },
    { type: 'path-contains', value: '' },
    { type: 'kind-is', kind: 'symlink' },
  ];

  it('gives back every condition exactly, even those its text cannot hold', () => {
    expect(new Set(samples.map((c) => c.type))).toEqual(new Set(CONDITION_TYPES));
    const rule = { ...base, conditions: samples };
    expect(ruleFromDraft(rule, ruleDraft(rule))).toEqual({ rule });
  });

  it('keeps the stored name of a rule whose name was shown translated and left as it was', () => {
    const builtin = { ...base, id: 'builtin-code-noms', name: 'Fichiers de construction', builtin: true };
    const draft = ruleDraft(builtin, 'Build files');
    expect(draft.name).toBe('Build files');
    expect(ruleFromDraft(builtin, draft, 'Build files')).toEqual({ rule: builtin });
    const renamed = ruleFromDraft(builtin, { ...draft, name: ' My build files ' }, 'Build files');
    expect(renamed).toEqual({ rule: { ...builtin, name: 'My build files' } });
  });

  it('shows each condition as text to edit', () => {
    expect(ruleDraft(base).conditions.map((c) => c.text)).toEqual(['facture, bulletin de paie, a,b', '1.431']);
    expect(conditionDraft({ type: 'smaller-than-bytes', bytes: 512 * 1024 }).text).toBe('0.5');
    expect(conditionDraft({ type: 'kind-is', kind: 'directory' }).kind).toBe('directory');
    expect(mibText(3 * MIB)).toBe('3');
  });
});

describe('an edited condition', () => {
  const cases: [string, ReturnType<typeof typed>, Condition][] = [
    ['extensions', typed('extension', '.DWG, skp'), { type: 'extension', values: ['DWG', 'skp'] }],
    [
      'name parts on commas only',
      typed('name-contains', ' facture ,  fiche de paie,, '),
      { type: 'name-contains', values: ['facture', 'fiche de paie'] },
    ],
    ['a mime prefix, trimmed', typed('mime-starts-with', ' image/ '), { type: 'mime-starts-with', value: 'image/' }],
    ['a pattern as typed', typed('name-matches', 'IMG_*'), { type: 'name-matches', pattern: 'IMG_*' }],
    ['a path part as typed', typed('path-contains', '/Projets/'), { type: 'path-contains', value: '/Projets/' }],
    ['days', typed('older-than-days', ' 30 '), { type: 'older-than-days', days: 30 }],
    ['zero days', typed('newer-than-days', '0'), { type: 'newer-than-days', days: 0 }],
    ['the largest day count', typed('older-than-days', '4294967295'), { type: 'older-than-days', days: 4_294_967_295 }],
    ['whole MiB', typed('larger-than-bytes', '100'), { type: 'larger-than-bytes', bytes: 100 * MIB }],
    ['MiB with a comma', typed('smaller-than-bytes', '0,5'), { type: 'smaller-than-bytes', bytes: 512 * 1024 }],
    ['MiB with a point', typed('smaller-than-bytes', '1.25'), { type: 'smaller-than-bytes', bytes: 1_310_720 }],
    ['a kind', typed('kind-is', '', 'directory'), { type: 'kind-is', kind: 'directory' }],
  ];
  it.each(cases)('reads %s', (_, draft, condition) => {
    expect(conditionFromDraft(draft, 1)).toEqual(condition);
  });

  const refused: [string, ReturnType<typeof typed>, string][] = [
    ['no extension', typed('extension', ' . , '), 'regles.valeurManquante'],
    ['no name part', typed('name-contains', ' , '), 'regles.valeurManquante'],
    ['a blank mime prefix', typed('mime-starts-with', '  '), 'regles.valeurManquante'],
    ['a blank pattern', typed('name-matches', ' '), 'regles.valeurManquante'],
    ['a blank path part', typed('path-contains', ''), 'regles.valeurManquante'],
    ['no days', typed('older-than-days', ''), 'regles.valeurManquante'],
    ['negative days', typed('older-than-days', '-3'), 'regles.nombreInvalide'],
    ['fractional days', typed('newer-than-days', '1.5'), 'regles.nombreInvalide'],
    ['days beyond 32 bits', typed('older-than-days', '4294967296'), 'regles.nombreInvalide'],
    ['words for days', typed('older-than-days', 'trente'), 'regles.nombreInvalide'],
    ['no size', typed('larger-than-bytes', ' '), 'regles.valeurManquante'],
    ['a negative size', typed('larger-than-bytes', '-1'), 'regles.tailleInvalide'],
    ['a size with a unit', typed('smaller-than-bytes', '2 Mo'), 'regles.tailleInvalide'],
    ['a size beyond exact integers', typed('larger-than-bytes', '1e12'), 'regles.tailleInvalide'],
    ['a size too large to count exactly', typed('larger-than-bytes', '9999999999999'), 'regles.tailleInvalide'],
  ];
  it.each(refused)('is refused with %s', (_, draft, key) => {
    expect(conditionFromDraft(draft, 3)).toEqual({ key, n: 3 });
  });

  it('starts empty when its kind changes, and is no longer the loaded one', () => {
    const loaded = conditionDraft({ type: 'extension', values: ['pdf'] });
    const changed = editCondition(loaded, { type: 'older-than-days' });
    expect(changed).toEqual({ type: 'older-than-days', text: '', kind: 'file', original: null });
    expect(editCondition(loaded, { text: 'pdf, doc' }).original).toBeNull();
    expect(conditionFromDraft(editCondition(loaded, { text: 'pdf, doc' }), 1)).toEqual({
      type: 'extension',
      values: ['pdf', 'doc'],
    });
  });
});

describe('a whole edited rule', () => {
  const edit = (change: Partial<RuleDraft>) => ruleFromDraft(base, { ...ruleDraft(base), ...change });

  it('keeps id, switch, priority and built-in flag, members in the program order', () => {
    const result = edit({
      name: '  Factures  ',
      category: 'travail',
      match_all: true,
      conditions: [typed('extension', 'pdf'), typed('larger-than-bytes', '2')],
    });
    expect(result).toEqual({
      rule: {
        id: 'builtin-administratif',
        name: 'Factures',
        enabled: false,
        priority: 20,
        match_all: true,
        conditions: [
          { type: 'extension', values: ['pdf'] },
          { type: 'larger-than-bytes', bytes: 2 * MIB },
        ],
        category: 'travail',
        builtin: true,
      },
    });
    expect('rule' in result && Object.keys(result.rule)).toEqual([
      'id',
      'name',
      'enabled',
      'priority',
      'match_all',
      'conditions',
      'category',
      'builtin',
    ]);
  });

  it('keeps untouched conditions beside edited and added ones, in order', () => {
    const draft = ruleDraft(base);
    const result = ruleFromDraft(base, {
      ...draft,
      conditions: [
        draft.conditions[0],
        editCondition(draft.conditions[1], { text: '3' }),
        typed('kind-is', '', 'other'),
      ],
    });
    expect('rule' in result && result.rule.conditions).toEqual([
      base.conditions[0],
      { type: 'larger-than-bytes', bytes: 3 * MIB },
      { type: 'kind-is', kind: 'other' },
    ]);
  });

  it.each([
    ['a blank name', { name: '  ' }, { key: 'regles.nomManquant' }],
    ['no condition', { conditions: [] }, { key: 'regles.aucuneCondition' }],
    [
      'the first bad condition, by its place',
      { conditions: [typed('extension', 'pdf'), typed('older-than-days', 'x'), typed('extension', '')] },
      { key: 'regles.nombreInvalide', n: 2 },
    ],
  ])('is refused with %s', (_, change, problem) => {
    expect(edit(change as Partial<RuleDraft>)).toEqual({ problem });
  });
});
