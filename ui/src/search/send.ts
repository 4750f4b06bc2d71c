// The send-to-favourite preview: how the favourite is named, the panel's title, and whether
// anything in the plan can be sent.
import { shortenPath } from '../format/path';
import type { Translator } from '../i18n/translate';
import type { Favourite, Plan } from '../records';

/** Menu value of "add a favourite" in the send menu; the favourites use "fav:" + path. */
export const ADD_FAVOURITE = '__ajout__';
const FAVOURITE_PREFIX = 'fav:';

export function favouriteValue(path: string): string {
  return `${FAVOURITE_PREFIX}${path}`;
}

/** The favourite path a send menu value names; null for "add a favourite" or the placeholder. */
export function favouriteOfValue(value: string): string | null {
  return value.startsWith(FAVOURITE_PREFIX) && value.length > FAVOURITE_PREFIX.length ? value.slice(FAVOURITE_PREFIX.length) : null;
}

/** A favourite by its label, or by its shortened path when it has none. */
export function favouriteName(favourite: Pick<Favourite, 'path' | 'label'>): string {
  return favourite.label.trim() !== '' ? favourite.label : shortenPath(favourite.path);
}

export function sendTitle(tr: Translator, plan: Plan, favourite: Pick<Favourite, 'path' | 'label'>): string {
  return tr.plural(plan.entries.length, 'search.envoiApercuUn', 'search.envoiApercu', { dossier: `★ ${favouriteName(favourite)}` });
}

/** Entries that will be sent: selected and not blocked. */
export function sendableCount(plan: Plan): number {
  return plan.entries.filter((e) => e.selected === true && e.blocked == null).length;
}
