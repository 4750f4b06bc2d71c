import { describe, expect, it } from 'vitest';
import { parseFavourites, parseInstant, parseLocationPaths, parsePolicy, parseSchedule, parseTheme } from './values';

describe('stored settings', () => {
  it('reads the collision policy, a stored "ask" counting as "skip"', () => {
    expect(parsePolicy('skip')).toBe('skip');
    expect(parsePolicy('ask')).toBe('skip');
    expect(parsePolicy('keep-both')).toBe('keep-both');
    expect(parsePolicy(null)).toBe('keep-both');
    expect(parsePolicy('n’importe quoi')).toBe('keep-both');
  });

  it('reads the theme only from its three values', () => {
    expect(parseTheme('sombre')).toBe('sombre');
    expect(parseTheme('dark')).toBeNull();
    expect(parseTheme(null)).toBeNull();
  });

  it('reads the tracked paths, null when unreadable', () => {
    expect(parseLocationPaths('["/a","/b"]')).toEqual(['/a', '/b']);
    expect(parseLocationPaths('["/a",3,null]')).toEqual(['/a']);
    expect(parseLocationPaths('[]')).toEqual([]);
    expect(parseLocationPaths('{"a":1}')).toBeNull();
    expect(parseLocationPaths('[oops')).toBeNull();
    expect(parseLocationPaths(null)).toBeNull();
  });

  it('keeps only favourites whose path is a text; any failure gives none', () => {
    expect(parseFavourites('[{"path":"/a","label":"A"},{"path":3},{"label":"x"},"/b",{"path":"/c"}]')).toEqual([
      { path: '/a', label: 'A' },
      { path: '/c', label: '/c' },
    ]);
    expect(parseFavourites('pas du json')).toEqual([]);
    expect(parseFavourites('{"path":"/a"}')).toEqual([]);
    expect(parseFavourites(null)).toEqual([]);
  });

  it('reads a schedule only when all five fields are valid', () => {
    const daily = { kind: 'daily', hour: 18, weekday: 1, every_hours: 6, enabled: true };
    expect(parseSchedule(JSON.stringify(daily))).toEqual(daily);
    expect(parseSchedule(JSON.stringify({ ...daily, extra: 1 }))).toEqual(daily);
    expect(parseSchedule(JSON.stringify({ ...daily, kind: 'monthly' }))).toBeNull();
    expect(parseSchedule(JSON.stringify({ ...daily, hour: 300 }))).toBeNull();
    expect(parseSchedule(JSON.stringify({ ...daily, enabled: 'oui' }))).toBeNull();
    expect(parseSchedule('[1,2]')).toBeNull();
    expect(parseSchedule(null)).toBeNull();
  });

  it('reads the next run as a number of milliseconds', () => {
    expect(parseInstant('1741183620000')).toBe(1741183620000);
    expect(parseInstant('')).toBeNull();
    expect(parseInstant('bientôt')).toBeNull();
    expect(parseInstant(null)).toBeNull();
  });
});
