// What the page loads once when it opens: folder names for the engine, the categories, the
// rules, the recovery notes, the stored settings, the favourites and the tracked locations.
// Failures of single reads are collected, not thrown: the page always finishes loading.
import type { CategoryInfo, Favori, Location, Msg, Rule } from '../records';
import { allFolderNames } from '../format/names';
import type { Lang } from '../i18n/translate';
import { SETTING, parseFavoris, parseLang, parseLocationPaths, parseTheme, type Theme } from '../settings/values';

export type Invoke = <T = unknown>(command: string, args?: Record<string, unknown>) => Promise<T>;

export interface StartupState {
  categories: CategoryInfo[];
  rules: Rule[];
  notes: Msg[];
  theme: Theme | null;
  lang: Lang | null;
  onboardingSeen: boolean;
  favoris: Favori[];
  locations: Location[];
  /** The failures of the reads, as the commands returned them. */
  errors: unknown[];
}

/** The tracked locations: each stored path inspected (failures dropped), else the defaults. */
export async function loadLocations(invoke: Invoke, stored: string | null): Promise<Location[]> {
  const paths = parseLocationPaths(stored) ?? [];
  const inspected = await Promise.all(
    paths.map((path) => invoke<Location>('inspect_location', { path }).then((l) => l, () => null)),
  );
  const locations = inspected.filter((l): l is Location => l !== null);
  if (locations.length > 0) return locations;
  return invoke<Location[]>('default_locations');
}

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
  const setting = (key: string) => collect(invoke<string | null>('get_setting', { key }), null);

  const [categories, rules, notes, theme, seen, stored, lang, favoris] = await Promise.all([
    collect(
      invoke('set_folder_names', { names: allFolderNames() }).then(() => invoke<CategoryInfo[]>('categories')),
      [] as CategoryInfo[],
    ),
    collect(invoke<Rule[]>('get_rules'), [] as Rule[]),
    collect(invoke<Msg[]>('take_recovery_notes'), [] as Msg[]),
    setting(SETTING.theme),
    setting(SETTING.accueilVu),
    setting(SETTING.emplacements),
    setting(SETTING.langue),
    invoke<string | null>('get_setting', { key: SETTING.favoris }).then(parseFavoris, () => [] as Favori[]),
  ]);

  const locations = await collect(loadLocations(invoke, stored), [] as Location[]);
  return {
    categories: Array.isArray(categories) ? categories : [],
    rules: Array.isArray(rules) ? rules : [],
    notes: Array.isArray(notes) ? notes : [],
    theme: parseTheme(theme),
    lang: parseLang(lang),
    onboardingSeen: seen === 'oui',
    favoris,
    locations: Array.isArray(locations) ? locations : [],
    errors,
  };
}
