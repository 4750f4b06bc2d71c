// Sizes for people: bytes, then Ko/Mo/Go/To (KB/MB/GB/TB outside French) by powers of 1024,
// one decimal below 10, a decimal comma except in English.
import type { Lang } from '../i18n/translate';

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
