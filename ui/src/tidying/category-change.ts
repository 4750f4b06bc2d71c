// A category change made by the page itself, for plans it cannot ask the engine to rebuild
// (quarantine, sends from the search): the entry's category and destination are rewritten.
import type { PathText } from '../format/path';
import type { Plan } from '../records';

/**
 * Moves the entries at the given positions to the folder of `category` under the plan's root:
 * `destination` becomes root, folder name and final name joined by the separator (runs of it
 * written as one).
 */
export function changeCategoryInPlace(
  paths: PathText,
  plan: Plan,
  indexes: Iterable<number>,
  category: string,
  folderName: string,
): Plan {
  const entries = plan.entries.slice();
  let changed = false;
  for (const i of indexes) {
    const entry = entries[i];
    if (!entry) continue;
    const destination = paths.join(plan.destination_root, folderName, String(entry.final_name));
    if (entry.category === category && entry.destination === destination) continue;
    entries[i] = { ...entry, category, destination };
    changed = true;
  }
  return changed ? { ...plan, entries } : plan;
}
