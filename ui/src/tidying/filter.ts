// The preview's filters: a text matched word by word against entry names (ignoring accents and
// letter case), a chip, and an optional destination folder. Matching a whole plan is one pass
// over its entries; folded names are cached so that a keystroke does not fold them again.
import type { PathText } from '../format/path';
import type { PlanEntry } from '../records';
import { destinationFolder } from './entries';

export type Chip = 'tous' | 'coches' | 'noncoches' | 'renommes' | 'dossiers';

export interface Filter {
  text: string;
  chip: Chip;
  /** The destination folder the entries must go to, or null. */
  destination: string | null;
}

export const NO_FILTER: Filter = { text: '', chip: 'tous', destination: null };

const COMBINING_MARKS = /\p{M}/gu;

/** Decomposed, without combining marks, lower case: "Été" and "ete" fold alike. */
export function fold(text: string): string {
  return text.normalize('NFD').replace(COMBINING_MARKS, '').toLowerCase();
}

const folded = new Map<string, string>();
const FOLD_CACHE_LIMIT = 250_000;

function foldedName(name: string): string {
  let value = folded.get(name);
  if (value === undefined) {
    if (folded.size >= FOLD_CACHE_LIMIT) folded.clear();
    value = fold(name);
    folded.set(name, value);
  }
  return value;
}

/** The name's folded form is already cached (what warming has done so far). */
export function isFoldCached(name: string): boolean {
  return folded.has(name);
}

/**
 * Folds the given names ahead of the first keystroke, a slice at a time while the page is idle;
 * returns a function that stops the work.
 */
export function warmFoldCache(names: readonly string[], slice = 2000): () => void {
  let next = 0;
  let timer: ReturnType<typeof setTimeout> | undefined;
  const step = () => {
    const end = Math.min(names.length, next + slice);
    for (; next < end; next += 1) foldedName(names[next]);
    if (next < names.length) timer = setTimeout(step, 0);
  };
  timer = setTimeout(step, 0);
  return () => clearTimeout(timer);
}

/** The blank-separated words of a search text, folded. */
export function searchWords(text: string): string[] {
  return fold(text)
    .split(/\s+/)
    .filter((w) => w !== '');
}

export function isFilterActive(filter: Filter): boolean {
  return filter.text.trim() !== '' || filter.chip !== 'tous' || filter.destination !== null;
}

function meetsChip(entry: PlanEntry, chip: Chip): boolean {
  switch (chip) {
    case 'coches':
      return entry.selected === true;
    case 'noncoches':
      return entry.selected !== true;
    case 'renommes':
      return entry.collision === true;
    case 'dossiers':
      return entry.kind === 'directory';
    default:
      return true;
  }
}

/** A filter made ready for many entries. */
export type EntryTest = (entry: PlanEntry) => boolean;

export function entryTest(paths: PathText, filter: Filter): EntryTest {
  const words = searchWords(filter.text);
  const { chip, destination } = filter;
  return (entry) => {
    if (destination !== null && destinationFolder(paths, String(entry.destination)) !== destination) return false;
    if (!meetsChip(entry, chip)) return false;
    if (words.length === 0) return true;
    const name = foldedName(String(entry.name));
    return words.every((w) => name.includes(w));
  };
}

/** One flag per entry (1 = passes) and the number that pass. */
export function passingEntries(
  paths: PathText,
  entries: readonly PlanEntry[],
  filter: Filter,
): { flags: Uint8Array; count: number } {
  const flags = new Uint8Array(entries.length);
  if (!isFilterActive(filter)) {
    flags.fill(1);
    return { flags, count: entries.length };
  }
  const test = entryTest(paths, filter);
  let count = 0;
  for (let i = 0; i < entries.length; i += 1) {
    if (test(entries[i])) {
      flags[i] = 1;
      count += 1;
    }
  }
  return { flags, count };
}
