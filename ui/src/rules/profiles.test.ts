import { describe, expect, it } from 'vitest';
import { createTranslator } from '../i18n/translate';
import type { CategoryInfo, Profile, Rule } from '../records';
import { profileQuestion } from './profile-question';
import { profileChanges, profileInForce } from './profiles';

function rule(id: string, category: string, extra: Partial<Rule> = {}): Rule {
  return {
    id,
    name: id,
    enabled: true,
    priority: 10,
    match_all: false,
    conditions: [{ type: 'extension', values: ['x'] }],
    category,
    builtin: id.startsWith('builtin-'),
    ...extra,
  };
}

const profile = (id: string, categories: string[]): Profile => ({ id, label: id, description: '', categories });
const COMPLET = profile('complet', ['documents', 'pdf', 'images', 'captures', 'travail']);
const PHOTOS = profile('photos', ['images', 'captures']);
const PROFILES = [COMPLET, PHOTOS];

const BUILTIN = [
  rule('builtin-images', 'images'),
  rule('builtin-captures', 'captures'),
  rule('builtin-pdf', 'pdf'),
  rule('builtin-travail', 'travail'),
];

describe('a profile applied to the rules', () => {
  it.each<[string, Rule[], Profile, ReturnType<typeof profileChanges>]>([
    [
      'switches off the rules of other categories',
      BUILTIN,
      PHOTOS,
      { switchedOff: 2, personalSwitchedOff: 0, switchedOn: 0 },
    ],
    [
      'counts the person’s own rules it switches off',
      [...BUILTIN, rule('perso-1', 'travail'), rule('perso-2', 'images')],
      PHOTOS,
      { switchedOff: 3, personalSwitchedOff: 1, switchedOn: 0 },
    ],
    [
      'switches back on the rules of its categories',
      BUILTIN.map((r) => ({ ...r, enabled: r.category === 'images' })),
      COMPLET,
      { switchedOff: 0, personalSwitchedOff: 0, switchedOn: 3 },
    ],
    [
      'leaves off a rule already off',
      [rule('perso-1', 'travail', { enabled: false })],
      PHOTOS,
      { switchedOff: 0, personalSwitchedOff: 0, switchedOn: 0 },
    ],
  ])('%s', (_name, rules, p, changes) => {
    expect(profileChanges(rules, p)).toEqual(changes);
  });
});

describe('the profile in force', () => {
  it.each<[string, Rule[], Profile | null]>([
    ['the full profile on the original rules', BUILTIN, COMPLET],
    [
      'photos once applied',
      BUILTIN.map((r) => ({ ...r, enabled: ['images', 'captures'].includes(r.category) })),
      PHOTOS,
    ],
    ['none once one rule was switched by hand', BUILTIN.map((r, i) => ({ ...r, enabled: i !== 2 })), null],
    ['none for a list with a rule of a category no profile keeps', [...BUILTIN, rule('perso', 'a-classer')], null],
    ['none for an empty list', [], null],
  ])('%s', (_name, rules, expected) => {
    expect(profileInForce(rules, PROFILES)).toBe(expected);
  });
});

describe('the question before a profile is applied', () => {
  const categories: CategoryInfo[] = [
    { id: 'images', label: 'Images', folder: 'Images', color: '#000' },
    { id: 'captures', label: "Captures d'écran", folder: "Captures d'écran", color: '#000' },
  ];
  const rules = [...BUILTIN, rule('perso-1', 'travail')];

  it('names the profile and the categories kept, and counts what it switches off, in each language', () => {
    expect(profileQuestion(createTranslator('fr'), PHOTOS, rules, categories)).toEqual({
      title: 'Appliquer le profil « Photos » ?',
      text:
        "Seules les règles de ces catégories resteront actives : Images, Captures d'écran. " +
        '3 règles actives seront désactivées. Dont 1 règle que vous avez créée. ' +
        "Rien n'est déplacé ; chaque règle pourra être réactivée ensuite.",
    });
    expect(profileQuestion(createTranslator('en'), PHOTOS, rules, categories).text).toBe(
      'Only the rules of these categories will stay on: Images, Screenshots. ' +
        '3 rules now on will be switched off. Including 1 rule you created. ' +
        'Nothing is moved; any rule can be switched back on afterwards.',
    );
  });

  it('says so when no rule is switched off', () => {
    const text = profileQuestion(createTranslator('es'), COMPLET, BUILTIN, categories).text;
    expect(text).toContain('Ninguna regla activa se desactivará.');
  });
});
