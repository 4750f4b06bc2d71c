// The history screen's state and steps: the recent operations, the open move tables, and undo
// from a card. After an undo the list is read again, and so are the moves of that operation
// when its table is open. A read of moves that a later read has overtaken is dropped.
import { operationType } from '../format/names';
import { undoOperation, type UndoHost } from '../format/undo-summary';
import type { MoveRecord, OperationSummary } from '../records';
import { HISTORY_LIMIT } from './operations';

export interface HistoryState {
  /** The newest operations first; null until the first read has answered. */
  operations: OperationSummary[] | null;
  /** Operation id → its moves, for every open table; null while they are being read. */
  details: Readonly<Record<string, MoveRecord[] | null>>;
  /** The operation being undone. */
  undoing: string | null;
}

export const NO_HISTORY: HistoryState = { operations: null, details: {}, undoing: null };

/** What the history needs from the page; read again at every step. */
export interface HistoryHost extends UndoHost {
  isBusy(): boolean;
}

export interface HistoryBrowser {
  state(): HistoryState;
  /** Reads the recent operations. */
  load(): Promise<void>;
  /** Opens the moves table of an operation (reading its moves) or closes it. */
  toggleDetail(id: string): Promise<void>;
  /** Undoes an operation, tells what came back, and reads the list (and its open moves) again. */
  undo(op: OperationSummary): Promise<void>;
}

export function createHistory(host: () => HistoryHost, onChange: (state: HistoryState) => void): HistoryBrowser {
  let state = NO_HISTORY;
  // The latest read of each operation's moves; an answer to an older one is dropped.
  const reads = new Map<string, number>();
  let readCount = 0;

  const set = (next: HistoryState) => {
    state = next;
    onChange(state);
  };

  const load = async () => {
    try {
      const operations = await host().invoke('history', { limit: HISTORY_LIMIT });
      set({ ...state, operations: Array.isArray(operations) ? operations : [] });
    } catch (failure) {
      host().showError(failure);
    }
  };

  const readMoves = async (id: string) => {
    readCount += 1;
    const read = readCount;
    reads.set(id, read);
    try {
      const moves = await host().invoke('operation_moves', { id });
      if (reads.get(id) !== read || !(id in state.details)) return;
      set({ ...state, details: { ...state.details, [id]: Array.isArray(moves) ? moves : [] } });
    } catch (failure) {
      if (reads.get(id) !== read || !(id in state.details)) return;
      const { [id]: _failed, ...rest } = state.details;
      set({ ...state, details: rest });
      host().showError(failure);
    }
  };

  const toggleDetail = async (id: string) => {
    if (id in state.details) {
      const { [id]: _closed, ...rest } = state.details;
      reads.delete(id);
      set({ ...state, details: rest });
      return;
    }
    set({ ...state, details: { ...state.details, [id]: null } });
    await readMoves(id);
  };

  const undo = async (op: OperationSummary) => {
    const start = host();
    if (state.undoing !== null || start.isBusy()) return;
    set({ ...state, undoing: op.id });
    await undoOperation(start, op.id, operationType(op));
    set({ ...state, undoing: null });
    await load();
    if (op.id in state.details) await readMoves(op.id);
  };

  return { state: () => state, load, toggleDetail, undo };
}
