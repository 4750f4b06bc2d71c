// Sizes and counts for people. Sizes: bytes, then Ko/Mo/Go/To (KB/MB/GB/TB outside French) by
// powers of 1024, one decimal below 10, a decimal comma except in English. Counts: the digits
// grouped as the language does.
import type { Lang } from '../i18n/translate';
import { LOCALES } from './time';

/** One mebibyte: the unit of the sizes the user types (rules, search). */
export const MIB = 1024 * 1024;

const UNITS: Record<Lang, readonly string[]> = {
  fr: ['octets', 'Ko', 'Mo', 'Go', 'To'],
  en: ['bytes', 'KB', 'MB', 'GB', 'TB'],
  es: ['bytes', 'KB', 'MB', 'GB', 'TB'],
};

/** Writes a decimal number with the language's separator. */
export function decimal(value: string, lang: Lang): string {
  return lang === 'en' ? value : value.replace('.', ',');
}

export function formatSize(bytes: unknown, lang: Lang): string {
  if (typeof bytes !== 'number' || !Number.isFinite(bytes) || bytes < 0) return '—';
  if (bytes === 0) return lang === 'fr' ? '0 octet' : '0 bytes';
  if (bytes === 1) return lang === 'fr' ? '1 octet' : '1 byte';
  const units = UNITS[lang];
  let value = bytes;
  let unit = 0;
  while (value >= 1024 && unit < units.length - 1) {
    value /= 1024;
    unit += 1;
  }
  if (unit === 0) return `${Math.round(value)} ${units[0]}`;
  const text = value < 10 ? decimal(value.toFixed(1), lang) : String(Math.round(value));
  return `${text} ${units[unit]}`;
}

const COUNT_FORMATS = new Map<Lang, Intl.NumberFormat>();

/** A count with the language's grouping of digits: "12 345", "12,345", "12.345". */
export function formatCount(n: number, lang: Lang): string {
  let format = COUNT_FORMATS.get(lang);
  if (!format) {
    format = new Intl.NumberFormat(LOCALES[lang]);
    COUNT_FORMATS.set(lang, format);
  }
  return format.format(n);
}
