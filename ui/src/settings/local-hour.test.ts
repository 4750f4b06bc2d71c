import { describe, expect, it } from 'vitest';
import { localHourOf, utcHourFor } from './local-hour';

const at = (iso: string) => Date.parse(iso);

describe('the schedule hour, local for people and UTC when stored', () => {
  it.each<[string, string, string, number, number]>([
    // zone, now, what it shows, local hour, UTC hour
    ['Europe/Paris', '2026-01-05T10:00:00Z', 'winter, UTC+1', 18, 17],
    ['Europe/Paris', '2026-07-05T10:00:00Z', 'summer, UTC+2', 18, 16],
    ['Europe/Paris', '2026-01-05T10:00:00Z', 'local midnight is the evening before in UTC', 0, 23],
    ['Asia/Tokyo', '2026-01-05T10:00:00Z', 'UTC+9: morning is the evening before in UTC', 8, 23],
    ['America/New_York', '2026-01-05T10:00:00Z', 'UTC−5: the evening is after midnight in UTC', 21, 2],
    ['UTC', '2026-01-05T10:00:00Z', 'UTC itself', 18, 18],
    // Saturday 28 March 2026, the evening before Paris goes to summer time: the next 18:00 is
    // Sunday's, already in summer time.
    ['Europe/Paris', '2026-03-28T19:00:00Z', 'chosen after 18:00 on the eve of summer time', 18, 16],
    ['Europe/Paris', '2026-03-28T10:00:00Z', 'chosen before 18:00 on the eve of summer time', 18, 17],
    // Saturday 24 October 2026, the eve of the return to winter time.
    ['Europe/Paris', '2026-10-24T19:00:00Z', 'chosen after 18:00 on the eve of winter time', 18, 17],
    ['America/New_York', '2026-03-07T23:30:00Z', 'New York, the Saturday before summer time', 21, 2],
    ['America/New_York', '2026-03-08T03:00:00Z', 'New York, past 21:00 that Saturday', 21, 1],
  ])('%s at %s (%s): local %d ↔ UTC %d', (zone, now, _what, local, utc) => {
    expect(utcHourFor(local, at(now), zone)).toBe(utc);
    expect(localHourOf(utc, at(now), zone)).toBe(local);
  });

  it('gives back every local hour it was given, all year round', () => {
    for (const now of ['2026-01-15T12:00:00Z', '2026-03-28T23:30:00Z', '2026-08-01T03:00:00Z']) {
      for (let local = 0; local < 24; local += 1) {
        const utc = utcHourFor(local, at(now), 'Europe/Paris');
        // On the night clocks go forward 02:00 does not exist: it falls at 03:00.
        const expected = now.startsWith('2026-03-28') && local === 2 ? 3 : local;
        expect(localHourOf(utc, at(now), 'Europe/Paris'), `${now} ${local}`).toBe(expected);
      }
    }
  });
});
