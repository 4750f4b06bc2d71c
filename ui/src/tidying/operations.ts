// How the dashboard words journalled operations: the counts of the last one and the summary of
// the last five.
import { operationType } from '../format/names';
import type { Translator } from '../i18n/translate';
import type { OperationSummary } from '../records';

const DONE_KEYS = {
  rangement: ['history.elementsDeplacesUn', 'history.elementsDeplaces'],
  envoi: ['history.elementsDeplacesUn', 'history.elementsDeplaces'],
  renommage: ['history.elementsRenommesUn', 'history.elementsRenommes'],
  creation: ['history.elementsCreesUn', 'history.elementsCrees'],
  quarantaine: ['history.elementsQuarantaineUn', 'history.elementsQuarantaine'],
} as const;

/** "12 éléments déplacés", then the left and failed counts when there are any. */
export function operationCounts(tr: Translator, op: OperationSummary): string[] {
  const [one, many] = DONE_KEYS[operationType(op)];
  const parts = [tr.plural(op.succeeded, one, many)];
  if (op.skipped > 0) parts.push(tr.plural(op.skipped, 'history.laissesUn', 'history.laisses'));
  if (op.failed > 0) parts.push(tr.t('history.echecs', { n: op.failed }));
  return parts;
}

/**
 * The tidyings among the given operations that still have something in place, and the items
 * still where they tidied them, as one line: what an undo put back no longer counts.
 */
export function recentSummary(tr: Translator, ops: readonly OperationSummary[]): string {
  const inPlace = (op: OperationSummary) => Number(op.in_place) || 0;
  const tidyings = ops.filter((op) => operationType(op) === 'rangement' && inPlace(op) > 0);
  const items = tidyings.reduce((sum, op) => sum + inPlace(op), 0);
  return [
    tr.plural(tidyings.length, 'ranger.bilanRangementsUn', 'ranger.bilanRangements'),
    '·',
    tr.plural(items, 'ranger.bilanElementsUn', 'ranger.bilanElements'),
  ].join(' ');
}

/** The moment an operation is dated by: its end, else its start. */
export function operationTime(op: OperationSummary): number {
  return op.finished_ms ?? op.started_ms;
}
