// The sentence shown after an undo, worded by the kind of operation that was undone.
import type { Msg, UndoResult } from '../records';
import { renderMsg } from '../i18n/render';
import type { Translator } from '../i18n/translate';
import type { OperationType } from './names';

/** The counters it reads; the operation's id is not part of the sentence. */
export type UndoCounts = Pick<UndoResult, 'restored' | 'skipped' | 'failed' | 'details'>;

export function undoSummary(tr: Translator, type: OperationType, result: UndoCounts): string {
  const { restored, skipped, failed } = result;
  const parts: string[] = [];
  if (type === 'creation') {
    if (restored === 0 && skipped > 0) {
      const details = (result.details ?? []).map((m: Msg) => renderMsg(tr, m));
      parts.push(
        details.length > 0
          ? details.join(' ')
          : tr.plural(skipped, 'annul.creesSeulementGardesUn', 'annul.creesSeulementGardes'),
      );
    } else {
      parts.push(tr.plural(restored, 'annul.creesRetiresUn', 'annul.creesRetires'));
      if (skipped > 0) parts.push(tr.plural(skipped, 'annul.creesGardesUn', 'annul.creesGardes'));
    }
  } else {
    parts.push(
      type === 'renommage'
        ? tr.plural(restored, 'annul.nomsRetablisUn', 'annul.nomsRetablis')
        : tr.plural(restored, 'exec.restauresUn', 'exec.restaures'),
    );
    if (skipped > 0) parts.push(tr.plural(skipped, 'exec.restauresLaissesUn', 'exec.restauresLaisses'));
  }
  if (failed > 0) parts.push(tr.t('exec.restauresEchecs', { n: failed }));
  return parts.join(' ');
}
