// The lists the page loads at start and keeps: the categories, the rules, the favourites and
// the tracked locations, with the ways to change them (each change is stored).
import { createContext } from 'preact';
import type { CategoryInfo, Favourite, Location, Rule } from '../../records';
import { useRequired } from './required';

export interface ListsValue {
  categories: CategoryInfo[];
  /** The stored rules; null while they could not be read (start-up's read failed). */
  rules: Rule[] | null;
  setRules(rules: Rule[]): void;
  /** The favourites whose folder is there: the ones the menus offer. */
  favourites: Favourite[];
  /** Stored favourites whose folder could not be found at start: shown, and removable. */
  missingFavourites: Favourite[];
  /** Asks for a folder and adds it to the favourites; null when nothing was added. */
  addFavourite(): Promise<Favourite | null>;
  removeFavourite(path: string): Promise<void>;
  /**
   * The tracked locations, in order; one that could not be found has `exists` false and is
   * never scanned, counted, searched, watched or tidied.
   */
  locations: Location[];
  /** Replaces the tracked locations and stores their paths. */
  setLocations(locations: Location[]): void;
}

/** The tracked locations that are there: the only ones searched, watched, scheduled or created in. */
export function foundLocations(locations: readonly Location[]): Location[] {
  return locations.filter((l) => l.exists);
}

export const ListsContext = createContext<ListsValue | null>(null);

export function useLists(): ListsValue {
  return useRequired(ListsContext, 'useLists');
}
