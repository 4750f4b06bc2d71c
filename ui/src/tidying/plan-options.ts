// The options sent with `build_plan` for a plan built from the current analysis, and the
// carrying over of the user's previous selection onto a rebuilt plan.
import type { Plan, PlanOptions } from '../records';
import type { Policy } from '../settings/values';
import { isBlocked, isDownloadInProgress } from './entries';

export interface PlanChoices {
  policy: Policy;
  folderNames: [string, string][];
  folderAliases: [string, string[]][];
  /** Directories the user chose to tidy as a whole. */
  directories: string[];
  /** Source path → favourite folder it is sent to. */
  sends: Record<string, string>;
}

export function planOptions(choices: PlanChoices): PlanOptions {
  return {
    policy: choices.policy,
    destination_root: null,
    explicit_directories: choices.directories,
    max_selected: null,
    folder_names: choices.folderNames,
    folder_aliases: choices.folderAliases,
    destinations: Object.entries(choices.sends),
  };
}

/**
 * Keeps each entry selected unless it is blocked or was unselected in the previous plan; a
 * source the previous plan did not hold, or held blocked (its box was never the user's to
 * tick, as under the other collision policy), counts as selected, unless it is still being
 * downloaded.
 */
export function carrySelection(plan: Plan, previous: Plan | null): Plan {
  const before = new Map<string, boolean>();
  for (const entry of previous?.entries ?? [])
    if (!isBlocked(entry)) before.set(String(entry.source), entry.selected === true);
  const entries = plan.entries.map((entry) => {
    const selected = !isBlocked(entry) && (before.get(String(entry.source)) ?? !isDownloadInProgress(entry));
    return entry.selected === selected ? entry : { ...entry, selected };
  });
  return { ...plan, entries };
}
