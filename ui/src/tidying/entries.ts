// Facts about single plan entries that every tidying screen reads the same way: the folder an
// entry goes to and whether it can ever be selected.
import type { PathText } from '../format/path';
import type { Plan, PlanEntry } from '../records';

/** The destination path without its last component (the root for an item planned at the root). */
export function destinationFolder(paths: PathText, destination: string): string {
  return paths.parent(destination) ?? '';
}

/**
 * An entry that can never be carried out: refused by the engine, or colliding at destination
 * under a policy that leaves it in place ("skip", "ask").
 */
export function isBlocked(entry: Pick<PlanEntry, 'blocked' | 'collision' | 'policy'>): boolean {
  return entry.blocked != null || (entry.collision === true && entry.policy !== 'keep-both');
}

/**
 * A file the engine found still being downloaded (its warning "avert.telechargement"): shown
 * unticked, though the user may tick it by hand.
 */
/**
 * Whether a plan renames anything because of a name already taken: some collision entry keeps
 * both items (under the "skip" policy, a colliding item just stays where it is).
 */
export function keepsBothNames(plan: Pick<Plan, 'entries' | 'blocked'>): boolean {
  const keeps = (e: Pick<PlanEntry, 'collision' | 'policy'>) => e.collision === true && e.policy === 'keep-both';
  return plan.entries.some(keeps) || plan.blocked.some(keeps);
}

export function isDownloadInProgress(entry: Pick<PlanEntry, 'warnings'>): boolean {
  return entry.warnings.some((warning) => warning.code === 'avert.telechargement');
}

/** The entries that will be carried out when the plan runs. */
export function selectedEntries(entries: readonly PlanEntry[]): PlanEntry[] {
  return entries.filter((e) => e.selected === true && !isBlocked(e));
}

/** Number and total size of the entries that will be carried out. */
export function selectionTotals(entries: readonly PlanEntry[]): { count: number; size: number } {
  let count = 0;
  let size = 0;
  for (const e of entries) {
    if (e.selected === true && !isBlocked(e)) {
      count += 1;
      size += typeof e.size === 'number' ? e.size : 0;
    }
  }
  return { count, size };
}
