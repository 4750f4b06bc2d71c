// The undo of an operation as the page runs it, wherever it is offered (the dashboard, the
// result of a tidying, the history, the banner of a search action): asked first from the
// dashboard and the history, the page busy meanwhile with the undo's progress shown, and what
// came back, or the error, shown in a banner.
import type { Invoke } from '../bridge/commands';
import type { OperationType } from '../format/names';
import { undoSummary } from '../format/undo-summary';
import type { Translator } from '../i18n/translate';
import { whileBusy, type BusyFlag } from '../state/while-busy';

/** The operation an undo is about, as the question before it and its progress name it. */
export interface UndoQuestion {
  /** The operation's label in the user's language ("Rangement de Bureau"). */
  label: string;
  /** What of it an undo would act on (moves still done, items still created). */
  count: number;
  type: OperationType;
}

/** What an undo needs from the page. */
export interface UndoHost extends Pick<BusyFlag, 'setBusy'> {
  invoke: Invoke;
  translator: Translator;
  showSuccess(text: string): void;
  showError(error: unknown): void;
  /** Asks whether to undo; resolves the answer. Without it, nothing is asked. */
  confirmUndo?(question: UndoQuestion): Promise<boolean>;
  /** Shows the undo under way, or nothing once it has ended (null). */
  showUndoing?(question: UndoQuestion | null): void;
  /** Forgets the progress the undo reported, once it has ended. */
  clearProgress?(): void;
}

/** The keys of the question before an undo of `type`: what will come back, or be removed. */
export function undoQuestionKeys(type: OperationType): readonly [one: string, many: string] {
  if (type === 'renommage') return ['annulation.texteNomsUn', 'annulation.texteNoms'];
  if (type === 'creation') return ['annulation.texteCreationUn', 'annulation.texteCreation'];
  return ['annulation.texteUn', 'annulation.texte'];
}

/** Asks whether to undo the operation of `question`; true at once when the host cannot ask. */
export async function askUndo(host: Pick<UndoHost, 'confirmUndo'>, question: UndoQuestion): Promise<boolean> {
  return host.confirmUndo ? host.confirmUndo(question) : true;
}

/**
 * Undoes the operation `id`, worded as an operation of `type`, showing `shown` while it runs
 * (asking first is the caller's: see askUndo). Resolves whether the program undid it.
 */
export function undoOperation(host: UndoHost, id: string, type: OperationType, shown?: UndoQuestion): Promise<boolean> {
  return whileBusy(host, async () => {
    host.showUndoing?.(shown ?? { label: '', count: 0, type });
    try {
      const result = await host.invoke('undo_operation', { id });
      host.showSuccess(undoSummary(host.translator, type, result));
      return true;
    } catch (failure) {
      host.showError(failure);
      return false;
    } finally {
      host.showUndoing?.(null);
      host.clearProgress?.();
    }
  });
}
