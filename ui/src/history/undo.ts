// The undo of an operation as the page runs it, wherever it is offered (the dashboard, the
// result of a tidying, the history, the banner of a search action): the page is busy
// meanwhile, and what came back, or the error, is shown in a banner.
import type { Invoke } from '../bridge/commands';
import type { OperationType } from '../format/names';
import { undoSummary } from '../format/undo-summary';
import type { Translator } from '../i18n/translate';
import { whileBusy, type BusyFlag } from '../state/while-busy';

/** What an undo needs from the page. */
export interface UndoHost extends Pick<BusyFlag, 'setBusy'> {
  invoke: Invoke;
  translator: Translator;
  showSuccess(text: string): void;
  showError(error: unknown): void;
}

/**
 * Undoes the operation `id`, worded as an operation of `type`. Resolves whether the program
 * undid it; what follows is the caller's.
 */
export function undoOperation(host: UndoHost, id: string, type: OperationType): Promise<boolean> {
  return whileBusy(host, async () => {
    try {
      const result = await host.invoke('undo_operation', { id });
      host.showSuccess(undoSummary(host.translator, type, result));
      return true;
    } catch (failure) {
      host.showError(failure);
      return false;
    }
  });
}
