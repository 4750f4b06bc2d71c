// Where a search looks: everywhere the user keeps things (the tracked locations, then the
// favourites), one of them, the home folder, or a folder picked for the occasion. Each choice
// has a text value for the place menu.
import { KNOWN_FOLDERS } from '../format/names';
import type { PathText } from '../format/path';
import type { Favourite, Location } from '../records';

export type Place = { kind: 'partout' } | { kind: 'location' | 'favourite' | 'home' | 'picked'; path: string };

export const EVERYWHERE: Place = { kind: 'partout' };

const PREFIXES: Record<Exclude<Place['kind'], 'partout'>, string> = {
  location: 'loc:',
  favourite: 'fav:',
  home: 'perso:',
  picked: 'dossier:',
};

/** The place menu's value of a place. */
export function placeValue(place: Place): string {
  return place.kind === 'partout' ? 'partout' : `${PREFIXES[place.kind]}${place.path}`;
}

/** The place of a menu value; null for a value that names none (the "pick a folder" entry). */
export function parsePlace(value: string): Place | null {
  if (value === 'partout') return EVERYWHERE;
  for (const [kind, prefix] of Object.entries(PREFIXES) as [Exclude<Place['kind'], 'partout'>, string][]) {
    if (value.startsWith(prefix) && value.length > prefix.length) return { kind, path: value.slice(prefix.length) };
  }
  return null;
}

/**
 * The tracked location paths followed by the favourite paths, each once, without any path that
 * lies inside another of them (its items are found through the outer one).
 */
export function everywhereRoots(
  paths: PathText,
  locations: readonly string[],
  favourites: readonly string[],
): string[] {
  const unique: string[] = [];
  for (const path of [...locations, ...favourites]) if (path !== '' && !unique.includes(path)) unique.push(path);
  return unique.filter((path) => !unique.some((other) => paths.inside(path, other)));
}

export interface PlaceLists {
  locations: readonly Pick<Location, 'path'>[];
  favourites: readonly Pick<Favourite, 'path'>[];
  home: string | null;
  picked: readonly string[];
}

/** The place still exists among the choices (a removed location or favourite does not). */
export function placeAvailable(place: Place, lists: PlaceLists): boolean {
  switch (place.kind) {
    case 'partout':
      return true;
    case 'location':
      return lists.locations.some((l) => l.path === place.path);
    case 'favourite':
      return lists.favourites.some((f) => f.path === place.path);
    case 'home':
      return lists.home === place.path;
    case 'picked':
      return lists.picked.includes(place.path);
  }
}

/** The folders a search of `place` walks, in order. */
export function rootsOf(paths: PathText, place: Place, lists: PlaceLists): string[] {
  if (!placeAvailable(place, lists)) return [];
  if (place.kind === 'partout') {
    return everywhereRoots(
      paths,
      lists.locations.map((l) => l.path),
      lists.favourites.map((f) => f.path),
    );
  }
  return [place.path];
}

/** The single folder a place names (none for "everywhere"): where a new item goes by default. */
export function singleFolder(place: Place): string | null {
  return place.kind === 'partout' ? null : place.path;
}

/**
 * The user's home folder as the known folders tell it: the deepest folder that holds the parent
 * of every system-detected known folder (Desktop, Downloads…). Null when none is known, or when
 * they only share the root.
 */
export function homeFromKnownFolders(
  paths: PathText,
  locations: readonly Pick<Location, 'id' | 'path' | 'system_detected'>[],
): string | null {
  const sep = paths.separator;
  const parents = locations
    .filter((l) => l.system_detected && KNOWN_FOLDERS.includes(l.id))
    .map((l) => paths.parent(l.path))
    .filter((p): p is string => p !== null && p.includes(sep));
  if (parents.length === 0) return null;
  let common = parents[0].split(sep);
  for (const parent of parents.slice(1)) {
    const parts = parent.split(sep);
    let n = 0;
    while (n < common.length && n < parts.length && common[n] === parts[n]) n += 1;
    common = common.slice(0, n);
  }
  const home = common.join(sep);
  return home === '' || home === sep ? null : home;
}
