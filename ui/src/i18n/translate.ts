// Lookup of interface texts by key: the current language's text, else the French one, else the
// key itself; then every {name} placeholder given in the parameters is replaced, numbers written
// in the language's number format ("40 000", "40,000"). Plurals follow the language's plural
// rules (French takes the singular for 0 and 1). Pure functions over the tables handed in, so
// that the fallback can be tested with tables of any shape.
import { formatCount } from '../format/size';
import { LOCALES } from '../format/time';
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
  /** The text of `key` with its placeholders filled; number parameters in the language's format. */
  t(key: string, params?: Params): string;
  /**
   * The "one" key when the language's plural rules put n in the singular (French: 0 and 1;
   * English and Spanish: 1), else the "many" key; n is always passed as {n}.
   */
  plural(n: number, oneKey: string, manyKey: string, params?: Params): string;
  /** A count or number in the language's format: "40 000" in French, "40,000" in English. */
  number(n: number): string;
  /** Whether `key` exists in the French (reference) table. */
  known(key: string): boolean;
}

export function createTranslator(lang: Lang, tables: Tables = TABLES): Translator {
  const own = tables[lang];
  const french = tables.fr;
  const has = (table: Table, key: string) => Object.prototype.hasOwnProperty.call(table, key);
  const plurals = new Intl.PluralRules(LOCALES[lang]);
  const number = (n: number) => (Number.isFinite(n) ? formatCount(n, lang) : String(n));
  const t = (key: string, params?: Params) => {
    const text = has(own, key) ? own[key] : has(french, key) ? french[key] : key;
    if (!params) return text;
    const written: Params = {};
    for (const [name, value] of Object.entries(params))
      written[name] = typeof value === 'number' ? number(value) : value;
    return fillPlaceholders(text, written);
  };
  return {
    lang,
    t,
    plural: (n, oneKey, manyKey, params) => t(plurals.select(n) === 'one' ? oneKey : manyKey, { ...params, n }),
    number,
    known: (key) => has(french, key),
  };
}
