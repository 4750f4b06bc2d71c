// How a rule is named on screen. The built-in rules are stored, exported and compared under
// their French names; the page shows each one's name in the interface's language, found by its
// id. Two built-in rules share one id ("builtin-personnel"), so the French name tells them apart
// and also shows whether the person renamed the rule: a name of their own is shown as it is.
import type { Translator } from '../i18n/translate';
import type { Rule } from '../records';

/** id, stored French name, key of the shown name; in the order of the built-in list. */
const BUILTIN_NAMES: readonly (readonly [string, string, string])[] = [
  ['builtin-captures', "Captures d'écran", 'regles.nom.captures'],
  ['builtin-administratif', 'Documents administratifs', 'regles.nom.administratif'],
  ['builtin-travail', 'Documents de travail', 'regles.nom.travail'],
  ['builtin-personnel', 'Documents personnels', 'regles.nom.personnel'],
  ['builtin-installateurs', 'Installateurs et paquets', 'regles.nom.installateurs'],
  ['builtin-archives', 'Archives compressées', 'regles.nom.archives'],
  ['builtin-code', 'Fichiers de développement', 'regles.nom.code'],
  ['builtin-code-noms', 'Fichiers de construction', 'regles.nom.codeNoms'],
  ['builtin-images', 'Images', 'regles.nom.images'],
  ['builtin-videos', 'Vidéos', 'regles.nom.videos'],
  ['builtin-audio', 'Musique et audio', 'regles.nom.audio'],
  ['builtin-personnel', 'Contacts, agenda et traces', 'regles.nom.contacts'],
  ['builtin-pdf', 'Fichiers PDF', 'regles.nom.pdf'],
  ['builtin-documents', 'Documents bureautiques et textes', 'regles.nom.documents'],
];

/** The key of a built-in rule's shown name, or null for any other rule or a renamed one. */
export function builtinNameKey(rule: Pick<Rule, 'id' | 'name' | 'builtin'>): string | null {
  if (!rule.builtin) return null;
  return BUILTIN_NAMES.find(([id, french]) => id === rule.id && french === rule.name)?.[2] ?? null;
}

/** The rule's name as the page shows it. */
export function ruleName(tr: Translator, rule: Pick<Rule, 'id' | 'name' | 'builtin'>): string {
  const key = builtinNameKey(rule);
  return key === null ? rule.name : tr.t(key);
}

/** The (id, French name) pairs of the built-in rules, for tests that tie them to the program's list. */
export const BUILTIN_RULE_NAMES: readonly (readonly [string, string])[] = BUILTIN_NAMES.map(([id, fr]) => [id, fr]);
