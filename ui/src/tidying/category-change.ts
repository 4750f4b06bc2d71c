// A category change made by the page itself, for plans it cannot ask the engine to rebuild
// (quarantine, sends from the search): the entry's category and destination are rewritten.
import type { Plan } from '../records';

/** Joins path parts with "/" and collapses every run of "/" into one. */
export function joinCollapsed(...parts: string[]): string {
  return parts.join('/').replace(/\/{2,}/g, '/');
}

/**
 * Moves the entries at the given positions to the folder of `category` under the plan's root:
 * `destination` becomes root + "/" + folder name + "/" + final name.
 */
export function changeCategoryInPlace(plan: Plan, indexes: Iterable<number>, category: string, folderName: string): Plan {
  const entries = plan.entries.slice();
  let changed = false;
  for (const i of indexes) {
    const entry = entries[i];
    if (!entry) continue;
    const destination = joinCollapsed(plan.destination_root, folderName, String(entry.final_name));
    if (entry.category === category && entry.destination === destination) continue;
    entries[i] = { ...entry, category, destination };
    changed = true;
  }
  return changed ? { ...plan, entries } : plan;
}
