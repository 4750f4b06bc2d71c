// What the page loads once when it opens: folder names for the engine, the categories, the
// rules, the recovery notes, the stored settings, the favourites, the tracked locations and
// the separator paths are written with. Failures of single reads are collected, not thrown:
// the page always finishes loading.
import type { Invoke } from '../bridge/commands';
import type { CategoryInfo, Favourite, Location, Msg, Rule } from '../records';
import { allFolderNames } from '../format/names';
import { pathText, type PathText } from '../format/path';
import type { Lang } from '../i18n/translate';
import { SETTING, parseFavourites, parseLang, parseLocationPaths, parseTheme, type Theme } from '../settings/values';

export interface StartupState {
  categories: CategoryInfo[];
  /** The stored rules; null when they could not be read, so that they are read again later. */
  rules: Rule[] | null;
  notes: Msg[];
  theme: Theme | null;
  lang: Lang | null;
  onboardingSeen: boolean;
  /** The favourites whose folder is there. */
  favourites: Favourite[];
  /** The stored favourites whose folder could not be found (kept, shown as missing). */
  missingFavourites: Favourite[];
  /** The tracked locations, those that could not be found included (`exists` false). */
  locations: Location[];
  /** The separator of paths on the program's platform. */
  separator: string;
  /** The failures of the reads, as the commands returned them. */
  errors: unknown[];
}

/**
 * A tracked folder that could not be inspected (deleted, on a drive that is not plugged in): kept
 * in the list so that the person sees it and decides, never scanned, counted or tidied.
 */
export function missingLocation(paths: Pick<PathText, 'last'>, path: string): Location {
  return {
    id: 'custom',
    path,
    label: paths.last(path) || path,
    system_detected: false,
    exists: false,
    writable: false,
    risks: [],
  };
}

/**
 * The tracked locations: each stored path inspected, in order, one that fails kept as missing.
 * When none of them is there (or none is stored), the default locations come first.
 */
export async function loadLocations(
  invoke: Invoke,
  stored: string | null,
  paths: Pick<PathText, 'last'>,
): Promise<Location[]> {
  const storedPaths = parseLocationPaths(stored) ?? [];
  const inspected = await Promise.all(
    storedPaths.map((path) =>
      invoke('inspect_location', { path }).then(
        (l) => l,
        () => missingLocation(paths, path),
      ),
    ),
  );
  if (inspected.some((l) => l.exists)) return inspected;
  const defaults = await invoke('default_locations');
  return [...defaults, ...inspected.filter((l) => !defaults.some((d) => d.path === l.path))];
}

/** The favourites split into those whose folder is there and those that cannot be found. */
export async function checkFavourites(
  invoke: Invoke,
  favourites: Favourite[],
): Promise<{ present: Favourite[]; missing: Favourite[] }> {
  const found = await Promise.all(
    favourites.map((f) =>
      invoke('inspect_location', { path: f.path }).then(
        () => true,
        () => false,
      ),
    ),
  );
  return {
    present: favourites.filter((_, i) => found[i]),
    missing: favourites.filter((_, i) => !found[i]),
  };
}

/** The separator used when the program could not tell its own (the failure is shown). */
export const FALLBACK_SEPARATOR = '/';

export async function startUp(invoke: Invoke): Promise<StartupState> {
  const errors: unknown[] = [];
  const collect = async <T>(work: Promise<T>, fallback: T): Promise<T> => {
    try {
      return await work;
    } catch (error) {
      errors.push(error);
      return fallback;
    }
  };
  const setting = (key: string) => collect(invoke('get_setting', { key }), null);

  const [categories, rules, notes, theme, seen, stored, lang, favourites, separator] = await Promise.all([
    collect(
      invoke('set_folder_names', { names: allFolderNames() }).then(() => invoke('categories')),
      [] as CategoryInfo[],
    ),
    collect<Rule[] | null>(invoke('get_rules'), null),
    collect(invoke('take_recovery_notes'), [] as Msg[]),
    setting(SETTING.theme),
    setting(SETTING.accueilVu),
    setting(SETTING.emplacements),
    setting(SETTING.langue),
    invoke('get_setting', { key: SETTING.favoris }).then(parseFavourites, () => [] as Favourite[]),
    collect(invoke('path_separator'), FALLBACK_SEPARATOR),
  ]);

  const sep = typeof separator === 'string' && separator.length === 1 ? separator : FALLBACK_SEPARATOR;
  const [locations, checked] = await Promise.all([
    collect(loadLocations(invoke, stored, pathText(sep)), [] as Location[]),
    checkFavourites(invoke, favourites),
  ]);
  return {
    categories: Array.isArray(categories) ? categories : [],
    rules: Array.isArray(rules) ? rules : null,
    notes: Array.isArray(notes) ? notes : [],
    theme: parseTheme(theme),
    lang: parseLang(lang),
    onboardingSeen: seen === 'oui',
    favourites: checked.present,
    missingFavourites: checked.missing,
    locations: Array.isArray(locations) ? locations : [],
    separator: sep,
    errors,
  };
}
