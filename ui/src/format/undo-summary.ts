// The undo of an operation as the page runs it, and the sentence shown after it, worded by the
// kind of operation that was undone.
import type { Invoke } from '../bridge/commands';
import type { Msg, UndoResult } from '../records';
import { renderMsg } from '../i18n/render';
import type { Translator } from '../i18n/translate';
import type { OperationType } from './names';

export function undoSummary(tr: Translator, type: OperationType, result: UndoResult): string {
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

/** What an undo needs from the page. */
export interface UndoHost {
  invoke: Invoke;
  translator: Translator;
  setBusy(busy: boolean): void;
  showSuccess(text: string): void;
  showError(error: unknown): void;
}

/**
 * Undoes the operation `id` with the page busy meanwhile, then shows what came back, or the
 * error. Resolves whether the program undid it; what follows is the caller's.
 */
export async function undoOperation(host: UndoHost, id: string, type: OperationType): Promise<boolean> {
  host.setBusy(true);
  try {
    const result = await host.invoke('undo_operation', { id });
    host.showSuccess(undoSummary(host.translator, type, result));
    return true;
  } catch (failure) {
    host.showError(failure);
    return false;
  } finally {
    host.setBusy(false);
  }
}
