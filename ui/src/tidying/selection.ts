// Changes of the selection of a plan's entries. Blocked entries are never selected; entries
// whose selection does not change keep their identity so that rows that did not change are
// not drawn again.
import type { Plan, PlanEntry } from '../records';
import { isBlocked } from './entries';

function withSelected(entry: PlanEntry, selected: boolean): PlanEntry {
  const value = selected && !isBlocked(entry);
  return entry.selected === value ? entry : { ...entry, selected: value };
}

/** Selects or deselects the entries at the given positions. */
export function setSelected(plan: Plan, indexes: Iterable<number>, selected: boolean): Plan {
  let entries: PlanEntry[] | null = null;
  for (const i of indexes) {
    const entry = plan.entries[i];
    if (!entry) continue;
    const next = withSelected(entry, selected);
    if (next !== entry) {
      entries ??= plan.entries.slice();
      entries[i] = next;
    }
  }
  return entries ? { ...plan, entries } : plan;
}

/** Selects exactly the entries whose position is marked in `keep` and deselects all others. */
export function selectOnly(plan: Plan, keep: ArrayLike<number | boolean>): Plan {
  let changed = false;
  const entries = plan.entries.map((entry, i) => {
    const next = withSelected(entry, Boolean(keep[i]));
    if (next !== entry) changed = true;
    return next;
  });
  return changed ? { ...plan, entries } : plan;
}

export type CheckState = 'checked' | 'indeterminate' | 'unchecked';

/**
 * The state of a group's check box from the number of its selected entries and the number it
 * could select (its entries that are not blocked).
 */
export function checkState(selected: number, selectable: number): CheckState {
  if (selected <= 0) return 'unchecked';
  return selected >= selectable ? 'checked' : 'indeterminate';
}
