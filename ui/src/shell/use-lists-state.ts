// The lists the page keeps for its whole life: the categories and rules, the favourites
// (stored under "favoris" on every change) and the tracked locations (their paths stored under
// "emplacements"), taken from what start-up read.
import { useCallback, useMemo, useRef, useState } from 'preact/hooks';
import { invoke, pickFolder } from '../bridge';
import type { CategoryInfo, Favourite, Location, Rule } from '../records';
import { SETTING } from '../settings/values';
import type { ListsValue } from './context/lists';
import type { StartupState } from './startup';
import { storeQuietly } from './store-quietly';

export interface ListsState {
  value: ListsValue;
  take(startup: Pick<StartupState, 'categories' | 'rules' | 'favourites' | 'locations'>): void;
}

export function useListsState(): ListsState {
  const [categories, setCategories] = useState<CategoryInfo[]>([]);
  const [rules, setRules] = useState<Rule[] | null>(null);
  const [favourites, setFavourites] = useState<Favourite[]>([]);
  const [locations, setLocationsState] = useState<Location[]>([]);
  // The favourites as they are now, for changes made by callbacks of an earlier render.
  const latestFavourites = useRef(favourites);
  latestFavourites.current = favourites;

  const setLocations = useCallback((list: Location[]) => {
    setLocationsState(list);
    storeQuietly(SETTING.emplacements, JSON.stringify(list.map((l) => l.path)));
  }, []);

  const storeFavourites = useCallback(async (list: Favourite[]) => {
    setFavourites(list);
    await invoke('set_setting', { key: SETTING.favoris, value: JSON.stringify(list) });
  }, []);

  const addFavourite = useCallback(async (): Promise<Favourite | null> => {
    const chosen = await pickFolder();
    if (!chosen) return null;
    const location = await invoke('inspect_location', { path: chosen });
    const current = latestFavourites.current;
    if (current.some((f) => f.path === location.path)) return null;
    const favourite: Favourite = { path: location.path, label: location.label };
    await storeFavourites([...current, favourite]);
    return favourite;
  }, [storeFavourites]);

  const removeFavourite = useCallback(
    (path: string) => storeFavourites(latestFavourites.current.filter((f) => f.path !== path)),
    [storeFavourites],
  );

  const take = useCallback((startup: Pick<StartupState, 'categories' | 'rules' | 'favourites' | 'locations'>) => {
    setCategories(startup.categories);
    setRules(startup.rules);
    setFavourites(startup.favourites);
    setLocationsState(startup.locations);
  }, []);

  const value = useMemo(
    () => ({ categories, rules, setRules, favourites, addFavourite, removeFavourite, locations, setLocations }),
    [categories, rules, favourites, addFavourite, removeFavourite, locations, setLocations],
  );
  return { value, take };
}
