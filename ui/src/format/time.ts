// Dates, relative times and durations in the user's language. Instants are milliseconds since
// 1970 (UTC); 0 or a missing value means unknown. `timeZone` is for tests; the page uses the
// system's zone.
import type { Lang } from '../i18n/translate';
import { decimal } from './size';

export const LOCALES: Record<Lang, string> = { fr: 'fr-FR', en: 'en-GB', es: 'es-ES' };

const MINUTE = 60_000;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;

const JUST_NOW: Record<Lang, string> = { fr: "à l'instant", en: 'just now', es: 'ahora mismo' };

function known(ms: unknown): ms is number {
  return typeof ms === 'number' && Number.isFinite(ms) && ms !== 0;
}

/** "05 mars 2025, 14:07": two-digit day, month in full, year, two-digit hours and minutes. */
export function formatDate(ms: unknown, lang: Lang, timeZone?: string): string {
  if (!known(ms)) return '—';
  return new Intl.DateTimeFormat(LOCALES[lang], {
    day: '2-digit',
    month: 'long',
    year: 'numeric',
    hour: '2-digit',
    minute: '2-digit',
    timeZone,
  }).format(new Date(ms));
}

/** When a planned run falls, with its weekday: "samedi 9 janvier à 18:00". */
export function formatRunDate(ms: unknown, lang: Lang, timeZone?: string): string {
  if (!known(ms)) return '—';
  return new Intl.DateTimeFormat(LOCALES[lang], {
    weekday: 'long',
    day: 'numeric',
    month: 'long',
    hour: '2-digit',
    minute: '2-digit',
    timeZone,
  }).format(new Date(ms));
}

/** "il y a 5 minutes", "hier", … up to 30 days; older instants get the full date. */
export function formatRelative(ms: unknown, lang: Lang, now: number, timeZone?: string): string {
  if (!known(ms)) return '—';
  const elapsed = now - ms;
  const span = Math.abs(elapsed);
  const sign = elapsed >= 0 ? -1 : 1;
  if (span < MINUTE) return JUST_NOW[lang];
  const rtf = new Intl.RelativeTimeFormat(LOCALES[lang], { numeric: 'auto' });
  if (span < HOUR) return rtf.format(sign * Math.floor(span / MINUTE), 'minute');
  if (span < DAY) return rtf.format(sign * Math.floor(span / HOUR), 'hour');
  if (span < 30 * DAY) return rtf.format(sign * Math.floor(span / DAY), 'day');
  return formatDate(ms, lang, timeZone);
}

/** "850 ms", "12,4 s", "3 min 5 s". */
export function formatDuration(ms: number, lang: Lang): string {
  const value = Math.max(0, Math.round(ms));
  if (value < 1000) return `${value} ms`;
  if (value < MINUTE) return `${decimal((value / 1000).toFixed(1), lang)} s`;
  // Rounded on the whole so that 119.6 s reads "2 min 0 s", never "1 min 60 s".
  const seconds = Math.round(value / 1000);
  return `${Math.floor(seconds / 60)} min ${seconds % 60} s`;
}
