// The banner the search screen shows after an action on its results (a send to a favourite, a
// rename, a creation): what happened, in which tone, the first errors, and whether the action
// can be undone from there.
import type { OperationType } from '../format/names';
import { renderMsg } from '../i18n/render';
import type { Translator } from '../i18n/translate';
import type { ExecutionResult } from '../records';

/** The kind of action; also the kind of operation the journal holds for it (for the undo summary). */
export type ActionKind = Extract<OperationType, 'envoi' | 'renommage' | 'creation'>;

export interface ActionReport {
  kind: ActionKind;
  report: ExecutionResult;
  /** The name of the created item. */
  name?: string;
  /** How the favourite a send went to is named. */
  destination?: string;
}

/** Errors listed under the banner's sentence. */
export const ERRORS_SHOWN = 3;

export function actionText(tr: Translator, action: ActionReport): string {
  const { report } = action;
  if (action.kind === 'creation') return tr.t('create.fait', { nom: action.name ?? '' });
  if (action.kind === 'renommage') return tr.plural(report.succeeded, 'rename.faitTexteUn', 'rename.faitTexte');
  const sent = tr.plural(report.succeeded, 'search.envoiFaitUn', 'search.envoiFait', {
    dossier: action.destination ?? '',
  });
  if (report.skipped === 0 && report.failed === 0) return sent;
  return `${sent} · ${tr.t('fin.partiel', { skip: report.skipped, ko: report.failed })}`;
}

/** Alert when anything failed or was left aside, success otherwise. */
export function actionTone(report: ExecutionResult): 'success' | 'alert' {
  return report.failed > 0 || report.skipped > 0 ? 'alert' : 'success';
}

export function actionErrors(tr: Translator, report: ExecutionResult): string[] {
  return (report.errors ?? []).slice(0, ERRORS_SHOWN).map((msg) => renderMsg(tr, msg));
}

/** Nothing to put back when nothing succeeded. */
export function canUndo(report: ExecutionResult): boolean {
  return report.succeeded > 0 && typeof report.operation_id === 'string' && report.operation_id !== '';
}
