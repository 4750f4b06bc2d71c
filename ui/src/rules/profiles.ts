// What a tidying profile does to the rule list, worked out before it is applied so that the
// person can be told: every rule, built-in or personal, stays on exactly when its category is
// one of the profile's. Which profile is in force is read from the list itself (nothing else
// remembers it): the first profile whose application would change no rule.
import type { Profile, Rule } from '../records';

/** Whether applying `profile` leaves `rule` switched on. */
export function keptByProfile(profile: Pick<Profile, 'categories'>, rule: Pick<Rule, 'category'>): boolean {
  return profile.categories.includes(rule.category);
}

export interface ProfileChanges {
  /** Rules now on that the profile switches off. */
  switchedOff: number;
  /** Of those, the person's own (not built-in) rules. */
  personalSwitchedOff: number;
  /** Rules now off that the profile switches on. */
  switchedOn: number;
}

export function profileChanges(rules: readonly Rule[], profile: Pick<Profile, 'categories'>): ProfileChanges {
  const changes: ProfileChanges = { switchedOff: 0, personalSwitchedOff: 0, switchedOn: 0 };
  for (const rule of rules) {
    const kept = keptByProfile(profile, rule);
    if (rule.enabled && !kept) {
      changes.switchedOff += 1;
      if (!rule.builtin) changes.personalSwitchedOff += 1;
    } else if (!rule.enabled && kept) changes.switchedOn += 1;
  }
  return changes;
}

/** The profile whose application would change nothing, or null (none does, or there are no rules). */
export function profileInForce<P extends Pick<Profile, 'categories'>>(
  rules: readonly Rule[],
  profiles: readonly P[],
): P | null {
  if (rules.length === 0) return null;
  return profiles.find((p) => rules.every((rule) => rule.enabled === keptByProfile(p, rule))) ?? null;
}
