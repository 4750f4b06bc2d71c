// The choices of the destination menu of the preview: the favourites (and adding one) for a
// plan the engine can rebuild, then the categories. Values are "fav:" + path, "__ajout__" and
// "cat:" + category id.
import { categoryName, folderNames } from '../format/names';
import type { Translator } from '../i18n/translate';
import type { CategoryInfo, Favourite, PlanEntry } from '../records';
import { categoryColour } from './groups';

export const ADD_FAVOURITE = '__ajout__';
export const FAVOURITE_PREFIX = 'fav:';
export const CATEGORY_PREFIX = 'cat:';

export interface DestinationOption {
  value: string;
  label: string;
  colour?: string;
}

export interface DestinationChoices {
  favourites: DestinationOption[];
  categories: DestinationOption[];
}

export function destinationChoices(
  tr: Translator,
  categories: readonly CategoryInfo[],
  folders: readonly Favourite[],
  rebuildable: boolean,
): DestinationChoices {
  const favourites: DestinationOption[] = rebuildable
    ? [
        ...folders.map((f) => ({ value: FAVOURITE_PREFIX + f.path, label: `★ ${f.label}` })),
        { value: ADD_FAVOURITE, label: tr.t('dest.ajouter') },
      ]
    : [];
  return {
    favourites,
    categories: categories.map((c) => ({
      value: CATEGORY_PREFIX + c.id,
      label: categoryName(tr, c.id, c.label),
      colour: categoryColour(c.id, categories),
    })),
  };
}

/** An entry's menu value: its favourite send when it has one, else its category. */
export function currentDestination(
  entry: Pick<PlanEntry, 'source' | 'category'>,
  sends: Readonly<Record<string, string>>,
): string {
  const sent = Object.prototype.hasOwnProperty.call(sends, entry.source) ? sends[entry.source] : '';
  return sent ? FAVOURITE_PREFIX + sent : CATEGORY_PREFIX + entry.category;
}

/** The folder a category's entries go to, in the user's language where the interface names it. */
export function categoryFolderName(tr: Translator, categories: readonly CategoryInfo[], id: string): string {
  const named = folderNames(tr).find(([category]) => category === id);
  if (named) return named[1];
  const info = categories.find((c) => c.id === id);
  return info?.folder || info?.label || id;
}

export type DestinationChoice =
  { kind: 'add' } | { kind: 'favourite'; path: string } | { kind: 'category'; id: string } | { kind: 'none' };

export function parseDestination(value: string): DestinationChoice {
  if (value === ADD_FAVOURITE) return { kind: 'add' };
  if (value.startsWith(FAVOURITE_PREFIX)) return { kind: 'favourite', path: value.slice(FAVOURITE_PREFIX.length) };
  if (value.startsWith(CATEGORY_PREFIX)) return { kind: 'category', id: value.slice(CATEGORY_PREFIX.length) };
  return { kind: 'none' };
}

/**
 * How a menu value reads when the menu does not list it (the quarantine folder of a duplicates
 * plan, a favourite removed meanwhile): a category by its display name, a folder by its path.
 */
export function destinationLabel(tr: Translator, value: string): string {
  const choice = parseDestination(value);
  switch (choice.kind) {
    case 'category':
      return categoryName(tr, choice.id, choice.id);
    case 'favourite':
      return choice.path;
    case 'add':
      return tr.t('dest.ajouter');
    case 'none':
      return value;
  }
}
