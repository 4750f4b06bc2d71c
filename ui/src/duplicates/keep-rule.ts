// Which copy of each set of identical files stays in place, as the person chose it: the rule
// sent with every duplicate search, remembered in the setting "doublons_conserver" as the
// JSON of the program's keep rule. A stored value the page cannot use gives the default, the
// oldest copy.
import type { KeepRule, KeepRuleKind } from '../records';

export const KEEP_RULE_SETTING = 'doublons_conserver';

/** The rules in the order the menu offers them. */
export const KEEP_RULE_KINDS: readonly KeepRuleKind[] = [
  'oldest',
  'newest',
  'shortest-path',
  'inside-folder',
  'no-copy-marker',
];

export const DEFAULT_KEEP_RULE: KeepRule = { rule: 'oldest', folder: null };

/** The rule a stored text names; the default for an absent, unreadable or incomplete one. */
export function parseKeepRule(text: string | null | undefined): KeepRule {
  if (!text) return DEFAULT_KEEP_RULE;
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return DEFAULT_KEEP_RULE;
  }
  if (typeof value !== 'object' || value === null) return DEFAULT_KEEP_RULE;
  const { rule, folder } = value as { rule?: unknown; folder?: unknown };
  if (!KEEP_RULE_KINDS.includes(rule as KeepRuleKind)) return DEFAULT_KEEP_RULE;
  if (rule === 'inside-folder') {
    return typeof folder === 'string' && folder !== '' ? { rule, folder } : DEFAULT_KEEP_RULE;
  }
  return { rule: rule as KeepRuleKind, folder: null };
}

/** The rule with another kind chosen; a folder is kept only for "inside-folder". */
export function withKind(rule: KeepRule, kind: KeepRuleKind): KeepRule {
  return { rule: kind, folder: kind === 'inside-folder' ? rule.folder : null };
}

/** The rule can be sent: "inside-folder" needs its folder. */
export function keepRuleReady(rule: KeepRule): boolean {
  return rule.rule !== 'inside-folder' || (rule.folder !== null && rule.folder !== '');
}

/** The text stored in the setting. */
export function keepRuleText(rule: KeepRule): string {
  return JSON.stringify({ rule: rule.rule, folder: rule.rule === 'inside-folder' ? rule.folder : null });
}
