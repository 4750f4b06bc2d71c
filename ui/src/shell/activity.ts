// What the page as a whole is doing: the busy flag that keeps two long tasks (an analysis, a
// run, an undo) from starting together, and the latest progress the program reported. Raising
// the busy flag forgets the progress shown, so that a task never starts with the figures of the
// one before it.
import { useEffect, useState } from 'preact/hooks';
import { PROGRESS_EVENT, listen } from '../bridge';
import type { ProgressEvent } from '../records';

export interface ActivityState {
  busy: boolean;
  progress: ProgressEvent | null;
}

export const IDLE: ActivityState = { busy: false, progress: null };

export interface ActivityControls {
  /** Raising the flag also forgets the progress of the previous task. */
  setBusy(busy: boolean): void;
  /** The busy flag as it is now, for callbacks that outlive a render (timers, async steps). */
  isBusy(): boolean;
  clearProgress(): void;
}

export interface ActivityStore extends ActivityControls {
  state(): ActivityState;
  /** Takes a progress payload of the program; a finished phase ("…-terminee") shows none. */
  report(payload: ProgressEvent | null): void;
}

/**
 * The activity outside of Preact: `onChange` gets every new state. Progress may come thousands
 * of times a second, so the latest payload is shown once per `nextFrame`.
 */
export function createActivity(onChange: (state: ActivityState) => void, nextFrame: (show: () => void) => void): ActivityStore {
  let state = IDLE;
  let pending: ProgressEvent | null = null;
  let framed = false;

  const set = (next: ActivityState) => {
    if (next.busy === state.busy && next.progress === state.progress) return;
    state = next;
    onChange(state);
  };

  return {
    state: () => state,
    isBusy: () => state.busy,
    setBusy(busy) {
      if (busy) pending = null;
      set({ busy, progress: busy ? null : state.progress });
    },
    clearProgress() {
      pending = null;
      set({ ...state, progress: null });
    },
    report(payload) {
      pending = payload && !String(payload.phase).endsWith('terminee') ? payload : null;
      if (framed) return;
      framed = true;
      nextFrame(() => {
        framed = false;
        set({ ...state, progress: pending });
      });
    },
  };
}

export interface Activity extends ActivityState, ActivityControls {}

export function useActivity(): Activity {
  const [state, setState] = useState(IDLE);
  const [store] = useState(() => createActivity(setState, (show) => requestAnimationFrame(show)));
  useEffect(() => listen<ProgressEvent>(PROGRESS_EVENT, store.report), [store]);
  return { ...state, setBusy: store.setBusy, isBusy: store.isBusy, clearProgress: store.clearProgress };
}
