// How the end of a run is told: complete, partial or interrupted, and how many entries were
// never reached.
import type { PlanWords } from '../format/kind-words';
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

/** The result's title, in the words of the plan's kind (a tidying's when none is given). */
export function resultTitleKey(
  report: ExecutionResult,
  selected: number,
  words: Pick<PlanWords, 'done' | 'partial' | 'stopped'> = {
    done: 'fin.titre',
    partial: 'fin.titrePartiel',
    stopped: 'fin.titreInterrompu',
  },
): string {
  if (report.cancelled) return words.stopped;
  return isPartial(report, selected) ? words.partial : words.done;
}
