// The interface's side of scheduled analyses. The engine only computes the next instant
// (`next_schedule_run`); the page checks once a minute whether that instant has come and, if
// so, starts an analysis whose plan the user reviews. A missed run is re-planned, not caught up.
import type { Schedule } from '../records';
import { SETTING, parseInstant, parseSchedule } from './values';

export const CHECK_INTERVAL_MS = 60_000;
/** A run is still started up to this long after its instant; later it counts as missed. */
export const GRACE_MS = 43_200_000;

export type ScheduleDecision = 'idle' | 'replan' | 'run';

/** What a check does, given the stored schedule, the stored next instant and the time now. */
export function decide(schedule: Schedule | null, next: number | null, now: number): ScheduleDecision {
  if (!schedule || !schedule.enabled) return 'idle';
  if (next === null || now > next + GRACE_MS) return 'replan';
  if (now < next) return 'idle';
  return 'run';
}

export interface ScheduleDeps {
  getSetting(key: string): Promise<string | null>;
  setSetting(key: string, value: string): Promise<void>;
  nextRun(schedule: Schedule): Promise<number | null>;
  /** The first tracked location's path and display name, if any. */
  firstLocation(): { path: string; name: string } | null;
  /** Starts the analysis of a due run (announcing it to the user first). */
  runDue(path: string, name: string): void;
  now(): number;
}

/** One check of the loop; returns what it decided. Failures propagate to the caller. */
export async function checkSchedule(deps: ScheduleDeps): Promise<ScheduleDecision> {
  const schedule = parseSchedule(await deps.getSetting(SETTING.planification));
  if (!schedule || !schedule.enabled) return 'idle';
  const next = parseInstant(await deps.getSetting(SETTING.planificationProchaine));
  const decision = decide(schedule, next, deps.now());
  if (decision === 'idle') return decision;
  const following = await deps.nextRun(schedule);
  if (following !== null) await deps.setSetting(SETTING.planificationProchaine, String(following));
  if (decision === 'run') {
    const location = deps.firstLocation();
    if (location) deps.runDue(location.path, location.name);
  }
  return decision;
}
