// Grouping of a plan's entries by destination folder, as the preview and the result show them:
// favourites first, then the fuller folders; inside a group, entries by name as people read
// them. Groups hold entry positions, not copies, so that a plan of tens of thousands of entries
// is grouped in one pass; a group is put in name order only once it is drawn.
import { sortByName } from '../format/name-order';
import type { PathText } from '../format/path';
import type { CategoryInfo, Favourite, PlanEntry } from '../records';
import { destinationFolder, isBlocked } from './entries';

export const UNKNOWN_CATEGORY_COLOUR = '#7a8288';

export interface Group {
  /** The destination folder's path. */
  key: string;
  /** The favourite's label, or the folder's last component. */
  name: string;
  /** The category of the group's first entry. */
  category: string;
  favourite: boolean;
  /** Positions of the group's entries in the plan's `entries`, in plan order (see `namedIndexes`). */
  indexes: number[];
}

/**
 * Groups entries by destination folder. A folder is a favourite when it is one of the favourite
 * paths or receives an entry the user sent to a favourite (`sends`: source → favourite path).
 */
export function buildGroups(
  paths: PathText,
  entries: readonly PlanEntry[],
  favourites: readonly Favourite[],
  sends: Readonly<Record<string, string>> = {},
): Group[] {
  const labels = new Map<string, string>();
  for (const f of favourites) labels.set(f.path, f.label);
  const byKey = new Map<string, Group>();
  const order: Group[] = [];
  entries.forEach((entry, index) => {
    const key = destinationFolder(paths, String(entry.destination));
    let group = byKey.get(key);
    if (!group) {
      const label = labels.get(key);
      group = {
        key,
        name: label ?? paths.last(key),
        category: String(entry.category),
        favourite: label !== undefined,
        indexes: [],
      };
      byKey.set(key, group);
      order.push(group);
    }
    const sent = Object.prototype.hasOwnProperty.call(sends, entry.source) ? sends[entry.source] : undefined;
    if (sent && !group.favourite) {
      group.favourite = true;
      group.name = labels.get(sent) ?? group.name;
    }
    group.indexes.push(index);
  });
  // Array.prototype.sort is stable: equal groups keep their order of first appearance.
  return order.sort((a, b) => {
    if (a.favourite !== b.favourite) return a.favourite ? -1 : 1;
    return b.indexes.length - a.indexes.length;
  });
}

const named = new WeakMap<Group, { collator: Intl.Collator; indexes: number[] }>();

/**
 * The positions of a group's entries by name with `collator` (see `format/name-order`), sorted
 * the first time they are asked for and kept with the group. A large plan opens with its groups
 * folded: sorting every group up front was most of the page's work before the preview showed.
 * `entries` are those the group was built from, or any with the same layout (see `sameLayout`).
 */
export function namedIndexes(group: Group, entries: readonly PlanEntry[], collator: Intl.Collator): number[] {
  const kept = named.get(group);
  if (kept && kept.collator === collator) return kept.indexes;
  const indexes = sortByName(group.indexes, (i) => String(entries[i].name), collator);
  named.set(group, { collator, indexes });
  return indexes;
}

/** The time left in the current idle period, in milliseconds (0: none, do one piece of work). */
type IdleTime = () => number;

/**
 * Runs `work` once the page is idle: after the next paint, between frames, or within `latest`
 * milliseconds if it never is; returns the way to cancel. Without idle callbacks (WebKit), at
 * the next turn of the event loop.
 */
function whenIdle(work: (left: IdleTime) => void, latest: number): () => void {
  if (typeof requestIdleCallback === 'function') {
    const id = requestIdleCallback((deadline) => work(() => deadline.timeRemaining()), { timeout: latest });
    return () => cancelIdleCallback(id);
  }
  const timer = setTimeout(() => work(() => 0), 0);
  return () => clearTimeout(timer);
}

/** How soon the groups are put in order even when the page is never idle, in milliseconds. */
const WARM_AT_THE_LATEST = 100;

/**
 * Puts the groups in name order ahead of their first drawing while the page is idle, as many
 * groups as the idle time allows and at least one at a time (the first keystroke in the filter
 * opens them all at once); returns a function that stops the work.
 */
export function warmNamedOrder(
  groups: readonly Group[],
  entries: readonly PlanEntry[],
  collator: Intl.Collator,
): () => void {
  let next = 0;
  let cancel = () => {};
  const step = (left: IdleTime) => {
    do {
      namedIndexes(groups[next], entries, collator);
      next += 1;
    } while (next < groups.length && left() > 0);
    if (next < groups.length) cancel = whenIdle(step, WARM_AT_THE_LATEST);
  };
  if (groups.length > 0) cancel = whenIdle(step, WARM_AT_THE_LATEST);
  return () => cancel();
}

/** The colour of a group's dot: gold for favourites, else its category's colour. */
export function groupColour(
  group: Pick<Group, 'favourite' | 'category'>,
  categories: readonly CategoryInfo[],
  gold: string,
): string {
  if (group.favourite) return gold;
  return categoryColour(group.category, categories);
}

export function categoryColour(category: string, categories: readonly CategoryInfo[]): string {
  return categories.find((c) => c.id === category)?.color ?? UNKNOWN_CATEGORY_COLOUR;
}

/** Counts of one group, over all its entries and over those that pass the filters. */
export interface GroupStats {
  total: number;
  selected: number;
  selectedSize: number;
  passing: number;
  passingSelected: number;
  /** Passing entries that are not blocked. */
  passingSelectable: number;
}

/** The counts of every group, in one pass over the plan. */
export function groupStats(
  groups: readonly Group[],
  entries: readonly PlanEntry[],
  passing: ArrayLike<number>,
): GroupStats[] {
  return groups.map((group) => {
    const stats: GroupStats = {
      total: group.indexes.length,
      selected: 0,
      selectedSize: 0,
      passing: 0,
      passingSelected: 0,
      passingSelectable: 0,
    };
    for (const i of group.indexes) {
      const entry = entries[i];
      const blocked = isBlocked(entry);
      const selected = entry.selected === true && !blocked;
      if (selected) {
        stats.selected += 1;
        stats.selectedSize += typeof entry.size === 'number' ? entry.size : 0;
      }
      if (passing[i]) {
        stats.passing += 1;
        if (selected) stats.passingSelected += 1;
        if (!blocked) stats.passingSelectable += 1;
      }
    }
    return stats;
  });
}

/**
 * Whether two versions of a plan's entries group alike (same destinations and categories at the
 * same positions), so that a change of selection does not regroup fifty thousand entries.
 */
export function sameLayout(a: readonly PlanEntry[], b: readonly PlanEntry[]): boolean {
  if (a === b) return true;
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i += 1) {
    if (a[i] === b[i]) continue;
    if (a[i].destination !== b[i].destination || a[i].category !== b[i].category || a[i].source !== b[i].source)
      return false;
  }
  return true;
}
