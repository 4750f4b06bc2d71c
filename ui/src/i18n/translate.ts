// Lookup of interface texts by key: the current language's text, else the French one, else the
// key itself; then every {name} placeholder given in the parameters is replaced. Pure functions
// over the tables handed in, so that the fallback can be tested with tables of any shape.
import { en } from './en';
import { es } from './es';
import { fr } from './fr';

export type Lang = 'fr' | 'en' | 'es';
export const LANGS: readonly Lang[] = ['fr', 'en', 'es'];

export type Params = Record<string, string | number>;
export type Table = Readonly<Record<string, string>>;
export type Tables = Readonly<Record<Lang, Table>>;

/** The shipped tables. */
export const TABLES: Tables = { fr, en, es };

export function isLang(value: unknown): value is Lang {
  return value === 'fr' || value === 'en' || value === 'es';
}

/**
 * Replaces every occurrence of {name} by the value of each parameter given, in one pass, so that
 * a value that itself contains braces (a file named "{nom}.txt") is never substituted again.
 */
export function fillPlaceholders(text: string, params: Params = {}): string {
  return text.replace(/\{([^{}]+)\}/g, (whole, name: string) =>
    Object.prototype.hasOwnProperty.call(params, name) ? String(params[name]) : whole,
  );
}

export interface Translator {
  readonly lang: Lang;
  /** The text of `key` with its placeholders filled. */
  t(key: string, params?: Params): string;
  /** The "one" key when n is exactly 1, else the "many" key; n is always passed as {n}. */
  plural(n: number, oneKey: string, manyKey: string, params?: Params): string;
  /** Whether `key` exists in the French (reference) table. */
  known(key: string): boolean;
}

export function createTranslator(lang: Lang, tables: Tables = TABLES): Translator {
  const own = tables[lang];
  const french = tables.fr;
  const has = (table: Table, key: string) => Object.prototype.hasOwnProperty.call(table, key);
  const t = (key: string, params?: Params) => {
    const text = has(own, key) ? own[key] : has(french, key) ? french[key] : key;
    return fillPlaceholders(text, params);
  };
  return {
    lang,
    t,
    plural: (n, oneKey, manyKey, params) => t(n === 1 ? oneKey : manyKey, { ...params, n }),
    known: (key) => has(french, key),
  };
}
