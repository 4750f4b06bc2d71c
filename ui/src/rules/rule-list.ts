// Changes to the user's rule list, as pure functions: the quick "by extension" rule, the order
// the list is shown and evaluated in, moving a rule, and replacing, removing or switching one.
// Each returns a new list; the caller stores the whole list.
import type { Rule } from '../records';

/** Priority of a rule added from the quick form: ahead of every built-in rule (10 and up). */
export const NEW_RULE_PRIORITY = 5;

/**
 * The extensions typed in a field: split on commas and blanks, each stripped of one leading
 * ".", empty pieces dropped. ".DWG, skp" gives ["DWG", "skp"]; case is kept.
 */
export function parseExtensions(text: string): string[] {
  return text
    .split(/[\s,]+/)
    .map((piece) => (piece.startsWith('.') ? piece.slice(1) : piece))
    .filter((piece) => piece !== '');
}

export interface QuickRule {
  name: string;
  extensions: string;
  category: string;
}

/**
 * The personal rule of the quick form ("perso-" + the time in ms, priority 5, any one of the
 * extensions), or null when the name is blank or no extension was given.
 */
export function newRule(form: QuickRule, nowMs: number): Rule | null {
  const name = form.name.trim();
  const values = parseExtensions(form.extensions);
  if (name === '' || values.length === 0) return null;
  return {
    id: `perso-${nowMs}`,
    name,
    enabled: true,
    priority: NEW_RULE_PRIORITY,
    match_all: false,
    conditions: [{ type: 'extension', values }],
    category: form.category,
    builtin: false,
  };
}

/**
 * The time to stamp a new rule's id with: now, or the first later millisecond whose id is still
 * free, so that two rules added within one millisecond stay distinct.
 */
export function freeStamp(rules: readonly Rule[], nowMs: number): number {
  const used = new Set(rules.map((r) => r.id));
  let stamp = nowMs;
  while (used.has(`perso-${stamp}`)) stamp += 1;
  return stamp;
}

/** The rules in evaluation order: ascending priority, list order among equal priorities. */
export function byPriority<R extends Rule>(rules: readonly R[]): R[] {
  // Array.prototype.sort is stable.
  return [...rules].sort((a, b) => a.priority - b.priority);
}

export type Direction = 'up' | 'down';

// Rules are named by their place in the stored list, not by id: ids need not be unique (two
// built-in rules share one).

/**
 * Moves the rule at `index` one place up or down in the shown order. The two rules trade
 * places and priorities, and the list comes back in the shown order, so that the program
 * evaluates the rules in exactly the order the user sees (ties are settled by list order).
 * Null when there is no such rule or it is already at that end.
 */
export function moveRule<R extends Rule>(rules: readonly R[], index: number, direction: Direction): R[] | null {
  const target = rules[index];
  if (target === undefined) return null;
  const order = byPriority(rules);
  const from = order.indexOf(target);
  const to = direction === 'up' ? from - 1 : from + 1;
  if (to < 0 || to >= order.length) return null;
  const other = order[to];
  order[to] = { ...target, priority: other.priority };
  order[from] = { ...other, priority: target.priority };
  return order;
}

/** Puts a new rule at the head of the list. */
export function prependRule<R extends Rule>(rules: readonly R[], rule: R): R[] {
  return [rule, ...rules];
}

/** Replaces the rule at `index`; null when there is none. */
export function replaceRule<R extends Rule>(rules: readonly R[], index: number, rule: R): R[] | null {
  if (rules[index] === undefined) return null;
  return rules.map((r, i) => (i === index ? rule : r));
}

/** Removes the personal rule at `index`; built-in rules are switched off, never removed (null). */
export function removeRule<R extends Rule>(rules: readonly R[], index: number): R[] | null {
  const rule = rules[index];
  if (rule === undefined || rule.builtin) return null;
  return rules.filter((_, i) => i !== index);
}

/** Switches the rule at `index` on or off; null when there is none. */
export function setEnabled<R extends Rule>(rules: readonly R[], index: number, enabled: boolean): R[] | null {
  if (rules[index] === undefined) return null;
  return rules.map((r, i) => (i === index ? { ...r, enabled } : r));
}
