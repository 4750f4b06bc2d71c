// The result list of a search: its order once the search is over (by name, then by parent
// folder, numbers compared by value and letters without regard to case or accents), how many
// rows are shown, and the selection, which only ever holds paths that are in the list.
import type { SearchHit } from './records';

export { nameCollator } from '../format/name-order';

/** Rows shown at first, and added by each "see more". */
export const SHOWN_STEP = 100;

/** The hits sorted by name, then by parent folder; equal ones keep the order of the walk. */
export function sortHits(hits: readonly SearchHit[], collator: Intl.Collator): SearchHit[] {
  return [...hits].sort((a, b) => collator.compare(a.name, b.name) || collator.compare(a.parent, b.parent));
}

/** How many more rows "see more" adds: a full step, or what is left. */
export function moreCount(total: number, shown: number): number {
  return Math.max(0, Math.min(SHOWN_STEP, total - shown));
}

/** The selection reduced to the paths still in the list (the same set when nothing left it). */
export function pruneSelection(selected: ReadonlySet<string>, hits: readonly SearchHit[]): ReadonlySet<string> {
  if (selected.size === 0) return selected;
  const present = new Set(hits.map((h) => h.path));
  let gone = false;
  for (const path of selected) if (!present.has(path)) gone = true;
  if (!gone) return selected;
  return new Set([...selected].filter((path) => present.has(path)));
}

/** The selection with one path added or removed. */
export function toggleSelection(selected: ReadonlySet<string>, path: string, on: boolean): ReadonlySet<string> {
  const next = new Set(selected);
  if (on) next.add(path);
  else next.delete(path);
  return next;
}

/** The selection with every shown row added. */
export function selectShown(
  selected: ReadonlySet<string>,
  hits: readonly SearchHit[],
  shown: number,
): ReadonlySet<string> {
  const next = new Set(selected);
  for (const hit of hits.slice(0, shown)) next.add(hit.path);
  return next;
}

/** The selected hits, in list order. */
export function selectedHits(selected: ReadonlySet<string>, hits: readonly SearchHit[]): SearchHit[] {
  return hits.filter((h) => selected.has(h.path));
}
