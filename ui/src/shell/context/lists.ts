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
  favourites: Favourite[];
  /** Asks for a folder and adds it to the favourites; null when nothing was added. */
  addFavourite(): Promise<Favourite | null>;
  removeFavourite(path: string): Promise<void>;
  /** The tracked locations. */
  locations: Location[];
  /** Replaces the tracked locations and stores their paths. */
  setLocations(locations: Location[]): void;
}

export const ListsContext = createContext<ListsValue | null>(null);

export function useLists(): ListsValue {
  return useRequired(ListsContext, 'useLists');
}
