// What a rebuild of the plan starts from: the user's changes applied to the analysis, the
// chosen directories and the favourite sends. Pure, so that a failed build changes nothing.
import type { ScanResult } from '../records';

export interface RebuildChanges {
  /** The directories to tidy as a whole (replaces the current list). */
  dossiers?: string[];
  /** Source path → category id. */
  categories?: Record<string, string>;
  /** Source path → favourite path; an empty path removes the send. */
  envois?: Record<string, string>;
}

export interface RebuildInput {
  analyse: ScanResult;
  dossiers: string[];
  envois: Record<string, string>;
}

export function applyChanges(current: RebuildInput, changes: RebuildChanges): RebuildInput {
  let analyse = current.analyse;
  const envois = { ...current.envois };
  const categories = changes.categories ?? {};
  const changed = Object.keys(categories);
  if (changed.length > 0) {
    analyse = {
      ...analyse,
      entries: analyse.entries.map((entry) =>
        Object.prototype.hasOwnProperty.call(categories, entry.path)
          ? { ...entry, category: categories[entry.path] }
          : entry,
      ),
    };
    for (const path of changed) delete envois[path];
  }
  for (const [source, favourite] of Object.entries(changes.envois ?? {})) {
    if (favourite === '') delete envois[source];
    else envois[source] = favourite;
  }
  return { analyse, dossiers: changes.dossiers ?? current.dossiers, envois };
}
