// How the end of a run is told: complete, partial or interrupted, and how many entries were
// never reached.
import type { ExecutionResult } from '../records';

/**
 * A run is partial when it was cancelled, left or failed entries, or moved a different number
 * of entries than were selected.
 */
export function isPartial(report: ExecutionResult, selected: number): boolean {
  return report.cancelled || report.failed > 0 || report.skipped > 0 || report.succeeded !== selected;
}

/** Entries a cancelled run never reached. */
export function notProcessed(report: ExecutionResult, selected: number): number {
  return Math.max(0, selected - report.succeeded - report.skipped - report.failed);
}

export function resultTitleKey(report: ExecutionResult, selected: number): string {
  if (report.cancelled) return 'fin.titreInterrompu';
  return isPartial(report, selected) ? 'fin.titrePartiel' : 'fin.titre';
}
