// The search form and the query it sends: the typed text, the places to search and the
// filters (kind, extensions, age, size, hidden items). A form with nothing to look for, or no
// place to look in, sends no query at all.
import type { SearchQuery } from './records';

export type KindChoice = 'tous' | 'fichiers' | 'dossiers';
export type DateChoice = 'toutes' | '7' | '30' | '365' | 'vieux';
export type SizeChoice = 'toutes' | 'petit' | 'moyen' | 'gros';

export interface SearchForm {
  text: string;
  kind: KindChoice;
  /** The extension field as typed: values separated by blanks, commas or semicolons. */
  extensions: string;
  date: DateChoice;
  size: SizeChoice;
  includeHidden: boolean;
}

export const EMPTY_FORM: SearchForm = {
  text: '',
  kind: 'tous',
  extensions: '',
  date: 'toutes',
  size: 'toutes',
  includeHidden: false,
};

export const KIND_CHOICES: readonly KindChoice[] = ['tous', 'fichiers', 'dossiers'];
export const DATE_CHOICES: readonly DateChoice[] = ['toutes', '7', '30', '365', 'vieux'];
export const SIZE_CHOICES: readonly SizeChoice[] = ['toutes', 'petit', 'moyen', 'gros'];

export const MAX_RESULTS = 2000;
const DAY_MS = 24 * 60 * 60 * 1000;
const MIB = 1024 * 1024;

/** The extension field split on blanks, commas and semicolons, empty pieces dropped. */
export function splitExtensions(field: string): string[] {
  return field.split(/[\s,;]+/).filter((piece) => piece !== '');
}

/** Whether the form asks for anything: some text, or one of the filters. */
export function hasCriteria(form: SearchForm): boolean {
  return (
    form.text.trim() !== '' ||
    splitExtensions(form.extensions).length > 0 ||
    form.kind !== 'tous' ||
    form.date !== 'toutes' ||
    form.size !== 'toutes'
  );
}

function kindOf(choice: KindChoice): SearchQuery['kind'] {
  if (choice === 'fichiers') return 'file';
  if (choice === 'dossiers') return 'directory';
  return null;
}

/** The lower and upper bounds of the modification time for a date choice, at `now`. */
export function dateBounds(choice: DateChoice, now: number): { after: number | null; before: number | null } {
  switch (choice) {
    case '7':
    case '30':
    case '365':
      return { after: now - Number(choice) * DAY_MS, before: null };
    case 'vieux':
      return { after: null, before: now - 365 * DAY_MS };
    default:
      return { after: null, before: null };
  }
}

/** The size bounds of a size choice: small is below 1 MiB, medium up to 100 MiB, large above. */
export function sizeBounds(choice: SizeChoice): { min: number | null; max: number | null } {
  switch (choice) {
    case 'petit':
      return { min: null, max: MIB };
    case 'moyen':
      return { min: MIB, max: 100 * MIB };
    case 'gros':
      return { min: 100 * MIB, max: null };
    default:
      return { min: null, max: null };
  }
}

/** The query for `search_files`, or null when there is nothing to look for or nowhere to look. */
export function buildQuery(form: SearchForm, roots: readonly string[], now: number): SearchQuery | null {
  if (roots.length === 0 || !hasCriteria(form)) return null;
  const dates = dateBounds(form.date, now);
  const sizes = sizeBounds(form.size);
  return {
    text: form.text,
    roots: [...roots],
    kind: kindOf(form.kind),
    extensions: splitExtensions(form.extensions),
    modified_after_ms: dates.after,
    modified_before_ms: dates.before,
    min_size: sizes.min,
    max_size: sizes.max,
    max_results: MAX_RESULTS,
    include_hidden: form.includeHidden,
  };
}
