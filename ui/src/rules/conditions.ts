// How a rule's conditions read in the rules list: one sentence per condition, joined by "and"
// when every condition must hold, else by "or". When one condition suffices, conditions of the
// same list-like kind read as one ("Nom : Makefile, Dockerfile…" rather than four sentences).
// Long value lists are cut (8 extensions, 6 names or name parts) and end with "…"; keywords
// take the language's quotation marks; sizes are shown in whole MiB.
import { quote } from '../format/quote';
import { MIB } from '../format/size';
import type { Translator } from '../i18n/translate';
import type { Condition, ConditionType, EntryKind, Rule } from '../records';

/** Every kind of condition, in the order the program defines them. */
export const CONDITION_TYPES: readonly ConditionType[] = [
  'extension',
  'mime-starts-with',
  'name-contains',
  'name-matches',
  'older-than-days',
  'newer-than-days',
  'larger-than-bytes',
  'smaller-than-bytes',
  'path-contains',
  'kind-is',
];

export const ENTRY_KINDS: readonly EntryKind[] = ['file', 'directory', 'symlink', 'other'];

const EXTENSIONS_SHOWN = 8;
const NAME_PARTS_SHOWN = 6;

/** The first `max` values joined by ", ", with "…" after them when some were left out. */
export function shortList(values: readonly string[], max: number): string {
  const shown = values.slice(0, max);
  return (values.length > max ? [...shown, '…'] : shown).join(', ');
}

/** Whole names a rule matches exactly: name patterns without a wildcard, shown together. */
export interface ExactNames {
  type: 'exact-names';
  names: string[];
}

/** What the rules list shows: the rule's conditions, some of them merged. */
export type ShownCondition = Condition | ExactNames;

const isExactPattern = (pattern: string) => !pattern.includes('*') && !pattern.includes('?');

/**
 * The conditions as they are shown. A pattern without wildcard is an exact name. When one
 * condition suffices (`match_all` false), the extensions, the name parts and the exact names
 * of several conditions are merged into the first condition of their kind, so the rule reads as
 * the lists it holds; when all must hold, each condition stays apart (merging would change
 * what the sentence means).
 */
export function shownConditions(rule: Pick<Rule, 'match_all' | 'conditions'>): ShownCondition[] {
  const shown: ShownCondition[] = [];
  const merged = new Map<string, string[]>();
  for (const condition of rule.conditions) {
    const one = shownCopy(condition);
    const list = listOf(one);
    const into = rule.match_all ? undefined : merged.get(one.type);
    if (list && into) {
      into.push(...list);
      continue;
    }
    if (list) merged.set(one.type, list);
    shown.push(one);
  }
  return shown;
}

/** The condition as shown, its lists copied so that merging never touches the rule. */
function shownCopy(condition: Condition): ShownCondition {
  if (condition.type === 'name-matches' && isExactPattern(condition.pattern))
    return { type: 'exact-names', names: [condition.pattern] };
  if (condition.type === 'extension' || condition.type === 'name-contains')
    return { ...condition, values: [...condition.values] };
  return condition;
}

/** The list a mergeable condition holds. */
function listOf(condition: ShownCondition): string[] | null {
  if (condition.type === 'exact-names') return condition.names;
  if (condition.type === 'extension' || condition.type === 'name-contains') return condition.values;
  return null;
}

const FRENCH_QUOTE = (text: string) => quote('fr', text);

/** The key and parameters that describe one condition; keywords go through `quoted`. */
export function conditionText(
  condition: ShownCondition,
  kindName: (kind: EntryKind) => string,
  quoted: (text: string) => string = FRENCH_QUOTE,
): { key: string; params: Record<string, string | number> } {
  switch (condition.type) {
    case 'exact-names':
      return { key: 'condition.nomExact', params: { noms: shortList(condition.names, NAME_PARTS_SHOWN) } };
    case 'extension':
      return { key: 'condition.extension', params: { valeurs: shortList(condition.values, EXTENSIONS_SHOWN) } };
    case 'mime-starts-with':
      return { key: 'condition.mime', params: { valeur: condition.value } };
    case 'name-contains':
      return {
        key: 'condition.nomContient',
        params: {
          valeurs: shortList(condition.values.map(quoted), NAME_PARTS_SHOWN),
        },
      };
    case 'name-matches':
      return { key: 'condition.nomMotif', params: { motif: condition.pattern } };
    case 'older-than-days':
      return { key: 'condition.plusAncien', params: { jours: condition.days } };
    case 'newer-than-days':
      return { key: 'condition.plusRecent', params: { jours: condition.days } };
    case 'larger-than-bytes':
      return { key: 'condition.plusGrand', params: { mo: Math.round(condition.bytes / MIB) } };
    case 'smaller-than-bytes':
      return { key: 'condition.plusPetit', params: { mo: Math.round(condition.bytes / MIB) } };
    case 'path-contains':
      return { key: 'condition.cheminContient', params: { valeur: condition.value } };
    case 'kind-is':
      return { key: 'condition.type', params: { type: kindName(condition.kind) } };
  }
}

/** The name of an entry kind in the user's language ("fichier", "dossier", …). */
export function kindName(tr: Translator, kind: EntryKind): string {
  return tr.t(`regles.genre.${ENTRY_KINDS.includes(kind) ? kind : 'other'}`);
}

export function renderCondition(tr: Translator, condition: ShownCondition): string {
  const { key, params } = conditionText(
    condition.type === 'exact-names' ? condition : shownCopy(condition),
    (kind) => kindName(tr, kind),
    (text) => quote(tr.lang, text),
  );
  return tr.t(key, params);
}

/** The shown conditions of the rule, joined by "rules.et" when all must hold, else by "rules.ou". */
export function renderConditions(tr: Translator, rule: Pick<Rule, 'match_all' | 'conditions'>): string {
  const joiner = tr.t(rule.match_all ? 'rules.et' : 'rules.ou');
  return shownConditions(rule)
    .map((c) => renderCondition(tr, c))
    .join(joiner);
}
