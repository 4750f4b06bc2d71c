import { describe, expect, it } from 'vitest';
import { formatDate, formatDuration, formatRelative, formatRunDate } from './time';

// 2025-03-05 14:07:00 UTC
const INSTANT = Date.UTC(2025, 2, 5, 14, 7);
const MIN = 60_000;
const HOUR = 60 * MIN;
const DAY = 24 * HOUR;

describe('the date of a planned run', () => {
  // Saturday 9 January 2027, 17:00 UTC: 18:00 in Paris.
  const RUN = Date.UTC(2027, 0, 9, 17, 0);
  it.each([
    ['fr', /^samedi 9 janvier\D+18:00$/],
    ['en', /^Saturday,? 9 January\D+18:00$/],
    ['es', /^sábado, 9 de enero\D+18:00$/],
  ] as const)('names the weekday, in local time (%s)', (lang, shape) => {
    expect(formatRunDate(RUN, lang, 'Europe/Paris')).toMatch(shape);
  });

  it('is a dash for an unknown instant', () => {
    expect(formatRunDate(0, 'fr')).toBe('—');
  });
});

describe('dates', () => {
  it('writes the day in two digits, the month in full, the year, hours and minutes', () => {
    // The words between the parts belong to the locale data of the running ICU.
    expect(formatDate(INSTANT, 'fr', 'UTC')).toMatch(/^05 mars 2025\D+14:07$/);
    expect(formatDate(INSTANT, 'en', 'UTC')).toMatch(/^05 March 2025\D+14:07$/);
    expect(formatDate(INSTANT, 'es', 'UTC')).toMatch(/^05 de marzo de 2025\D+14:07$/);
    expect(formatDate(Date.UTC(2025, 0, 9, 7, 3), 'fr', 'UTC')).toMatch(/^09 janvier 2025\D+07:03$/);
  });

  it('shows a dash for an unknown time', () => {
    for (const unknown of [0, null, undefined, Number.NaN]) expect(formatDate(unknown, 'fr')).toBe('—');
  });
});

describe('relative times', () => {
  const now = INSTANT;
  it.each([
    [now - 59_999, "à l'instant", 'just now', 'ahora mismo'],
    [now - 5 * MIN, 'il y a 5 minutes', '5 minutes ago', 'hace 5 minutos'],
    [now - 59 * MIN, 'il y a 59 minutes', '59 minutes ago', 'hace 59 minutos'],
    [now - 3 * HOUR, 'il y a 3 heures', '3 hours ago', 'hace 3 horas'],
    [now - DAY, 'hier', 'yesterday', 'ayer'],
    [now - 29 * DAY, 'il y a 29 jours', '29 days ago', 'hace 29 días'],
  ])('%d', (ms, fr, en, es) => {
    expect(formatRelative(ms, 'fr', now, 'UTC')).toBe(fr);
    expect(formatRelative(ms, 'en', now, 'UTC')).toBe(en);
    expect(formatRelative(ms, 'es', now, 'UTC')).toBe(es);
  });

  it('gives the full date from 30 days on', () => {
    expect(formatRelative(now - 30 * DAY, 'fr', now, 'UTC')).toBe(formatDate(now - 30 * DAY, 'fr', 'UTC'));
  });
});

describe('durations', () => {
  it.each([
    [0, '0 ms', '0 ms'],
    [999, '999 ms', '999 ms'],
    [1000, '1,0 s', '1.0 s'],
    [12_400, '12,4 s', '12.4 s'],
    [59_900, '59,9 s', '59.9 s'],
    [60_000, '1 min 0 s', '1 min 0 s'],
    [185_400, '3 min 5 s', '3 min 5 s'],
    [119_600, '2 min 0 s', '2 min 0 s'],
  ])('%d ms', (ms, fr, en) => {
    expect(formatDuration(ms, 'fr')).toBe(fr);
    expect(formatDuration(ms, 'es')).toBe(fr);
    expect(formatDuration(ms, 'en')).toBe(en);
  });
});
