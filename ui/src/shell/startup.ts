// What the page loads once when it opens: folder names for the engine, the categories, the
// rules, the recovery notes, the stored settings, the favourites, the tracked locations and
// the separator paths are written with. Failures of single reads are collected, not thrown:
// the page always finishes loading.
import type { Invoke } from '../bridge/commands';
import type { CategoryInfo, Favourite, Location, Msg, Rule } from '../records';
import { allFolderNames } from '../format/names';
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
  favourites: Favourite[];
  locations: Location[];
  /** The separator of paths on the program's platform. */
  separator: string;
  /** The failures of the reads, as the commands returned them. */
  errors: unknown[];
}

/** The tracked locations: each stored path inspected (failures dropped), else the defaults. */
export async function loadLocations(invoke: Invoke, stored: string | null): Promise<Location[]> {
  const paths = parseLocationPaths(stored) ?? [];
  const inspected = await Promise.all(
    paths.map((path) =>
      invoke('inspect_location', { path }).then(
        (l) => l,
        () => null,
      ),
    ),
  );
  const locations = inspected.filter((l): l is Location => l !== null);
  if (locations.length > 0) return locations;
  return invoke('default_locations');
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

  const locations = await collect(loadLocations(invoke, stored), [] as Location[]);
  return {
    categories: Array.isArray(categories) ? categories : [],
    rules: Array.isArray(rules) ? rules : null,
    notes: Array.isArray(notes) ? notes : [],
    theme: parseTheme(theme),
    lang: parseLang(lang),
    onboardingSeen: seen === 'oui',
    favourites,
    locations: Array.isArray(locations) ? locations : [],
    separator: typeof separator === 'string' && separator.length === 1 ? separator : FALLBACK_SEPARATOR,
    errors,
  };
}
