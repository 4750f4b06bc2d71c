// The history screen's state and steps: the recent operations, the open move tables, and undo
// from a card. After an undo the list is read again, and so are the moves of that operation
// when its table is open. A read of moves that a later read has overtaken is dropped.
import { operationType } from '../format/names';
import type { MoveRecord, OperationSummary } from '../records';
import { createStore, type ReadableStore } from '../state/store';
import type { BusyFlag } from '../state/while-busy';
import { HISTORY_LIMIT } from './operations';
import { askUndo, undoOperation, type UndoHost, type UndoQuestion } from './undo';

export interface HistoryState {
  /** The newest operations first; null until the first read has answered. */
  operations: OperationSummary[] | null;
  /** Operation id → its moves, for every open table; null while they are being read. */
  details: Readonly<Record<string, MoveRecord[] | null>>;
  /** The operation being undone. */
  undoing: string | null;
}

export const NO_HISTORY: HistoryState = { operations: null, details: {}, undoing: null };

type HistoryAction =
  | { type: 'listed'; operations: OperationSummary[] }
  | { type: 'detail-opened'; id: string }
  | { type: 'moves-read'; id: string; moves: MoveRecord[] }
  /** The table closed, or its moves could not be read. */
  | { type: 'detail-closed'; id: string }
  | { type: 'undo-started'; id: string }
  | { type: 'undo-ended' };

function withoutDetail(state: HistoryState, id: string): HistoryState {
  const { [id]: _closed, ...rest } = state.details;
  return { ...state, details: rest };
}

function historyReducer(state: HistoryState, action: HistoryAction): HistoryState {
  switch (action.type) {
    case 'listed':
      return { ...state, operations: action.operations };
    case 'detail-opened':
      return { ...state, details: { ...state.details, [action.id]: null } };
    case 'moves-read':
      // A table closed meanwhile stays closed.
      if (!(action.id in state.details)) return state;
      return { ...state, details: { ...state.details, [action.id]: action.moves } };
    case 'detail-closed':
      return action.id in state.details ? withoutDetail(state, action.id) : state;
    case 'undo-started':
      return { ...state, undoing: action.id };
    case 'undo-ended':
      return { ...state, undoing: null };
  }
}

/** What the history needs from the page; read again at every step. */
export interface HistoryHost extends UndoHost, BusyFlag {}

export interface HistoryBrowser extends ReadableStore<HistoryState> {
  /** Reads the recent operations. */
  load(): Promise<void>;
  /** Opens the moves table of an operation (reading its moves) or closes it. */
  toggleDetail(id: string): Promise<void>;
  /**
   * Undoes an operation, tells what came back, and reads the list (and its open moves) again.
   * Given a question, asks it first: a "no" changes nothing.
   */
  undo(op: OperationSummary, question?: UndoQuestion): Promise<void>;
}

export function createHistory(host: () => HistoryHost): HistoryBrowser {
  const store = createStore(historyReducer, NO_HISTORY);
  const { dispatch } = store;
  // The latest read of each operation's moves; an answer to an older one is dropped.
  const reads = new Map<string, number>();
  let readCount = 0;

  const load = async () => {
    try {
      const operations = await host().invoke('history', { limit: HISTORY_LIMIT });
      dispatch({ type: 'listed', operations: Array.isArray(operations) ? operations : [] });
    } catch (failure) {
      host().showError(failure);
    }
  };

  const readMoves = async (id: string) => {
    readCount += 1;
    const read = readCount;
    reads.set(id, read);
    const current = () => reads.get(id) === read && id in store.state().details;
    try {
      const moves = await host().invoke('operation_moves', { id });
      if (current()) dispatch({ type: 'moves-read', id, moves: Array.isArray(moves) ? moves : [] });
    } catch (failure) {
      if (!current()) return;
      dispatch({ type: 'detail-closed', id });
      host().showError(failure);
    }
  };

  const toggleDetail = async (id: string) => {
    if (id in store.state().details) {
      reads.delete(id);
      dispatch({ type: 'detail-closed', id });
      return;
    }
    dispatch({ type: 'detail-opened', id });
    await readMoves(id);
  };

  const undo = async (op: OperationSummary, question?: UndoQuestion) => {
    if (store.state().undoing !== null || host().isBusy()) return;
    // Marked from the question on, so that a second click meanwhile asks nothing more.
    dispatch({ type: 'undo-started', id: op.id });
    const yes = question ? await askUndo(host(), question) : true;
    // Another task may have started while the question was open.
    if (!yes || host().isBusy()) {
      dispatch({ type: 'undo-ended' });
      return;
    }
    await undoOperation(host(), op.id, operationType(op), question);
    dispatch({ type: 'undo-ended' });
    await load();
    if (op.id in store.state().details) await readMoves(op.id);
  };

  return { state: store.state, subscribe: store.subscribe, load, toggleDetail, undo };
}
