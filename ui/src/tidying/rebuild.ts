// What a rebuild of the plan starts from: the user's changes applied to the analysis, the
// chosen directories and the favourite sends. Pure, so that a failed build changes nothing.
import type { ScanResult } from '../records';

export interface RebuildChanges {
  /** The directories to tidy as a whole (replaces the current list). */
  directories?: string[];
  /** Source path → category id. */
  categories?: Record<string, string>;
  /** Source path → favourite path; an empty path removes the send. */
  sends?: Record<string, string>;
}

export interface RebuildInput {
  scan: ScanResult;
  directories: string[];
  sends: Record<string, string>;
}

/**
 * The input of the next build. A new category replaces the entry's category in the analysis
 * and cancels the send of that entry (the user chose a category folder instead); sends given
 * in the same change are applied after, so they win.
 */
export function applyChanges(current: RebuildInput, changes: RebuildChanges): RebuildInput {
  let scan = current.scan;
  const sends = { ...current.sends };
  const categories = changes.categories ?? {};
  const changed = Object.keys(categories);
  if (changed.length > 0) {
    scan = {
      ...scan,
      entries: scan.entries.map((entry) =>
        Object.prototype.hasOwnProperty.call(categories, entry.path)
          ? { ...entry, category: categories[entry.path] }
          : entry,
      ),
    };
    for (const path of changed) delete sends[path];
  }
  for (const [source, favourite] of Object.entries(changes.sends ?? {})) {
    if (favourite === '') delete sends[source];
    else sends[source] = favourite;
  }
  return { scan, directories: changes.directories ?? current.directories, sends };
}
