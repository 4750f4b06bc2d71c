// The rule editor's form: a rule as the user edits it (texts as typed), and the way back to a
// rule the program accepts. A condition left untouched is given back exactly as it was loaded,
// so opening and saving a rule never alters it; an edited one is read from its text.
import { MIB } from '../format/size';
import type { Condition, ConditionType, EntryKind, Rule } from '../records';
import { parseExtensions } from './rule-list';

export interface ConditionDraft {
  type: ConditionType;
  /** Values, pattern or number as typed (unused by "kind-is"). */
  text: string;
  /** The kind of "kind-is". */
  kind: EntryKind;
  /** The condition as loaded, while none of its fields was changed. */
  original: Condition | null;
}

export interface RuleDraft {
  name: string;
  category: string;
  match_all: boolean;
  conditions: ConditionDraft[];
}

/** Why a draft cannot be saved: the key of its text, with the condition's place (from 1). */
export interface DraftProblem {
  key: string;
  n?: number;
}

const MAX_DAYS = 4_294_967_295;

/** A size in MiB as the editor shows it: up to three decimals, no trailing zeros. */
export function mibText(bytes: number): string {
  return String(Math.round((bytes / MIB) * 1000) / 1000);
}

function textOf(condition: Condition): string {
  switch (condition.type) {
    case 'extension':
    case 'name-contains':
      return condition.values.join(', ');
    case 'mime-starts-with':
    case 'path-contains':
      return condition.value;
    case 'name-matches':
      return condition.pattern;
    case 'older-than-days':
    case 'newer-than-days':
      return String(condition.days);
    case 'larger-than-bytes':
    case 'smaller-than-bytes':
      return mibText(condition.bytes);
    case 'kind-is':
      return '';
  }
}

export function conditionDraft(condition: Condition): ConditionDraft {
  return {
    type: condition.type,
    text: textOf(condition),
    kind: condition.type === 'kind-is' ? condition.kind : 'file',
    original: condition,
  };
}

/** An empty condition of the given kind, as "add a condition" makes it. */
export function blankCondition(type: ConditionType = 'extension'): ConditionDraft {
  return { type, text: '', kind: 'file', original: null };
}

/** The draft after the user changed one of its fields: no longer the loaded condition. */
export function editCondition(
  draft: ConditionDraft,
  change: Partial<Pick<ConditionDraft, 'type' | 'text' | 'kind'>>,
): ConditionDraft {
  const next = { ...draft, ...change, original: null };
  // A new kind of condition starts empty: "pdf, doc" means nothing as a number of days.
  if (change.type !== undefined && change.type !== draft.type && change.text === undefined) next.text = '';
  return next;
}

/** The form of a rule; `shownName` is the name the page shows for it (see rules/rule-names). */
export function ruleDraft(rule: Rule, shownName: string = rule.name): RuleDraft {
  return {
    name: shownName,
    category: rule.category,
    match_all: rule.match_all,
    conditions: rule.conditions.map(conditionDraft),
  };
}

/** Comma-separated name parts, trimmed, empty ones dropped. */
function nameParts(text: string): string[] {
  return text
    .split(',')
    .map((p) => p.trim())
    .filter((p) => p !== '');
}

/** A whole number of days, or null. */
function days(text: string): number | null {
  const t = text.trim();
  if (!/^\d+$/.test(t)) return null;
  const n = Number(t);
  return n <= MAX_DAYS ? n : null;
}

/** A size typed in MiB ("2", "0,5", "1.25") in bytes, or null. */
function bytes(text: string): number | null {
  const t = text.trim().replace(',', '.');
  if (!/^\d+(\.\d+)?$/.test(t)) return null;
  const n = Math.round(Number(t) * MIB);
  return Number.isSafeInteger(n) ? n : null;
}

/** The condition a draft stands for, or the problem that keeps it from being one. */
export function conditionFromDraft(draft: ConditionDraft, n: number): Condition | DraftProblem {
  if (draft.original) return draft.original;
  const missing = { key: 'regles.valeurManquante', n };
  const text = draft.text;
  switch (draft.type) {
    case 'extension': {
      const values = parseExtensions(text);
      return values.length > 0 ? { type: 'extension', values } : missing;
    }
    case 'name-contains': {
      const values = nameParts(text);
      return values.length > 0 ? { type: 'name-contains', values } : missing;
    }
    case 'mime-starts-with':
      return text.trim() !== '' ? { type: 'mime-starts-with', value: text.trim() } : missing;
    case 'path-contains':
      return text.trim() !== '' ? { type: 'path-contains', value: text } : missing;
    case 'name-matches':
      return text.trim() !== '' ? { type: 'name-matches', pattern: text } : missing;
    case 'older-than-days':
    case 'newer-than-days': {
      if (text.trim() === '') return missing;
      const d = days(text);
      return d === null ? { key: 'regles.nombreInvalide', n } : { type: draft.type, days: d };
    }
    case 'larger-than-bytes':
    case 'smaller-than-bytes': {
      if (text.trim() === '') return missing;
      const b = bytes(text);
      return b === null ? { key: 'regles.tailleInvalide', n } : { type: draft.type, bytes: b };
    }
    case 'kind-is':
      return { type: 'kind-is', kind: draft.kind };
  }
}

function isProblem(value: Condition | DraftProblem): value is DraftProblem {
  return 'key' in value;
}

/**
 * The edited rule (id, priority, switch and built-in flag kept, members in the program's
 * order), or the first problem found: a blank name, no condition, a condition without value.
 * A name left as it was shown (`shownName`, a built-in rule's name in the page's language)
 * keeps the stored one.
 */
export function ruleFromDraft(
  rule: Rule,
  draft: RuleDraft,
  shownName: string = rule.name,
): { rule: Rule } | { problem: DraftProblem } {
  const typed = draft.name.trim();
  if (typed === '') return { problem: { key: 'regles.nomManquant' } };
  const name = typed === shownName.trim() ? rule.name : typed;
  if (draft.conditions.length === 0) return { problem: { key: 'regles.aucuneCondition' } };
  const conditions: Condition[] = [];
  for (const [i, d] of draft.conditions.entries()) {
    const condition = conditionFromDraft(d, i + 1);
    if (isProblem(condition)) return { problem: condition };
    conditions.push(condition);
  }
  return { rule: { ...rule, name, match_all: draft.match_all, conditions, category: draft.category } };
}
