// The groups of a duplicate report laid out as one list of fixed-height rows (a heading row per
// group, then one row per file), so that a report of thousands of groups is drawn a window at
// a time. Inside a group, files are in name order (the report keeps the engine's order).
import { sortByName } from '../format/name-order';
import type { DuplicateFile, DuplicateGroup, DuplicateReport } from '../records';

export type DuplicateRow =
  | { kind: 'group'; group: DuplicateGroup; number: number }
  | { kind: 'file'; file: DuplicateFile; group: DuplicateGroup };

export function duplicateRows(report: DuplicateReport, collator: Intl.Collator): DuplicateRow[] {
  const rows: DuplicateRow[] = [];
  report.groups.forEach((group, i) => {
    rows.push({ kind: 'group', group, number: i + 1 });
    for (const file of sortByName(group.files, (f) => f.name, collator)) rows.push({ kind: 'file', file, group });
  });
  return rows;
}

/** A stable key for a row: the group's digest, or the file's path within it. */
export function rowKey(row: DuplicateRow): string {
  return row.kind === 'group' ? `g:${row.group.hash}` : `f:${row.group.hash}:${row.file.path}`;
}
