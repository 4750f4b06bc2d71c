// Where the search screen looks: the place chosen in its menu (everywhere, a tracked location,
// a favourite, the home folder, a folder picked for the occasion), the folders that place
// walks, and the home folder, told by the known folders (the tracked ones, else the program's
// defaults, asked for only then).
import { useEffect, useMemo, useState } from 'preact/hooks';
import { invoke, pickFolder } from '../../bridge';
import type { Location } from '../../records';
import {
  EVERYWHERE,
  homeFromKnownFolders,
  parsePlace,
  placeAvailable,
  rootsOf,
  type Place,
  type PlaceLists,
} from '../../search/places';
import { foundLocations, useLists } from '../../shell/context/lists';
import { usePage } from '../../shell/context/page';
import { useTexts } from '../../shell/context/texts';
import { PICK_FOLDER } from './PlaceMenu';

export interface SearchPlaces {
  /** The place chosen, or everywhere when the chosen one is gone from the lists. */
  place: Place;
  home: string | null;
  /** Folders picked for the occasion, kept among the choices. */
  picked: string[];
  /** The folders the search walks, in order. */
  roots: string[];
  /** Takes a value of the place menu; "pick a folder" asks for one. */
  choose(value: string): Promise<void>;
}

export function useSearchPlaces(): SearchPlaces {
  const { paths } = useTexts();
  const { locations: tracked, favourites } = useLists();
  const locations = useMemo(() => foundLocations(tracked), [tracked]);
  const { showError } = usePage();
  const [chosen, setChosen] = useState<Place>(EVERYWHERE);
  const [picked, setPicked] = useState<string[]>([]);
  const [knownFolders, setKnownFolders] = useState<Location[]>([]);

  const trackedHome = useMemo(() => homeFromKnownFolders(paths, locations), [paths, locations]);
  const needDefaults = trackedHome === null;
  useEffect(() => {
    if (!needDefaults) return;
    invoke('default_locations').then(
      (list) => setKnownFolders(Array.isArray(list) ? list : []),
      () => undefined,
    );
  }, [needDefaults]);
  const home = useMemo(
    () => trackedHome ?? homeFromKnownFolders(paths, [...locations, ...knownFolders]),
    [paths, trackedHome, locations, knownFolders],
  );

  const lists: PlaceLists = { locations, favourites, home, picked };
  const place = placeAvailable(chosen, lists) ? chosen : EVERYWHERE;

  const choose = async (value: string) => {
    if (value !== PICK_FOLDER) {
      const next = parsePlace(value);
      if (next) setChosen(next);
      return;
    }
    try {
      const folder = await pickFolder();
      if (!folder) return;
      setPicked((current) => (current.includes(folder) ? current : [...current, folder]));
      setChosen({ kind: 'picked', path: folder });
    } catch (failure) {
      showError(failure);
    }
  };

  return { place, home, picked, roots: rootsOf(paths, place, lists), choose };
}
