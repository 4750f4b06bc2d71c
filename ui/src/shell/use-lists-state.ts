// The lists the page keeps for its whole life: the categories and rules, the favourites
// (stored under "favoris" on every change, those not found at start included until removed)
// and the tracked locations (their paths stored under "emplacements"), taken from what start-up
// read.
import { useCallback, useMemo, useRef, useState } from 'preact/hooks';
import { invoke, pickFolder } from '../bridge';
import type { CategoryInfo, Favourite, Location, Rule } from '../records';
import { SETTING } from '../settings/values';
import type { ListsValue } from './context/lists';
import type { StartupState } from './startup';
import { storeQuietly } from './store-quietly';

export interface ListsState {
  value: ListsValue;
  take(startup: Pick<StartupState, 'categories' | 'rules' | 'favourites' | 'missingFavourites' | 'locations'>): void;
}

export function useListsState(): ListsState {
  const [categories, setCategories] = useState<CategoryInfo[]>([]);
  const [rules, setRules] = useState<Rule[] | null>(null);
  const [favourites, setFavourites] = useState<Favourite[]>([]);
  const [missingFavourites, setMissingFavourites] = useState<Favourite[]>([]);
  const [locations, setLocationsState] = useState<Location[]>([]);
  // The favourites as they are now, for changes made by callbacks of an earlier render.
  const latestFavourites = useRef(favourites);
  latestFavourites.current = favourites;
  const latestMissing = useRef(missingFavourites);
  latestMissing.current = missingFavourites;

  const setLocations = useCallback((list: Location[]) => {
    setLocationsState(list);
    storeQuietly(SETTING.emplacements, JSON.stringify(list.map((l) => l.path)));
  }, []);

  /** Shows and stores the favourites; the missing ones stay stored after the others. */
  const storeFavourites = useCallback(async (list: Favourite[], missing: Favourite[] = latestMissing.current) => {
    setFavourites(list);
    setMissingFavourites(missing);
    await invoke('set_setting', { key: SETTING.favoris, value: JSON.stringify([...list, ...missing]) });
  }, []);

  const addFavourite = useCallback(async (): Promise<Favourite | null> => {
    const chosen = await pickFolder();
    if (!chosen) return null;
    const location = await invoke('inspect_location', { path: chosen });
    const current = latestFavourites.current;
    if (current.some((f) => f.path === location.path)) return null;
    const favourite: Favourite = { path: location.path, label: location.label };
    // A missing favourite chosen again is back: it moves to the ones that are there.
    await storeFavourites(
      [...current, favourite],
      latestMissing.current.filter((f) => f.path !== location.path),
    );
    return favourite;
  }, [storeFavourites]);

  const removeFavourite = useCallback(
    (path: string) =>
      storeFavourites(
        latestFavourites.current.filter((f) => f.path !== path),
        latestMissing.current.filter((f) => f.path !== path),
      ),
    [storeFavourites],
  );

  const take = useCallback(
    (startup: Pick<StartupState, 'categories' | 'rules' | 'favourites' | 'missingFavourites' | 'locations'>) => {
      setCategories(startup.categories);
      setRules(startup.rules);
      setFavourites(startup.favourites);
      setMissingFavourites(startup.missingFavourites);
      setLocationsState(startup.locations);
    },
    [],
  );

  const value = useMemo(
    () => ({
      categories,
      rules,
      setRules,
      favourites,
      missingFavourites,
      addFavourite,
      removeFavourite,
      locations,
      setLocations,
    }),
    [categories, rules, favourites, missingFavourites, addFavourite, removeFavourite, locations, setLocations],
  );
  return { value, take };
}
