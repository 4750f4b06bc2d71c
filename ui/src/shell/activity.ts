// What the page as a whole is doing: the busy flag that keeps two long tasks (an analysis, a
// run, an undo) from starting together, and the latest progress the program reported. Raising
// the busy flag forgets the progress shown, so that a task never starts with the figures of the
// one before it.
import type { ProgressEvent } from '../records';
import { createStore, type ReadableStore } from '../state/store';
import type { BusyFlag } from '../state/while-busy';

export interface ActivityState {
  busy: boolean;
  progress: ProgressEvent | null;
}

export const IDLE: ActivityState = { busy: false, progress: null };

type ActivityAction = { type: 'busy-set'; busy: boolean } | { type: 'progress-shown'; progress: ProgressEvent | null };

function activityReducer(state: ActivityState, action: ActivityAction): ActivityState {
  const next =
    action.type === 'busy-set'
      ? { busy: action.busy, progress: action.busy ? null : state.progress }
      : { ...state, progress: action.progress };
  return next.busy === state.busy && next.progress === state.progress ? state : next;
}

export interface ActivityControls extends BusyFlag {
  /** Raising the flag also forgets the progress of the previous task. */
  setBusy(busy: boolean): void;
  clearProgress(): void;
}

export interface ActivityStore extends ReadableStore<ActivityState>, ActivityControls {
  /** Takes a progress payload of the program; a finished phase ("…-terminee") shows none. */
  report(payload: ProgressEvent | null): void;
}

/**
 * The activity of the page. Progress may come thousands of times a second, so the latest
 * payload is shown once per `nextFrame`.
 */
export function createActivity(nextFrame: (show: () => void) => void): ActivityStore {
  const store = createStore(activityReducer, IDLE);
  let pending: ProgressEvent | null = null;
  let framed = false;

  return {
    state: store.state,
    subscribe: store.subscribe,
    isBusy: () => store.state().busy,
    setBusy(busy) {
      if (busy) pending = null;
      store.dispatch({ type: 'busy-set', busy });
    },
    clearProgress() {
      pending = null;
      store.dispatch({ type: 'progress-shown', progress: null });
    },
    report(payload) {
      pending = payload && !String(payload.phase).endsWith('terminee') ? payload : null;
      if (framed) return;
      framed = true;
      nextFrame(() => {
        framed = false;
        store.dispatch({ type: 'progress-shown', progress: pending });
      });
    },
  };
}
