// The folders a duplicate search may look in: the tracked locations, the favourites, the home
// folder and the folders picked for the occasion, each offered once under the name the user
// knows it by.
import { locationName } from '../format/names';
import type { PathText } from '../format/path';
import type { Translator } from '../i18n/translate';
import type { Favourite, Location } from '../records';
import { favouriteName } from '../search/favourite-name';

/** A folder the user may tick, with what the list shows for it. */
export interface PlaceChoice {
  path: string;
  label: string;
}

/** The folders offered, each once, in the order of the lists: locations, favourites, home, picked. */
export function placeChoices(
  tr: Translator,
  paths: PathText,
  locations: readonly Location[],
  favourites: readonly Favourite[],
  home: string | null,
  picked: readonly string[],
): PlaceChoice[] {
  const all: PlaceChoice[] = [
    ...locations.map((l) => ({ path: l.path, label: locationName(tr, l) })),
    ...favourites.map((f) => ({ path: f.path, label: `★ ${favouriteName(paths, f)}` })),
    ...(home ? [{ path: home, label: tr.t('search.dossierPerso') }] : []),
    ...picked.map((path) => ({ path, label: paths.shorten(path, 40) })),
  ];
  return all.filter((choice, i) => all.findIndex((other) => other.path === choice.path) === i);
}
