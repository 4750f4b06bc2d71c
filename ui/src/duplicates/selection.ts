// Which copies go to the quarantine: at first every file the search does not suggest keeping,
// then whatever the user ticks. Paths are sent in the order the report lists them.
import type { DuplicateFile, DuplicateReport } from '../records';

/** Every file of every group except the one suggested to keep. */
export function preselection(report: DuplicateReport): Set<string> {
  const chosen = new Set<string>();
  for (const group of report.groups) {
    for (const file of group.files) if (!file.keep_suggested) chosen.add(file.path);
  }
  return chosen;
}

/** The ticked paths that belong to the report, each once, in the report's order. */
export function selectedPaths(report: DuplicateReport, selected: ReadonlySet<string>): string[] {
  const paths: string[] = [];
  const seen = new Set<string>();
  for (const group of report.groups) {
    for (const file of group.files) {
      if (selected.has(file.path) && !seen.has(file.path)) {
        seen.add(file.path);
        paths.push(file.path);
      }
    }
  }
  return paths;
}

/** The selection with one path ticked or unticked; the same set when nothing changes. */
export function withPath(selected: ReadonlySet<string>, path: string, on: boolean): ReadonlySet<string> {
  if (selected.has(path) === on) return selected;
  const next = new Set(selected);
  if (on) next.add(path);
  else next.delete(path);
  return next;
}

/**
 * A set never goes to the quarantine whole: when every other file of the set of `path` is
 * already ticked, ticking it too is refused. Gives that file (the last one in place), or null
 * when the tick may go ahead.
 */
export function tickLeavesNoCopy(
  report: DuplicateReport,
  selected: ReadonlySet<string>,
  path: string,
): DuplicateFile | null {
  for (const group of report.groups) {
    const file = group.files.find((f) => f.path === path);
    if (!file) continue;
    const othersTicked = group.files.every((f) => f.path === path || selected.has(f.path));
    return othersTicked ? file : null;
  }
  return null;
}
