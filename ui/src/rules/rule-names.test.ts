import { describe, expect, it } from 'vitest';
import { createTranslator, LANGS, TABLES } from '../i18n/translate';
import type { Rule } from '../records';
import { BUILTIN_RULE_NAMES, builtinNameKey, ruleName } from './rule-names';

// The engine's list of built-in rules, read as text at test time.
const builtinSource = Object.values(
  import.meta.glob('../../../engine/rules/builtin_rules.cpp', { query: '?raw', import: 'default', eager: true }),
)[0] as string;

const rule = (id: string, name: string, builtin = true): Pick<Rule, 'id' | 'name' | 'builtin'> => ({
  id,
  name,
  builtin,
});

describe('rule names on screen', () => {
  it('list every built-in rule of the program, by id and French name, in its order', () => {
    const pairs = [...builtinSource.matchAll(/"(builtin-[a-z-]+)",\s*"([^"]+)"/g)].map((m) => [m[1], m[2]]);
    expect(pairs).toHaveLength(14);
    expect(BUILTIN_RULE_NAMES).toEqual(pairs);
  });

  it.each<[string, string, string, string, string]>([
    ['builtin-captures', "Captures d'écran", "Captures d'écran", 'Screenshots', 'Capturas de pantalla'],
    [
      'builtin-administratif',
      'Documents administratifs',
      'Documents administratifs',
      'Paperwork',
      'Documentos administrativos',
    ],
    [
      'builtin-personnel',
      'Documents personnels',
      'Documents personnels',
      'Personal documents',
      'Documentos personales',
    ],
    [
      'builtin-personnel',
      'Contacts, agenda et traces',
      'Contacts, agenda et traces',
      'Contacts, calendars and tracks',
      'Contactos, agenda y rutas',
    ],
    [
      'builtin-code-noms',
      'Fichiers de construction',
      'Fichiers de construction',
      'Build files',
      'Archivos de compilación',
    ],
  ])('%s “%s” reads %s / %s / %s', (id, stored, fr, en, es) => {
    const shown = [fr, en, es];
    LANGS.forEach((lang, i) => expect(ruleName(createTranslator(lang), rule(id, stored))).toBe(shown[i]));
  });

  it('have a text in every language for every built-in rule, distinct within a language', () => {
    const keys = BUILTIN_RULE_NAMES.map(([id, name]) => builtinNameKey(rule(id, name)));
    expect(keys.every((k) => k !== null)).toBe(true);
    for (const lang of LANGS) {
      const texts = keys.map((k) => TABLES[lang][k as string]);
      expect(
        texts.every((t) => typeof t === 'string' && t !== ''),
        lang,
      ).toBe(true);
      expect(new Set(texts).size, lang).toBe(14);
    }
    // The French texts are the stored names themselves.
    expect(keys.map((k) => TABLES.fr[k as string])).toEqual(BUILTIN_RULE_NAMES.map(([, name]) => name));
  });

  it.each<[string, Pick<Rule, 'id' | 'name' | 'builtin'>]>([
    ['a personal rule', rule('perso-1', 'Images', false)],
    ['a built-in rule the person renamed', rule('builtin-images', 'Mes photos')],
    ['a personal rule that took a built-in id', rule('builtin-images', 'Images', false)],
  ])('leave %s as it is named', (_what, r) => {
    expect(ruleName(createTranslator('en'), r)).toBe(r.name);
  });
});
