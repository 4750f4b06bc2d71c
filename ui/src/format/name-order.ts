// The order in which lists of names are shown: as people read them, numbers compared by value
// ("facture-2" before "facture-10") and letters without regard to case or accents. Only what is
// drawn is sorted; the records keep the order the engine gave them.
import type { Lang } from '../i18n/translate';
import { LOCALES } from './time';

/** Compares names as people read them: "photo 2" before "photo 10", "Été" with "ete". */
export function nameCollator(lang: Lang): Intl.Collator {
  return new Intl.Collator(LOCALES[lang], { numeric: true, sensitivity: 'base' });
}

/** A sorted copy of `items` by the name `nameOf` gives; equal names keep their order. */
export function sortByName<T>(items: readonly T[], nameOf: (item: T) => string, collator: Intl.Collator): T[] {
  return [...items].sort((a, b) => collator.compare(nameOf(a), nameOf(b)));
}
