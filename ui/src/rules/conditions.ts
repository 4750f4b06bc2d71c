// How a rule's conditions read in the rules list: one sentence per condition, joined by "and"
// when every condition must hold, else by "or". Long value lists are cut (8 extensions, 6 name
// parts) and end with "…"; sizes are shown in whole MiB.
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

/** The key and parameters that describe one condition. */
export function conditionText(
  condition: Condition,
  kindName: (kind: EntryKind) => string,
): { key: string; params: Record<string, string | number> } {
  switch (condition.type) {
    case 'extension':
      return { key: 'condition.extension', params: { valeurs: shortList(condition.values, EXTENSIONS_SHOWN) } };
    case 'mime-starts-with':
      return { key: 'condition.mime', params: { valeur: condition.value } };
    case 'name-contains':
      return {
        key: 'condition.nomContient',
        params: {
          valeurs: shortList(
            condition.values.map((v) => `«\u00a0${v}\u00a0»`),
            NAME_PARTS_SHOWN,
          ),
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

export function renderCondition(tr: Translator, condition: Condition): string {
  const { key, params } = conditionText(condition, (kind) => kindName(tr, kind));
  return tr.t(key, params);
}

/** Every condition of the rule, joined by "rules.et" when all must hold, else by "rules.ou". */
export function renderConditions(tr: Translator, rule: Pick<Rule, 'match_all' | 'conditions'>): string {
  const joiner = tr.t(rule.match_all ? 'rules.et' : 'rules.ou');
  return rule.conditions.map((c) => renderCondition(tr, c)).join(joiner);
}
