import { describe, expect, it } from 'vitest';
import type { Schedule } from '../records';
import { GRACE_MS, checkSchedule, decide, type ScheduleDeps } from './schedule';

const HOUR = 3_600_000;
const NOW = Date.UTC(2025, 2, 5, 10, 0);
const DAILY: Schedule = { kind: 'daily', hour: 18, weekday: 1, every_hours: 6, enabled: true };
const FOLLOWING = NOW + 8 * HOUR;

/** A fake program: stored settings, a fixed next run, the first location, and what ran. */
function world(stored: Record<string, string>, options: { locations?: boolean } = {}) {
  const settings = new Map(Object.entries(stored));
  const runs: string[] = [];
  const nextRunCalls: Schedule[] = [];
  const deps: ScheduleDeps = {
    getSetting: async (key) => settings.get(key) ?? null,
    setSetting: async (key, value) => {
      settings.set(key, value);
    },
    nextRun: async (schedule) => {
      nextRunCalls.push(schedule);
      return FOLLOWING;
    },
    firstLocation: () => (options.locations === false ? null : { path: '/home/ana/Bureau', name: 'Bureau' }),
    runDue: (path, name) => runs.push(`${path}|${name}`),
    now: () => NOW,
  };
  return { deps, settings, runs, nextRunCalls };
}

const schedule = (s: Schedule) => JSON.stringify(s);

describe('schedule decision', () => {
  it.each([
    ['disabled', { ...DAILY, enabled: false }, NOW - HOUR, 'idle'],
    ['no stored next run', DAILY, null, 'replan'],
    ['next run in the future', DAILY, NOW + HOUR, 'idle'],
    ['next run just reached', DAILY, NOW, 'run'],
    ['next run 12 hours ago', DAILY, NOW - GRACE_MS, 'run'],
    ['next run 13 hours ago', DAILY, NOW - 13 * HOUR, 'replan'],
  ] as const)('%s', (_name, s, next, expected) => {
    expect(decide(s, next, NOW)).toBe(expected);
  });
});

describe('schedule check', () => {
  it('does nothing without a schedule or with a disabled one', async () => {
    const cases: Record<string, string>[] = [
      {},
      { planification: schedule({ ...DAILY, enabled: false }) },
      { planification: 'cassé' },
    ];
    for (const stored of cases) {
      const w = world(stored);
      expect(await checkSchedule(w.deps)).toBe('idle');
      expect(w.nextRunCalls).toEqual([]);
      expect(w.runs).toEqual([]);
    }
  });

  it('re-plans a run missed by 13 hours without starting an analysis', async () => {
    const w = world({ planification: schedule(DAILY), planification_prochaine: String(NOW - 13 * HOUR) });
    expect(await checkSchedule(w.deps)).toBe('replan');
    expect(w.settings.get('planification_prochaine')).toBe(String(FOLLOWING));
    expect(w.nextRunCalls).toEqual([DAILY]);
    expect(w.runs).toEqual([]);
  });

  it('plans the first run when none is stored', async () => {
    const w = world({ planification: schedule(DAILY) });
    expect(await checkSchedule(w.deps)).toBe('replan');
    expect(w.settings.get('planification_prochaine')).toBe(String(FOLLOWING));
    expect(w.runs).toEqual([]);
  });

  it('waits for a run still to come', async () => {
    const w = world({ planification: schedule(DAILY), planification_prochaine: String(NOW + HOUR) });
    expect(await checkSchedule(w.deps)).toBe('idle');
    expect(w.settings.get('planification_prochaine')).toBe(String(NOW + HOUR));
    expect(w.runs).toEqual([]);
  });

  it('starts a due run on the first tracked location after planning the next one', async () => {
    const w = world({ planification: schedule(DAILY), planification_prochaine: String(NOW - HOUR) });
    expect(await checkSchedule(w.deps)).toBe('run');
    expect(w.settings.get('planification_prochaine')).toBe(String(FOLLOWING));
    expect(w.runs).toEqual(['/home/ana/Bureau|Bureau']);
  });

  it('plans the next run but starts nothing when no location is tracked', async () => {
    const w = world(
      { planification: schedule(DAILY), planification_prochaine: String(NOW - HOUR) },
      { locations: false },
    );
    expect(await checkSchedule(w.deps)).toBe('run');
    expect(w.settings.get('planification_prochaine')).toBe(String(FOLLOWING));
    expect(w.runs).toEqual([]);
  });
});
