// The settings the interface keeps in the journal's settings table, and how their stored
// texts are read back. Every reader tolerates absent or malformed values.
import type { Favourite, Schedule } from '../records';
import { isLang, type Lang } from '../i18n/translate';

export const SETTING = {
  emplacements: 'emplacements',
  accueilVu: 'accueil_vu',
  theme: 'theme',
  langue: 'langue',
  politique: 'politique_collision',
  favoris: 'favoris',
  planification: 'planification',
  planificationProchaine: 'planification_prochaine',
  promoMasquee: 'promo_masquee',
  clesSurveillance: 'surveillance_cles',
} as const;

export type Theme = 'systeme' | 'clair' | 'sombre';
export type Policy = 'keep-both' | 'skip';

export function parseTheme(value: string | null): Theme | null {
  return value === 'systeme' || value === 'clair' || value === 'sombre' ? value : null;
}

export function parseLang(value: string | null): Lang | null {
  return isLang(value) ? value : null;
}

/** A stored "ask" counts as "skip"; anything else but "skip" is "keep-both". */
export function parsePolicy(value: string | null): Policy {
  return value === 'skip' || value === 'ask' ? 'skip' : 'keep-both';
}

function parseJson(value: string | null): unknown {
  if (value === null) return undefined;
  try {
    return JSON.parse(value);
  } catch {
    return undefined;
  }
}

/** The tracked location paths; null when absent or unreadable. */
export function parseLocationPaths(value: string | null): string[] | null {
  const parsed = parseJson(value);
  if (!Array.isArray(parsed)) return null;
  return parsed.filter((p): p is string => typeof p === 'string');
}

/** The favourites, keeping only elements whose path is a text; any failure gives none. */
export function parseFavourites(value: string | null): Favourite[] {
  const parsed = parseJson(value);
  if (!Array.isArray(parsed)) return [];
  const out: Favourite[] = [];
  for (const item of parsed) {
    if (item && typeof item === 'object' && typeof (item as Favourite).path === 'string') {
      const label = (item as Favourite).label;
      out.push({ path: (item as Favourite).path, label: typeof label === 'string' ? label : (item as Favourite).path });
    }
  }
  return out;
}

export const DEFAULT_SCHEDULE: Schedule = { kind: 'manual', hour: 18, weekday: 1, every_hours: 6, enabled: false };

const KINDS = ['manual', 'daily', 'weekly', 'every-n-hours'];

function byte(value: unknown): value is number {
  return typeof value === 'number' && Number.isInteger(value) && value >= 0 && value <= 255;
}

/** The stored schedule; null when absent or not a valid record. */
export function parseSchedule(value: string | null): Schedule | null {
  const s = parseJson(value) as Partial<Schedule> | undefined;
  if (!s || typeof s !== 'object' || Array.isArray(s)) return null;
  if (typeof s.kind !== 'string' || !KINDS.includes(s.kind)) return null;
  if (!byte(s.hour) || !byte(s.weekday) || !byte(s.every_hours) || typeof s.enabled !== 'boolean') return null;
  return { kind: s.kind, hour: s.hour, weekday: s.weekday, every_hours: s.every_hours, enabled: s.enabled };
}

/** The next scheduled run as stored (decimal milliseconds); null when absent or not a number. */
export function parseInstant(value: string | null): number | null {
  if (value === null || value.trim() === '') return null;
  const n = Number(value);
  return Number.isFinite(n) ? n : null;
}
