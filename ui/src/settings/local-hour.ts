// The schedule's hour is stored as the hour of the day in UTC (the program computes the next
// run from it); people choose and read it in their own time zone. Both conversions use the
// offset at the next time the hour comes round from `now`, so that a choice made just before a
// change of summer time gives the hour wanted at the next run. `timeZone` is for tests; the
// page uses the system's zone.

const HOUR = 3_600_000;
const DAY = 24 * HOUR;

interface Wall {
  year: number;
  month: number;
  day: number;
  hour: number;
  minute: number;
}

/** The wall-clock parts of an instant in a time zone. */
function wallClock(ms: number, timeZone?: string): Wall {
  const parts = new Intl.DateTimeFormat('en-GB', {
    timeZone,
    hourCycle: 'h23',
    year: 'numeric',
    month: 'numeric',
    day: 'numeric',
    hour: 'numeric',
    minute: 'numeric',
  }).formatToParts(new Date(ms));
  const part = (type: string) => Number(parts.find((p) => p.type === type)?.value);
  return { year: part('year'), month: part('month'), day: part('day'), hour: part('hour'), minute: part('minute') };
}

/** Milliseconds the zone is ahead of UTC at an instant. */
function offsetAt(ms: number, timeZone?: string): number {
  const w = wallClock(ms, timeZone);
  return Date.UTC(w.year, w.month - 1, w.day, w.hour, w.minute) - Math.floor(ms / 60_000) * 60_000;
}

/**
 * The UTC hour to store so that a daily run falls at `localHour`:00 in the zone: that of the
 * first `localHour`:00 local after `now` (today's, else tomorrow's). On the night clocks go
 * forward, an hour that does not exist falls an hour later.
 */
export function utcHourFor(localHour: number, now: number, timeZone?: string): number {
  const today = wallClock(now, timeZone);
  for (let days = 0; days <= 2; days += 1) {
    const wall = Date.UTC(today.year, today.month - 1, today.day + days, localHour);
    // The instant whose wall clock reads `wall`: correct the guess by the offset there, twice
    // so that a guess across a change of offset settles.
    let instant = wall - offsetAt(wall, timeZone);
    instant = wall - offsetAt(instant, timeZone);
    if (instant > now) return new Date(instant).getUTCHours();
  }
  return (((localHour - Math.round(offsetAt(now, timeZone) / HOUR)) % 24) + 24) % 24;
}

/** The local hour at which the next `utcHour`:00 UTC after `now` falls in the zone. */
export function localHourOf(utcHour: number, now: number, timeZone?: string): number {
  let next = Math.floor(now / DAY) * DAY + utcHour * HOUR;
  if (next <= now) next += DAY;
  return wallClock(next, timeZone).hour;
}
